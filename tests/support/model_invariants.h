// The invariants no command may break, whatever the order of commands or the files loaded: the
// month is a real date of years 1..9999, the grid and title are what DrawCalendar makes of
// CalendarState, and at most one cell is selected. Free of GoogleTest, so that the fuzz targets
// check the same things as the tests.
#pragma once

#include <string>

#include "model/calendar_model.h"

namespace tarvin::testing {

// Nothing when every invariant holds, else the first broken one in words.
inline std::string BrokenInvariant(const CalendarModel& model) {
  const CalendarState& state = model.State();
  const std::string date =
      std::to_string(state.Year) + "-" + std::to_string(state.Month) + "-" + std::to_string(state.Day);
  if (state.Year < MinYear || state.Year > MaxYear) return "the year of " + date + " is outside 1..9999";
  if (state.Month < 1 || state.Month > MonthsInYear) return "the month of " + date + " is outside 1..12";
  if (state.Day < 1 || state.Day > DaysInMonth(state.Year, state.Month)) return date + " is no day of its month";

  CalendarModel reference(model.TodayClock());
  reference.DrawCalendar({state.Year, state.Month, state.Day});
  if (model.Title() != reference.Title()) {
    return "the title \"" + model.Title() + "\" where DrawCalendar of " + date + " gives \"" + reference.Title() + "\"";
  }
  int selected = 0;
  for (int n = 1; n <= DayCellCount; ++n) {
    if (model.Cell(n).Text != reference.Cell(n).Text) {
      return "cell " + std::to_string(n) + " shows \"" + model.Cell(n).Text + "\" where DrawCalendar of " + date +
             " gives \"" + reference.Cell(n).Text + "\"";
    }
    if (model.Cell(n).Selected) ++selected;
  }
  if (selected > 1) return std::to_string(selected) + " cells are selected";
  return {};
}

}  // namespace tarvin::testing
