// The 42 day cells of the calendar grid, numbered 1..42 week-major: cell n lies in week column
// (n-1)/7+1 and weekday row (n-1)%7+1, so cells 7, 14, ..., 42 are the Sunday cells. A cell holds
// its day number as text, its selection and its own two colours (a colour that differs from the
// cell's role colour is a date mark).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/calendar_date.h"
#include "model/color.h"

namespace tarvin {

inline constexpr int DayCellCount = 42;
inline constexpr int WeekColumnCount = 6;

struct DayCell {
  std::string Text;  // "1".."31", or empty
  bool Selected = false;
  TColor BackColor = clWhite;
  TColor TextColor = clBlack;
  friend bool operator==(const DayCell&, const DayCell&) = default;
};

constexpr bool IsSundayCell(int cell) { return cell % DaysInWeek == 0; }
constexpr int WeekColumnOf(int cell) { return (cell - 1) / DaysInWeek + 1; }
constexpr int WeekdayRowOf(int cell) { return (cell - 1) % DaysInWeek + 1; }

// The cell that carries day `day` of a month whose first day falls on weekday `firstWeekday`.
constexpr int CellOfDay(int firstWeekday, int day) { return firstWeekday + day - 1; }

// The name of a cell's control: a capital D for cells 1, 2, 3, 9 and 16, a small d for the rest.
std::string CellControlName(int cell);

class DayGrid {
 public:
  // Cells are addressed by number, 1..42.
  DayCell& Cell(int n) { return cells_.at(static_cast<std::size_t>(n - 1)); }
  const DayCell& Cell(int n) const { return cells_.at(static_cast<std::size_t>(n - 1)); }

  // The day number a cell carries, or nothing for an empty cell.
  std::optional<int> DayOf(int n) const;

  friend bool operator==(const DayGrid&, const DayGrid&) = default;

 private:
  std::array<DayCell, DayCellCount> cells_{};
};

}  // namespace tarvin
