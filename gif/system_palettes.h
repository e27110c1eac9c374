// The fixed palettes of the colour reduction: the window system's twenty static colours, the
// halftone palette built around them, four greys, black and white, and the ramp of 256 greys.
// Each is a logical palette with no flags, in the order the reduced raster's colour table takes.
#pragma once

#include <array>
#include <cstddef>

#include "gif/bitmap.h"

namespace tarvin {

// The twenty static colours of a 256-colour display: the first ten sit at the bottom of the
// system palette, the last ten at its top.
inline constexpr std::size_t StaticColorCount = 20;
inline constexpr std::size_t StaticColorHalf = StaticColorCount / 2;
extern const std::array<TPaletteEntry, StaticColorCount> StaticColors;

// The halftone palette adds four greys between each two neighbouring greys of the cube.
inline constexpr int HalftoneGreysPerGap = 4;

// The static colours in their usual order.
TLogPalette MakeSystem20Palette();
// 256 entries: the first ten static colours, the 216-colour cube in cube order, twenty greys
// (51k/5 rounded, for k = 1..24 not a multiple of 5, in rising order), the last ten static colours.
TLogPalette MakeHalftonePalette();
// (0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255).
TLogPalette MakeSystemGrayPalette();
// Black, then white.
TLogPalette MakeMonochromePalette();
// Entry i is (i, i, i).
TLogPalette MakeGrayRampPalette();
// The first ten static colours, then middle, then the last ten static colours.
TLogPalette MakeBetweenStaticPalette(const TLogPalette& middle);

}  // namespace tarvin
