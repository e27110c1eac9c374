// Where everything stands in the calendar picture for a screen of a given size: the T300's own
// 101 x 80 layout, and the one rule that grows the same design for any other phone screen.
#pragma once

#include <array>
#include <stdexcept>

#include "model/environment.h"
#include "picture/calendar_background.h"

namespace tarvin {

// A screen the design does not fit on, or one larger than the composer draws.
class ScreenSizeError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// The nine places the calendar can stand at, in the order in which a tie between them is
// settled: the centre first, then row by row from the top left.
inline constexpr std::array<CalendarPlace, 9> FixedPlaces = {
    CalendarPlace::Center,     CalendarPlace::TopLeft, CalendarPlace::Top,
    CalendarPlace::TopRight,   CalendarPlace::Left,    CalendarPlace::Right,
    CalendarPlace::BottomLeft, CalendarPlace::Bottom,  CalendarPlace::BottomRight,
};

// The calendar's rectangle on the screen, its outer spacing of calendar background included:
// what a picture behind shows round, and what the place is judged by.
struct CalendarBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  int Right() const { return Left + Width - 1; }
  int Bottom() const { return Top + Height - 1; }
  friend bool operator==(const CalendarBounds&, const CalendarBounds&) = default;
};

// All positions are pixels of the picture, rows r = 1 (Monday) .. 7 (Sunday), week columns
// c = 1..6. Each glyph pixel is drawn as a Scale x Scale block.
struct PictureLayout {
  // The largest screen the composer draws; a side beyond it is refused.
  static constexpr int MaxSide = 4096;

  int Width = 0;
  int Height = 0;
  int Scale = 1;

  // The month's digits (the tens only from October on) and the year's four digits, the k-th
  // of them (k = 0..3) at YearLeft + k * YearPitch.
  int MonthTensLeft = 0;
  int MonthUnitsLeft = 0;
  int MonthTop = 0;
  int YearLeft = 0;
  int YearTop = 0;
  int YearPitch = 0;

  // The weekday-name column and the day cells: row r's cells span RowTop(r) .. +CellHeight - 1.
  int NameLeft = 0;
  int NameWidth = 0;
  int NameGlyphOffset = 0;  // from the name cell's left edge
  int FirstWeekLeft = 0;
  int CellWidth = 0;
  int ColumnPitch = 0;
  int FirstRowTop = 0;
  int CellHeight = 0;
  int RowPitch = 0;
  int TensOffset = 0;   // a day number's tens digit, from its cell's left edge
  int UnitsOffset = 0;  // its units digit
  int GlyphOffset = 0;  // every glyph in a cell, from the cell's top edge

  // The calendar background between neighbouring cells, and round the calendar.
  int Spacing() const { return ColumnPitch - CellWidth; }
  CalendarBounds Bounds() const;

  int RowTop(int row) const { return FirstRowTop + (row - 1) * RowPitch; }
  int WeekLeft(int weekColumn) const { return FirstWeekLeft + (weekColumn - 1) * ColumnPitch; }

  // The picture of the T300, 101 x 80, and of every other phone with that screen.
  static PictureLayout T300();

  // The layout for a width x height screen: the T300's for 101 x 80, the grown design for any
  // other size. Throws ScreenSizeError, in Russian and naming the limit, for a screen smaller
  // than the design needs or with a side over MaxSide.
  static PictureLayout ForScreen(int width, int height);

  // The largest glyph factor the screen holds, the one ForScreen draws at; the factors 1 .. that
  // are the ones a front end offers. Throws as ForScreen.
  static int LargestScale(int width, int height);

  // The calendar at glyph factor `scale` standing at `place` on a width x height screen. At the
  // largest factor it is ForScreen's calendar (exactly ForScreen's layout at the centre), moved
  // towards the place. At a smaller factor it is the same design as the smallest calendar of
  // that factor with the T300's proportion of spacing: the spacing s glyph pixels wide (less
  // where the screen is too small for that), the cells just holding their glyphs with a pixel
  // round them. Away from the centre the calendar's rectangle keeps a margin of its spacing from
  // the screen's edges (less where the screen leaves less). A factor outside 1 .. the largest is
  // the largest, as CalendarBackground's 0 is; Auto, which the picture settles, is the centre
  // here. Throws as ForScreen.
  static PictureLayout At(int width, int height, int scale, CalendarPlace place);

  // The smallest screens ForScreen takes: with the month and year above the grid, and beside it
  // on a wide screen.
  static ScreenSize SmallestScreen();
  static ScreenSize SmallestWideScreen();

  friend bool operator==(const PictureLayout&, const PictureLayout&) = default;
};

}  // namespace tarvin
