// The renderer as a person runs it: exit status, messages and the files it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/calendar_date.h"
#include "model/day_grid.h"
#include "support/giflib_decoder.h"
#include "support/ics_fixtures.h"
#include "support/png_decoder.h"
#include "support/scratch_folder.h"
#include "tarvin_version.h"

namespace tarvin::cli {
namespace {

using tarvin::testing::ScratchFolder;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs tarvin-cli in `dir` in the C locale: the Russian file names must not come from the machine.
CliRun RunCli(const ScratchFolder& dir, const std::string& arguments) {
  const auto out = dir.Path() / "stdout.txt";
  const auto err = dir.Path() / "stderr.txt";
  const std::string command = "cd '" + dir.Path().string() + "' && LC_ALL=C LANG=C '" TARVIN_CLI_PATH "' " + arguments +
                              " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
}

TEST(TarvinCli, WritesTheMonthUnderTheSuggestedName) {
  ScratchFolder dir;
  const CliRun run = RunCli(dir, "2025-02");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "") << "silent on success";
  const std::string gif = ReadText(dir.Path() / "фев-2025.gif");
  EXPECT_EQ(gif.substr(0, 6), "GIF87a");
  EXPECT_EQ(gif.back(), '\x3B');
}

TEST(TarvinCli, WritesPpmAndAWholeYear) {
  ScratchFolder dir;
  EXPECT_EQ(RunCli(dir, "2025-02 --format ppm -o 'февраль 2025.ppm'").status, 0);
  EXPECT_EQ(ReadText(dir.Path() / "февраль 2025.ppm").size(), 14u + 3u * 101 * 80);
  const CliRun year = RunCli(dir, "2026 --out-dir 'обои 2026'");
  EXPECT_EQ(year.status, 0) << year.err;
  EXPECT_EQ(year.out + year.err, "");
  for (const char* name : {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "обои 2026" / (std::string(name) + "-2026.gif"))) << name;
  }
}

// A usage error is two lines on standard error: what is wrong, and where the help is. Nothing
// is written, not even where an earlier run left a file.
TEST(TarvinCli, UsageErrorsSayWhatIsWrongInOneLineAndExitWithTwo) {
  ScratchFolder dir;
  dir.Write("цвета.tvc", "[colors]\r\ncolor1=clRed\r\n");
  std::filesystem::create_directory(dir.Path() / "папка.tvc");
  struct Row {
    const char* Arguments;
    const char* Says;
  };
  const Row rows[] = {
      {"", "не указан месяц"},
      {"2025-13", "«2025-13»"},
      {"2025-02 --format bmp", "«bmp»"},
      {"2025-02 --bogus", "--bogus"},
      {"2025 -o x.gif", "-o"},
      {"2025 -o -", "-o"},
      {"2025-02 --reduce octree8", "«octree8»"},
      {"2025-02 --dither atkinson", "«atkinson»"},
      {"2025-02 --reduce", "--reduce"},
      {"2025-02 --scheme цвет.tvc -o out.gif", "нет файла цветов «цвет.tvc»"},
      {"2025-02 --scheme папка.tvc -o out.gif", "«папка.tvc» — это папка, а не файл цветов"},
      {"2025-02 --scheme цвета.tvc --marks нет.tvd -o out.gif", "нет файла пометок «нет.tvd»"},
      {"2025-02 --marks папка.tvc -o out.gif", "«папка.tvc» — это папка, а не файл пометок"},
      {"2027-01 --holidays us -o out.gif", "«us»"},
      {"2027-01 --holidays", "--holidays"},
      {"2027-01 --ics", "--ics"},
      {"2027-01 --ics нет.ics -o out.gif", "нет файла календаря «нет.ics»"},
      {"2027-01 --ics папка.tvc -o out.gif", "«папка.tvc» — это папка, а не файл календаря"},
      {"2027-01 --ics /dev/null -o out.gif", "«/dev/null» — не обычный файл, а нужен файл календаря"},
      {"2025-02 --phone k700 --screen 176x220 -o out.gif", "--phone и --screen вместе не указываются"},
      {"2025-02 --screen 240x320 --phone t610 -o out.gif", "--phone и --screen вместе не указываются"},
      {"2025-02 --screen 176x220 --as-phone -o out.gif",
       "--as-phone показывает картинку на экране телефона, а у --screen"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Arguments);
    const CliRun run = RunCli(dir, row.Arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const auto lineEnd = run.err.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << run.err;
    const std::string what = run.err.substr(0, lineEnd);
    EXPECT_EQ(what.rfind("tarvin-cli: ", 0), 0u) << what;
    EXPECT_NE(what.find(row.Says), std::string::npos) << what;
    EXPECT_EQ(run.err.substr(lineEnd + 1), "Подробнее: tarvin-cli --help\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "out.gif"));
  }
}

TEST(TarvinCli, HelpAndVersion) {
  ScratchFolder dir;
  const CliRun help = RunCli(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Использование:"), std::string::npos);
  EXPECT_NE(help.out.find("--version"), std::string::npos);
  EXPECT_NE(help.out.find("--holidays ru"), std::string::npos);
  const CliRun version = RunCli(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tarvin-cli " TARVIN_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

// `-o -` gives the very bytes the file would hold, on standard output, and writes no file.
TEST(TarvinCli, DashWritesTheMonthToStandardOutput) {
  ScratchFolder dir;
  for (const char* format : {"gif", "ppm"}) {
    SCOPED_TRACE(format);
    const std::string file = std::string("file.") + format;
    ASSERT_EQ(RunCli(dir, std::string("2025-02 --format ") + format + " -o " + file).status, 0);
    const CliRun piped = RunCli(dir, std::string("2025-02 --format ") + format + " -o -");
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(piped.out, ReadText(dir.Path() / file));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "-"));
  }
}

// -o into a named pipe, or into /dev/stdout when standard output is a pipe, gives the reader the
// very bytes the file would hold, and the pipe stays a pipe.
TEST(TarvinCli, WritesIntoAPipeAsItStands) {
  ScratchFolder dir;
  ASSERT_EQ(RunCli(dir, "2025-02 -o file.gif").status, 0);
  const std::string gif = ReadText(dir.Path() / "file.gif");

  const std::filesystem::path pipe = dir.Path() / "канал";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = ReadText(pipe); });
  const CliRun named = RunCli(dir, "2025-02 -o канал");
  reader.join();
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out + named.err, "");
  EXPECT_TRUE(received == gif) << received.size() << " bytes of " << gif.size();
  EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);

  // Standard output is read through a pipe here, not redirected to a file.
  const std::string command = "cd '" + dir.Path().string() +
                              "' && LC_ALL=C LANG=C '" TARVIN_CLI_PATH "' 2025-02 -o /dev/stdout 2>'" +
                              (dir.Path() / "stderr.txt").string() + "'";
  FILE* output = ::popen(command.c_str(), "r");
  ASSERT_NE(output, nullptr);
  std::string piped;
  char buffer[4096];
  for (std::size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;) piped.append(buffer, got);
  const int raw = ::pclose(output);
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0) << ReadText(dir.Path() / "stderr.txt");
  EXPECT_EQ(ReadText(dir.Path() / "stderr.txt"), "");
  EXPECT_TRUE(piped == gif) << piped.size() << " bytes of " << gif.size();
}

TEST(TarvinCli, ReducesAndDithersAsAsked) {
  ScratchFolder dir;
  const CliRun run = RunCli(dir, "2025-02 --reduce octree-system --dither stevenson-arce -o octree.gif");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadText(dir.Path() / "octree.gif").substr(0, 6), "GIF87a");
  EXPECT_EQ(RunCli(dir, "2025-02 -o cube.gif --reduce cube --dither none").status, 0);
  EXPECT_EQ(RunCli(dir, "2025-02 -o window.gif").status, 0);
  EXPECT_EQ(ReadText(dir.Path() / "cube.gif"), ReadText(dir.Path() / "window.gif"));
}

// Text the GIF's colours make unreadable is warned of on standard error, one line each; the exit
// status and the file are as without warnings, and standard output carries the GIF alone.
TEST(TarvinCli, WarnsOnStandardErrorOfTextTheGifMakesUnreadable) {
  ScratchFolder dir;
  // Digits on their background, 2,16:1 in the window; the cube makes both grey 51, which the
  // T300's display (no phone named) shows as one olive.
  dir.Write("серые.tvc", "[colors]\r\ncolor1=$00626262\r\ncolor2=$00303030\r\n");
  const std::string warning =
      "предупреждение: Февраль 2025: «цифры» на «фон цифр»: на экране телефона текст и фон одного цвета (36, 36, 0) — "
      "текста не видно\n";
  const CliRun file = RunCli(dir, "2025-02 --scheme серые.tvc -o file.gif");
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(file.err, warning);
  EXPECT_EQ(file.out, "");
  const CliRun piped = RunCli(dir, "2025-02 --scheme серые.tvc -o -");
  EXPECT_EQ(piped.status, 0);
  EXPECT_EQ(piped.err, warning);
  EXPECT_EQ(piped.out, ReadText(dir.Path() / "file.gif"));

  const CliRun kept = RunCli(dir, "2025-02 --scheme серые.tvc --reduce none -o none.gif");
  EXPECT_EQ(kept.status, 0);
  EXPECT_EQ(kept.err, "") << "without reduction the colours stay apart";

  const CliRun year = RunCli(dir, "2025 --scheme серые.tvc --out-dir год");
  EXPECT_EQ(year.status, 0);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end = 0; (end = year.err.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(year.err.substr(at, end - at));
  }
  ASSERT_EQ(lines.size(), 12u) << year.err;
  EXPECT_EQ(lines.front().rfind("предупреждение: Январь 2025: «цифры» на «фон цифр»", 0), 0u) << lines.front();
  EXPECT_EQ(lines.back().rfind("предупреждение: Декабрь 2025: «цифры» на «фон цифр»", 0), 0u) << lines.back();
}

// Text already faint in the window's own colours is noted too, apart from what the GIF does, in
// either format; the exit status and the file stay as without notes.
TEST(TarvinCli, NotesTextAlreadyFaintInTheWindow) {
  struct Row {
    std::string Name;
    std::string Scheme;  // colour file lines; empty for the start-up scheme
    std::string Err;
  };
  const std::string faint = "предупреждение: Февраль 2025: уже в окне плохо читается: «цифры» на «фон цифр», ";
  const std::vector<Row> rows = {
      {"start-up scheme", "", ""},
      // Kept apart by the cube (0 and 51), so only the note.
      {"faint in the window only", "color1=$00282828\r\ncolor2=$00333333\r\n", faint + "1,16:1\n"},
      // Merged by the cube as well, and so on the T300's display: the warning, then the note.
      {"faint and merged", "color1=$00404040\r\ncolor2=$00505050\r\n",
       "предупреждение: Февраль 2025: «цифры» на «фон цифр»: на экране телефона текст и фон одного цвета (36, 36, 0) "
       "— текста не видно\n" +
           faint + "1,28:1\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    ScratchFolder dir;
    std::string scheme;
    if (!row.Scheme.empty()) {
      dir.Write("цвета.tvc", "[colors]\r\n" + row.Scheme);
      scheme = " --scheme цвета.tvc";
    }
    const CliRun file = RunCli(dir, "2025-02" + scheme + " -o file.gif");
    EXPECT_EQ(file.status, 0);
    EXPECT_EQ(file.err, row.Err);
    const CliRun piped = RunCli(dir, "2025-02" + scheme + " -o -");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, ReadText(dir.Path() / "file.gif")) << "the notes go to standard error only";
    const CliRun ppm = RunCli(dir, "2025-02" + scheme + " --format ppm -o file.ppm");
    EXPECT_EQ(ppm.status, 0);
    const std::size_t notes =
        row.Err.find("уже в окне") == std::string::npos ? std::string::npos : row.Err.rfind(faint);
    EXPECT_EQ(ppm.err, notes == std::string::npos ? "" : row.Err.substr(notes));
  }
}

TEST(TarvinCli, ABadSchemeValueExitsWithOneAndLeavesTheOldFile) {
  ScratchFolder dir;
  dir.Write("bad.tvc", "[colors]\r\ncolor1=clPink\r\n");
  dir.Write("out.gif", "old content");
  const CliRun run = RunCli(dir, "2025-02 --scheme bad.tvc -o out.gif");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("'clPink' is not a valid integer value"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(dir.Path() / "out.gif"), "old content");
}

TEST(TarvinCli, AFolderItCannotWriteToExitsWithOne) {
  for (const char* format : {"gif", "png", "jpeg", "ppm"}) {
    SCOPED_TRACE(format);
    ScratchFolder dir;
    const CliRun run = RunCli(dir, std::string("2025-02 --format ") + format + " -o missing-folder/out." + format);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvin-cli: Cannot create file \"" + (dir.Path() / "missing-folder/out.").string() + format +
                           "\". нет такой папки\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing-folder"));
  }
}

// What the system says when a file cannot be written reaches the person in Russian, with the
// path; the renderer's own English message keeps its words.
TEST(TarvinCli, SystemErrorsAreSaidInRussianWithThePath) {
  ScratchFolder dir;
  std::filesystem::create_directory(dir.Path() / "фев-2025.gif");
  dir.Write("обои", "a file where the year's folder was meant");
  struct Row {
    const char* Arguments;
    std::string Says;
  };
  const Row rows[] = {
      {"2025-02", "Cannot create file \"" + (dir.Path() / "фев-2025.gif").string() + "\". это папка"},
      {"2025-02 -o 'нет папки/фев.gif'",
       "Cannot create file \"" + (dir.Path() / "нет папки/фев.gif").string() + "\". нет такой папки"},
      {"2025 --out-dir обои", "Cannot create file \"" + (dir.Path() / "обои").string() + "\". это файл, а не папка"},
      {"2025 --out-dir обои/2025",
       "Cannot create file \"" + (dir.Path() / "обои/2025").string() + "\". часть пути — не папка"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Arguments);
    const CliRun run = RunCli(dir, row.Arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "tarvin-cli: " + row.Says + "\n");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "фев-2025.gif"));
  EXPECT_EQ(ReadText(dir.Path() / "обои"), "a file where the year's folder was meant");
}

// Options a new user wrote as the help spells them, or in capitals.
TEST(TarvinCli, HolidaysAreNamedInAnyCase) {
  ScratchFolder dir;
  const CliRun lower = RunCli(dir, "2027-01 --holidays ru -o ru.gif");
  for (const char* country : {"RU", "Ru"}) {
    SCOPED_TRACE(country);
    const CliRun run = RunCli(dir, std::string("2027-01 --holidays ") + country + " -o other.gif");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, lower.err);
    EXPECT_EQ(ReadText(dir.Path() / "other.gif"), ReadText(dir.Path() / "ru.gif"));
  }
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The RGB triples of a P6 file that tarvin-cli wrote.
std::vector<tarvin::testing::Rgb8> PpmPixels(const std::string& ppm) {
  const std::string header = "P6\n101 80\n255\n";
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  std::vector<tarvin::testing::Rgb8> pixels;
  for (std::size_t at = header.size(); at + 2 < ppm.size(); at += 3) {
    pixels.push_back({static_cast<std::uint8_t>(ppm[at]), static_cast<std::uint8_t>(ppm[at + 1]),
                      static_cast<std::uint8_t>(ppm[at + 2])});
  }
  return pixels;
}

// A PNG holds the composed picture as the PPM does, read back by libpng; with --reduce it holds
// what the GIF of that reduction shows, read back by giflib, and warns as that GIF does.
TEST(TarvinCli, WritesPngWithThePicturesColoursOrTheReducedOnes) {
  ScratchFolder dir;
  // Dark digits on grey, 2,19:1 in the picture: readable there, so only a reduction warns.
  dir.Write("серые.tvc", "[colors]\r\ncolor1=$002F2F2F\r\ncolor2=$00626262\r\ncolor7=$00123456\r\n");
  const CliRun png = RunCli(dir, "2025-02 --scheme серые.tvc --format png");
  EXPECT_EQ(png.status, 0) << png.err;
  EXPECT_EQ(png.out + png.err, "") << "the picture's own colours: nothing to warn of";
  ASSERT_EQ(RunCli(dir, "2025-02 --scheme серые.tvc --format ppm").status, 0);
  const tarvin::testing::DecodedPng own =
      tarvin::testing::DecodeWithLibpng(Bytes(ReadText(dir.Path() / "фев-2025.png")));
  EXPECT_EQ(own.Width, 101);
  EXPECT_EQ(own.Height, 80);
  EXPECT_EQ(own.Pixels, PpmPixels(ReadText(dir.Path() / "фев-2025.ppm")));

  struct Reduction {
    std::string Arguments;
    bool Warns;  // the dark digits fade into their background; dithering keeps them apart
  };
  for (const auto& [reduction, warns] : {Reduction{"--reduce cube", true}, Reduction{"--dither floyd-steinberg", false},
                                         Reduction{"--reduce mono --dither stucki", true}}) {
    SCOPED_TRACE(reduction);
    const CliRun reducedPng = RunCli(dir, "2025-02 --scheme серые.tvc --format png -o reduced.png " + reduction);
    const CliRun reducedGif = RunCli(dir, "2025-02 --scheme серые.tvc -o reduced.gif " + reduction);
    EXPECT_EQ(reducedPng.status, 0) << reducedPng.err;
    EXPECT_EQ(reducedPng.err, reducedGif.err);
    EXPECT_EQ(reducedPng.err.empty(), !warns) << reducedPng.err;
    const auto pixels = tarvin::testing::DecodeWithLibpng(Bytes(ReadText(dir.Path() / "reduced.png"))).Pixels;
    EXPECT_EQ(pixels, tarvin::testing::PixelColors(
                          tarvin::testing::DecodeWithGiflib(Bytes(ReadText(dir.Path() / "reduced.gif")))));
    EXPECT_NE(pixels, own.Pixels);
  }

  const CliRun year = RunCli(dir, "2026 --format png --out-dir 'png 2026'");
  EXPECT_EQ(year.status, 0) << year.err;
  for (const char* name : {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"}) {
    const auto path = dir.Path() / "png 2026" / (std::string(name) + "-2026.png");
    EXPECT_EQ(tarvin::testing::DecodeWithLibpng(Bytes(ReadText(path))).Pixels.size(), 101u * 80u) << name;
  }
}

// The background of each day's cell as the file shows it, read by giflib: day d of the month
// stands in cell f + d - 1 of the grid, whose top left pixel is its background.
std::vector<tarvin::testing::Rgb8> DayBackgrounds(const std::string& gif, int year, int month) {
  const tarvin::testing::DecodedGif decoded =
      tarvin::testing::DecodeWithGiflib(std::vector<std::uint8_t>(gif.begin(), gif.end()));
  std::vector<tarvin::testing::Rgb8> backs;
  if (decoded.Frames.size() != 1) {
    ADD_FAILURE() << "not one frame";
    return backs;
  }
  const auto& frame = decoded.Frames[0];
  for (int day = 1; day <= DaysInMonth(year, month); ++day) {
    const int cell = CellOfDay(WeekdayOf(year, month, 1), day);
    const int x = 11 * (WeekColumnOf(cell) + 1) + 3;
    const int y = 8 * WeekdayRowOf(cell) + 5;
    backs.push_back(frame.LocalColors.at(frame.Indices.at(static_cast<std::size_t>(y * frame.Width + x))));
  }
  return backs;
}

// The start-up scheme: Sundays and marked dates on yellow, other days on white.
TEST(TarvinCli, DateSourcesTakeTheWeekendColoursAndMarksOfTheirOwnStay) {
  ScratchFolder dir;
  dir.Write("дни.ics", tarvin::testing::BirthdaysCalendar);
  dir.Write("май.tvd", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY9=clRed\r\nbcolorDAY12=clAqua\r\n");
  const tarvin::testing::Rgb8 yellow{255, 255, 0}, white{255, 255, 255}, red{255, 0, 0}, aqua{0, 255, 255};
  struct Row {
    const char* Name;
    const char* Arguments;
    const char* File;
    int Year, Month;
    std::map<int, tarvin::testing::Rgb8> Marked;  // days off the plain calendar's colours
  };
  const Row rows[] = {
      {"plain January", "2027-01", "янв-2027.gif", 2027, 1, {}},
      {"New Year holidays",
       "2027-01 --holidays ru",
       "янв-2027.gif",
       2027,
       1,
       {{1, yellow}, {2, yellow}, {4, yellow}, {5, yellow}, {6, yellow}, {7, yellow}, {8, yellow}}},
      {"May with its own marks",
       "2027-05 --marks май.tvd --holidays ru",
       "май-2027.gif",
       2027,
       5,
       {{1, yellow}, {3, yellow}, {9, red}, {10, yellow}, {12, aqua}}},
      {"November of a year", "2027 --holidays ru --out-dir год", "год/ноя-2027.gif", 2027, 11, {{4, yellow}}},
      {"June of a year", "2027 --holidays ru --out-dir год", "год/июн-2027.gif", 2027, 6, {{12, yellow}, {14, yellow}}},
      // The decree of 2025 moved 23 February elsewhere, so the 24th was a working day.
      {"February of a year the program knows", "2025-02 --holidays ru", "фев-2025.gif", 2025, 2, {{23, yellow}}},
      {"April of a year has none", "2027 --holidays ru --out-dir год", "год/апр-2027.gif", 2027, 4, {}},
      {"birthdays and an anniversary", "2027-03 --ics дни.ics", "мар-2027.gif", 2027, 3, {{15, yellow}, {22, yellow}}},
      {"holidays and a calendar",
       "2027 --holidays ru --ics дни.ics --out-dir год2",
       "год2/мар-2027.gif",
       2027,
       3,
       {{8, yellow}, {15, yellow}, {22, yellow}}},
      {"holidays and a calendar in November",
       "2027 --holidays ru --ics дни.ics --out-dir год2",
       "год2/ноя-2027.gif",
       2027,
       11,
       {{4, yellow}, {30, yellow}}},
      {"a moved day off beside May's own marks",
       "2027-05 --ics дни.ics --marks май.tvd --holidays ru -o май.gif",
       "май.gif",
       2027,
       5,
       {{1, yellow}, {3, yellow}, {9, red}, {10, yellow}, {12, aqua}}},
  };
  // The decree of 2027 is not known yet: the holidays and the law's moves are marked, once said.
  const std::string unknownDecree =
      "предупреждение: переносы выходных на 2027 год ещё не известны программе: отмечены праздники и переносы по "
      "Трудовому кодексу.\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const CliRun run = RunCli(dir, row.Arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string arguments = row.Arguments;
    EXPECT_EQ(run.err, arguments.find("2027") != std::string::npos && arguments.find("--holidays") != std::string::npos
                           ? unknownDecree
                           : "");
    const auto backs = DayBackgrounds(ReadText(dir.Path() / row.File), row.Year, row.Month);
    for (int day = 1; day <= static_cast<int>(backs.size()); ++day) {
      SCOPED_TRACE(day);
      const auto marked = row.Marked.find(day);
      const bool sunday = WeekdayOf(row.Year, row.Month, day) == DaysInWeek;
      EXPECT_EQ(backs[static_cast<std::size_t>(day - 1)], marked != row.Marked.end() ? marked->second
                                                          : sunday                   ? yellow
                                                                                     : white);
    }
  }
}

// Nothing is written when one of the calendars cannot be read, not even the months before it.
TEST(TarvinCli, AnUnreadableCalendarExitsWithOneAndWritesNothing) {
  ScratchFolder dir;
  dir.Write("дни.ics", tarvin::testing::BirthdaysCalendar);
  dir.Write("плохой.ics",
            std::string(tarvin::testing::UnreadableCalendar, sizeof tarvin::testing::UnreadableCalendar - 1));
  dir.Write("out.gif", "old content");
  for (const char* arguments :
       {"2027-03 --ics дни.ics --ics плохой.ics -o out.gif", "2027 --ics плохой.ics --out-dir год"}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(dir, arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("tarvin-cli: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("плохой.ics"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Подробнее"), std::string::npos) << "not a usage error";
    EXPECT_EQ(ReadText(dir.Path() / "out.gif"), "old content");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "год"));
  }
}

TEST(TarvinCli, SkippedEventsAreToldOnStandardErrorAndTheRestIsMarked) {
  ScratchFolder dir;
  dir.Write("пропуск.ics", tarvin::testing::CalendarWithASkippedEvent);
  const CliRun run = RunCli(dir, "2027-04 --ics пропуск.ics -o апр.gif");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("пропуск.ics"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Без даты"), std::string::npos) << "the event skipped: " << run.err;
  std::istringstream lines(run.err);
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) EXPECT_EQ(line.rfind("предупреждение: ", 0), 0u) << line;
  EXPECT_GE(count, 1);
  EXPECT_EQ(run.err.back(), '\n');
  const auto backs = DayBackgrounds(ReadText(dir.Path() / "апр.gif"), 2027, 4);
  ASSERT_EQ(backs.size(), 30u);
  EXPECT_EQ(backs[7], (tarvin::testing::Rgb8{255, 255, 0}));
  EXPECT_EQ(backs[8], (tarvin::testing::Rgb8{255, 255, 255}));
}

}  // namespace
}  // namespace tarvin::cli
