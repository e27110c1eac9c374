// Marking the days of a date source in the weekend colours: which cells take the colours, which
// keep their own, and that nothing else of the calendar moves.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "model/commands.h"
#include "support/model_snapshot.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::ModelSnapshot;
using testing::TakeSnapshot;

struct Mark {
  int Day;
  std::optional<TColor> Back;
  std::optional<TColor> Text;
};

struct MarkCase {
  const char* Name;
  int Year, Month;
  std::vector<Mark> Before;      // marks put on by hand first
  std::vector<int> Days;         // what the source gives
  std::vector<int> Marked;       // the days whose cells take the weekend colours
  TColor SundayBack = clYellow;  // the scheme's weekend colours
  TColor SundayText = clMaroon;
};

// February 2025 begins on a Saturday: day d stands in cell d + 5; 2, 9, 16 and 23 are Sundays.
const MarkCase kCases[] = {
    {"weekdays take the weekend colours", 2025, 2, {}, {3, 14, 28}, {3, 14, 28}},
    {"a Sunday already looks like one", 2025, 2, {}, {9}, {}},
    {"a background mark wins", 2025, 2, {{5, clRed, {}}}, {5, 6}, {6}},
    {"a text mark wins", 2025, 2, {{6, {}, clLime}}, {5, 6}, {5}},
    {"a marked Sunday keeps its mark", 2025, 2, {{16, clGreen, clWhite}}, {16}, {}},
    {"a colour equal to its role is no mark", 2025, 2, {{7, clWhite, clBlack}}, {7}, {7}},
    {"days the month lacks are passed over", 2025, 2, {}, {0, -1, 29, 31, 32}, {}},
    {"a day given twice is marked once", 2025, 2, {}, {4, 4}, {4}},
    {"29 February of a leap year", 2024, 2, {}, {29}, {29}},
    {"the scheme's own weekend colours", 2025, 2, {}, {3}, {3}, clAqua, clNavy},
};

TEST(MarkDaysInWeekendColors, MarksUnmarkedDaysOfTheMonthShownAndNothingElse) {
  const FixedClock clock{{2025, 2, 14}};
  for (const MarkCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    CalendarModel model(clock);
    model.ShowMonth(c.Year, c.Month);
    model.SetRoleColor(ColorRole::SundayBackColor, c.SundayBack);
    model.SetRoleColor(ColorRole::SundayColor, c.SundayText);
    model.resetpanelscolors();
    model.panelselected(model.CellOfDayShown(10));
    for (const Mark& mark : c.Before) {
      DayCell& cell = model.Cell(model.CellOfDayShown(mark.Day));
      if (mark.Back) cell.BackColor = *mark.Back;
      if (mark.Text) cell.TextColor = *mark.Text;
    }
    ModelSnapshot expected = TakeSnapshot(model);
    for (const int day : c.Marked) {
      auto& cell = expected.Cells[static_cast<std::size_t>(model.CellOfDayShown(day) - 1)];
      cell.BackColor = c.SundayBack;
      cell.TextColor = c.SundayText;
    }

    MarkDaysInWeekendColors(model, c.Days);

    EXPECT_EQ(TakeSnapshot(model), expected);
  }
}

}  // namespace
}  // namespace tarvin
