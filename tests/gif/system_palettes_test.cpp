// The fixed palettes: the twenty static colours, the halftone palette around them, the greys and
// black and white.
#include "gif/system_palettes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gif/color_lookup.h"
#include "gif/pixel_format.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::PaletteColors;
using testing::Rgb8;

// Returns count colours starting at first. The caller keeps first + count within colors.
std::vector<Rgb8> Slice(const std::vector<Rgb8>& colors, std::size_t first, std::size_t count) {
  return {colors.begin() + static_cast<std::ptrdiff_t>(first),
          colors.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

// The level is cast to a byte, so only 0..255 give the intended grey.
Rgb8 GreyOf(int level) {
  const auto value = static_cast<std::uint8_t>(level);
  return {value, value, value};
}

// The sixteen colours of a 4-bit raster, in their own order, as the raster module keeps them.
std::vector<Rgb8> SixteenColours() {
  std::vector<Rgb8> colors;
  for (const TRGBQuad& quad : DefaultColorTable(pf4bit)) colors.push_back({quad.Red, quad.Green, quad.Blue});
  return colors;
}

// Twenty entries with zero flags: sixteen[0..7] at 0..7, the four listed colours at 8..11, and
// sixteen[8..15] at 12..19.
TEST(MakeSystem20Palette, SixteenColoursAroundTheFourOfTheSystem) {
  const TLogPalette palette = MakeSystem20Palette();
  ASSERT_EQ(palette.Entries.size(), 20u);
  EXPECT_EQ(palette.Version, 0x300);
  for (const TPaletteEntry& e : palette.Entries) EXPECT_EQ(e.Flags, 0);
  const std::vector<Rgb8> colors = PaletteColors(palette);
  const std::vector<Rgb8> sixteen = SixteenColours();
  // The first eight of the sixteen, silver last, open the palette; the other eight close it.
  EXPECT_EQ(Slice(colors, 0, 8), Slice(sixteen, 0, 8));
  EXPECT_EQ(Slice(colors, 12, 8), Slice(sixteen, 8, 8));
  const std::vector<Rgb8> system = {{192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}};
  EXPECT_EQ(Slice(colors, 8, 4), system);
}

// 256 entries: ten system colours, the 216-entry cube at 10..225, twenty greys at 226..245, and
// the last ten system colours at 246..255.
TEST(MakeHalftonePalette, StaticHalvesAroundTheCubeAndTwentyGreys) {
  const std::vector<Rgb8> colors = PaletteColors(MakeHalftonePalette());
  ASSERT_EQ(colors.size(), 256u);
  const std::vector<Rgb8> system = PaletteColors(MakeSystem20Palette());
  EXPECT_EQ(Slice(colors, 0, 10), Slice(system, 0, 10));
  EXPECT_EQ(Slice(colors, 246, 10), Slice(system, 10, 10));
  EXPECT_EQ(Slice(colors, 10, 216), PaletteColors(MakeCubePalette()));
  const std::vector<Rgb8> greys = {GreyOf(10),  GreyOf(20),  GreyOf(31),  GreyOf(41),  GreyOf(61),
                                   GreyOf(71),  GreyOf(82),  GreyOf(92),  GreyOf(112), GreyOf(122),
                                   GreyOf(133), GreyOf(143), GreyOf(163), GreyOf(173), GreyOf(184),
                                   GreyOf(194), GreyOf(214), GreyOf(224), GreyOf(235), GreyOf(245)};
  EXPECT_EQ(Slice(colors, 226, 20), greys);
}

TEST(FixedPalettes, GreysAndBlackAndWhite) {
  // The system grey palette has four entries and monochrome has two. In the ramp, entry i is grey
  // level i.
  EXPECT_EQ(PaletteColors(MakeSystemGrayPalette()),
            (std::vector<Rgb8>{GreyOf(0), GreyOf(128), GreyOf(192), GreyOf(255)}));
  EXPECT_EQ(PaletteColors(MakeMonochromePalette()), (std::vector<Rgb8>{GreyOf(0), GreyOf(255)}));
  const std::vector<Rgb8> ramp = PaletteColors(MakeGrayRampPalette());
  ASSERT_EQ(ramp.size(), 256u);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(ramp[static_cast<std::size_t>(i)], GreyOf(i)) << i;
}

// The result is ten system colours, then the given middle entries in their order, then the other
// ten: 10 + 3 + 10 = 23.
TEST(MakeBetweenStaticPalette, FirstTenMiddleLastTen) {
  TLogPalette middle;
  middle.Entries = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}};
  const std::vector<Rgb8> colors = PaletteColors(MakeBetweenStaticPalette(middle));
  const std::vector<Rgb8> system = PaletteColors(MakeSystem20Palette());
  ASSERT_EQ(colors.size(), 23u);
  EXPECT_EQ(Slice(colors, 0, 10), Slice(system, 0, 10));
  EXPECT_EQ(Slice(colors, 10, 3), (std::vector<Rgb8>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}));
  EXPECT_EQ(Slice(colors, 13, 10), Slice(system, 10, 10));
}

}  // namespace
}  // namespace tarvin
