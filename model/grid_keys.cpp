/*
 * Works out which cell a grid key selects, starting from the selected cell's day or else from the
 * current day.
 */
#include "model/grid_keys.h"

namespace tarvin {

int CellAfterKey(const CalendarModel& model, GridKey key) {
  const CalendarState& state = model.State();
  const int length = DaysInMonth(state.Year, state.Month);
  const int selected = model.FindSelectedCell();
  const int from = selected != 0 ? *model.Grid().DayOf(selected) : state.Day;
  int day = from;
  switch (key) {
    case GridKey::Right: day = from + DaysInWeek; break;
    case GridKey::Left: day = from - DaysInWeek; break;
    case GridKey::Down: day = from + 1; break;
    case GridKey::Up: day = from - 1; break;
    case GridKey::Home: day = 1; break;
    case GridKey::End: day = length; break;
  }
  // With no selection an arrow stays on the start day, so it selects the current day itself; Home
  // and End still jump.
  if (selected == 0 && key != GridKey::Home && key != GridKey::End) day = from;
  // A step out of the month gives 0: from day 28 of a 30-day month, Right reaches 35.
  if (day < 1 || day > length) return 0;
  return model.CellOfDayShown(day);
}

}  // namespace tarvin
