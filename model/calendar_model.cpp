/*
 * Keeps all of the calendar's state in one CalendarSnapshot, so Snapshot and Restore copy it
 * whole. Every colour comes from a scheme role that RoleOf picks from a cell's element and layer.
 * The navigation commands all go through ShowMonth, which clears the selection and puts back the
 * role colours before DrawCalendar fills the grid.
 */
#include "model/calendar_model.h"

#include "model/month_names.h"
#include "model/role_paint.h"

namespace tarvin {

CalendarModel::CalendarModel(const Clock& clock) : clock_(clock) {
  for (int n = 1; n <= DayCellCount; ++n) {
    Cell(n).BackColor = SchemeBackColor(n);
    Cell(n).TextColor = SchemeTextColor(n);
  }
  // The grid background takes the back colour of the Grid element's role.
  contents_.GridBackColor = RoleColor(RoleOf(Painted::Grid, PaintedLayer::Back));
  ColourNameCells();
  DrawCalendar(clock_.Today());
  resetpanelscolors();
}

TColor CalendarModel::SchemeBackColor(int cell) const {
  return RoleColor(RoleOf(ElementOfCell(cell), PaintedLayer::Back));
}

TColor CalendarModel::SchemeTextColor(int cell) const {
  return RoleColor(RoleOf(ElementOfCell(cell), PaintedLayer::Text));
}

CellMark CalendarModel::MarkOf(int cell) const {
  const DayCell& own = Cell(cell);
  // A colour counts as a mark only when it differs from its role's colour, so a mark painted in
  // the role's own colour is not seen.
  return {own.BackColor != SchemeBackColor(cell), own.TextColor != SchemeTextColor(cell)};
}

int CalendarModel::CellOfDayShown(int day) const {
  // Placement depends on the weekday of day 1 of the month in State, so it is only right once
  // DrawCalendar has set that month.
  return CellOfDay(WeekdayOf(contents_.State.Year, contents_.State.Month, 1), day);
}

CalendarSnapshot CalendarModel::Snapshot() const { return contents_; }

void CalendarModel::Restore(const CalendarSnapshot& snapshot) { contents_ = snapshot; }

void CalendarModel::DrawCalendar(const CalendarDate& date) {
  contents_.State.Year = static_cast<std::uint16_t>(date.Year);
  contents_.State.Month = static_cast<std::uint16_t>(date.Month);
  contents_.State.Day = static_cast<std::uint16_t>(date.Day);
  contents_.Title = std::string(MonthName(date.Month)) + " " + FourDigitYear(date.Year);
  // Every cell is cleared first, so days 29 to 31 of a longer month do not stay behind in a
  // shorter one.
  for (int n = 1; n <= DayCellCount; ++n) Cell(n).Text.clear();
  const int length = DaysInMonth(date.Year, date.Month);
  for (int day = 1; day <= length; ++day) Cell(CellOfDayShown(day)).Text = std::to_string(day);
}

void CalendarModel::panelselected(int cell) {
  const auto day = contents_.Grid.DayOf(cell);
  // A cell with no day leaves both the selection and State.Day as they are.
  if (!day) return;
  resetpanelselect();
  Cell(cell).Selected = true;
  contents_.State.Day = static_cast<std::uint16_t>(*day);
}

void CalendarModel::resetpanelselect() {
  for (int n = 1; n <= DayCellCount; ++n) Cell(n).Selected = false;
}

void CalendarModel::resetpanelscolors() {
  for (int n = 1; n <= DayCellCount; ++n) {
    Cell(n).BackColor = SchemeBackColor(n);
    Cell(n).TextColor = SchemeTextColor(n);
  }
  ColourNameCells();
}

void CalendarModel::ColourNameCells() {
  for (int row = 1; row <= DaysInWeek; ++row) {
    NameCell(row).BackColor = RoleColor(RoleOf(ElementOfNameRow(row), PaintedLayer::Back));
    NameCell(row).TextColor = RoleColor(RoleOf(ElementOfNameRow(row), PaintedLayer::Text));
  }
}

int CalendarModel::FindSelectedCell() const {
  for (int n = 1; n <= DayCellCount; ++n) {
    // The first selected cell in order 1..42 is returned; a selected cell with no text is passed
    // over.
    if (Cell(n).Selected && !Cell(n).Text.empty()) return n;
  }
  return 0;
}

void CalendarModel::ShowMonth(int year, int month) {
  resetpanelselect();
  resetpanelscolors();
  // Only the year is checked: a year outside 1..9999 falls back to the month shown.
  if (year < MinYear || year > MaxYear) {
    // Past either end of the calendar the month shown stays.
    year = contents_.State.Year;
    month = contents_.State.Month;
  }
  DrawCalendar(CalendarDate{year, month, 1});
}

// The subtraction is done in int, so year 1 gives 0 and ShowMonth keeps the month.
void CalendarModel::PreviousYear() { ShowMonth(contents_.State.Year - 1, contents_.State.Month); }

void CalendarModel::NextYear() { ShowMonth(contents_.State.Year + 1, contents_.State.Month); }

void CalendarModel::PreviousMonth() {
  if (contents_.State.Month == 1) {
    // January steps back to December of the year before; at year 1 this becomes year 0 and the
    // month stays.
    ShowMonth(contents_.State.Year - 1, MonthsInYear);
  } else {
    ShowMonth(contents_.State.Year, contents_.State.Month - 1);
  }
}

void CalendarModel::NextMonth() {
  if (contents_.State.Month == MonthsInYear) {
    ShowMonth(contents_.State.Year + 1, 1);
  } else {
    ShowMonth(contents_.State.Year, contents_.State.Month + 1);
  }
}

void CalendarModel::ShowToday() {
  resetpanelselect();
  resetpanelscolors();
  DrawCalendar(clock_.Today());
  // DrawCalendar has stored today's day in State.Day, so the lookup finds today's cell.
  panelselected(CellOfDayShown(contents_.State.Day));
}

}  // namespace tarvin
