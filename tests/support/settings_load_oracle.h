// What loading a colour scheme or date marks must leave in a calendar, worked out step by step
// in the order the loaders take their values, from the values a file gives. A value that
// cannot be read stops the load where it is first needed, and what was done before stays.
// Shared by the settings fuzz target and the random walk; free of GoogleTest.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "model/calendar_model.h"
#include "support/model_snapshot.h"

namespace tarvin::testing {

struct ExpectedLoad {
  ModelSnapshot State;
  // Where the load stops: the role whose value cannot be read, or the day and whether it was
  // the background (true) or the text colour; nothing when the load goes through.
  std::optional<std::size_t> StoppedAtRole;
  std::optional<std::pair<int, bool>> StoppedAtDay;
};

// loaded[i] is the colour the file gives role AllColorRoles[i], or nothing when its text cannot
// be read. Unmarked cells (colour equal to its role) take the loaded colour, cell by cell and
// background before text; then the roles in order; then the name column and the grid background.
inline ExpectedLoad ExpectSchemeLoad(const ModelSnapshot& before,
                                     const std::array<std::optional<TColor>, ColorRoleCount>& loaded) {
  ExpectedLoad expected{before, std::nullopt, std::nullopt};
  const auto index = [](ColorRole role) { return static_cast<std::size_t>(role); };
  const auto take = [&](ColorRole role, TColor& into) {
    if (expected.StoppedAtRole) return;
    if (!loaded[index(role)]) {
      expected.StoppedAtRole = index(role);
      return;
    }
    into = *loaded[index(role)];
  };
  for (int n = 1; n <= DayCellCount; ++n) {
    const bool sunday = IsSundayCell(n);
    const ColorRole back = sunday ? ColorRole::SundayBackColor : ColorRole::DayBackColor;
    const ColorRole text = sunday ? ColorRole::SundayColor : ColorRole::DigitColor;
    CellSnapshot& cell = expected.State.Cells[static_cast<std::size_t>(n - 1)];
    if (cell.BackColor == before.Roles[index(back)]) take(back, cell.BackColor);
    if (cell.TextColor == before.Roles[index(text)]) take(text, cell.TextColor);
  }
  for (const ColorRole role : AllColorRoles) take(role, expected.State.Roles[index(role)]);
  if (expected.StoppedAtRole) return expected;
  const auto role = [&](ColorRole r) { return expected.State.Roles[index(r)]; };
  for (std::size_t row = 0; row < DaysInWeek; ++row) {
    const bool sunday = row + 1 == DaysInWeek;
    expected.State.NameCellColors[2 * row] = role(sunday ? ColorRole::SundayBackColor : ColorRole::WeekdayBackColor);
    expected.State.NameCellColors[2 * row + 1] = role(sunday ? ColorRole::SundayColor : ColorRole::WeekdayNameColor);
  }
  expected.State.GridBackColor = role(ColorRole::CalendarBackColor);
  return expected;
}

// The colour the file gives day `day` (its background when `back`), where `unmarked` is the
// colour the day's cell has without a mark; nothing when the text cannot be read.
using MarkReader = std::function<std::optional<TColor>(int day, bool back, TColor unmarked)>;

// Loading the marks of `month` (already accepted): day 1 of it in the year shown, every cell in
// its role colours, the selection kept, then each day's background and text from the file.
inline ExpectedLoad ExpectMarksLoad(const ModelSnapshot& before, const Clock& clock, int month,
                                    const MarkReader& read) {
  CalendarModel shown(clock);
  for (std::size_t i = 0; i < ColorRoleCount; ++i) shown.SetRoleColor(AllColorRoles[i], before.Roles[i]);
  shown.DrawCalendar({before.State.Year, month, 1});
  shown.resetpanelscolors();
  ExpectedLoad expected{TakeSnapshot(shown), std::nullopt, std::nullopt};
  expected.State.GridBackColor = before.GridBackColor;
  for (std::size_t i = 0; i < DayCellCount; ++i) expected.State.Cells[i].Selected = before.Cells[i].Selected;

  const int length = DaysInMonth(before.State.Year, month);
  for (int day = 1; day <= length; ++day) {
    CellSnapshot& cell = expected.State.Cells[static_cast<std::size_t>(shown.CellOfDayShown(day) - 1)];
    for (const bool back : {true, false}) {
      TColor& colour = back ? cell.BackColor : cell.TextColor;
      const std::optional<TColor> given = read(day, back, colour);
      if (!given) {
        expected.StoppedAtDay = std::pair(day, back);
        return expected;
      }
      colour = *given;
    }
  }
  return expected;
}

}  // namespace tarvin::testing
