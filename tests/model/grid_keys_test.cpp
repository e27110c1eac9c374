/*
 * Checks which cell CellAfterKey gives for each key from a given selection in February 2025. Each
 * column of seven cells there is one week from Monday to Sunday, so left and right move seven
 * cells, up and down move one, and 0 means the key does nothing.
 */
#include "model/grid_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;

// February 2025 begins on a Saturday: day d stands in cell d + 5, day 28 in cell 33.
TEST(GridKeys, ArrowsStepAWeekOrADayAndStopAtTheMonthsEnds) {
  struct Row {
    std::string Name;
    int SelectedDay;  // 0: none selected
    GridKey Key;
    int Cell;  // 0: the key does nothing
  };
  // For example, day 10 is cell 15: right gives cell 22 and down gives cell 16. With nothing
  // selected, day 14 is the current day, in cell 19.
  const std::vector<Row> rows = {
      {"right: a week on", 10, GridKey::Right, 22},
      {"left: a week back", 10, GridKey::Left, 8},
      {"down: the next day", 10, GridKey::Down, 16},
      {"down from a Sunday: Monday in the next column", 2, GridKey::Down, 8},
      {"up from a Monday: Sunday in the column before", 3, GridKey::Up, 7},
      {"home", 20, GridKey::Home, 6},
      {"end", 3, GridKey::End, 33},
      {"right past the last day", 22, GridKey::Right, 0},
      {"left before the first day", 7, GridKey::Left, 0},
      {"up from day 1", 1, GridKey::Up, 0},
      {"down from day 28", 28, GridKey::Down, 0},
      {"an arrow without a selection selects the current day", 0, GridKey::Right, 19},
      {"home without a selection", 0, GridKey::Home, 6},
  };
  const FixedClock clock{{2025, 2, 14}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    CalendarModel model(clock);
    // The day is turned into its cell, day plus 5.
    if (row.SelectedDay != 0) model.panelselected(row.SelectedDay + 5);
    EXPECT_EQ(CellAfterKey(model, row.Key), row.Cell);
  }
}

}  // namespace
}  // namespace tarvin
