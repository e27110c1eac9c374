#include "picture/picture_layout.h"

#include <algorithm>
#include <string>

#include "picture/picture_target.h"

namespace tarvin {
namespace {

// The rule for any screen but the T300's, in glyph pixels (each s x s screen pixels):
//
//  - The design is the T300's: the month/year block (the month's digits on one line, the year's
//    four below it, 15 x 11), the weekday-name column and the six week columns of day cells,
//    seven rows Monday to Sunday, 1 of calendar background between neighbouring cells.
//  - A cell holds its glyph group (a number's digits with their 1 gap, 7 x 5; a name's first
//    seven columns, 7 x 5) with at least 1 of cell colour round it: at least 9 x 7. The name
//    column is as wide as a week column.
//  - The month/year block stands above the grid at its left edge, 1 above the first row, as on
//    the T300 (the layout "top", at least 69 x 67). Only where standing left of the grid, its top
//    level with the first row's, lets the glyphs be drawn larger (wide, low screens) does it stand
//    there, 1 left of the name column (the layout "left", at least 85 x 55).
//  - s is the largest whole factor with which the chosen layout fits the screen; then the cells
//    grow, each column and each row alike, until the next pixel of width or height would not fit.
//  - The glyph group stands in the middle of its cell; where one pixel is left over, the extra
//    one lies left of the group and below it. A one-digit day leaves the tens place empty.
//  - The calendar stands in the middle of the screen, an odd pixel left over going right and
//    down. What is left is less than seven pixels each way.
inline constexpr int DigitWidth = 3;
inline constexpr int GlyphHeight = 5;
inline constexpr int GroupWidth = 7;  // two digits and their gap, or a name's first seven columns
inline constexpr int CellPad = 1;
inline constexpr int CellGap = 1;
inline constexpr int MinCellWidth = GroupWidth + 2 * CellPad;
inline constexpr int MinCellHeight = GlyphHeight + 2 * CellPad;
inline constexpr int Columns = 7;  // the name column and six week columns
inline constexpr int Rows = 7;
inline constexpr int BlockWidth = 15;  // four year digits with their gaps
inline constexpr int BlockHeight = 11;  // the month's line, a gap, the year's line
inline constexpr int BlockGap = 1;
inline constexpr int MonthUnitsOffset = 5;
inline constexpr int YearOffset = 6;
inline constexpr int YearPitch = 4;

inline constexpr int MinGridWidth = Columns * MinCellWidth + (Columns - 1) * CellGap;   // 69
inline constexpr int MinGridHeight = Rows * MinCellHeight + (Rows - 1) * CellGap;       // 55
inline constexpr int MinTopWidth = MinGridWidth;                                        // 69
inline constexpr int MinTopHeight = BlockHeight + BlockGap + MinGridHeight;             // 67
inline constexpr int MinLeftWidth = BlockWidth + BlockGap + MinGridWidth;               // 85
inline constexpr int MinLeftHeight = std::max(BlockHeight, MinGridHeight);              // 55

enum class BlockPlace { Top, Left };

// Grows the cells of a layout whose block and grid origins are relative to the calendar's
// top-left corner, then centres the calendar on the screen.
PictureLayout Grown(int width, int height, int s, BlockPlace place) {
  PictureLayout layout;
  layout.Width = width;
  layout.Height = height;
  layout.Scale = s;
  const int blockBeside = place == BlockPlace::Left ? (BlockWidth + BlockGap) * s : 0;
  const int blockAbove = place == BlockPlace::Top ? (BlockHeight + BlockGap) * s : 0;
  const int gap = CellGap * s;
  layout.CellWidth = (width - blockBeside - (Columns - 1) * gap) / Columns;
  layout.CellHeight = (height - blockAbove - (Rows - 1) * gap) / Rows;
  layout.ColumnPitch = layout.CellWidth + gap;
  layout.RowPitch = layout.CellHeight + gap;
  const int gridWidth = Columns * layout.CellWidth + (Columns - 1) * gap;
  const int gridHeight = Rows * layout.CellHeight + (Rows - 1) * gap;
  const int left = (width - blockBeside - gridWidth) / 2;
  const int top = (height - blockAbove - gridHeight) / 2;

  layout.MonthTensLeft = left;
  layout.MonthUnitsLeft = left + MonthUnitsOffset * s;
  layout.MonthTop = top;
  layout.YearLeft = left;
  layout.YearTop = top + YearOffset * s;
  layout.YearPitch = YearPitch * s;

  layout.NameLeft = left + blockBeside;
  layout.NameWidth = layout.CellWidth;
  layout.FirstWeekLeft = layout.NameLeft + layout.ColumnPitch;
  layout.FirstRowTop = top + blockAbove;
  const int spareAcross = layout.CellWidth - GroupWidth * s;
  const int spareDown = layout.CellHeight - GlyphHeight * s;
  layout.NameGlyphOffset = (spareAcross + 1) / 2;
  layout.TensOffset = (spareAcross + 1) / 2;
  layout.UnitsOffset = layout.TensOffset + (GroupWidth - DigitWidth) * s;
  layout.GlyphOffset = spareDown / 2;
  return layout;
}

std::string SizeText(int width, int height) { return ScreenSizeText({width, height}); }

}  // namespace

PictureLayout PictureLayout::T300() {
  PictureLayout layout;
  layout.Width = 101;
  layout.Height = 80;
  layout.Scale = 1;
  layout.MonthTensLeft = 1;
  layout.MonthUnitsLeft = 6;
  layout.MonthTop = 1;
  layout.YearLeft = 1;
  layout.YearTop = 7;
  layout.YearPitch = 4;
  layout.NameLeft = 12;
  layout.NameWidth = 12;
  layout.NameGlyphOffset = 1;
  layout.FirstWeekLeft = 25;
  layout.CellWidth = 10;
  layout.ColumnPitch = 11;
  layout.FirstRowTop = 13;
  layout.CellHeight = 7;
  layout.RowPitch = 8;
  layout.TensOffset = 2;
  layout.UnitsOffset = 6;
  layout.GlyphOffset = 1;
  return layout;
}

PictureLayout PictureLayout::ForScreen(int width, int height) {
  const PictureLayout t300 = T300();
  if (width == t300.Width && height == t300.Height) return t300;
  if (width > MaxSide || height > MaxSide) {
    throw ScreenSizeError("экран " + SizeText(width, height) + " слишком велик: каждая сторона не больше " +
                          std::to_string(MaxSide));
  }
  const int top = std::min(width / MinTopWidth, height / MinTopHeight);
  const int left = std::min(width / MinLeftWidth, height / MinLeftHeight);
  if (top < 1 && left < 1) {
    throw ScreenSizeError("экран " + SizeText(width, height) +
                          " слишком мал для календаря: нужно не меньше " + SizeText(MinTopWidth, MinTopHeight) +
                          " (или " + SizeText(MinLeftWidth, MinLeftHeight) + " для широкого экрана)");
  }
  return left > top ? Grown(width, height, left, BlockPlace::Left) : Grown(width, height, top, BlockPlace::Top);
}

}  // namespace tarvin
