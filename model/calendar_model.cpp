#include "model/calendar_model.h"

#include "model/month_names.h"

namespace tarvin {

CalendarModel::CalendarModel(const Clock& clock) : clock_(clock) {
  for (int n = 1; n <= DayCellCount; ++n) {
    Cell(n).BackColor = SchemeBackColor(n);
    Cell(n).TextColor = SchemeTextColor(n);
  }
  gridBackColor_ = RoleColor(ColorRole::CalendarBackColor);
  ColourNameCells();
  DrawCalendar(clock_.Today());
  resetpanelscolors();
}

TColor CalendarModel::SchemeBackColor(int cell) const {
  return RoleColor(IsSundayCell(cell) ? ColorRole::SundayBackColor : ColorRole::DayBackColor);
}

TColor CalendarModel::SchemeTextColor(int cell) const {
  return RoleColor(IsSundayCell(cell) ? ColorRole::SundayColor : ColorRole::DigitColor);
}

int CalendarModel::CellOfDayShown(int day) const {
  return CellOfDay(WeekdayOf(state_.Year, state_.Month, 1), day);
}

void CalendarModel::DrawCalendar(const CalendarDate& date) {
  state_.Year = static_cast<std::uint16_t>(date.Year);
  state_.Month = static_cast<std::uint16_t>(date.Month);
  state_.Day = static_cast<std::uint16_t>(date.Day);
  title_ = std::string(MonthName(date.Month)) + " " + FourDigitYear(date.Year);
  for (int n = 1; n <= DayCellCount; ++n) Cell(n).Text.clear();
  const int length = DaysInMonth(date.Year, date.Month);
  for (int day = 1; day <= length; ++day) Cell(CellOfDayShown(day)).Text = std::to_string(day);
}

void CalendarModel::panelselected(int cell) {
  const auto day = grid_.DayOf(cell);
  if (!day) return;
  resetpanelselect();
  Cell(cell).Selected = true;
  state_.Day = static_cast<std::uint16_t>(*day);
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
    const bool sunday = row == DaysInWeek;
    NameCell(row).BackColor = RoleColor(sunday ? ColorRole::SundayBackColor : ColorRole::WeekdayBackColor);
    NameCell(row).TextColor = RoleColor(sunday ? ColorRole::SundayColor : ColorRole::WeekdayNameColor);
  }
}

int CalendarModel::FindSelectedCell() const {
  for (int n = 1; n <= DayCellCount; ++n) {
    if (Cell(n).Selected && !Cell(n).Text.empty()) return n;
  }
  return 0;
}

void CalendarModel::ShowMonth(int year, int month) {
  resetpanelselect();
  resetpanelscolors();
  if (year < MinYear || year > MaxYear) {
    // Past either end of the calendar the month shown stays.
    year = state_.Year;
    month = state_.Month;
  }
  DrawCalendar(CalendarDate{year, month, 1});
}

void CalendarModel::PreviousYear() { ShowMonth(state_.Year - 1, state_.Month); }

void CalendarModel::NextYear() { ShowMonth(state_.Year + 1, state_.Month); }

void CalendarModel::PreviousMonth() {
  if (state_.Month == 1) {
    ShowMonth(state_.Year - 1, MonthsInYear);
  } else {
    ShowMonth(state_.Year, state_.Month - 1);
  }
}

void CalendarModel::NextMonth() {
  if (state_.Month == MonthsInYear) {
    ShowMonth(state_.Year + 1, 1);
  } else {
    ShowMonth(state_.Year, state_.Month + 1);
  }
}

void CalendarModel::ShowToday() {
  resetpanelselect();
  resetpanelscolors();
  DrawCalendar(clock_.Today());
  panelselected(CellOfDayShown(state_.Day));
}

}  // namespace tarvin
