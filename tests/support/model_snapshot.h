// Everything a settings command may change in a CalendarModel, captured so that a test can say
// "nothing changed" or "only these cells changed" in one comparison.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/calendar_model.h"

namespace tarvin::testing {

// The defaulted comparison takes in all four fields, so a change in any one makes two snapshots
// differ.
struct CellSnapshot {
  std::string Text;
  bool Selected = false;
  TColor BackColor = 0;
  TColor TextColor = 0;
  friend bool operator==(const CellSnapshot&, const CellSnapshot&) = default;
};

struct ModelSnapshot {
  CalendarState State;
  std::string Title;
  // Cells[n - 1] holds cell n, for n from 1 to DayCellCount.
  std::array<CellSnapshot, DayCellCount> Cells{};
  std::array<TColor, ColorRoleCount> Roles{};
  // Two entries per weekday row, background then text: row 3 fills entries 4 and 5.
  std::array<TColor, 2 * DaysInWeek> NameCellColors{};
  TColor GridBackColor = 0;
  friend bool operator==(const ModelSnapshot&, const ModelSnapshot&) = default;
};

inline ModelSnapshot TakeSnapshot(const CalendarModel& model) {
  ModelSnapshot snapshot;
  snapshot.State = model.State();
  snapshot.Title = model.Title();
  for (int n = 1; n <= DayCellCount; ++n) {
    const DayCell& cell = model.Cell(n);
    snapshot.Cells[static_cast<std::size_t>(n - 1)] = {cell.Text, cell.Selected, cell.BackColor, cell.TextColor};
  }
  // Stored in AllColorRoles order, so Roles[i] belongs to AllColorRoles[i].
  for (std::size_t i = 0; i < ColorRoleCount; ++i) snapshot.Roles[i] = model.RoleColor(AllColorRoles[i]);
  for (int row = 1; row <= DaysInWeek; ++row) {
    const auto at = static_cast<std::size_t>(2 * (row - 1));
    snapshot.NameCellColors[at] = model.NameCell(row).BackColor;
    snapshot.NameCellColors[at + 1] = model.NameCell(row).TextColor;
  }
  snapshot.GridBackColor = model.GridBackColor();
  return snapshot;
}

// Readable failure output: which parts differ.
inline void PrintTo(const ModelSnapshot& snapshot, std::ostream* out) {
  *out << "{" << snapshot.State.Year << "-" << snapshot.State.Month << "-" << snapshot.State.Day << " cells:";
  // A selected cell is marked with an asterisk; colours print in hexadecimal, then decimal again
  // for the rest.
  for (const CellSnapshot& cell : snapshot.Cells) {
    *out << " [" << cell.Text << (cell.Selected ? "*" : "") << " " << std::hex << cell.BackColor << "/"
         << cell.TextColor << std::dec << "]";
  }
  *out << " roles:" << std::hex;
  for (const TColor role : snapshot.Roles) *out << " " << role;
  *out << " names:";
  for (const TColor color : snapshot.NameCellColors) *out << " " << color;
  *out << " grid: " << snapshot.GridBackColor << std::dec << "}";
}

}  // namespace tarvin::testing
