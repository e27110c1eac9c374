// Which colour role paints which part of the calendar: the one table that the colour commands,
// the cells' unmarked colours, the weekday-name column and the fit to the GIF all read, so that a
// role's swatch and the elements it previews cannot disagree.
#pragma once

#include <array>

#include "model/calendar_date.h"
#include "model/color_scheme.h"
#include "model/day_grid.h"

namespace tarvin {

// The parts of the calendar a role colours.
enum class Painted {
  WeekdayCells,  // the 36 day cells of Monday .. Saturday
  SundayCells,   // the 6 Sunday cells
  WeekdayNames,  // "Пн" .. "Сб" in the name column
  SundayName,    // "Вс"
  Grid,          // the grid's background, between and around the cells
  MonthAndYear,  // drawn on the grid's background in the picture only
};

enum class PaintedLayer { Text, Back };

struct RolePaint {
  Painted Element;
  PaintedLayer Layer;
  ColorRole Role;
};

// Every element and layer with the one role that colours it; a role may colour several.
inline constexpr std::array<RolePaint, 10> RolePaints = {{
    {Painted::WeekdayCells, PaintedLayer::Text, ColorRole::DigitColor},
    {Painted::WeekdayCells, PaintedLayer::Back, ColorRole::DayBackColor},
    {Painted::SundayCells, PaintedLayer::Text, ColorRole::SundayColor},
    {Painted::SundayCells, PaintedLayer::Back, ColorRole::SundayBackColor},
    {Painted::WeekdayNames, PaintedLayer::Text, ColorRole::WeekdayNameColor},
    {Painted::WeekdayNames, PaintedLayer::Back, ColorRole::WeekdayBackColor},
    {Painted::SundayName, PaintedLayer::Text, ColorRole::SundayColor},
    {Painted::SundayName, PaintedLayer::Back, ColorRole::SundayBackColor},
    {Painted::Grid, PaintedLayer::Back, ColorRole::CalendarBackColor},
    {Painted::MonthAndYear, PaintedLayer::Text, ColorRole::MonthYearColor},
}};

// The role of an element's layer. Every day cell and name cell has both layers in the table.
constexpr ColorRole RoleOf(Painted element, PaintedLayer layer) {
  for (const RolePaint& paint : RolePaints) {
    if (paint.Element == element && paint.Layer == layer) return paint.Role;
  }
  return ColorRole::CalendarBackColor;
}

constexpr Painted ElementOfCell(int cell) { return IsSundayCell(cell) ? Painted::SundayCells : Painted::WeekdayCells; }
// Rows 1 (Monday) .. 7 (Sunday) of the name column.
constexpr Painted ElementOfNameRow(int row) { return row == DaysInWeek ? Painted::SundayName : Painted::WeekdayNames; }

}  // namespace tarvin
