// A long random walk over the calendar: navigation that runs into year 1 and year 9999,
// "сегодня" on dates near both ends, clicks on full and empty cells, the eight colour commands
// and the marking commands answered with colours or Cancel, resets, the days of a date source
// marked in the weekend colours, and loads of colour schemes
// and date marks from generated files, well formed and broken, and from files just saved. After
// every command the invariants hold and the whole state is exactly what that command may make
// of the state before it. The seed is printed; TARVIN_WALK_SEED and TARVIN_WALK_STEPS override
// the seed and the number of commands.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "generated_settings_files.h"
#include "model/commands.h"
#include "platform/errors.h"
#include "settings/settings_commands.h"
#include "support/model_invariants.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/settings_load_oracle.h"
#include "support/tiny_tmpfs.h"

namespace tarvin {
namespace {

using testing::CellSnapshot;
using testing::ModelSnapshot;
using testing::TakeSnapshot;

// These are used when the environment gives no seed or count. HistoryKept is how many recent
// commands a broken walk prints.
inline constexpr std::uint64_t DefaultSeed = 20250214;
inline constexpr int DefaultSteps = 24000;
inline constexpr std::size_t HistoryKept = 12;

// An unset or empty variable gives the fallback. Otherwise strtoull reads the leading decimal
// digits, so a text with none gives 0 rather than the fallback.
std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Roles index the snapshot's Roles array by their enumerator value.
std::size_t RoleIndex(ColorRole role) { return static_cast<std::size_t>(role); }
// Cells are numbered from 1, while the snapshot's vector starts at 0.
CellSnapshot& CellOf(ModelSnapshot& state, int n) { return state.Cells[static_cast<std::size_t>(n - 1)]; }
// The colour an unmarked cell n shows under the current roles: Sunday cells take the Sunday roles
// and the rest take the day roles. A cell that differs from it carries a mark.
TColor SchemeBack(const ModelSnapshot& s, int n) {
  return s.Roles[RoleIndex(IsSundayCell(n) ? ColorRole::SundayBackColor : ColorRole::DayBackColor)];
}
TColor SchemeText(const ModelSnapshot& s, int n) {
  return s.Roles[RoleIndex(IsSundayCell(n) ? ColorRole::SundayColor : ColorRole::DigitColor)];
}

// Which elements preview each role, and so take its colour when its button is used.
enum class CellSet { None, Weekdays, Sundays };
enum class NameRows { None, MondayToSaturday, Sunday };
// Back picks background or text, for cells and name rows alike. Grid is set only for the grid
// background role. MonthYearColor previews no cells, names or grid, so its command changes only
// the role value.
struct RolePreview {
  ColorRole Role;
  CellSet Cells;
  NameRows Names;
  bool Back;  // the elements' background, else their text
  bool Grid;
};
inline constexpr std::array<RolePreview, ColorRoleCount> RolePreviews = {{
    {ColorRole::DigitColor, CellSet::Weekdays, NameRows::None, false, false},
    {ColorRole::DayBackColor, CellSet::Weekdays, NameRows::None, true, false},
    {ColorRole::CalendarBackColor, CellSet::None, NameRows::None, true, true},
    {ColorRole::MonthYearColor, CellSet::None, NameRows::None, true, false},
    {ColorRole::WeekdayNameColor, CellSet::None, NameRows::MondayToSaturday, false, false},
    {ColorRole::WeekdayBackColor, CellSet::None, NameRows::MondayToSaturday, true, false},
    {ColorRole::SundayColor, CellSet::Sundays, NameRows::Sunday, false, false},
    {ColorRole::SundayBackColor, CellSet::Sundays, NameRows::Sunday, true, false},
}};

// Sets the role and repaints every element that previews it, which wipes any mark on those
// elements. A cell is skipped when the set is None or when its being a Sunday disagrees with the
// set.
void ApplyRole(ModelSnapshot& state, const RolePreview& preview, TColor color) {
  state.Roles[RoleIndex(preview.Role)] = color;
  for (int n = 1; n <= DayCellCount; ++n) {
    if (preview.Cells == CellSet::None || IsSundayCell(n) != (preview.Cells == CellSet::Sundays)) continue;
    if (preview.Back) {
      CellOf(state, n).BackColor = color;
    } else {
      CellOf(state, n).TextColor = color;
    }
  }
  // NameCellColors holds two entries per weekday row, background first: row r uses 2(r-1) and
  // 2(r-1)+1, and row 7 is Sunday. So WeekdayNameColor sets entries 1, 3, …, 11, and
  // SundayBackColor sets entry 12.
  for (int row = 1; row <= DaysInWeek; ++row) {
    if (preview.Names == NameRows::None || (row == DaysInWeek) != (preview.Names == NameRows::Sunday)) continue;
    state.NameCellColors[static_cast<std::size_t>(2 * (row - 1) + (preview.Back ? 0 : 1))] = color;
  }
  if (preview.Grid) state.GridBackColor = color;
}

// Drives one model through random commands while building, from the snapshot taken before, the
// exact snapshot each command must leave. The dialogs are scripted, so each command queues its
// answers before it runs.
class Walk {
 public:
  // tally counts how often each kind of command and outcome came up.
  Walk(std::uint64_t seed, CalendarDate today, std::map<std::string, int>& tally)
      : random_(seed), clock_(today), model_(clock_), disk_(scratch_.Path() / "диск", "1m"), tally_(tally) {}

  // Stops at the first failure of the whole test and prints the last few commands then. The full
  // snapshot and the invariants are compared after every step.
  void Run(int steps) {
    for (int step = 0; step < steps && !::testing::Test::HasFailure(); ++step) {
      const ModelSnapshot before = TakeSnapshot(model_);
      const ModelSnapshot expected = Command(before);
      // Every command notes itself before it returns, so history_ is never empty here.
      EXPECT_EQ(TakeSnapshot(model_), expected) << "after " << history_.back();
      EXPECT_EQ(testing::BrokenInvariant(model_), "") << "after " << history_.back();
      if (::testing::Test::HasFailure()) {
        std::cout << "the walk broke at step " << step << "; its last commands:\n";
        for (const std::string& command : history_) std::cout << "  " << command << "\n";
      }
    }
  }

 private:
  // One command picked at random; answers the state it must leave.
  ModelSnapshot Command(const ModelSnapshot& before) {
    // The weights out of 100 are: navigation 24, today 4, click 20, role colour 12, marking 15,
    // reset all 2, mark days 2, load colours 6, load marks 8, colour round trip 3 and marks round
    // trip 4.
    const int pick = Uniform(0, 99);
    if (pick < 24) return Navigate(before, Uniform(0, 3));
    if (pick < 28) return Today(before);
    if (pick < 48) return Click(before, Uniform(1, DayCellCount));
    if (pick < 60) return Role(before, RolePreviews[static_cast<std::size_t>(Uniform(0, ColorRoleCount - 1))]);
    if (pick < 75) return Mark(before, Uniform(0, 2));
    if (pick < 77) return ResetAll(before);
    if (pick < 79) return MarkDays(before);
    if (pick < 85) return LoadScheme(before);
    if (pick < 93) return LoadMarks(before);
    if (pick < 96) return SchemeRoundTrip(before);
    return MarksRoundTrip(before);
  }

  // kind indexes the names, the commands and the month step together, in the order previous year,
  // previous month, next month, next year.
  ModelSnapshot Navigate(const ModelSnapshot& before, int kind) {
    static const std::array<const char*, 4> names = {"<<", "<", ">", ">>"};
    static const std::array<void (CalendarModel::*)(), 4> commands = {
        &CalendarModel::PreviousYear, &CalendarModel::PreviousMonth, &CalendarModel::NextMonth,
        &CalendarModel::NextYear};
    Note(names[static_cast<std::size_t>(kind)]);
    (model_.*commands[static_cast<std::size_t>(kind)])();
    // Months are counted from year zero, so a step is one addition. December 2026 with next month
    // gives 24312+11+1 = 24324, which divides into January 2027.
    const int months = before.State.Year * MonthsInYear + before.State.Month - 1 +
                       std::array<int, 4>{-MonthsInYear, -1, 1, MonthsInYear}[static_cast<std::size_t>(kind)];
    CalendarDate next{months / MonthsInYear, months % MonthsInYear + 1, 1};
    // A step past either end of the calendar keeps the month shown.
    const bool pastAnEnd = next.Year < MinYear || next.Year > MaxYear;
    // From January of year 1, previous month gives 12+0-1 = 11, which is year 0, below MinYear.
    // The month shown then stays, yet the day still becomes 1, and the selection and marks are
    // dropped as for any navigation.
    if (pastAnEnd) next = {before.State.Year, before.State.Month, 1};
    Tally(pastAnEnd ? "navigation stopped at an end" : "navigation");
    return Showing(Unmarked(Unselected(before)), next);
  }

  ModelSnapshot Today(const ModelSnapshot& before) {
    static const std::vector<CalendarDate> nearEnds = {{1, 1, 1},     {1, 1, 31},     {1, 2, 28},   {9999, 12, 31},
                                                       {9999, 12, 1}, {9999, 11, 30}, {2000, 2, 29}};
    // In four commands out of ten the fixed clock moves first, mostly to dates at the ends of the
    // calendar or to 29 February 2000.
    if (Chance(40)) {
      const CalendarDate today = Chance(70) ? nearEnds[static_cast<std::size_t>(Uniform(0, 6))] : RandomDate();
      clock_.SetToday(today);
    }
    const CalendarDate today = clock_.Today();
    Note("сегодня on " + std::to_string(today.Year) + "-" + std::to_string(today.Month) + "-" +
         std::to_string(today.Day));
    model_.ShowToday();
    Tally(today.Year == MinYear || today.Year == MaxYear ? "сегодня in year 1 or 9999" : "сегодня");
    ModelSnapshot expected = Showing(Unmarked(Unselected(before)), today);
    // Today's cell is the only one selected. Its number follows from the weekday of the month's
    // first day.
    CellOf(expected, CellOfDay(WeekdayOf(today.Year, today.Month, 1), today.Day)).Selected = true;
    return expected;
  }

  ModelSnapshot Click(const ModelSnapshot& before, int n) {
    Note("click on cell " + std::to_string(n));
    model_.panelselected(n);
    const std::string& text = before.Cells[static_cast<std::size_t>(n - 1)].Text;
    Tally(text.empty() ? "click on an empty cell" : "click on a day");
    // A cell with no day text changes nothing at all.
    if (text.empty()) return before;
    ModelSnapshot expected = Unselected(before);
    CellOf(expected, n).Selected = true;
    // The selection moves to the clicked day and the state's day follows its number, while the
    // marks and the month stay.
    expected.State.Day = static_cast<std::uint16_t>(std::stoi(text));
    return expected;
  }

  ModelSnapshot Role(const ModelSnapshot& before, const RolePreview& preview) {
    const std::optional<TColor> answer = DialogAnswer();
    Note("role " + std::to_string(RoleIndex(preview.Role) + 1) + Answered(answer));
    dialogs_.ColorAnswers.push_back(answer);
    ChangeRoleColor(model_, dialogs_, preview.Role);
    Tally(answer ? "colour command" : "colour command, Cancel");
    ModelSnapshot expected = before;
    // Cancel still runs the role command with the role's current colour. The elements that preview
    // the role are therefore repainted, and any marks on them are wiped.
    ApplyRole(expected, preview, answer.value_or(before.Roles[RoleIndex(preview.Role)]));
    return expected;
  }

  ModelSnapshot Mark(const ModelSnapshot& before, int kind) {
    static const std::array<const char*, 3> names = {"mark background", "mark text", "reset date"};
    // The commands act on the first selected cell that carries a day.
    int selected = 0;
    for (int n = 1; n <= DayCellCount && selected == 0; ++n) {
      const CellSnapshot& cell = before.Cells[static_cast<std::size_t>(n - 1)];
      if (cell.Selected && !cell.Text.empty()) selected = n;
    }
    // An answer is queued only when the command will ask the colour dialog, that is, for the two
    // colour kinds with a date selected.
    const std::optional<TColor> answer = kind < 2 && selected != 0 ? DialogAnswer() : std::nullopt;
    Note(std::string(names[static_cast<std::size_t>(kind)]) + " on cell " + std::to_string(selected) +
         Answered(answer));
    if (kind < 2 && selected != 0) dialogs_.ColorAnswers.push_back(answer);
    const std::size_t messages = dialogs_.Messages.size();
    if (kind == 0) ChangeSelectedBackColor(model_, dialogs_);
    if (kind == 1) ChangeSelectedTextColor(model_, dialogs_);
    if (kind == 2) ResetSelectedMark(model_, dialogs_);
    ModelSnapshot expected = before;
    Tally(selected == 0 ? "marking command without a date" : "marking command");
    // Without a selected date, every marking command shows exactly one message and changes
    // nothing.
    if (selected == 0) {
      EXPECT_EQ(dialogs_.Messages.size(), messages + 1);
      EXPECT_EQ(dialogs_.Messages.back(), NoDateSelectedMessage);
      return expected;
    }
    CellSnapshot& cell = CellOf(expected, selected);
    if (kind == 0) cell.BackColor = answer.value_or(cell.BackColor);
    if (kind == 1) cell.TextColor = answer.value_or(cell.TextColor);
    // A reset keeps the day text and the selection and puts the cell back in its scheme colours.
    if (kind == 2) cell = {cell.Text, cell.Selected, SchemeBack(before, selected), SchemeText(before, selected)};
    return expected;
  }

  ModelSnapshot ResetAll(const ModelSnapshot& before) {
    Note("reset all marks");
    ResetAllMarks(model_);
    Tally("reset all marks");
    // Every cell and the name column return to their role colours, while the selection and the
    // month stay.
    return Unmarked(before);
  }

  // A date source's days, some beyond the month: each unmarked one takes the weekend colours.
  ModelSnapshot MarkDays(const ModelSnapshot& before) {
    // Up to six days from 0 to 32, so some lie outside every month and some may repeat.
    std::vector<int> days(static_cast<std::size_t>(Uniform(0, 6)));
    std::string named = "mark days";
    for (int& day : days) {
      day = Uniform(0, 32);
      named += " " + std::to_string(day);
    }
    Note(named);
    MarkDaysInWeekendColors(model_, days);
    Tally("days of a date source marked");
    ModelSnapshot expected = before;
    const int length = DaysInMonth(before.State.Year, before.State.Month);
    for (const int day : days) {
      if (day < 1 || day > length) continue;
      const int n = CellOfDay(WeekdayOf(before.State.Year, before.State.Month, 1), day);
      CellSnapshot& cell = CellOf(expected, n);
      // A cell already off its scheme colours keeps them. A repeated day therefore changes nothing
      // the second time, because the first pass left the cell off its scheme colours, or, where
      // the weekend colours equal them, rewriting them changes nothing.
      if (cell.BackColor != SchemeBack(expected, n) || cell.TextColor != SchemeText(expected, n)) continue;
      cell.BackColor = expected.Roles[RoleIndex(ColorRole::SundayBackColor)];
      cell.TextColor = expected.Roles[RoleIndex(ColorRole::SundayColor)];
    }
    return expected;
  }

  ModelSnapshot LoadScheme(const ModelSnapshot& before) {
    // One load in ten is cancelled at the file dialog.
    if (Chance(10)) return Cancelled(before, "load colours, Cancel", LoadColorsCommand);
    const testing::GeneratedScheme scheme = testing::GenerateScheme(random_);
    Note("load colours from\n" + scheme.Bytes);
    const auto message = Load(scheme.Bytes, ".tvc", LoadColorsCommand);
    const testing::ExpectedLoad expected = testing::ExpectSchemeLoad(before, scheme.Colors);
    Tally(expected.StoppedAtRole ? "colour scheme stopped at a bad colour" : "colour scheme loaded");
    // A load that stops at the unreadable colour ends with the not-an-integer message for that
    // text. A full load ends with no message.
    EXPECT_EQ(message, expected.StoppedAtRole ? std::optional(NotAnInteger(scheme.BrokenText)) : std::nullopt);
    return expected.State;
  }

  ModelSnapshot LoadMarks(const ModelSnapshot& before) {
    if (Chance(10)) return Cancelled(before, "load marks, Cancel", LoadMarksCommand);
    const testing::GeneratedMarks marks = testing::GenerateMarks(random_);
    Note("load marks from\n" + marks.Bytes);
    const auto message = Load(marks.Bytes, ".tvd", LoadMarksCommand);
    // A refused month leaves the model exactly as it was.
    if (marks.MonthRefusal) {
      Tally("date marks refused for their month");
      EXPECT_EQ(message, marks.MonthRefusal);
      return before;
    }
    // What the file says for a day's background or text: nothing for the unreadable value, where
    // the load stops; the mark's colour where the file has one; otherwise the unmarked colour
    // passed in.
    const auto read = [&](int day, bool back, TColor unmarked) -> std::optional<TColor> {
      if (marks.BrokenDay == day && marks.BrokenBack == back) return std::nullopt;
      for (const testing::GeneratedMark& mark : marks.Marks) {
        if (mark.Day == day) return (back ? mark.Back : mark.Text).value_or(unmarked);
      }
      return unmarked;
    };
    // A file without a month is read against the month shown.
    const testing::ExpectedLoad expected =
        testing::ExpectMarksLoad(before, clock_, marks.Month.value_or(before.State.Month), read);
    EXPECT_EQ(message, expected.StoppedAtDay ? std::optional(NotAnInteger(marks.BrokenText)) : std::nullopt);
    Tally(expected.StoppedAtDay ? "date marks stopped at a bad colour" : "date marks loaded");
    return expected.State;
  }

  // Saved, a role or two changed, loaded again: the saved roles come back.
  ModelSnapshot SchemeRoundTrip(const ModelSnapshot& before) {
    // Saving queues the file path. Up to two role changes follow, each checked by Role itself,
    // before the saved file is loaded back.
    const std::string path = File("мои цвета.tvc");
    dialogs_.FileAnswers.push_back(path);
    SaveColorsCommand(model_, dialogs_);
    Note("save colours");
    for (int changes = Uniform(0, 2); changes > 0; --changes) {
      const auto expected =
          Role(TakeSnapshot(model_), RolePreviews[static_cast<std::size_t>(Uniform(0, ColorRoleCount - 1))]);
      EXPECT_EQ(TakeSnapshot(model_), expected);
    }
    const ModelSnapshot changed = TakeSnapshot(model_);
    Note("load the saved colours");
    dialogs_.FileAnswers.push_back(path);
    LoadColorsCommand(model_, dialogs_);
    Tally("colour scheme saved and loaded again");
    std::array<std::optional<TColor>, ColorRoleCount> saved;
    // The expected roles are those from before the changes, which are the ones saved.
    for (std::size_t i = 0; i < ColorRoleCount; ++i) saved[i] = before.Roles[i];
    return testing::ExpectSchemeLoad(changed, saved).State;
  }

  // Saved, maybe a step to another month, loaded again: the marks return to their day numbers.
  ModelSnapshot MarksRoundTrip(const ModelSnapshot& before) {
    const std::string path = File("пометки месяца.tvd");
    dialogs_.FileAnswers.push_back(path);
    SaveMarksCommand(model_, dialogs_);
    Note("save marks");
    // Half the time a navigation, checked on its own, drops the marks before the load.
    if (Chance(50)) {
      const auto expected = Navigate(before, Uniform(0, 3));
      EXPECT_EQ(TakeSnapshot(model_), expected);
    }
    const ModelSnapshot moved = TakeSnapshot(model_);
    Note("load the saved marks");
    dialogs_.FileAnswers.push_back(path);
    LoadMarksCommand(model_, dialogs_);
    Tally("date marks saved and loaded again");
    const int first = WeekdayOf(before.State.Year, before.State.Month, 1);
    // Rebuilds from the saved state what the file holds. A day's colour counts only where it
    // differs from the scheme colour of its cell, and days beyond that month's length read as
    // unmarked.
    const auto read = [&](int day, bool back, TColor unmarked) -> std::optional<TColor> {
      const int n = CellOfDay(first, day);
      if (day > DaysInMonth(before.State.Year, before.State.Month)) return unmarked;
      const CellSnapshot& cell = before.Cells[static_cast<std::size_t>(n - 1)];
      const TColor colour = back ? cell.BackColor : cell.TextColor;
      return colour != (back ? SchemeBack(before, n) : SchemeText(before, n)) ? colour : unmarked;
    };
    // The marks are expected to load against the month shown when they were saved, whatever month
    // the navigation moved to.
    return testing::ExpectMarksLoad(moved, clock_, before.State.Month, read).State;
  }

  // Runs a load command on a file holding bytes; answers the message it ends with, if any.
  std::optional<std::string> Load(const std::string& bytes, const char* extension,
                                  void (*command)(CalendarModel&, UserDialogs&)) {
    // The same name is overwritten each time. Its path is queued as the file dialog's answer.
    const std::string path = File("файл из генератора" + std::string(extension));
    testing::WriteBytes(path, bytes);
    dialogs_.FileAnswers.push_back(path);
    // Only EConvertError is caught and turned into its message; any other exception leaves the
    // walk.
    try {
      command(model_, dialogs_);
    } catch (const EConvertError& error) {
      return error.what();
    }
    return std::nullopt;
  }

  ModelSnapshot Cancelled(const ModelSnapshot& before, const char* name,
                          void (*command)(CalendarModel&, UserDialogs&)) {
    Note(name);
    Tally("load, Cancel");
    // An empty answer is the file dialog's Cancel, after which the command must change nothing.
    dialogs_.FileAnswers.push_back(std::nullopt);
    command(model_, dialogs_);
    return before;
  }

  // The state with no cell selected / every cell and the name column in its role colours /
  // showing the month of date with that date's day.
  static ModelSnapshot Unselected(ModelSnapshot state) {
    for (CellSnapshot& cell : state.Cells) cell.Selected = false;
    return state;
  }
  static ModelSnapshot Unmarked(ModelSnapshot state) {
    for (int n = 1; n <= DayCellCount; ++n) {
      CellOf(state, n).BackColor = SchemeBack(state, n);
      CellOf(state, n).TextColor = SchemeText(state, n);
    }
    // In the name column, row 7 is Sunday, and each row's pair holds the background before the
    // text.
    for (std::size_t row = 0; row < DaysInWeek; ++row) {
      const bool sunday = row + 1 == DaysInWeek;
      const auto role = [&](ColorRole r) { return state.Roles[RoleIndex(r)]; };
      state.NameCellColors[2 * row] = role(sunday ? ColorRole::SundayBackColor : ColorRole::WeekdayBackColor);
      state.NameCellColors[2 * row + 1] = role(sunday ? ColorRole::SundayColor : ColorRole::WeekdayNameColor);
    }
    return state;
  }
  // A fresh model on the same clock draws the date to supply the state, the title and the cell
  // texts. Colours and selection come from the state passed in.
  ModelSnapshot Showing(ModelSnapshot state, const CalendarDate& date) const {
    CalendarModel shown(clock_);
    shown.DrawCalendar(date);
    state.State = shown.State();
    state.Title = shown.Title();
    for (int n = 1; n <= DayCellCount; ++n) CellOf(state, n).Text = shown.Cell(n).Text;
    return state;
  }

  // The same form as the refusals in the generated month texts.
  static std::string NotAnInteger(const std::string& text) { return "'" + text + "' is not a valid integer value"; }
  static std::string Answered(const std::optional<TColor>& answer) {
    return answer ? ", colour " + std::to_string(*answer) : ", Cancel";
  }

  // The colour dialog gives plain colours, or the preset after Cancel.
  std::optional<TColor> DialogAnswer() {
    // One answer in four is Cancel.
    if (Chance(25)) return std::nullopt;
    return testing::RandomPlainColor(random_);
  }
  // Any valid date between MinYear and MaxYear, with each month's length respected.
  CalendarDate RandomDate() {
    const int year = Uniform(MinYear, MaxYear);
    const int month = Uniform(1, MonthsInYear);
    return {year, month, Uniform(1, DaysInMonth(year, month))};
  }
  // Files go to a tmpfs where one can be mounted: every save is flushed to its disk, which
  // would make thousands of them slow on a real one.
  std::string File(const std::string& name) const { return scratch_.File(disk_.Mounted() ? "диск/" + name : name); }
  // Both bounds are inclusive.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Uniform(1, 100) <= percent; }
  void Tally(const std::string& outcome) { ++tally_[outcome]; }
  // Keeps only the last HistoryKept commands, dropping the oldest first.
  void Note(const std::string& command) {
    history_.push_back(command);
    if (history_.size() > HistoryKept) history_.pop_front();
  }

  // Declaration order fixes construction order. model_ needs clock_, and disk_ is built from
  // scratch_'s path, so each member follows what it uses.
  std::mt19937_64 random_;
  testing::FixedClock clock_;
  testing::ScriptedDialogs dialogs_;
  CalendarModel model_;
  testing::ScratchFolder scratch_;
  testing::TinyTmpfs disk_;
  std::deque<std::string> history_;
  // Owned by the test and shared by all four walks.
  std::map<std::string, int>& tally_;
};

TEST(CalendarModel, SurvivesALongRandomWalkOfCommands) {
  const std::uint64_t seed = FromEnvironment("TARVIN_WALK_SEED", DefaultSeed);
  // The count is split evenly over the walks and any remainder is dropped: 10 commands give 2 per
  // walk.
  const auto steps = static_cast<int>(FromEnvironment("TARVIN_WALK_STEPS", DefaultSteps));
  std::cout << "random walk: seed " << seed << " (TARVIN_WALK_SEED), " << steps << " commands (TARVIN_WALK_STEPS)\n";
  // The seed also goes into the test report.
  RecordProperty("seed", std::to_string(seed));
  // Four walks, starting on the first day of the calendar, its last, a leap day and today.
  std::map<std::string, int> tally;
  const std::vector<CalendarDate> starts = {{1, 1, 1}, {9999, 12, 31}, {2024, 2, 29}, {2025, 2, 14}};
  // Each walk gets its own seed, seed plus its index, and no walk starts after a failure.
  for (std::size_t i = 0; i < starts.size() && !HasFailure(); ++i) {
    SCOPED_TRACE("walk from " + std::to_string(starts[i].Year) + "-" + std::to_string(starts[i].Month));
    Walk walk(seed + i, starts[i], tally);
    walk.Run(steps / static_cast<int>(starts.size()));
  }
  for (const auto& [outcome, count] : tally) std::cout << "  " << count << "\t" << outcome << "\n";
}

}  // namespace
}  // namespace tarvin
