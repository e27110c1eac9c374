// ReduceToPalette and its parts: the cube lookup, the walk of the rows, the palettes and lookups
// of the methods, the method and dither values, and what the reduction does to its source.
#include "gif/color_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "gif/dither.h"
#include "gif/gif_errors.h"
#include "gif/system_palettes.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::ExpectedCubeIndex;
using testing::ExpectedCubeTable;
using testing::MakeTrueColorRaster;
using testing::NearestByAbsoluteSum;
using testing::PaletteColors;
using testing::PixelOf24;
using testing::Rgb8;

// Gives a deterministic colour per coordinate using wrapping unsigned arithmetic, so expected
// values can be recomputed from x and y alone.
Rgb8 Noise(int x, int y) {
  const auto v = static_cast<unsigned>(x * 7919 + y * 104729);
  return {static_cast<std::uint8_t>(v * 2654435761u >> 24), static_cast<std::uint8_t>(v * 40503u >> 8),
          static_cast<std::uint8_t>(v ^ (v >> 5))};
}

// Turns the raster's blue-green-red quads into red-green-blue triples for comparison.
std::vector<Rgb8> TableOf(const TBitmap& raster) {
  std::vector<Rgb8> table;
  for (const TRGBQuad& quad : raster.ColorTable()) table.push_back({quad.Red, quad.Green, quad.Blue});
  return table;
}

TEST(CubeLevel, MultiplyShiftEqualsTheDivisionForEveryChannelValue) {
  // For example, 47 gives 50 / 51 = 0, 48 gives 51 / 51 = 1 and 252 gives 255 / 51 = 5.
  for (int c = 0; c <= 255; ++c) ASSERT_EQ(CubeLevel(c), (c + 3) / 51) << c;
}

TEST(TNetscapeColorLookup, ChannelLevelsAndSavedValues) {
  struct Case {
    int channel;
    int level;
  };
  // Pairs straddle each level boundary of (c + 3) / 51, such as 98 -> 101 / 51 = 1 against 99 ->
  // 102 / 51 = 2. A grey at level L has index 36L + 6L + L = 43L and channel values 51L.
  const Case cases[] = {{0, 0},   {47, 0},  {48, 1},  {98, 1},  {99, 2},  {128, 2}, {149, 2}, {150, 3},
                        {192, 3}, {200, 3}, {201, 4}, {250, 4}, {251, 4}, {252, 5}, {255, 5}};
  const TNetscapeColorLookup lookup(MakeCubePalette());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    const auto channel = static_cast<std::uint8_t>(c.channel);
    const TLookupResult result = lookup.LookupColor(channel, channel, channel);
    EXPECT_EQ(result.Index, 43 * c.level);
    EXPECT_EQ(result.Red, 51 * c.level);
    EXPECT_EQ(result.Green, 51 * c.level);
    EXPECT_EQ(result.Blue, 51 * c.level);
  }
}

TEST(TNetscapeColorLookup, DefaultSchemeColoursGetTheirIndices) {
  struct Case {
    const char* name;
    Rgb8 color;
    int index;
  };
  // Indices follow 36 * red level + 6 * green level + blue level. Yellow is 180 + 30 = 210,
  // maroon's 128 is level 2 giving 72, and both 120 and 130 fall in blue level 2.
  const Case cases[] = {
      {"black", {0, 0, 0}, 0},           {"white", {255, 255, 255}, 215},   {"yellow", {255, 255, 0}, 210},
      {"blue", {0, 0, 255}, 5},          {"maroon", {128, 0, 0}, 72},       {"silver", {192, 192, 192}, 129},
      {"dark blue 120", {0, 0, 120}, 2}, {"dark blue 130", {0, 0, 130}, 2},
  };
  const TNetscapeColorLookup lookup(TLogPalette{});
  EXPECT_EQ(lookup.PaletteSize(), 216);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lookup.LookupColor(c.color.Red, c.color.Green, c.color.Blue).Index, c.index);
  }
}

TEST(TNetscapeColorLookup, RowLookupMatchesThePixelLookupForEveryLength) {
  const TNetscapeColorLookup lookup(MakeCubePalette());
  std::mt19937 random(7);
  for (const int count : {0, 1, 31, 32, 33, 64, 101, 1000}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(count));
    for (auto& byte : bgr) byte = static_cast<std::uint8_t>(random());
    // The extra trailing byte holds 0xEE so that any write past the row shows up. The counts
    // straddle multiples of 32 and include 0.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(count) + 1, 0xEE);
    lookup.LookupRow(bgr.data(), indices.data(), count);
    for (std::size_t x = 0; x < static_cast<std::size_t>(count); ++x) {
      // Source rows are blue, green, red, so byte 3x + 2 is red.
      ASSERT_EQ(indices[x], ExpectedCubeIndex({bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]})) << x;
    }
    EXPECT_EQ(indices.back(), 0xEE);  // nothing written past the row
  }
}

TEST(MakeCubePalette, RedSlowestBlueFastest) {
  const TLogPalette palette = MakeCubePalette();
  ASSERT_EQ(palette.Entries.size(), 216u);
  EXPECT_EQ(palette.Version, 0x300);
  const std::vector<Rgb8> expected = ExpectedCubeTable();
  for (std::size_t i = 0; i < 216; ++i) {
    const TPaletteEntry& e = palette.Entries[i];
    ASSERT_EQ((Rgb8{e.Red, e.Green, e.Blue}), expected[i]) << i;
    ASSERT_EQ(e.Flags, 0);
  }
  EXPECT_EQ(palette.Entries[5], (TPaletteEntry{0, 0, 255, 0}));
  EXPECT_EQ(palette.Entries[30], (TPaletteEntry{0, 255, 0, 0}));
  EXPECT_EQ(palette.Entries[180], (TPaletteEntry{255, 0, 0, 0}));
}

TEST(TDitherEngine, WalksAlternateDirections) {
  const TNetscapeColorLookup lookup(MakeCubePalette());
  // A width of 5 means a reversed row starts at column 4, and each dithered pixel steps the column
  // by the direction.
  TDitherEngine engine(5, lookup);
  EXPECT_EQ(engine.Direction(), 1);
  EXPECT_EQ(engine.Column(), 0);
  engine.NextRow();
  EXPECT_EQ(engine.Direction(), -1);
  EXPECT_EQ(engine.Column(), 4);
  (void)engine.DitherPixel(0, 0, 0);
  EXPECT_EQ(engine.Column(), 3);
  engine.NextRow();
  EXPECT_EQ(engine.Direction(), 1);
  EXPECT_EQ(engine.Column(), 0);
}

TEST(TDitherEngine, RowPassEqualsThePixelWalkInBothDirections) {
  const TNetscapeColorLookup lookup(MakeCubePalette());
  std::mt19937 random(3);
  const int width = 77;
  TDitherEngine walked(width, lookup);
  TDitherEngine passed(width, lookup);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    std::vector<std::uint8_t> bgr(3 * width);
    for (auto& byte : bgr) byte = static_cast<std::uint8_t>(random());
    // Both engines see the same bytes and the same lookup, so the two ways of walking a row must
    // give equal indices and end at equal columns.
    std::vector<std::uint8_t> a(width), b(width);
    walked.WalkRow(bgr.data(), a.data());
    passed.DitherRow(bgr.data(), b.data());
    EXPECT_EQ(a, b);
    EXPECT_EQ(walked.Column(), passed.Column());
    walked.NextRow();
    passed.NextRow();
  }
  // A row asked for again without NextRow has no pixels left to walk, in both ways.
  std::vector<std::uint8_t> bgr(3 * width, 255), untouched(width, 7), a(untouched), b(untouched);
  walked.WalkRow(bgr.data(), a.data());
  walked.WalkRow(bgr.data(), a.data());
  passed.DitherRow(bgr.data(), b.data());
  passed.DitherRow(bgr.data(), b.data());
  EXPECT_EQ(a, b);
}

TEST(ReduceToPalette, MapsEveryPixelOntoTheCube) {
  // Each true-colour format must give the same cube indices.
  for (const TPixelFormat format : {pf24bit, pfDevice, pf32bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    TBitmap source = MakeTrueColorRaster(37, 11, format, Noise);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
    ASSERT_EQ(result->PixelFormat(), pf8bit);
    ASSERT_EQ(result->Width(), 37);
    ASSERT_EQ(result->Height(), 11);
    EXPECT_EQ(TableOf(*result), ExpectedCubeTable());
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 37; ++x) ASSERT_EQ(result->ScanLine(y)[x], ExpectedCubeIndex(Noise(x, y))) << x << "," << y;
    }
  }
}

TEST(ReduceToPalette, LeavesTheSourceIn24BitsWithItsColoursAndRepeatsItself) {
  TBitmap source = MakeTrueColorRaster(101, 80, pfDevice, Noise);
  const std::unique_ptr<TBitmap> first = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
  // The reduction leaves the source switched to 24 bits with its colours intact. Reducing it again
  // must then give identical output.
  ASSERT_EQ(source.PixelFormat(), pf24bit);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 101; ++x) ASSERT_EQ(PixelOf24(source, x, y), Noise(x, y));
  }
  const std::unique_ptr<TBitmap> second = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
  EXPECT_EQ(TableOf(*first), TableOf(*second));
  // Rows of 101 indices are padded to 104 bytes, a multiple of 4, and the comparison includes that
  // padding.
  for (int y = 0; y < 80; ++y) ASSERT_EQ(0, std::memcmp(first->ScanLine(y), second->ScanLine(y), 104)) << y;
}

TEST(ReduceToPalette, OnePixelGivesOnePixelInAFourByteRow) {
  TBitmap source = MakeTrueColorRaster(1, 1, pf24bit, [](int, int) { return Rgb8{255, 255, 0}; });
  const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
  EXPECT_EQ(result->Width(), 1);
  // A single index still takes a row padded to 4 bytes.
  EXPECT_EQ(result->RowBytes(), 4u);
  // Yellow maps to cube index 180 + 30 = 210.
  EXPECT_EQ(result->ScanLine(0)[0], 210);
  EXPECT_EQ(result->ColorTable().size(), 256u);
}

TEST(ReduceToPalette, ReduceNoneCopiesTheSourceIn24Bits) {
  TBitmap source = MakeTrueColorRaster(5, 3, pf32bit, Noise);
  const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceNone, DitherNone, 8, nullptr);
  // Unlike the reducing methods, ReduceNone leaves the source in its 32-bit format.
  EXPECT_EQ(source.PixelFormat(), pf32bit);
  ASSERT_EQ(result->PixelFormat(), pf24bit);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelOf24(*result, x, 2), Noise(x, 2));
}

TEST(ReduceToPalette, UnknownValuesAnswerAnEmptyRaster) {
  struct Case {
    const char* name;
    int method;
    int dither;
    int width;
    TPixelFormat emptyFormat;
  };
  // Pictures above 500000 pixels get a 1-bit empty result and smaller ones a device-format result.
  // Here 1000 * 501 = 501000 pixels against 20 * 501 = 10020.
  const Case cases[] = {
      {"method 10", 10, 0, 20, pfDevice},
      {"method 255", 255, 0, 20, pfDevice},
      {"dither 7", 6, 7, 20, pfDevice},
      {"dither 200", 6, 200, 20, pfDevice},
      {"method 10 on a large picture", 10, 0, 1000, pf1bit},  // 1000 x 501 > 500000 pixels
      {"dither 7 on a large picture", 6, 7, 1000, pf1bit},
      {"the given palette without a palette", 9, 0, 20, pfDevice},
      {"the octree with dither 7", 7, 7, 20, pfDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap source = MakeTrueColorRaster(c.width, 501, pf32bit, Noise);
    const std::unique_ptr<TBitmap> result =
        ReduceToPalette(source, static_cast<TColorReduction>(c.method), static_cast<TDitherMode>(c.dither), 8, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Empty());
    EXPECT_EQ(result->PixelFormat(), c.emptyFormat);
    EXPECT_EQ(source.PixelFormat(), pf24bit);  // the reader has switched it already
  }
}

TLogPalette PaletteOf(const std::vector<Rgb8>& colors) {
  TLogPalette palette;
  for (const Rgb8& c : colors) palette.Entries.push_back({c.Red, c.Green, c.Blue, 0});
  return palette;
}

// resize fills the new places with value-initialised, all-zero triples, that is black.
std::vector<Rgb8> PaddedWithBlack(std::vector<Rgb8> colors) {
  colors.resize(256);
  return colors;
}

TEST(ReduceToPalette, NearestColourMethodsTakeTheirPalettes) {
  const std::vector<Rgb8> given = {{250, 10, 10}, {10, 250, 10}, {10, 10, 250}, {128, 128, 128}, {0, 0, 0}};
  struct Case {
    const char* name;
    TColorReduction method;
    std::vector<Rgb8> palette;
  };
  // Every case is handed the given palette, and each result is checked against the nearest entry
  // chosen by the helper.
  const Case cases[] = {
      {"system 20", ReduceSystem20, PaletteColors(MakeSystem20Palette())},
      {"halftone", ReduceHalftone, PaletteColors(MakeHalftonePalette())},
      {"four greys", ReduceSystemGray, {{0, 0, 0}, {128, 128, 128}, {192, 192, 192}, {255, 255, 255}}},
      {"given palette", ReduceGivenPalette, given},
  };
  const TLogPalette givenPalette = PaletteOf(given);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap source = MakeTrueColorRaster(37, 11, pfDevice, Noise);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, c.method, DitherNone, 8, &givenPalette);
    ASSERT_EQ(result->PixelFormat(), pf8bit);
    EXPECT_EQ(TableOf(*result), PaddedWithBlack(c.palette));
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 37; ++x)
        ASSERT_EQ(result->ScanLine(y)[x], NearestByAbsoluteSum(c.palette, Noise(x, y))) << x << "," << y;
    }
  }
}

TEST(ReduceToPalette, BrightnessMethodsTakeTheirPalettes) {
  // The weights sum to 256, so brightness / 256 stays within 0 to 255 and picks a grey ramp index
  // directly.
  const auto brightness = [](Rgb8 c) { return 77 * c.Red + 150 * c.Green + 29 * c.Blue; };
  std::vector<Rgb8> greys;
  for (int i = 0; i < 256; ++i)
    greys.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i)});
  struct Case {
    const char* name;
    TColorReduction method;
    std::vector<Rgb8> table;
    std::function<int(Rgb8)> index;
  };
  const Case cases[] = {
      {"monochrome", ReduceMonochrome, PaddedWithBlack({{0, 0, 0}, {255, 255, 255}}),
       [&](Rgb8 c) { return brightness(c) < 32513 ? 0 : 1; }},
      {"grey ramp", ReduceGrayRamp, greys, [&](Rgb8 c) { return brightness(c) / 256; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap source = MakeTrueColorRaster(37, 11, pf24bit, Noise);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, c.method, DitherNone, 8, nullptr);
    EXPECT_EQ(TableOf(*result), c.table);
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 37; ++x) ASSERT_EQ(result->ScanLine(y)[x], c.index(Noise(x, y))) << x << "," << y;
    }
  }
}

// A picture of `colors` distinct colours, each pixel one of them.
Rgb8 FewColors(int x, int y, int colors) {
  // Picks one of `colors` values from (x * 31 + y * 17) % colors, always taking row 1 of Noise.
  const Rgb8 noise = Noise((x * 31 + y * 17) % colors, 1);
  return noise;
}

TEST(ReduceToPalette, OctreeKeepsAPictureOfFewColoursExactly) {
  struct Case {
    const char* name;
    int depth;
    int colors;
  };
  // Depth 0 with a single colour checks the smallest case.
  const Case cases[] = {{"8 colours, depth 3", 3, 8}, {"200 colours, depth 8", 8, 200}, {"1 colour, depth 0", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto color = [&](int x, int y) { return FewColors(x, y, c.colors); };
    TBitmap source = MakeTrueColorRaster(40, 30, pf24bit, color);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceOctree, DitherNone, c.depth, nullptr);
    const std::vector<Rgb8> table = TableOf(*result);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const int index = result->ScanLine(y)[x];
        // Indices must stay below the colour count, and each must map back to the exact source
        // colour.
        ASSERT_LT(index, c.colors);
        ASSERT_EQ(table[static_cast<std::size_t>(index)], color(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(ReduceToPalette, OctreeUsesAtMostTwoToTheDepthColours) {
  struct Case {
    const char* name;
    int depth;
    int limit;
  };
  const Case cases[] = {
      {"depth 1", 1, 2}, {"depth 4", 4, 16}, {"depth 8", 8, 256}, {"depth 12 is 8", 12, 256}, {"depth -1 is 0", -1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap source = MakeTrueColorRaster(64, 64, pf24bit, Noise);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceOctree, DitherNone, c.depth, nullptr);
    int largest = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) largest = std::max<int>(largest, result->ScanLine(y)[x]);
    }
    EXPECT_LT(largest, c.limit);
    const std::vector<Rgb8> table = TableOf(*result);
    // For example, depth 4 leaves entries 16 to 255 black.
    EXPECT_EQ(std::vector<Rgb8>(table.begin() + c.limit, table.end()),
              std::vector<Rgb8>(256 - static_cast<std::size_t>(c.limit), Rgb8{}))
        << "black beyond the octree's colours";
  }
}

TEST(ReduceToPalette, OctreeSystemPlacesTheOctreeBetweenTheStaticHalves) {
  const auto color = [](int x, int y) { return FewColors(x, y, 5); };
  TBitmap source = MakeTrueColorRaster(20, 10, pf24bit, color);
  const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceOctreeSystem, DitherNone, 8, nullptr);
  const std::vector<Rgb8> table = TableOf(*result);
  ASSERT_EQ(table.size(), 256u);
  // The system palette's first 10 colours fill places 0 to 9 and its last 10 fill 246 to 255,
  // leaving 236 places for the octree.
  const std::vector<Rgb8> system = PaletteColors(MakeSystem20Palette());
  EXPECT_EQ(std::vector<Rgb8>(table.begin(), table.begin() + 10),
            std::vector<Rgb8>(system.begin(), system.begin() + 10));
  EXPECT_EQ(std::vector<Rgb8>(table.begin() + 246, table.end()), std::vector<Rgb8>(system.begin() + 10, system.end()));
  // The five colours, then black places for the 231 colours the picture lacks.
  std::vector<Rgb8> octree(table.begin() + 10, table.begin() + 15);
  for (int i = 0; i < 5; ++i) EXPECT_NE(std::find(octree.begin(), octree.end(), color(i, 0)), octree.end()) << i;
  // 236 octree places minus the 5 colours found leaves 231 black places, 15 to 245.
  EXPECT_EQ(std::vector<Rgb8>(table.begin() + 15, table.begin() + 246), std::vector<Rgb8>(231, Rgb8{}));
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(table[result->ScanLine(y)[x]], color(x, y)) << x << "," << y;
  }
}

// Floyd-Steinberg in black and white, the top row first and left to right:
//   row 0: 100 -> black, error 100 | 250 + 700/16 -> 255, white, error 0 | 120 -> black, error 120
//   row 1 receives 500 at x 0, 100 + 360 at x 1, 600 at x 2 (x 1/16) and is walked from the right:
//          135 + 37 = 172 -> white, -83 | 5 + (460 - 581)/16 = -2 -> black | 155 + 31 -> white
TEST(ReduceToPalette, DitheringWalksFromTheTopRow) {
  const int greys[2][3] = {{100, 250, 120}, {155, 5, 135}};
  TBitmap source = MakeTrueColorRaster(3, 2, pf24bit, [&](int x, int y) {
    const auto grey = static_cast<std::uint8_t>(greys[y][x]);
    return Rgb8{grey, grey, grey};
  });
  // Monochrome with Floyd-Steinberg error diffusion, checked against the hand trace above.
  const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceMonochrome, DitherFloydSteinberg, 8, nullptr);
  EXPECT_EQ(std::vector<int>(result->ScanLine(0), result->ScanLine(0) + 3), (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(std::vector<int>(result->ScanLine(1), result->ScanLine(1) + 3), (std::vector<int>{1, 0, 1}));
}

TEST(ReduceToPalette, EmptySourceHasNoDimensionsForTheWriter) {
  TBitmap source;
  // The source has no width or height, and only the exception type is checked, not its message.
  EXPECT_THROW((void)ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr), GIFException);
}

}  // namespace
}  // namespace tarvin
