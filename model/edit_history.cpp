/*
 * Compares snapshots for the history and builds the step names and captions that the menu "Правка"
 * shows.
 */
#include "model/edit_history.h"

#include <utility>

namespace tarvin {

// Both snapshots are taken by value, so clearing the current day and every cell's selection here
// leaves the callers' snapshots unchanged.
bool SameApartFromSelection(CalendarSnapshot first, CalendarSnapshot second) {
  for (CalendarSnapshot* snapshot : {&first, &second}) {
    snapshot->State.Day = 0;
    for (int n = 1; n <= DayCellCount; ++n) snapshot->Grid.Cell(n).Selected = false;
  }
  return first == second;
}

std::string EditCaption(const char* verb, bool can, const std::string& step) {
  return can ? std::string(verb) + ": " + step : std::string(verb);
}

std::string RoleColorStepName(ColorRole role) { return std::string("цвет «") + RoleCaption(role) + "»"; }

std::string MonthStepName(const CalendarModel& reached) { return "переход к месяцу " + reached.Title(); }

std::string SelectedDateStepName(const CalendarModel& model, const std::string& what) {
  const int cell = model.FindSelectedCell();
  // Without a selected cell the name is `what` alone, with no date.
  if (cell == 0) return what;
  return what + " даты " + model.Cell(cell).Text;
}

}  // namespace tarvin
