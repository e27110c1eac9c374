#include "gif/system_palettes.h"

#include <cstdint>

#include "gif/color_lookup.h"

namespace tarvin {
namespace {

inline constexpr int GrayRampEntries = 256;
inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t White = 255;

TPaletteEntry Gray(int level) {
  const auto value = static_cast<std::uint8_t>(level);
  return {value, value, value, 0};
}

}  // namespace

// The sixteen colours of the VGA, with money green, sky blue, cream and medium grey taking the
// places 8 to 11, so that each half begins or ends with one of them.
const std::array<TPaletteEntry, StaticColorCount> StaticColors = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   {0, 0, 128, 0},
    {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, {192, 220, 192, 0}, {166, 202, 240, 0},
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},
    {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

TLogPalette MakeSystem20Palette() {
  TLogPalette palette;
  palette.Entries.assign(StaticColors.begin(), StaticColors.end());
  return palette;
}

TLogPalette MakeHalftonePalette() {
  TLogPalette middle = MakeCubePalette();
  // k fifths of a cube step, rounded to the nearest value; whole steps are the cube's own greys.
  constexpr int parts = HalftoneGreysPerGap + 1;
  for (int k = 1; k < (CubeLevels - 1) * parts; ++k) {
    if (k % parts != 0) middle.Entries.push_back(Gray((CubeLevelStep * k + parts / 2) / parts));
  }
  return MakeBetweenStaticPalette(middle);
}

TLogPalette MakeSystemGrayPalette() {
  TLogPalette palette;
  for (const int level : {0, 128, 192, 255}) palette.Entries.push_back(Gray(level));
  return palette;
}

TLogPalette MakeMonochromePalette() {
  TLogPalette palette;
  palette.Entries = {Gray(Black), Gray(White)};
  return palette;
}

TLogPalette MakeGrayRampPalette() {
  TLogPalette palette;
  for (int level = 0; level < GrayRampEntries; ++level) palette.Entries.push_back(Gray(level));
  return palette;
}

TLogPalette MakeBetweenStaticPalette(const TLogPalette& middle) {
  TLogPalette palette;
  const auto half = static_cast<std::ptrdiff_t>(StaticColorHalf);
  palette.Entries.assign(StaticColors.begin(), StaticColors.begin() + half);
  palette.Entries.insert(palette.Entries.end(), middle.Entries.begin(), middle.Entries.end());
  palette.Entries.insert(palette.Entries.end(), StaticColors.begin() + half, StaticColors.end());
  return palette;
}

}  // namespace tarvin
