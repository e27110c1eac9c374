// The keyboard in the day grid: which cell an arrow, Home or End selects, as a click on that cell
// would. Columns are weeks and rows weekdays, so Right and Left step a week, Down and Up a day.
#pragma once

#include "model/calendar_model.h"

namespace tarvin {

enum class GridKey {
  Right,  // the next week column: seven days on
  Left,   // the previous week column
  Down,   // the next weekday row: one day on
  Up,     // the previous weekday row
  Home,   // the month's first day
  End,    // the month's last day
};

// The cell the key selects, or 0 where it would leave the month's days. Without a selected day
// an arrow selects the current day (CalendarState's Day) itself.
int CellAfterKey(const CalendarModel& model, GridKey key);

}  // namespace tarvin
