// The calendar the window shows: the month (CalendarState), the 42-cell day grid with its
// selection and date marks, the colour scheme, the weekday-name column and the grid background.
// It also holds the window's routines over them (DrawCalendar, panelselected, resetpanelselect,
// resetpanelscolors) and the five navigation commands.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/calendar_date.h"
#include "model/color_scheme.h"
#include "model/day_grid.h"
#include "model/environment.h"

namespace tarvin {

struct CalendarState {
  std::uint16_t Year = 0;
  std::uint16_t Month = 0;
  std::uint16_t Day = 0;
  friend bool operator==(const CalendarState&, const CalendarState&) = default;
};

// One cell of the on-screen weekday-name column ("Пн" .. "Вс"); a preview only.
struct WeekdayNameCell {
  TColor BackColor = clSilver;
  TColor TextColor = clBlue;
  friend bool operator==(const WeekdayNameCell&, const WeekdayNameCell&) = default;
};

inline constexpr std::array<const char*, DaysInWeek> WeekdayCaptions = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};

// Everything the window's commands can change: the model holds one, and a copy of it taken before
// a step is what undo puts back.
// Which of a cell's two colours differ from its roles': such a colour is a date mark (the
// person's, or a date source's days in the weekend colours), kept where the roles change.
struct CellMark {
  bool Back = false;
  bool Text = false;
  bool Any() const { return Back || Text; }
};

struct CalendarSnapshot {
  CalendarState State;
  DayGrid Grid;
  ColorScheme Scheme;
  std::array<WeekdayNameCell, DaysInWeek> NameCells{};
  TColor GridBackColor = clBlack;
  std::string Title;
  friend bool operator==(const CalendarSnapshot&, const CalendarSnapshot&) = default;
};

class CalendarModel {
 public:
  // Builds the grid and gives everything its scheme colours, then shows today's month with no
  // cell selected, as the window does when it is created.
  explicit CalendarModel(const Clock& clock);

  const CalendarState& State() const { return contents_.State; }
  const Clock& TodayClock() const { return clock_; }
  const std::string& Title() const { return contents_.Title; }

  DayGrid& Grid() { return contents_.Grid; }
  const DayGrid& Grid() const { return contents_.Grid; }
  DayCell& Cell(int n) { return contents_.Grid.Cell(n); }
  const DayCell& Cell(int n) const { return contents_.Grid.Cell(n); }

  const ColorScheme& Scheme() const { return contents_.Scheme; }
  TColor RoleColor(ColorRole role) const { return contents_.Scheme.RoleColor(role); }
  void SetRoleColor(ColorRole role, TColor color) { contents_.Scheme.SetRoleColor(role, color); }
  void SetShowsPicture(ColorRole role, bool shows) { contents_.Scheme.SetShowsPicture(role, shows); }

  // Rows 1 (Monday) .. 7 (Sunday).
  WeekdayNameCell& NameCell(int row) { return contents_.NameCells.at(static_cast<std::size_t>(row - 1)); }
  const WeekdayNameCell& NameCell(int row) const { return contents_.NameCells.at(static_cast<std::size_t>(row - 1)); }

  TColor GridBackColor() const { return contents_.GridBackColor; }
  void SetGridBackColor(TColor color) { contents_.GridBackColor = color; }

  // The role colours a cell has when it carries no mark.
  TColor SchemeBackColor(int cell) const;
  TColor SchemeTextColor(int cell) const;
  CellMark MarkOf(int cell) const;
  bool IsMarked(int cell) const { return MarkOf(cell).Any(); }

  // The cell that carries `day` in the month shown.
  int CellOfDayShown(int day) const;

  CalendarSnapshot Snapshot() const;
  // Puts back a state taken by Snapshot: month, cells with their colours and selection, roles,
  // name column and grid background.
  void Restore(const CalendarSnapshot& snapshot);

  // The window's routines.
  void DrawCalendar(const CalendarDate& date);
  void panelselected(int cell);
  void resetpanelselect();
  void resetpanelscolors();

  // Gives the weekday-name column the colours of the roles it previews.
  void ColourNameCells();

  // The selected cell that carries a day number, or 0 when there is none.
  int FindSelectedCell() const;

  // Navigation: each drops the selection and every date mark and shows day 1 of the new month.
  // A step past year 1 or year 9999 stops at the bound: the month shown stays.
  void PreviousYear();
  void PreviousMonth();
  void NextMonth();
  void NextYear();
  void ShowToday();
  // What every navigation does: drop selection and marks, show day 1 of the month; a year
  // outside 1..9999 keeps the month shown.
  void ShowMonth(int year, int month);

 private:
  const Clock& clock_;
  CalendarSnapshot contents_;
};

}  // namespace tarvin
