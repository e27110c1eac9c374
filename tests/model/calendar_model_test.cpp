/*
 * Drives CalendarModel with a FixedClock to check its grid of day cells and seven weekday-name
 * cells. It covers where each day lands, the title, which cell is selected, how navigation stops
 * at years 1 and 9999 and what it clears, and the scheme colours that a reset restores. State
 * holds the year, the month and the selected day. Drawing a month or moving to another sets the
 * day to 1.
 */
#include "model/calendar_model.h"

#include <gtest/gtest.h>

#include "model/month_names.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;

// The cells that carry days 1..length, and that no other cell carries text.
void ExpectMonthLayout(const CalendarModel& model, int firstCell, int length) {
  // Day 1 sits in the cell numbered by its weekday. With firstCell 6, cell 6 shows 1 and cell 33
  // shows 28, while cells 34 onward and cells 1 to 5 stay blank in a 28-day month.
  for (int n = 1; n <= DayCellCount; ++n) {
    const int day = n - firstCell + 1;
    SCOPED_TRACE(::testing::Message() << "cell " << n);
    EXPECT_EQ(model.Cell(n).Text, day >= 1 && day <= length ? std::to_string(day) : "");
  }
}

// This counts the flags directly rather than using FindSelectedCell. That way it also catches a
// second selected cell, or a flag left on a cell with no day.
int SelectedCount(const CalendarModel& model) {
  int count = 0;
  for (int n = 1; n <= DayCellCount; ++n) count += model.Cell(n).Selected ? 1 : 0;
  return count;
}

// State already holds today's day, 14, yet no cell is selected. Sunday cells and the seventh name
// cell take yellow and maroon. All other day cells take white and black, and the other name cells
// take silver and blue.
TEST(CalendarModel, StartsOnTodaysMonthWithSchemeColoursAndNoSelection) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  EXPECT_EQ(model.State(), (CalendarState{2025, 2, 14}));
  EXPECT_EQ(model.Title(), "Февраль 2025");
  ExpectMonthLayout(model, 6, 28);
  EXPECT_EQ(SelectedCount(model), 0);
  for (int n = 1; n <= DayCellCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(model.Cell(n).BackColor, IsSundayCell(n) ? clYellow : clWhite);
    EXPECT_EQ(model.Cell(n).TextColor, IsSundayCell(n) ? clMaroon : clBlack);
  }
  for (int row = 1; row <= 6; ++row) {
    EXPECT_EQ(model.NameCell(row).BackColor, clSilver);
    EXPECT_EQ(model.NameCell(row).TextColor, clBlue);
  }
  EXPECT_EQ(model.NameCell(7).BackColor, clYellow);
  EXPECT_EQ(model.NameCell(7).TextColor, clMaroon);
  EXPECT_EQ(model.GridBackColor(), clBlack);
}

// A new model is built for each case so that no state carries over between months. March 2026
// starts in cell 7 and its 31 days end in cell 7 + 31 - 1 = 37.
TEST(CalendarModel, DrawCalendarPutsEachDayInTheCellOfItsWeekday) {
  struct Case {
    const char* name;
    CalendarDate date;
    int firstCell;
    int length;
  } const cases[] = {
      {"February 2025 starts on Saturday", {2025, 2, 1}, 6, 28},
      {"September 2025 starts on Monday", {2025, 9, 1}, 1, 30},
      {"June 2025 starts on Sunday, 30 days", {2025, 6, 1}, 7, 30},
      {"March 2026, 31 days from Sunday, ends in cell 37", {2026, 3, 1}, 7, 31},
      {"February 2000 is a leap month", {2000, 2, 1}, 2, 29},
      {"February 1900 is common", {1900, 2, 1}, 4, 28},
      {"February 2100 is common", {2100, 2, 1}, 1, 28},
      {"January of year 1", {1, 1, 1}, 1, 31},
      {"December 9999", {9999, 12, 1}, 3, 31},
  };
  FixedClock clock;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarModel model(clock);
    model.DrawCalendar(c.date);
    EXPECT_EQ(model.State(),
              (CalendarState{static_cast<std::uint16_t>(c.date.Year), static_cast<std::uint16_t>(c.date.Month), 1}));
    ExpectMonthLayout(model, c.firstCell, c.length);
  }
}

TEST(CalendarModel, TitleIsTheFullMonthNameAndFourDigitYear) {
  FixedClock clock({987, 11, 3});
  CalendarModel model(clock);
  EXPECT_EQ(model.Title(), "Ноябрь 0987");
}

// Cell 1 comes before day 1, which sits in cell 6, so selecting it keeps both the earlier
// selection and State's day. Selecting cell 33 moves the single flag and sets the day to 28.
TEST(CalendarModel, SelectingAnEmptyCellChangesNothing) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  model.panelselected(10);  // day 5
  model.panelselected(1);   // empty in February 2025
  EXPECT_TRUE(model.Cell(10).Selected);
  EXPECT_EQ(model.State().Day, 5);
  model.panelselected(33);  // day 28
  EXPECT_FALSE(model.Cell(10).Selected);
  EXPECT_TRUE(model.Cell(33).Selected);
  EXPECT_EQ(model.State().Day, 28);
  EXPECT_EQ(model.FindSelectedCell(), 33);
}

// Each case selects day 9 and marks a day cell, an empty cell and a name cell before running the
// command. Even at the limits, where the month does not change, the command still clears the
// selection, the marks and the day.
TEST(CalendarModel, NavigationMovesTheMonthAndDropsSelectionAndMarks) {
  struct Case {
    const char* name;
    CalendarDate start;
    void (CalendarModel::*command)();
    int year;
    int month;
  } const cases[] = {
      {"<< ", {2025, 3, 9}, &CalendarModel::PreviousYear, 2024, 3},
      {"< in January wraps to December", {2025, 1, 9}, &CalendarModel::PreviousMonth, 2024, 12},
      {"< inside the year", {2025, 3, 9}, &CalendarModel::PreviousMonth, 2025, 2},
      {"> in December wraps to January", {2025, 12, 9}, &CalendarModel::NextMonth, 2026, 1},
      {">>", {2025, 3, 9}, &CalendarModel::NextYear, 2026, 3},
      {"<< stops at year 1", {1, 5, 9}, &CalendarModel::PreviousYear, 1, 5},
      {"< stops at January of year 1", {1, 1, 9}, &CalendarModel::PreviousMonth, 1, 1},
      {"> stops at December 9999", {9999, 12, 9}, &CalendarModel::NextMonth, 9999, 12},
      {">> stops at year 9999", {9999, 7, 9}, &CalendarModel::NextYear, 9999, 7},
      {"< from February of year 1", {1, 2, 9}, &CalendarModel::PreviousMonth, 1, 1},
      {">> from 9998", {9998, 12, 9}, &CalendarModel::NextYear, 9999, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedClock clock(c.start);
    CalendarModel model(clock);
    // The cell that shows day 9 depends on the start month's first weekday, so it is looked up
    // rather than fixed.
    const int dayCell = model.CellOfDayShown(9);
    model.panelselected(dayCell);
    model.Cell(dayCell).BackColor = clRed;
    model.Cell(1).TextColor = clLime;
    model.NameCell(2).BackColor = clGreen;

    (model.*c.command)();

    EXPECT_EQ(model.State(),
              (CalendarState{static_cast<std::uint16_t>(c.year), static_cast<std::uint16_t>(c.month), 1}));
    EXPECT_EQ(SelectedCount(model), 0);
    EXPECT_EQ(model.Cell(dayCell).BackColor, model.SchemeBackColor(dayCell));
    EXPECT_EQ(model.Cell(1).TextColor, clBlack);
    EXPECT_EQ(model.NameCell(2).BackColor, clSilver);
    ExpectMonthLayout(model, WeekdayOf(c.year, c.month, 1), DaysInMonth(c.year, c.month));
    EXPECT_EQ(model.Title(), std::string(MonthName(c.month)) + " " + FourDigitYear(c.year));
  }
}

// ShowToday returns from 2026 to the clock's month and selects cell 19: day 14, plus first cell 6,
// minus 1. It also resets the mark on cell 3.
TEST(CalendarModel, TodayShowsAndSelectsTodaysCell) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  model.NextYear();
  model.Cell(3).BackColor = clRed;
  model.ShowToday();
  EXPECT_EQ(model.State(), (CalendarState{2025, 2, 14}));
  EXPECT_EQ(model.FindSelectedCell(), 19);
  EXPECT_EQ(SelectedCount(model), 1);
  EXPECT_EQ(model.Cell(3).BackColor, clWhite);
}

// Setting a role colour only records it; resetpanelscolors then applies it to every cell by
// column, blank ones included. Cell 1 lies in the Monday column and takes the day background,
// while cell 42 and name cell 7 lie in the Sunday column and take the Sunday text colour.
TEST(CalendarModel, ResetColoursGivesEmptyCellsTheColoursOfTheirRow) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  model.SetRoleColor(ColorRole::DayBackColor, clNavy);
  model.SetRoleColor(ColorRole::SundayColor, clTeal);
  EXPECT_EQ(model.Cell(1).BackColor, clWhite) << "setting a role alone changes no cell";
  model.resetpanelscolors();
  EXPECT_EQ(model.Cell(1).BackColor, clNavy);   // empty Monday cell
  EXPECT_EQ(model.Cell(13).BackColor, clNavy);  // day 8
  EXPECT_EQ(model.Cell(42).TextColor, clTeal);  // empty Sunday cell
  EXPECT_EQ(model.Cell(7).TextColor, clTeal);   // day 2
  EXPECT_EQ(model.NameCell(7).TextColor, clTeal);
}

// September 2025 starts on a Monday, so day 30 sits in cell 30. In February 2027 that cell is
// blank but keeps its flag, and FindSelectedCell ignores a flag on a cell with no day.
TEST(CalendarModel, ASelectedCellThatLostItsDayCountsAsNoSelection) {
  FixedClock clock({2025, 9, 30});
  CalendarModel model(clock);
  model.panelselected(30);  // 30 September 2025
  ASSERT_EQ(model.FindSelectedCell(), 30);
  model.DrawCalendar({2027, 2, 1});  // February 2027 fills cells 1..28 and keeps the flag
  EXPECT_TRUE(model.Cell(30).Selected);
  EXPECT_EQ(model.FindSelectedCell(), 0);
}

}  // namespace
}  // namespace tarvin
