// Every road from the editing session to a picture gives the same bytes, whatever was done before
// it: runs of random commands (navigation, the grid, the role and mark colours, good and bad
// colour and marks files, Russia's days off and a calendar file, the phone or size, the fit to
// the GIF, undo and redo), under the window's failure policy and under the page's, and at points
// along each run
//   - the recipe's text, the page's link, read back renders what the recipe renders, and a
//     page opened on it starts on that picture (but for the calendar file, which no link holds),
//   - the picture the session composed is the recipe's GIF, the grid shows what it was drawn
//     from, and "Сохранить GIF" saves those bytes,
//   - the .tvc and .tvd the session saves, given to tarvin-cli with the month, the phone or size
//     and the sources, render that GIF too (through its library, and at a run's end through the
//     program itself).
// Bounded by counts and seeded, so every run is the same run; what the runs came upon is counted
// and printed. A failing run is cut down, one command at a time, to the commands it still fails
// with, and printed with what differed.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/render.h"
#include "model/grid_keys.h"
#include "picture/gif_export.h"
#include "picture/phone_presets.h"
#include "session/editing_session.h"
#include "session/recipe_road.h"
#include "session/recipe_text.h"
#include "settings/color_text.h"
#include "support/ics_fixtures.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/tiny_tmpfs.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::ScriptedDialogs;

inline constexpr int StepsPerRun = 60;
inline constexpr int CheckEvery = 8;
inline constexpr std::array<std::uint32_t, 16> Seeds = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
// The days the runs start on, "сегодня" for each: the calendar files' dates of 2027 lie near two
// of them, and the last is a year's last day.
inline constexpr std::array<CalendarDate, 4> Todays = {{{2025, 2, 14}, {2027, 3, 10}, {2027, 11, 29}, {2026, 12, 31}}};

// A weekly event on Wednesdays from 2024 on: every month shown has days of it, among the marks.
inline constexpr const char* WednesdaysCalendar =
    "BEGIN:VCALENDAR\r\n"
    "VERSION:2.0\r\n"
    "PRODID:-//Tarvin tests//RU\r\n"
    "BEGIN:VEVENT\r\n"
    "UID:wednesdays@tarvin.test\r\n"
    "DTSTAMP:20240101T000000Z\r\n"
    "DTSTART;VALUE=DATE:20240103\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=WE\r\n"
    "SUMMARY:Бассейн\r\n"
    "END:VEVENT\r\n"
    "END:VCALENDAR\r\n";

struct CalendarFixture {
  const char* Name;  // as the commands are printed
  const char* File;
  std::string Bytes;
};

const std::vector<CalendarFixture>& CalendarFixtures() {
  static const std::vector<CalendarFixture> fixtures = {
      {"birthdays", "дни рождения.ics", testing::BirthdaysCalendar},
      {"skipped-event", "с пропуском.ics", testing::CalendarWithASkippedEvent},
      {"unreadable", "битый.ics", std::string(testing::UnreadableCalendar, sizeof testing::UnreadableCalendar - 1)},
      {"wednesdays", "по средам.ics", WednesdaysCalendar},
  };
  return fixtures;
}

inline constexpr const char* UnsaidCheckpoints = "checkpoints with cells the files cannot say";

struct Difference {
  std::string Check;
  std::string Detail;
};

class SessionRun;

// One command of a run, with everything it needs drawn when it was first made, so that a
// shorter run replays it as it was.
struct Step {
  std::string Name;
  std::string File;  // the bytes of the file it loads, when one was made for it
  std::function<void(SessionRun&)> Do;
};

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

std::string Printable(const std::string& bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x" + Hex(byte).substr(6);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string BytesDiffer(const std::vector<std::uint8_t>& got, const std::vector<std::uint8_t>& wanted) {
  std::size_t at = 0;
  while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
  return std::to_string(got.size()) + " bytes against " + std::to_string(wanted.size()) +
         ", the first difference at byte " + std::to_string(at);
}

// The cells the .tvd file and the link cannot say: a cell without a day whose background is not
// its role's. A colour file stopped halfway leaves one (the cells before the unreadable key
// take its colours, the roles stay), and the window's policy keeps that; both readers put every
// such cell in its role's colour. Whether such a step should keep its cells, or the files say
// them, is a decision of its own; until it is taken the checks of the files and the link compare
// against the recipe with those cells in their roles' colours, and count how often that was.
WallpaperRecipe Sayable(const WallpaperRecipe& recipe, const CalendarModel& model, int& unsaidCells) {
  WallpaperRecipe sayable = recipe;
  MonthMarks& marks = sayable.Marks[recipe.Month];
  unsaidCells = 0;
  for (int n = 1; n <= DayCellCount; ++n) {
    if (!model.Cell(n).Text.empty() || model.Cell(n).BackColor == model.SchemeBackColor(n)) continue;
    marks.BackColors[static_cast<std::size_t>(n - 1)] = model.SchemeBackColor(n);
    ++unsaidCells;
  }
  return sayable;
}

// What the runs came upon, by name, so that a walk that never reached a kind of state shows.
using Tally = std::map<std::string, int>;

class SessionRun {
 public:
  // `tally`, when given, counts what the run came upon.
  SessionRun(const std::filesystem::path& folder, FailedSteps policy, CalendarDate today, Tally* tally = nullptr)
      : folder_(folder), policy_(policy), clock_(today), session_(dialogs_, clock_, nullptr, policy), tally_(tally) {
    std::filesystem::create_directories(folder_);
    for (const CalendarFixture& fixture : CalendarFixtures()) testing::WriteBytes(File(fixture.File), fixture.Bytes);
  }
  ~SessionRun() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SessionRun(const SessionRun&) = delete;
  SessionRun& operator=(const SessionRun&) = delete;

  EditingSession& Session() { return session_; }
  ScriptedDialogs& Dialogs() { return dialogs_; }
  std::string File(const std::string& name) const {
    const std::u8string text = (folder_ / std::u8string(name.begin(), name.end())).u8string();
    return {text.begin(), text.end()};
  }
  void CancelNextRead() { cancelRead_ = true; }

  // The command, then every read it started run and applied as the front end would, and no
  // answer it left unasked carried over to the next.
  void Do(const Step& step) {
    step.Do(*this);
    RunReads();
    cancelRead_ = false;
    if (!dialogs_.Errors.empty()) Count("commands ending in an error");
    Forget();
  }

  // Loads a file of these bytes made for the step, or Cancel for none.
  void Load(const std::optional<std::string>& bytes, const char* extension, void (EditingSession::*command)()) {
    if (bytes) {
      const std::string path = File(std::string("из шага") + extension);
      testing::WriteBytes(path, *bytes);
      dialogs_.FileAnswers.push_back(path);
    } else {
      dialogs_.FileAnswers.push_back(std::nullopt);
    }
    (session_.*command)();
  }

  // The first of the checks that finds the roads disagreeing; the program itself is run when
  // asked.
  std::optional<Difference> Check(bool runProgram) {
    std::optional<Difference> found = CheckedRoads(runProgram);
    RunReads();
    Forget();
    return found;
  }

 private:
  std::optional<Difference> CheckedRoads(bool runProgram) {
    const WallpaperRecipe recipe = session_.Recipe();
    const std::string link = RecipeText(recipe);
    int unsaidCells = 0;
    const WallpaperRecipe sayable = Sayable(recipe, session_.Model(), unsaidCells);
    CountCheckpoint(recipe, link, unsaidCells);
    const std::vector<std::uint8_t> gif = RenderRecipe(recipe).front().Bytes;
    const std::vector<std::uint8_t> sayableGif = RenderRecipe(sayable).front().Bytes;
    const std::string unsaid = unsaidCells == 0 ? ""
                                                : " (" + std::to_string(unsaidCells) +
                                                      " cells without a day in no role's colour put in theirs)";

    // The link read back.
    WallpaperRecipe read;
    try {
      read = ReadRecipeText(link, recipe);
    } catch (const std::exception& error) {
      return Difference{"link", "the link «" + link + "» is refused: " + error.what()};
    }
    if (const std::string again = RecipeText(read); again != link) {
      return Difference{"link", "the link «" + link + "» read back writes «" + again + "»"};
    }
    if (const auto bytes = RenderRecipe(read).front().Bytes; bytes != sayableGif) {
      return Difference{"link", "the link «" + link + "» read back renders " + BytesDiffer(bytes, sayableGif) + unsaid};
    }
    if (std::string differs = OpenedDiffers(link, sayable); !differs.empty()) {
      return Difference{"link opened", "a page opened on «" + link + "» " + differs + unsaid};
    }

    // The picture composed, the grid, the file saved.
    const std::size_t errors = dialogs_.Errors.size();
    session_.Compose();
    if (!session_.HasPicture() || dialogs_.Errors.size() != errors) {
      return Difference{"picture", "«Сгенерировать» composed nothing: " + LastError(errors)};
    }
    if (const auto bytes = EncodeCalendarGif(session_.Picture()); bytes != gif) {
      return Difference{"picture",
                        "the picture composed encodes to " + BytesDiffer(bytes, gif) + "; link «" + link + "»"};
    }
    if (std::string differs = GridDiffers(); !differs.empty())
      return Difference{"grid", differs + "; link «" + link + "»"};
    const std::string shownPath = File("показ.gif");
    dialogs_.FileAnswers.push_back(shownPath);
    session_.SaveGif();
    if (const std::string saved = testing::ReadBytes(shownPath); saved != std::string(gif.begin(), gif.end())) {
      return Difference{"saved gif", "«Сохранить GIF» wrote " + std::to_string(saved.size()) + " bytes, the recipe's " +
                                         std::to_string(gif.size()) + ": " + LastError(errors)};
    }

    // tarvin-cli given the files the session saves.
    const std::string scheme = File("сеанс.tvc");
    const std::string marks = File("сеанс.tvd");
    dialogs_.FileAnswers = {scheme, marks};
    session_.SaveColors();
    session_.SaveMarks();
    if (dialogs_.Errors.size() != errors) return Difference{"cli", "a save failed: " + LastError(errors)};
    const std::vector<std::string> arguments = CliArguments(recipe, scheme, marks);
    // Printed with the run's folder left out.
    std::string called = "tarvin-cli";
    for (const std::string& argument : arguments) {
      called += " " + (argument.starts_with(File("")) ? argument.substr(File("").size()) : argument);
    }
    const std::string files = "; link «" + link + "»; the .tvc «" + Printable(testing::ReadBytes(scheme)) +
                              "», the .tvd «" + Printable(testing::ReadBytes(marks)) + "»" + unsaid;
    try {
      const std::vector<ExportedFile> rendered = cli::RenderCalendars(cli::ParseArguments(arguments), clock_);
      if (rendered.size() != 1)
        return Difference{"cli", called + " renders " + std::to_string(rendered.size()) + " files"};
      if (rendered.front().Bytes != sayableGif) {
        return Difference{"cli", called + " renders " + BytesDiffer(rendered.front().Bytes, sayableGif) + files};
      }
    } catch (const std::exception& error) {
      return Difference{"cli", called + " fails: " + error.what() + files};
    }
    if (!runProgram) return std::nullopt;
    const std::string written = File("cli.gif");
    std::vector<std::string> toFile = arguments;
    toFile.insert(toFile.end(), {"-o", written});
    const testing::ProgramRun ran = testing::RunProgram(TARVIN_CLI_PATH, toFile, File("cli.err"));
    const std::string bytes = testing::ReadBytes(written);
    if (ran.Status != 0 || bytes != std::string(sayableGif.begin(), sayableGif.end())) {
      return Difference{"cli program", called + " -o FILE exits " + std::to_string(ran.Status) + " having written " +
                                           std::to_string(bytes.size()) + " bytes, the recipe's " +
                                           std::to_string(sayableGif.size()) + ": " + ran.Error + files};
    }
    std::filesystem::remove(testing::Utf8Path(written));
    return std::nullopt;
  }

  // A page that starts on the link, on the same day and under the same policy: its recipe's text
  // and its picture are the recipe's, the calendar files left out.
  std::string OpenedDiffers(const std::string& link, WallpaperRecipe recipe) const {
    ScriptedDialogs dialogs;
    EditingSession page(dialogs, clock_, nullptr, policy_);
    try {
      page.StartWith(ReadRecipeText(link, page.Recipe()));
    } catch (const std::exception& error) {
      return std::string("refuses it: ") + error.what();
    }
    if (!dialogs.Errors.empty()) return "says «" + dialogs.Errors.back() + "»";
    if (const std::string text = RecipeText(page.Recipe()); text != link) return "writes «" + text + "»";
    recipe.Sources.Calendars.clear();
    const std::vector<std::uint8_t> wanted = RenderRecipe(recipe).front().Bytes;
    if (const auto bytes = RenderRecipe(page.Recipe()).front().Bytes; bytes != wanted) {
      return "renders " + BytesDiffer(bytes, wanted);
    }
    return "";
  }

  void Count(const std::string& what) {
    if (tally_ != nullptr) ++(*tally_)[what];
  }

  void CountCheckpoint(const WallpaperRecipe& recipe, const std::string& link, int unsaidCells) {
    Count("checkpoints");
    if (recipe.Sources.RussianDaysOff) Count("checkpoints with Russia's days off");
    if (!recipe.Sources.Calendars.empty()) Count("checkpoints with a calendar file");
    if (!recipe.Settings.Target.PresetName) Count("checkpoints with a size given by hand");
    if (recipe.Settings.Target.PresetName && !recipe.Settings.Target.IsDefault())
      Count("checkpoints with another phone");
    if (link.find("marks=") != std::string::npos) Count("checkpoints with marks");
    if (unsaidCells != 0) Count(UnsaidCheckpoints);
    if (session_.CanUndo()) Count("checkpoints with a step to undo");
    if (session_.CanRedo()) Count("checkpoints with a step to redo");
  }

  // What the grid shows against what the picture was drawn from, cell by cell.
  std::string GridDiffers() const {
    const CalendarModel shown = session_.Shown();
    const CalendarModel& drawn = session_.ComposedFrom();
    if (shown.Scheme() != drawn.Scheme()) return "the grid's roles are not the picture's";
    for (int n = 1; n <= DayCellCount; ++n) {
      const DayCell& a = shown.Cell(n);
      const DayCell& b = drawn.Cell(n);
      if (a.Text != b.Text || a.BackColor != b.BackColor || (!a.Text.empty() && a.TextColor != b.TextColor)) {
        return "cell " + std::to_string(n) + " shows «" + a.Text + "» " + ColorToText(a.BackColor) + "/" +
               ColorToText(a.TextColor) + ", the picture has «" + b.Text + "» " + ColorToText(b.BackColor) + "/" +
               ColorToText(b.TextColor);
      }
    }
    return "";
  }

  static std::vector<std::string> CliArguments(const WallpaperRecipe& recipe, const std::string& scheme,
                                               const std::string& marks) {
    char month[16];
    std::snprintf(month, sizeof month, "%04d-%02d", recipe.Year, recipe.Month);
    std::vector<std::string> arguments = {month, "--scheme", scheme, "--marks", marks};
    const PictureTarget& target = recipe.Settings.Target;
    if (target.PresetName) {
      arguments.insert(arguments.end(), {"--phone", RecipePhoneName(*FindPhone(*target.PresetName))});
    } else {
      arguments.insert(arguments.end(),
                       {"--screen", std::to_string(target.Layout.Width) + "x" + std::to_string(target.Layout.Height)});
    }
    if (recipe.Sources.RussianDaysOff) arguments.insert(arguments.end(), {"--holidays", "ru"});
    for (const CalendarFileSource& calendar : recipe.Sources.Calendars) {
      arguments.insert(arguments.end(), {"--ics", calendar.Path});
    }
    return arguments;
  }

  std::string LastError(std::size_t before) const {
    return dialogs_.Errors.size() > before ? dialogs_.Errors.back() : "no error said";
  }

  void RunReads() {
    while (const auto read = session_.TakeRead()) {
      if (cancelRead_) read->Cancel();
      cancelRead_ = false;
      read->Run();
      read->Apply();
    }
  }

  void Forget() {
    dialogs_.ColorAnswers.clear();
    dialogs_.FileAnswers.clear();
    dialogs_.ScreenAnswers.clear();
    dialogs_.Messages.clear();
    dialogs_.Errors.clear();
    dialogs_.FileDialogs.clear();
    dialogs_.ColorPresets.clear();
    dialogs_.ScreenPresets.clear();
    dialogs_.ScreenRefusals.clear();
  }

  std::filesystem::path folder_;
  FailedSteps policy_;
  FixedClock clock_;
  ScriptedDialogs dialogs_;
  EditingSession session_;
  Tally* tally_;
  bool cancelRead_ = false;
};

// Draws the commands, looking at the session as it stands so that a colour answered can be
// another role's.
class StepDrawer {
 public:
  explicit StepDrawer(std::uint32_t seed) : random_(seed) {}

  Step Draw(const EditingSession& session) {
    const int pick = Uniform(0, 99);
    if (pick < 14) return Navigation();
    if (pick < 16) return {"today", "", [](SessionRun& run) { run.Session().ShowToday(); }};
    if (pick < 25) {
      const int cell = Uniform(1, DayCellCount);
      return {"cell " + std::to_string(cell), "", [cell](SessionRun& run) { run.Session().SelectCell(cell); }};
    }
    if (pick < 30) return GridKeyStep();
    if (pick < 41) return RoleStep(session);
    if (pick < 53) return MarkStep(session);
    if (pick < 55) return {"reset all", "", [](SessionRun& run) { run.Session().ResetAllMarks(); }};
    if (pick < 61) return SchemeFileStep(session);
    if (pick < 68) return MarksFileStep(session);
    if (pick < 71) return SavedFileStep();
    if (pick < 75) {
      const bool on = Uniform(0, 2) != 0;
      return {on ? "holidays on" : "holidays off", "", [on](SessionRun& run) { run.Session().MarkPublicHolidays(on); }};
    }
    if (pick < 79) return CalendarStep();
    if (pick < 81) return {"ics off", "", [](SessionRun& run) { run.Session().StopCalendarDates(); }};
    if (pick < 84) return PhoneStep();
    if (pick < 87) return ScreenStep();
    if (pick < 90) return {"fit", "", [](SessionRun& run) { run.Session().FitColors(); }};
    if (pick < 97) return {"undo", "", [](SessionRun& run) { run.Session().Undo(); }};
    return {"redo", "", [](SessionRun& run) { run.Session().Redo(); }};
  }

 private:
  Step Navigation() {
    static const std::array<std::pair<const char*, void (EditingSession::*)()>, 4> moves = {{
        {"<<", &EditingSession::PreviousYear},
        {"<", &EditingSession::PreviousMonth},
        {">", &EditingSession::NextMonth},
        {">>", &EditingSession::NextYear},
    }};
    const auto& [name, move] = moves[static_cast<std::size_t>(Uniform(0, 3))];
    // A year of a calendar file not read yet is read on the way; its read may be cancelled.
    const bool cancelled = Chance(5);
    return {std::string(name) + (cancelled ? ", read cancelled" : ""), "", [move, cancelled](SessionRun& run) {
              if (cancelled) run.CancelNextRead();
              (run.Session().*move)();
            }};
  }

  Step GridKeyStep() {
    static const std::array<std::pair<const char*, GridKey>, 6> keys = {{
        {"Right", GridKey::Right},
        {"Left", GridKey::Left},
        {"Down", GridKey::Down},
        {"Up", GridKey::Up},
        {"Home", GridKey::Home},
        {"End", GridKey::End},
    }};
    const auto& [name, key] = keys[static_cast<std::size_t>(Uniform(0, 5))];
    return {std::string("key ") + name, "", [key](SessionRun& run) { run.Session().PressGridKey(key); }};
  }

  Step RoleStep(const EditingSession& session) {
    const std::size_t index = static_cast<std::size_t>(Uniform(0, ColorRoleCount - 1));
    const ColorRole role = AllColorRoles[index];
    const std::optional<TColor> answer = DialogAnswer(session);
    return {"role " + std::to_string(index + 1) + " " + Named(answer), "", [role, answer](SessionRun& run) {
              run.Dialogs().ColorAnswers.push_back(answer);
              run.Session().ChangeRole(role);
            }};
  }

  Step MarkStep(const EditingSession& session) {
    const int kind = Uniform(0, 4);
    if (kind == 4) return {"reset date", "", [](SessionRun& run) { run.Session().ResetSelectedMark(); }};
    const bool back = kind < 2;
    const std::optional<TColor> answer = DialogAnswer(session);
    return {std::string(back ? "back " : "text ") + Named(answer), "", [back, answer](SessionRun& run) {
              run.Dialogs().ColorAnswers.push_back(answer);
              if (back) {
                run.Session().ChangeSelectedBackColor();
              } else {
                run.Session().ChangeSelectedTextColor();
              }
            }};
  }

  // A colour scheme file: well formed in the spellings a file may have, one key unreadable,
  // garbage bytes, or Cancel.
  Step SchemeFileStep(const EditingSession& session) {
    const int kind = Uniform(0, 9);
    if (kind == 9) return LoadStep("load tvc cancel", std::nullopt, ".tvc", &EditingSession::LoadColors);
    if (kind == 8) return LoadStep("load tvc garbage", Garbage(), ".tvc", &EditingSession::LoadColors);
    const int broken = kind >= 5 ? Uniform(1, static_cast<int>(ColorRoleCount)) : 0;
    std::string bytes = Chance(50) ? "[colors]\r\n" : "[Colors]\n";
    for (int key = 1; key <= static_cast<int>(ColorRoleCount); ++key) {
      if (key != broken && Chance(10)) continue;  // the start-up colour stands for a missing key
      const std::string text = key == broken ? Unreadable() : Spelled(FileColor(session));
      bytes += "color" + std::to_string(key) + "=" + text + "\n";
    }
    const std::string name = broken != 0 ? "load tvc, color" + std::to_string(broken) + " unreadable" : "load tvc";
    return LoadStep(name, bytes, ".tvc", &EditingSession::LoadColors);
  }

  // A marks file: of the month shown, another or none, some days marked; one colour unreadable,
  // a month 13, garbage bytes, or Cancel.
  Step MarksFileStep(const EditingSession& session) {
    const int kind = Uniform(0, 11);
    if (kind == 11) return LoadStep("load tvd cancel", std::nullopt, ".tvd", &EditingSession::LoadMarks);
    if (kind == 10) return LoadStep("load tvd garbage", Garbage(), ".tvd", &EditingSession::LoadMarks);
    std::string bytes = "[date]\n";
    std::string name = "load tvd";
    if (kind == 9) {
      bytes += "month=13\n";
      name += ", month 13";
    } else if (kind < 7) {
      const int month = Chance(60) ? session.Model().State().Month : Uniform(1, MonthsInYear);
      bytes += "month=" + std::to_string(month) + "\n";
      name += ", month " + std::to_string(month);
    }
    const int brokenDay = kind >= 7 && kind < 9 ? Uniform(1, 31) : 0;
    const bool brokenBack = Chance(50);
    if (brokenDay != 0) name += ", day " + std::to_string(brokenDay) + (brokenBack ? " back" : " text") + " unreadable";
    std::string back = "[backcolors]\n";
    std::string fore = "[fontcolors]\n";
    const auto line = [&](const char* key, int day, bool broken) {
      return key + std::to_string(day) + "=" + (broken ? Unreadable() : Spelled(FileColor(session))) + "\n";
    };
    for (int day = 1; day <= 31; ++day) {
      const bool marked = Chance(15);
      const bool backBroken = day == brokenDay && brokenBack;
      const bool textBroken = day == brokenDay && !brokenBack;
      if (backBroken || (marked && Chance(70))) back += line("bcolorDAY", day, backBroken);
      if (textBroken || (marked && Chance(50))) fore += line("fcolorDAY", day, textBroken);
    }
    return LoadStep(name, bytes + back + fore, ".tvd", &EditingSession::LoadMarks);
  }

  // The colours or the marks saved now, or loaded from what was saved last (nothing yet: the
  // load fails as a missing file does).
  Step SavedFileStep() {
    const bool marks = Chance(50);
    const std::string file = marks ? "свои.tvd" : "свои.tvc";
    if (Chance(50)) {
      return {std::string("save ") + (marks ? "tvd" : "tvc"), "", [marks, file](SessionRun& run) {
                run.Dialogs().FileAnswers.push_back(run.File(file));
                marks ? run.Session().SaveMarks() : run.Session().SaveColors();
              }};
    }
    return {std::string("load saved ") + (marks ? "tvd" : "tvc"), "", [marks, file](SessionRun& run) {
              run.Dialogs().FileAnswers.push_back(run.File(file));
              marks ? run.Session().LoadMarks() : run.Session().LoadColors();
            }};
  }

  Step CalendarStep() {
    const std::vector<CalendarFixture>& fixtures = CalendarFixtures();
    const CalendarFixture& fixture =
        fixtures[static_cast<std::size_t>(Uniform(0, static_cast<int>(fixtures.size()) - 1))];
    const bool cancelled = Chance(10);
    const std::string file = fixture.File;
    return {std::string("ics ") + fixture.Name + (cancelled ? ", read cancelled" : ""), "",
            [file, cancelled](SessionRun& run) {
              run.Dialogs().FileAnswers.push_back(run.File(file));
              if (cancelled) run.CancelNextRead();
              run.Session().MarkCalendarDates();
            }};
  }

  Step PhoneStep() {
    const std::size_t preset = static_cast<std::size_t>(Uniform(0, static_cast<int>(PhonePresets().size()) - 1));
    return {"phone " + RecipePhoneName(PhonePresets()[preset]), "",
            [preset](SessionRun& run) { run.Session().ChoosePreset(preset); }};
  }

  // "Другой размер...": a size the dialog takes, or one it refuses and then Cancel, or Cancel.
  Step ScreenStep() {
    if (Chance(15)) {
      return {"screen cancel", "", [](SessionRun& run) {
                run.Dialogs().ScreenAnswers.push_back(std::nullopt);
                run.Session().ChooseOtherScreen();
              }};
    }
    static const std::array<const char*, 6> sizes = {"101x80", "128x160", "176 × 220", "132x176", "7x7", "5000x80"};
    const std::string typed = Chance(50) ? sizes[static_cast<std::size_t>(Uniform(0, 5))]
                                         : std::to_string(Uniform(90, 260)) + "x" + std::to_string(Uniform(70, 330));
    const bool refused = !ScreenSizeRefusal(typed).empty();
    return {"screen " + typed + (refused ? " refused" : ""), "", [typed](SessionRun& run) {
              run.Dialogs().ScreenAnswers = {typed, std::nullopt};
              run.Session().ChooseOtherScreen();
            }};
  }

  static Step LoadStep(const std::string& name, const std::optional<std::string>& bytes, const char* extension,
                       void (EditingSession::*command)()) {
    return {name, bytes.value_or(""),
            [bytes, extension, command](SessionRun& run) { run.Load(bytes, extension, command); }};
  }

  // What the colour dialog answers: often a colour some role already has, a system colour or a
  // named one, any plain colour, or Cancel.
  std::optional<TColor> DialogAnswer(const EditingSession& session) {
    const int pick = Uniform(0, 9);
    if (pick == 9) return std::nullopt;
    if (pick < 3)
      return session.Model().RoleColor(AllColorRoles[static_cast<std::size_t>(Uniform(0, ColorRoleCount - 1))]);
    if (pick < 5) return SystemColorAnswer();
    if (pick < 7)
      return ColorNameTable[static_cast<std::size_t>(Uniform(0, static_cast<int>(ColorNameCount) - 1))].Value;
    return static_cast<TColor>(Uniform(0, 0xFFFFFF));
  }

  TColor SystemColorAnswer() {
    if (Chance(30)) return SystemColorBase + 15;  // clBtnFace
    return SystemColorBase + Uniform(0, SystemColorCount - 1);
  }

  // A colour as a file may hold it: as the dialog answers, or one no dialog gives.
  TColor FileColor(const EditingSession& session) {
    if (Chance(10)) return Chance(50) ? clNone : clDefault;
    if (Chance(5)) return static_cast<TColor>(random_());
    return DialogAnswer(session).value_or(clFuchsia);
  }

  // The colour written as a file may write it: as the program does, in other letter case, in
  // decimal or in hexadecimal after "0x".
  std::string Spelled(TColor color) {
    const int pick = Uniform(0, 5);
    std::string text = ColorToText(color);
    if (pick == 0) {
      for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (pick == 1) {
      text = std::to_string(color);
    } else if (pick == 2) {
      text = "0x" + Hex(static_cast<std::uint32_t>(color));
    }
    return text;
  }

  std::string Unreadable() {
    static const std::array<const char*, 5> texts = {"clRedd", "#FF0000", "$GG0000", "12 34", "красный"};
    return texts[static_cast<std::size_t>(Uniform(0, 4))];
  }

  std::string Garbage() {
    std::string bytes(static_cast<std::size_t>(Uniform(1, 64)), '\0');
    for (char& c : bytes) c = static_cast<char>(Uniform(0, 255));
    return bytes;
  }

  static std::string Named(const std::optional<TColor>& color) { return color ? ColorToText(*color) : "cancel"; }
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Uniform(1, 100) <= percent; }

  std::mt19937 random_;
};

struct Failure {
  std::vector<Step> Steps;
  Difference Found;
};

class RoadsAgree : public ::testing::TestWithParam<FailedSteps> {
 protected:
  // A fresh folder for each run (the steps' files, the checks' saves), on a tmpfs where one can
  // be mounted: every save is flushed, which is slow on a real disk.
  std::filesystem::path NextFolder() {
    const std::filesystem::path root = disk_.Mounted() ? scratch_.Path() / "диск" : scratch_.Path();
    return root / ("прогон-" + std::to_string(++runs_));
  }

  // The steps replayed on a fresh session and checked at their end; the program runs only for a
  // difference found by it.
  std::optional<Difference> Replay(const std::vector<Step>& steps, CalendarDate today, bool runProgram) {
    SessionRun run(NextFolder(), GetParam(), today);
    for (const Step& step : steps) run.Do(step);
    return run.Check(runProgram);
  }

  // Drops one step at a time for as long as the same check still fails without it, pass after
  // pass: a step kept for one that came later may go once that one has gone.
  Failure Shrunk(Failure failure, CalendarDate today) {
    const bool program = failure.Found.Check == "cli program";
    for (bool dropped = true; dropped;) {
      dropped = false;
      for (std::size_t i = 0; i < failure.Steps.size();) {
        std::vector<Step> fewer = failure.Steps;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
        const std::optional<Difference> found = Replay(fewer, today, program);
        if (found && found->Check == failure.Found.Check) {
          failure = {std::move(fewer), *found};
          dropped = true;
        } else {
          ++i;
        }
      }
    }
    return failure;
  }

  // One run of drawn steps, checked every few steps and at its end; its failure, if any.
  std::optional<Failure> Walk(std::uint32_t seed, CalendarDate today, Tally& tally) {
    SessionRun run(NextFolder(), GetParam(), today, &tally);
    StepDrawer drawer(seed);
    std::vector<Step> steps;
    for (int i = 1; i <= StepsPerRun; ++i) {
      steps.push_back(drawer.Draw(run.Session()));
      run.Do(steps.back());
      if (i % CheckEvery != 0 && i != StepsPerRun) continue;
      if (std::optional<Difference> found = run.Check(i == StepsPerRun)) return Failure{steps, *found};
    }
    return std::nullopt;
  }

  testing::ScratchFolder scratch_;
  testing::TinyTmpfs disk_{scratch_.Path() / "диск", "16m"};
  int runs_ = 0;
};

TEST_P(RoadsAgree, WhateverTheCommandsDid) {
  Tally tally;
  int failures = 0;
  for (std::size_t i = 0; i < Seeds.size(); ++i) {
    const CalendarDate today = Todays[i % Todays.size()];
    std::optional<Failure> failure = Walk(Seeds[i], today, tally);
    if (!failure) continue;
    ++failures;
    const Failure shrunk = Shrunk(*failure, today);
    std::string steps;
    for (const Step& step : shrunk.Steps) {
      steps += "\n  " + step.Name;
      if (!step.File.empty()) steps += "\n      «" + Printable(step.File) + "»";
    }
    ADD_FAILURE() << "seed " << Seeds[i] << ", today " << today.Year << "-" << today.Month << "-" << today.Day
                  << ": the check «" << shrunk.Found.Check << "» fails after " << shrunk.Steps.size()
                  << " commands (of " << failure->Steps.size() << "):" << steps << "\n"
                  << shrunk.Found.Detail;
  }
  std::cout << Seeds.size() << " runs of " << StepsPerRun << " commands, " << failures << " failing\n";
  for (const auto& [what, count] : tally) std::cout << "  " << count << "\t" << what << "\n";
  // The page's policy takes a stopped colour file back whole, so nothing is left unsaid there.
  if (GetParam() == FailedSteps::TakenBack) {
    EXPECT_EQ(tally[UnsaidCheckpoints], 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Policies, RoadsAgree, ::testing::Values(FailedSteps::Recorded, FailedSteps::TakenBack),
                         [](const ::testing::TestParamInfo<FailedSteps>& policy) {
                           return policy.param == FailedSteps::Recorded ? "WindowKeepsAFailedStep" : "PageTakesItBack";
                         });

}  // namespace
}  // namespace tarvin
