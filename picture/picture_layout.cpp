#include "picture/picture_layout.h"

#include <algorithm>
#include <string>

#include "picture/picture_target.h"

namespace tarvin {
namespace {

// The rule for any screen but the T300's. The design is the T300's: the month/year block (the
// month's digits on one line, the year's four below it), the weekday-name column and the six week
// columns of day cells, seven rows Monday to Sunday. Every glyph pixel is s x s screen pixels; the
// spacing is in screen pixels and need not grow with the glyphs:
//
//  - A cell holds its glyph group (a number's two digits with their gap, or a name's first seven
//    columns: 7s x 5s) with at least 1 pixel of cell colour round it; the name column is as wide
//    as a week column. Between neighbouring cells, between the block and the grid and round the
//    whole calendar lies at least 1 pixel of calendar background (the spacing g).
//  - The block (15s x 11s) stands above the grid at its left edge (the layout "top", at s = 1 at
//    least 71 x 69). Only where standing left of the grid, its top level with the first row's,
//    lets the glyphs be drawn larger (wide, low screens) does it stand there (the layout "left",
//    at least 87 x 57).
//  - s is the largest whole factor at which the chosen layout fits with g = 1 and the smallest
//    cells. The layout "top" needs 49s + 22 pixels across and 46s + 23 down: s = 2 from 120
//    pixels across (120 x 160, 128 x 128, 128 x 160, 130 x 130, 132 x 176), 3 from 169 (176 x 208,
//    176 x 220, 208 x 320), 4 from 218 (240 x 320, and 320 x 240, where the height limits it).
//    The layout "left" needs 64s + 23 across and 35s + 22 down: 96 x 65 gets s = 1 beside it.
//  - The room left is spent first on the spacing: g grows, up to s (the T300's proportions), as far
//    as the smallest cells still fit; then the cells grow, each column and each row alike, until
//    the next pixel of width or height would not fit.
//  - The glyph group stands in the middle of its cell; where one pixel is left over, the extra one
//    lies left of the group and below it. A one-digit day leaves the tens place empty.
//  - The calendar stands in the middle of the screen, an odd pixel left over going right and down;
//    what is left beyond the spacing is less than seven pixels each way.
inline constexpr int DigitWidth = 3;
inline constexpr int GlyphHeight = 5;
inline constexpr int GroupWidth = 7;  // two digits and their gap, or a name's first seven columns
inline constexpr int CellPad = 1;     // screen pixels of cell colour round a glyph group, at least
inline constexpr int Columns = 7;     // the name column and six week columns
inline constexpr int Rows = 7;
inline constexpr int BlockWidth = 15;   // four year digits with their gaps
inline constexpr int BlockHeight = 11;  // the month's line, a gap, the year's line
inline constexpr int MonthUnitsOffset = 5;
inline constexpr int YearOffset = 6;
inline constexpr int YearPitch = 4;

enum class BlockPlace { Top, Left };

// The calendar's extent for glyph factor s, spacing g and cells of the given size.
struct Extent {
  int Width = 0;
  int Height = 0;
};

Extent CalendarExtent(BlockPlace place, int s, int g, int cellWidth, int cellHeight) {
  const int gridWidth = Columns * cellWidth + (Columns - 1) * g;
  const int gridHeight = Rows * cellHeight + (Rows - 1) * g;
  if (place == BlockPlace::Top) return {2 * g + gridWidth, 2 * g + BlockHeight * s + g + gridHeight};
  return {2 * g + BlockWidth * s + g + gridWidth, 2 * g + std::max(BlockHeight * s, gridHeight)};
}

bool Fits(int width, int height, BlockPlace place, int s, int g) {
  const Extent extent = CalendarExtent(place, s, g, GroupWidth * s + 2 * CellPad, GlyphHeight * s + 2 * CellPad);
  return extent.Width <= width && extent.Height <= height;
}

// The largest glyph factor at which the layout fits with the least spacing, 0 where none does.
int LargestFactor(int width, int height, BlockPlace place) {
  int s = 0;
  while (Fits(width, height, place, s + 1, 1)) ++s;
  return s;
}

// Spaces the layout with glyph factor s, grows its cells and centres the calendar on the screen.
PictureLayout Grown(int width, int height, int s, BlockPlace place) {
  int g = 1;
  while (g < s && Fits(width, height, place, s, g + 1)) ++g;
  PictureLayout layout;
  layout.Width = width;
  layout.Height = height;
  layout.Scale = s;
  const int blockBeside = place == BlockPlace::Left ? BlockWidth * s + g : 0;
  const int blockAbove = place == BlockPlace::Top ? BlockHeight * s + g : 0;
  layout.CellWidth = (width - 2 * g - blockBeside - (Columns - 1) * g) / Columns;
  layout.CellHeight = (height - 2 * g - blockAbove - (Rows - 1) * g) / Rows;
  layout.ColumnPitch = layout.CellWidth + g;
  layout.RowPitch = layout.CellHeight + g;
  const Extent extent = CalendarExtent(place, s, g, layout.CellWidth, layout.CellHeight);
  const int left = (width - extent.Width) / 2 + g;
  const int top = (height - extent.Height) / 2 + g;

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

// Where a place lies across and down: 0 at the start, 1 in the middle, 2 at the end.
struct PlaceSteps {
  int Across = 1;
  int Down = 1;
};

PlaceSteps StepsOf(CalendarPlace place) {
  switch (place) {
    case CalendarPlace::TopLeft: return {0, 0};
    case CalendarPlace::Top: return {1, 0};
    case CalendarPlace::TopRight: return {2, 0};
    case CalendarPlace::Left: return {0, 1};
    case CalendarPlace::Auto:
    case CalendarPlace::Center: return {1, 1};
    case CalendarPlace::Right: return {2, 1};
    case CalendarPlace::BottomLeft: return {0, 2};
    case CalendarPlace::Bottom: return {1, 2};
    case CalendarPlace::BottomRight: return {2, 2};
  }
  return {1, 1};
}

// The start of a rectangle `length` long on a side `room` long: the margin (as far as the side
// leaves room for it on both ends) from the start or the end, or the middle, an odd pixel going
// to the end.
int StartOnSide(int room, int length, int margin, int step) {
  const int slack = room - length;
  const int kept = std::min(margin, slack / 2);
  if (step == 0) return kept;
  if (step == 2) return slack - kept;
  return slack / 2;
}

PictureLayout Moved(PictureLayout layout, int across, int down) {
  layout.MonthTensLeft += across;
  layout.MonthUnitsLeft += across;
  layout.YearLeft += across;
  layout.NameLeft += across;
  layout.FirstWeekLeft += across;
  layout.MonthTop += down;
  layout.YearTop += down;
  layout.FirstRowTop += down;
  return layout;
}

// The smallest calendar of glyph factor s with the spacing as near s as the screen allows with
// that margin round it, drawn by the grown rule on a screen just its size.
PictureLayout Smallest(int width, int height, int s, BlockPlace place) {
  const int cellWidth = GroupWidth * s + 2 * CellPad;
  const int cellHeight = GlyphHeight * s + 2 * CellPad;
  int g = s;
  for (; g > 1; --g) {
    const Extent extent = CalendarExtent(place, s, g, cellWidth, cellHeight);
    if (extent.Width + 2 * g <= width && extent.Height + 2 * g <= height) break;
  }
  const Extent extent = CalendarExtent(place, s, g, cellWidth, cellHeight);
  PictureLayout layout = Grown(extent.Width, extent.Height, s, place);
  layout.Width = width;
  layout.Height = height;
  return layout;
}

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

namespace {

// The calendar at its least: glyphs at 1x with one pixel of cell colour round each group.
Extent LeastExtent(BlockPlace place) {
  return CalendarExtent(place, 1, 1, GroupWidth + 2 * CellPad, GlyphHeight + 2 * CellPad);
}

}  // namespace

ScreenSize PictureLayout::SmallestScreen() {
  const Extent least = LeastExtent(BlockPlace::Top);
  return {least.Width, least.Height};
}

ScreenSize PictureLayout::SmallestWideScreen() {
  const Extent least = LeastExtent(BlockPlace::Left);
  return {least.Width, least.Height};
}

CalendarBounds PictureLayout::Bounds() const {
  const int g = Spacing();
  const int left = std::min(MonthTensLeft, NameLeft) - g;
  const int top = std::min(MonthTop, FirstRowTop) - g;
  const int right = std::max({WeekLeft(6) + CellWidth - 1, YearLeft + 3 * YearPitch + DigitWidth * Scale - 1,
                              MonthUnitsLeft + DigitWidth * Scale - 1}) +
                    g;
  const int bottom = std::max(RowTop(Rows) + CellHeight - 1, YearTop + GlyphHeight * Scale - 1) + g;
  return {left, top, right - left + 1, bottom - top + 1};
}

int PictureLayout::LargestScale(int width, int height) { return ForScreen(width, height).Scale; }

PictureLayout PictureLayout::At(int width, int height, int scale, CalendarPlace place) {
  const PictureLayout largest = ForScreen(width, height);
  const bool atLargest = scale < 1 || scale >= largest.Scale;
  if (atLargest && (place == CalendarPlace::Center || place == CalendarPlace::Auto)) return largest;
  // The month and year stand beside the grid where ForScreen put them there.
  const BlockPlace block = largest.FirstRowTop == largest.MonthTop ? BlockPlace::Left : BlockPlace::Top;
  const PictureLayout layout = atLargest ? largest : Smallest(width, height, scale, block);
  const CalendarBounds bounds = layout.Bounds();
  const int g = layout.Spacing();
  const PlaceSteps steps = StepsOf(place);
  return Moved(layout, StartOnSide(width, bounds.Width, g, steps.Across) - bounds.Left,
               StartOnSide(height, bounds.Height, g, steps.Down) - bounds.Top);
}

PictureLayout PictureLayout::ForScreen(int width, int height) {
  const PictureLayout t300 = T300();
  if (width == t300.Width && height == t300.Height) return t300;
  if (width > MaxSide || height > MaxSide) {
    throw ScreenSizeError("экран " + SizeText(width, height) + " слишком велик: каждая сторона не больше " +
                          std::to_string(MaxSide));
  }
  const int top = LargestFactor(width, height, BlockPlace::Top);
  const int left = LargestFactor(width, height, BlockPlace::Left);
  if (top < 1 && left < 1) {
    const ScreenSize topLeast = SmallestScreen();
    const ScreenSize leftLeast = SmallestWideScreen();
    throw ScreenSizeError("экран " + SizeText(width, height) + " слишком мал для календаря: нужно не меньше " +
                          SizeText(topLeast.Width, topLeast.Height) + " (или " +
                          SizeText(leftLeast.Width, leftLeast.Height) + " для широкого экрана)");
  }
  return left > top ? Grown(width, height, left, BlockPlace::Left) : Grown(width, height, top, BlockPlace::Top);
}

}  // namespace tarvin
