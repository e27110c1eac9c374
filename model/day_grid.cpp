/*
 * Names the cells' controls and reads a cell's day number back from its text.
 */
#include "model/day_grid.h"

#include <charconv>

namespace tarvin {

std::string CellControlName(int cell) {
  const bool capital = cell == 1 || cell == 2 || cell == 3 || cell == 9 || cell == 16;
  return std::string(capital ? "PanelD" : "Paneld") + std::to_string(cell);
}

std::optional<int> DayGrid::DayOf(int n) const {
  const std::string& text = Cell(n).Text;
  int day = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
  // Only text that is wholly a number counts: "12" gives 12, while "" or "1a" gives nothing.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return day;
}

}  // namespace tarvin
