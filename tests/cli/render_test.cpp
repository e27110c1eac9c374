/*
 * Tests what RenderCalendars produces from CliOptions — a named file's bytes and warnings per
 * month — and what RecipeOf reads for a picture behind the calendar. The central test rebuilds
 * each month as the window would: the model is stepped to the month, the scheme and marks are
 * loaded through commands answered by scripted dialogs, days are marked, the picture is composed
 * and exported as a GIF, and the bytes must be identical. Other tests decode the output with
 * giflib, or read PPM bytes directly, and compare pixel by pixel with ComposePicture. They also
 * check that each reduction and dither keeps its palette, that warnings follow the named phone's
 * display, and which background pictures a recipe reads. A FixedClock pins today so results never
 * depend on the day the tests run.
 */
#include "cli/render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/calendar_model.h"
#include "model/commands.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "picture/phone_presets.h"
#include "picture/picture_layout.h"
#include "picture/save_picture.h"
#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"
#include "settings/settings_commands.h"
#include "support/giflib_decoder.h"
#include "support/ics_fixtures.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"

namespace tarvin::cli {
namespace {

using tarvin::testing::FixedClock;
using tarvin::testing::ScratchFolder;
using tarvin::testing::ScriptedDialogs;

// Sets only the date and the marks files and leaves every other option at its default. Month 0
// asks for the whole year, as ParseArguments reads a bare year.
CliOptions Options(int year, int month, std::vector<std::string> marks = {}) {
  CliOptions options;
  options.Year = year;
  options.Month = month;
  options.MarksFiles = std::move(marks);
  return options;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file byte for byte into the vector.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a person gets at the window: navigate to the month with ">" and "<", load the colour
// scheme and the marks through the menu, mark the holidays, "Сгенерировать", "Сохранить GIF".
std::vector<std::uint8_t> SavedAtTheWindow(const FixedClock& clock, int year, int month, const std::string& scheme,
                                           const std::string& marks, const std::filesystem::path& output,
                                           const std::vector<int>& holidays = {}) {
  CalendarModel model(clock);
  while (model.State().Year * 12 + model.State().Month < year * 12 + month) model.NextMonth();
  while (model.State().Year * 12 + model.State().Month > year * 12 + month) model.PreviousMonth();
  ScriptedDialogs dialogs;
  // Each load pushes its file path as the next dialog answer before the command runs, so the
  // command's open dialog takes that path. An empty name means the window never loads that file.
  if (!scheme.empty()) {
    dialogs.FileAnswers.push_back(scheme);
    LoadColorsCommand(model, dialogs);
  }
  if (!marks.empty()) {
    dialogs.FileAnswers.push_back(marks);
    LoadMarksCommand(model, dialogs);
  }
  // Marking comes after both loads, matching the order the CLI is required to follow for
  // --holidays and --ics.
  MarkDaysInWeekendColors(model, holidays);
  CalendarPicture picture;
  ComposePicture(model, picture);
  // The save dialog gets the output path last. The file is then read back; each case overwrites
  // it.
  dialogs.FileAnswers.push_back(output.string());
  ExportPictureCommand(EncodeCalendarGif(picture), {year, month, 1}, dialogs);
  return ReadBytes(output);
}

TEST(Render, BytesEqualWhatTheWindowSaves) {
  ScratchFolder dir;
  // The scheme is written with CRLF lines and mixes colour names with a hex value.
  const std::string scheme = dir.Write("схема.tvc",
                                       "[colors]\r\ncolor1=clRed\r\ncolor2=$00C08040\r\ncolor3=clNavy\r\n"
                                       "color4=clLime\r\ncolor5=clWhite\r\ncolor6=clGray\r\ncolor7=clBtnFace\r\n"
                                       "color8=clAqua\r\n");
  const std::string mayMarks =
      dir.Write("май.tvd",
                "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\nbcolorDAY31=clBlue\r\n"
                "[fontcolors]\r\nfcolorDAY10=clWhite\r\n");
  const std::string februaryMarks =
      dir.Write("февраль.tvd", "[date]\r\nmonth=2\r\n[backcolors]\r\nbcolorDAY29=clLime\r\n");
  const std::string mayDayMarks =
      dir.Write("майские.tvd", "[date]\r\nmonth=5\r\n[fontcolors]\r\nfcolorDAY1=clWhite\r\n");
  // New Year holidays, 1 to 8 January, which the window case marks by hand.
  const std::vector<int> newYear = {1, 2, 3, 4, 5, 6, 7, 8};
  const std::string calendar = dir.Write("дни.ics", tarvin::testing::BirthdaysCalendar);
  // --holidays and --ics come after the scheme and the marks files, as "Отметить праздники" and
  // "Отметить даты из календаря (.ics)..." after both loads at the window; `marked` are the days
  // a person then marks.
  struct Case {
    const char* name;
    int year;
    int month;
    std::string scheme;
    std::string marks;
    std::vector<int> marked = {};
    bool publicHolidays = false;
    std::string calendar = "";
  } const cases[] = {
      {"start-up scheme", 2025, 2, "", ""},
      {"a scheme of our own", 2025, 2, scheme, ""},
      {"marks in May", 2025, 5, "", mayMarks},
      {"marks of May in another year", 1999, 5, scheme, mayMarks},
      {"leap day marked", 2024, 2, "", februaryMarks},
      {"leap-day mark in a common year", 2023, 2, scheme, februaryMarks},
      {"year 1", 1, 1, "", ""},
      {"year 9999", 9999, 12, scheme, ""},
      {"New Year holidays", 2027, 1, "", "", newYear, true},
      {"New Year holidays in a scheme of our own", 2027, 1, scheme, "", newYear, true},
      {"a holiday marked by hand keeps its mark", 2025, 5, scheme, mayDayMarks, {1, 2, 8, 9}, true},
      {"holidays beside other marks", 1999, 5, scheme, mayMarks, {1, 3, 9, 10}, true},
      {"Unity Day", 2026, 11, "", "", {4}, true},
      {"a month without holidays", 2027, 4, scheme, "", {}, true},
      {"birthdays and an anniversary", 2027, 3, scheme, "", {15, 22}, false, calendar},
      {"a moved day off, holidays and a mark", 2027, 5, scheme, mayDayMarks, {1, 3, 9, 10}, true, calendar},
      {"a birthday beside a holiday", 2027, 11, "", "", {4, 30}, true, calendar},
  };
  const FixedClock clock({2025, 2, 14});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliOptions options;
    options.Year = c.year;
    options.Month = c.month;
    // Empty strings stand for "no file", so the option stays unset rather than naming an empty
    // path.
    if (!c.scheme.empty()) options.SchemeFile = c.scheme;
    if (!c.marks.empty()) options.MarksFiles = {c.marks};
    options.PublicHolidays = c.publicHolidays;
    if (!c.calendar.empty()) options.CalendarFiles = {c.calendar};
    const auto rendered = RenderCalendars(options, clock);
    ASSERT_EQ(rendered.size(), 1u);
    // A single month gives one file, named as the window suggests for a GIF.
    EXPECT_EQ(rendered[0].Name, SuggestedFileName(c.year, c.month, GifFormat));
    EXPECT_EQ(rendered[0].Bytes,
              SavedAtTheWindow(clock, c.year, c.month, c.scheme, c.marks, dir.Path() / "window.gif", c.marked));
  }
}

// A year must give the twelve files in month order, each equal to the same month rendered alone.
TEST(Render, AYearGivesTwelveMonthsUnderTheirSuggestedNames) {
  ScratchFolder dir;
  const std::string mayMarks = dir.Write("май.tvd", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n");
  const FixedClock clock;
  CliOptions options;
  options.Year = 2026;
  options.OutputDir = (dir.Path() / "обои").string();
  options.MarksFiles = {mayMarks};
  const auto rendered = RenderCalendars(options, clock);
  ASSERT_EQ(rendered.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const auto& file = rendered[static_cast<std::size_t>(month - 1)];
    EXPECT_EQ(file.Name, SuggestedFileName(2026, month, GifFormat));
    CliOptions single = options;
    single.Month = month;
    single.OutputDir.reset();
    // The May marks file goes only to May, because a marks file whose month differs from the one
    // rendered is refused (see the next test).
    single.MarksFiles = month == 5 ? options.MarksFiles : std::vector<std::string>{};
    EXPECT_EQ(file.Bytes, RenderCalendars(single, clock)[0].Bytes);
  }
  // This shows the equality above is not vacuous: May without its marks differs.
  EXPECT_NE(rendered[4].Bytes, RenderCalendars(Options(2026, 5), clock)[0].Bytes) << "the May marks reach the picture";
}

TEST(Render, MarksFilesMustMatchTheMonthsRendered) {
  ScratchFolder dir;
  const std::string may = dir.Write("may.tvd", "[date]\r\nmonth=5\r\n");
  const std::string alsoMay = dir.Write("may2.tvd", "[date]\r\nmonth=05\r\n");
  const FixedClock clock;
  // Refused cases: May marks for June; two files for the same month in a year ("05" is read as 5);
  // and a file that does not exist.
  EXPECT_THROW(RenderCalendars(Options(2026, 6, {may}), clock), UsageError);
  EXPECT_THROW(RenderCalendars(Options(2026, 0, {may, alsoMay}), clock), UsageError);
  EXPECT_THROW(RenderCalendars(Options(2026, 0, {(dir.Path() / "none.tvd").string()}), clock), UsageError);
}

TEST(Render, PpmIsTheComposedPictureBeforeReduction) {
  const FixedClock clock({2025, 2, 14});
  CliOptions options;
  options.Year = 2025;
  options.Month = 2;
  // PPM has no reduction step, so a mono reduction with dithering must leave the bytes as
  // composed.
  options.Format = *FindOutputFormat("ppm");
  options.Reduction = GifReductionOptions{"mono", "floyd-steinberg"};  // changes nothing in a PPM
  const auto rendered = RenderCalendars(options, clock);
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(rendered[0].Name, "фев-2025.ppm");
  // A binary P6 header gives width, height and the maximum value. Three bytes per pixel follow,
  // rows from the top: 3 × 101 × 80 = 24240 bytes.
  const std::string header = "P6\n101 80\n255\n";
  const auto& bytes = rendered[0].Bytes;
  ASSERT_EQ(bytes.size(), header.size() + 3u * 101 * 80);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);

  CalendarPicture picture;
  ComposePicture(CalendarModel(clock), picture);
  for (int y = 0; y < CalendarPicture::T300Height; ++y) {
    for (int x = 0; x < CalendarPicture::T300Width; ++x) {
      // Pixel (x, y) starts at header + 3 × (y × 101 + x). For example, (1, 1) is at header + 306.
      const std::size_t at = header.size() + 3u * static_cast<std::size_t>(y * CalendarPicture::T300Width + x);
      ASSERT_EQ((Rgb{bytes[at], bytes[at + 1], bytes[at + 2]}), picture.Pixel(x, y)) << x << "," << y;
    }
  }
  // Maroon survives here; the GIF holds it as (102, 0, 0).
  EXPECT_EQ(picture.Pixel(31, 62), (Rgb{128, 0, 0}));
}

// A scheme and marks of colours that lie off the cube's levels, for May 2025.
struct OffCubeMonth {
  // dir must stay declared first. Members are initialised in declaration order, and scheme and
  // marks write their files into it.
  ScratchFolder dir;
  std::string scheme = dir.Write("схема.tvc",
                                 "[colors]\r\ncolor1=$00C08040\r\ncolor2=$00F0E0D0\r\ncolor3=clNavy\r\n"
                                 "color4=$00123456\r\ncolor5=clWhite\r\ncolor6=clSilver\r\ncolor7=clMaroon\r\n"
                                 "color8=$0080FF80\r\n");
  std::string marks = dir.Write("май.tvd",
                                "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=$00010203\r\n"
                                "bcolorDAY31=$00FEFDFC\r\n[fontcolors]\r\nfcolorDAY10=$007F7F7F\r\n");
  FixedClock clock{{2025, 2, 14}};

  // With no reduction given, the CLI takes its default path, as the window does.
  CliOptions Options(std::optional<GifReductionOptions> reduction = std::nullopt) const {
    CliOptions options;
    options.Year = 2025;
    options.Month = 5;
    options.SchemeFile = scheme;
    options.MarksFiles = {marks};
    options.Reduction = reduction;
    return options;
  }

  // Builds the same month directly from the model, with no dialogs, as the uncompressed reference
  // picture.
  CalendarPicture Composed() const {
    CalendarModel model(clock);
    model.ShowMonth(2025, 5);
    LoadColorScheme(model, scheme);
    LoadDateMarks(model, marks);
    CalendarPicture picture;
    ComposePicture(model, picture);
    return picture;
  }
};

// Each pixel's colour as the file shows it, rows from the top.
std::vector<Rgb> DecodedColors(const std::vector<std::uint8_t>& bytes) {
  const tarvin::testing::DecodedGif gif = tarvin::testing::DecodeWithGiflib(bytes);
  if (!gif.Frames.empty()) {
    EXPECT_EQ(gif.Frames[0].Width, CalendarPicture::T300Width);
    EXPECT_EQ(gif.Frames[0].Height, CalendarPicture::T300Height);
    EXPECT_FALSE(gif.Frames[0].LocalColors.empty()) << "the frame's own table colours it";
  }
  std::vector<Rgb> colors;
  for (const tarvin::testing::Rgb8& c : tarvin::testing::PixelColors(gif)) colors.push_back({c.Red, c.Green, c.Blue});
  return colors;
}

// Row-major order, the same order in which the decoded GIF lists its pixels.
std::vector<Rgb> PixelsOf(const CalendarPicture& picture) {
  std::vector<Rgb> pixels;
  for (int y = 0; y < CalendarPicture::T300Height; ++y) {
    for (int x = 0; x < CalendarPicture::T300Width; ++x) pixels.push_back(picture.Pixel(x, y));
  }
  return pixels;
}

TEST(Render, ReduceNoneKeepsEveryColourOfThePicture) {
  const OffCubeMonth month;
  const auto rendered = RenderCalendars(month.Options(GifReductionOptions{"none", "none"}), month.clock);
  ASSERT_EQ(rendered.size(), 1u);
  const std::vector<Rgb> composed = PixelsOf(month.Composed());
  EXPECT_EQ(DecodedColors(rendered[0].Bytes), composed);
  // The table lists the picture's colours, first met first, and black up to a power of two.
  std::vector<Rgb> distinct;
  for (const Rgb& c : composed) {
    if (std::find(distinct.begin(), distinct.end(), c) == distinct.end()) distinct.push_back(c);
  }
  const auto table = tarvin::testing::DecodeWithGiflib(rendered[0].Bytes).Frames.at(0).LocalColors;
  ASSERT_GE(table.size(), distinct.size());
  // Below twice the count means no more padding than the next power of two needs.
  EXPECT_LT(table.size(), 2 * distinct.size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const Rgb expected = i < distinct.size() ? distinct[i] : Rgb{0, 0, 0};
    EXPECT_EQ((Rgb{table[i].Red, table[i].Green, table[i].Blue}), expected) << i;
  }
}

// Naming "cube" must give exactly the default's bytes. "none" keeps the off-cube colours, so its
// bytes differ.
TEST(Render, TheWindowsReductionByNameGivesTheWindowsBytes) {
  const OffCubeMonth month;
  EXPECT_EQ(RenderCalendars(month.Options(GifReductionOptions{"cube", "none"}), month.clock)[0].Bytes,
            RenderCalendars(month.Options(), month.clock)[0].Bytes);
  EXPECT_NE(RenderCalendars(month.Options(GifReductionOptions{"none", "none"}), month.clock)[0].Bytes,
            RenderCalendars(month.Options(), month.clock)[0].Bytes);
}

// Every dither method, read back by giflib. The octree finds each of the calendar's few colours
// exactly, so no error is left to spread and the picture comes through unchanged; black and
// white and the cube give only their own colours.
TEST(Render, DitheredMonthsDecode) {
  const OffCubeMonth month;
  const std::vector<Rgb> composed = PixelsOf(month.Composed());
  // The cube's levels are the multiples of 51 (0, 51, …, 255): six per channel, 6 × 6 × 6 = 216
  // colours.
  const auto onCube = [](const Rgb& c) { return c.Red % 51 == 0 && c.Green % 51 == 0 && c.Blue % 51 == 0; };
  const auto blackOrWhite = [](const Rgb& c) { return c == Rgb{0, 0, 0} || c == Rgb{255, 255, 255}; };
  for (const std::string mode :
       {"none", "floyd-steinberg", "stucki", "sierra", "jarvis-judice-ninke", "stevenson-arce", "burkes"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(DecodedColors(RenderCalendars(month.Options(GifReductionOptions{"octree", mode}), month.clock)[0].Bytes),
              composed);
    const std::vector<Rgb> mono =
        DecodedColors(RenderCalendars(month.Options(GifReductionOptions{"mono", mode}), month.clock)[0].Bytes);
    ASSERT_EQ(mono.size(), composed.size());
    EXPECT_TRUE(std::all_of(mono.begin(), mono.end(), blackOrWhite));
    const std::vector<Rgb> cube =
        DecodedColors(RenderCalendars(month.Options(GifReductionOptions{"cube", mode}), month.clock)[0].Bytes);
    ASSERT_EQ(cube.size(), composed.size());
    EXPECT_TRUE(std::all_of(cube.begin(), cube.end(), onCube));
  }
}

}  // namespace
}  // namespace tarvin::cli

namespace tarvin::cli {
namespace {

// Unlike DecodedColors, this uses the overload that reports failure instead of asserting. It
// requires exactly one frame and maps each index through the local table; at() throws on an index
// beyond the table.
std::vector<Rgb> GifPixels(const std::vector<std::uint8_t>& bytes, int width, int height) {
  std::string error;
  const auto gif = tarvin::testing::DecodeWithGiflib(bytes, error);
  std::vector<Rgb> pixels;
  // The empty result makes the caller's size assertion fail as well, so a bad file stops the case.
  if (!gif || gif->Frames.size() != 1) {
    ADD_FAILURE() << "giflib cannot read the file: " << error;
    return pixels;
  }
  const auto& frame = gif->Frames.front();
  EXPECT_EQ(frame.Width, width);
  EXPECT_EQ(frame.Height, height);
  for (const std::uint8_t index : frame.Indices) {
    const auto entry = frame.LocalColors.at(index);
    pixels.push_back({entry.Red, entry.Green, entry.Blue});
  }
  return pixels;
}

// A year for a tall phone: twelve GIFs of its size, each the composed picture's own colours
// with --reduce none, as giflib reads them.
TEST(RenderOnPhones, AYearForATallPhoneIsTwelvePicturesOfItsScreen) {
  const FixedClock clock({2025, 2, 14});
  // Parsed from real words, so the --screen size and --reduce none go through the parser as a user
  // would give them.
  CliOptions options = ParseArguments({"2025", "--screen", "240x320", "--reduce", "none"});
  const auto rendered = RenderCalendars(options, clock);
  ASSERT_EQ(rendered.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    CalendarModel model(clock);
    model.ShowMonth(2025, month);
    CalendarPicture picture;
    // The reference picture is composed with the same 240 × 320 layout that the screen option
    // selects.
    ComposePicture(model, PictureLayout::ForScreen(240, 320), picture);
    const std::vector<Rgb> pixels = GifPixels(rendered[static_cast<std::size_t>(month - 1)].Bytes, 240, 320);
    ASSERT_EQ(pixels.size(), 240u * 320u);
    for (int y = 0; y < 320; ++y) {
      for (int x = 0; x < 240; ++x) {
        // Row-major index into the decoded pixels: y × 240 + x.
        ASSERT_EQ(pixels[static_cast<std::size_t>(y * 240 + x)], picture.Pixel(x, y)) << x << "," << y;
      }
    }
  }
}

// --as-phone: every pixel of the GIF the phone gets, as its display's bits show it.
TEST(RenderOnPhones, AsPhoneIsTheGifAsTheDisplayShowsIt) {
  const FixedClock clock({2025, 2, 14});
  for (const char* phone : {"t300", "t720", "k750", "p800"}) {
    SCOPED_TRACE(phone);
    // The same month is rendered twice per phone: once as the GIF sent to the phone, and once as a
    // PPM of what its display shows. Each GIF pixel passed through the phone's display bits must
    // equal the PPM pixel.
    const auto gif = RenderCalendars(ParseArguments({"2025-02", "--phone", phone}), clock);
    const auto shown =
        RenderCalendars(ParseArguments({"2025-02", "--phone", phone, "--as-phone", "--format", "ppm"}), clock);
    ASSERT_EQ(gif.size(), 1u);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Name, "фев-2025.ppm");
    const PhonePreset preset = *FindPhone(phone);
    const std::vector<Rgb> held = GifPixels(gif[0].Bytes, preset.Width, preset.Height);
    // The expected header is built from the preset's own size, since the four phones differ.
    const std::string header = "P6\n" + std::to_string(preset.Width) + " " + std::to_string(preset.Height) + "\n255\n";
    const auto& bytes = shown[0].Bytes;
    ASSERT_EQ(bytes.size(), header.size() + 3u * held.size());
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);
    for (std::size_t i = 0; i < held.size(); ++i) {
      const std::size_t at = header.size() + 3 * i;
      ASSERT_EQ((Rgb{bytes[at], bytes[at + 1], bytes[at + 2]}), AsDisplayShows(held[i], preset.Bits)) << i;
    }
  }
}

// Text and background that the phone's display shows as one colour are reported; with no phone
// named that is the T300's display, as in the window; a size given by hand has no display known,
// so the GIF's own colours are judged.
TEST(RenderOnPhones, WarningsJudgeTheNamedPhonesDisplay) {
  const FixedClock clock({2025, 2, 14});
  ScratchFolder dir;
  const std::string scheme = dir.Write("синее.tvc",
                                       "[colors]\r\ncolor1=$00330000\r\ncolor2=clBlack\r\ncolor3=clBlack\r\n"
                                       "color4=clYellow\r\ncolor5=clBlue\r\ncolor6=clSilver\r\ncolor7=clMaroon\r\n"
                                       "color8=clYellow\r\n");
  // Three runs of one scheme: no phone named, the T300 named, and a bare 101x80 size.
  const auto unnamed = RenderCalendars(ParseArguments({"2025-02", "--scheme", scheme, "--reduce", "none"}), clock);
  const auto onT300 =
      RenderCalendars(ParseArguments({"2025-02", "--scheme", scheme, "--reduce", "none", "--phone", "t300"}), clock);
  const auto bareSize =
      RenderCalendars(ParseArguments({"2025-02", "--scheme", scheme, "--reduce", "none", "--screen", "101x80"}), clock);
  ASSERT_EQ(unnamed.size(), 1u);
  ASSERT_EQ(onT300.size(), 1u);
  ASSERT_EQ(bareSize.size(), 1u);
  // All three draw the same picture; only the warnings differ.
  EXPECT_EQ(bareSize[0].Bytes, onT300[0].Bytes) << "the same picture, judged differently";
  // The dark blue digits on black are faint already in the window: a note in every run.
  ASSERT_EQ(bareSize[0].Warnings.size(), 1u);
  EXPECT_EQ(bareSize[0].Warnings[0].rfind("Февраль 2025: уже в окне плохо читается: «цифры» на «фон цифр», ", 0), 0u)
      << bareSize[0].Warnings[0];
  // The T300's display adds its warning first, followed by the same picture note.
  ASSERT_EQ(onT300[0].Warnings.size(), 2u);
  EXPECT_EQ(
      onT300[0].Warnings[0],
      "Февраль 2025: «цифры» на «фон цифр»: на экране телефона текст и фон одного цвета (0, 0, 0) — текста не видно");
  EXPECT_EQ(onT300[0].Warnings[1], bareSize[0].Warnings[0]);
  // With no phone named, the T300's display is the one judged.
  EXPECT_EQ(unnamed[0].Warnings, onT300[0].Warnings);
}

}  // namespace
}  // namespace tarvin::cli

namespace tarvin::cli {
namespace {

// The fixture folder path comes from the build through the TARVIN_CLI_FIXTURES macro.
const std::filesystem::path Fixtures = TARVIN_CLI_FIXTURES;

// Lists the names of the pictures the recipe read, in the order it holds them.
std::vector<std::string> NamesOf(const CalendarBackground& background) {
  std::vector<std::string> names;
  for (const auto& picture : background.Pictures) names.push_back(picture->Name);
  return names;
}

// A folder's pictures in name order, one a month: a year reads those its months take (at most
// twelve), a month only its own turn's; a file stands behind every month.
TEST(RenderWithPicture, TheRecipeHoldsThePicturesTheMonthsShow) {
  ScratchFolder dir;
  const std::filesystem::path three = dir.Path() / "три";
  const std::filesystem::path fourteen = dir.Path() / "четырнадцать";
  std::filesystem::create_directories(three);
  std::filesystem::create_directories(fourteen);
  // Written out of name order, so that only sorting gives it.
  for (const char* name : {"c.png", "a.png", "b.png"}) std::filesystem::copy_file(Fixtures / "1-red.png", three / name);
  // Fourteen files written from 14 down to 01. The zero padding makes name order match the
  // numbers.
  for (int i = 14; i >= 1; --i) {
    std::filesystem::copy_file(Fixtures / "2-green.png", fourteen / ((i < 10 ? "0" : "") + std::to_string(i) + ".png"));
  }
  struct Case {
    int Month;
    std::filesystem::path Background;
    std::vector<std::string> Read;
  };
  // Month m takes picture (m − 1) mod the count. With three pictures, May gives 4 mod 3 = 1, so
  // b.png; December gives 11 mod 3 = 2, so c.png. A year reads only the pictures its months take:
  // all three, or the first twelve of fourteen. A single file serves every month.
  const Case cases[] = {
      {0, three, {"a.png", "b.png", "c.png"}},
      {1, three, {"a.png"}},
      {4, three, {"a.png"}},
      {5, three, {"b.png"}},
      {12, three, {"c.png"}},
      {0,
       fourteen,
       {"01.png", "02.png", "03.png", "04.png", "05.png", "06.png", "07.png", "08.png", "09.png", "10.png", "11.png",
        "12.png"}},
      {0, Fixtures / "quadrants.png", {"quadrants.png"}},
      {7, Fixtures / "quadrants.jpg", {"quadrants.jpg"}},
  };
  const FixedClock clock;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Background.filename().string() + " " + std::to_string(c.Month));
    CliOptions options = Options(2025, c.Month);
    options.BackgroundPath = c.Background.string();
    // Place and focus are set to values other than the defaults, to show that the recipe carries
    // them through unchanged.
    options.Background.Place = CalendarPlace::Bottom;
    options.Background.Focus = {10, 90};
    const WallpaperRecipe recipe = RecipeOf(options, clock);
    EXPECT_EQ(NamesOf(recipe.Background), c.Read);
    EXPECT_EQ(recipe.Background.Place, CalendarPlace::Bottom);
    EXPECT_EQ(recipe.Background.Focus, (FocusPoint{10, 90}));
  }
  // Without a background path, the recipe holds no pictures.
  EXPECT_TRUE(RecipeOf(Options(2025, 0), clock).Background.Empty());
}

// --picture-roles takes the place of the scheme's choice, its file's or the start-up one.
TEST(RenderWithPicture, PictureRolesReplaceTheSchemes) {
  ScratchFolder dir;
  // The file's "[picture] roles=color1,color2" reads as the digits and their background, as the
  // second case expects.
  const std::string scheme = dir.Write("цвета.tvc", "[colors]\r\ncolor1=clRed\r\n[picture]\r\nroles=color1,color2\r\n");
  const auto shown = [](const ColorScheme& colors) {
    std::vector<ColorRole> roles;
    for (const ColorRole role : AllColorRoles) {
      if (colors.ShowsPicture(role)) roles.push_back(role);
    }
    return roles;
  };
  using enum ColorRole;
  struct Case {
    bool WithScheme;
    std::optional<std::vector<ColorRole>> Asked;
    std::vector<ColorRole> Shown;
  };
  // In order: the start-up scheme shows only the calendar background; a scheme file shows its own
  // roles; an asked list replaces them exactly; an empty list shows none; and an asked list also
  // applies without a scheme file.
  const Case cases[] = {
      {false, std::nullopt, {CalendarBackColor}},
      {true, std::nullopt, {DigitColor, DayBackColor}},
      {true, std::vector{MonthYearColor, SundayBackColor}, {MonthYearColor, SundayBackColor}},
      {true, std::vector<ColorRole>{}, {}},
      {false, std::vector{WeekdayBackColor}, {WeekdayBackColor}},
  };
  const FixedClock clock;
  for (const Case& c : cases) {
    // 99 in the trace marks the case where no roles were asked.
    SCOPED_TRACE(std::to_string(c.WithScheme) + " " + std::to_string(c.Asked ? c.Asked->size() : 99));
    CliOptions options = Options(2025, 2);
    options.BackgroundPath = (Fixtures / "quadrants.png").string();
    if (c.WithScheme) options.SchemeFile = scheme;
    options.PictureRoles = c.Asked;
    const WallpaperRecipe recipe = RecipeOf(options, clock);
    EXPECT_EQ(shown(recipe.Scheme), c.Shown);
    // Roles change only where the picture shows. The colours still come from the file (clRed for
    // the digits) or, without one, from the start-up scheme (clBlack).
    EXPECT_EQ(recipe.Scheme.RoleColor(DigitColor), c.WithScheme ? clRed : clBlack) << "the colours stay the scheme's";
  }
}

}  // namespace
}  // namespace tarvin::cli
