// ReduceToPalette and its parts: the cube lookup, the walk of the rows, the method and dither
// values, and what the reduction does to its source.
#include "gif/color_reduction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gif/dither.h"
#include "gif/gif_errors.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::ExpectedCubeIndex;
using testing::ExpectedCubeTable;
using testing::MakeTrueColorRaster;
using testing::PixelOf24;
using testing::Rgb8;

// Builds a colour from x and y alone, so every call for the same pixel gives the same colour and
// both reductions of one source can be compared. The mixing is done in unsigned arithmetic, where
// wraparound is defined, and each channel takes different bits of the mixed value.
Rgb8 Noise(int x, int y) {
  const auto v = static_cast<unsigned>(x * 7919 + y * 104729);
  return {static_cast<std::uint8_t>(v * 2654435761u >> 24), static_cast<std::uint8_t>(v * 40503u >> 8),
          static_cast<std::uint8_t>(v ^ (v >> 5))};
}

// Keeps only red, green and blue of each colour-table entry, so the table can be compared with
// ExpectedCubeTable using ==.
std::vector<Rgb8> TableOf(const TBitmap& raster) {
  std::vector<Rgb8> table;
  for (const TRGBQuad& quad : raster.ColorTable()) table.push_back({quad.Red, quad.Green, quad.Blue});
  return table;
}

// The level is (c + 3) / 51 for every channel value. For example, 47 gives 50 / 51 = 0 and 48
// gives 51 / 51 = 1, while 251 gives 4 and 252 gives 5; these are the boundaries listed in the
// next test.
TEST(CubeLevel, MultiplyShiftEqualsTheDivisionForEveryChannelValue) {
  for (int c = 0; c <= 255; ++c) ASSERT_EQ(CubeLevel(c), (c + 3) / 51) << c;
}

TEST(TNetscapeColorLookup, ChannelLevelsAndSavedValues) {
  struct Case {
    int channel;
    int level;
  };
  // For a grey input the index is 43 * level, because red, green and blue share the level. For
  // example, 150 gives level 153 / 51 = 3, so index 129 and stored value 153.
  const Case cases[] = {{0, 0},   {47, 0},  {48, 1},  {98, 1},  {99, 2},  {128, 2}, {149, 2}, {150, 3},
                        {192, 3}, {200, 3}, {201, 4}, {250, 4}, {251, 4}, {252, 5}, {255, 5}};
  // The result holds the cube colour chosen for the pixel, not the channel value it was given, so
  // all three channels equal 51 * level.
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

// Built from an empty TLogPalette, the lookup still answers from a full 216-entry cube. Yellow
// (255, 255, 0) gives 36 * 5 + 6 * 5 + 0 = 210. Maroon's 128 gives level 131 / 51 = 2, so index
// 72. Both 120 and 130 fall into blue level 2.
TEST(TNetscapeColorLookup, DefaultSchemeColoursGetTheirIndices) {
  struct Case {
    const char* name;
    Rgb8 color;
    int index;
  };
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

// Row lengths cover 0, both sides of 32 and 64, and lengths that are not multiples of either.
// LookupRow reads its bytes in blue, green, red order, so the expected index is built with the
// bytes reversed.
TEST(TNetscapeColorLookup, RowLookupMatchesThePixelLookupForEveryLength) {
  const TNetscapeColorLookup lookup(MakeCubePalette());
  std::mt19937 random(7);
  for (const int count : {0, 1, 31, 32, 33, 64, 101, 1000}) {
    SCOPED_TRACE(count);
    std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(count));
    for (auto& byte : bgr) byte = static_cast<std::uint8_t>(random());
    // One extra byte is filled with 0xEE so that any write past the row's count shows up in the
    // check below.
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(count) + 1, 0xEE);
    lookup.LookupRow(bgr.data(), indices.data(), count);
    for (std::size_t x = 0; x < static_cast<std::size_t>(count); ++x) {
      ASSERT_EQ(indices[x], ExpectedCubeIndex({bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]})) << x;
    }
    EXPECT_EQ(indices.back(), 0xEE);  // nothing written past the row
  }
}

// The index is 36 * red level + 6 * green level + blue level. That puts full blue at 5, full green
// at 6 * 5 = 30 and full red at 36 * 5 = 180.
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

// With a width of 5 the engine starts at column 0 moving right. NextRow flips the direction and
// starts from the far end, column 4. Each DitherPixel steps one column in the current direction.
// The next NextRow returns to column 0 wherever the last walk stopped.
TEST(TDitherEngine, WalksAlternateDirections) {
  const TNetscapeColorLookup lookup(MakeCubePalette());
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

// Each engine keeps its own state from row to row. The same four rows, two in each direction, must
// therefore give the same indices and leave both engines at the same column.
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

// Without dithering, each pixel must get exactly its nearest cube index, whatever the source
// format. The width of 37 leaves padding at the end of each row, so only the first 37 bytes are
// checked.
TEST(ReduceToPalette, MapsEveryPixelOntoTheCube) {
  for (const TPixelFormat format : {pf24bit, pfDevice, pf32bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    TBitmap source = MakeTrueColorRaster(37, 11, format, Noise);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
    ASSERT_EQ(result->PixelFormat(), pf8bit);
    ASSERT_EQ(result->Width(), 37);
    ASSERT_EQ(result->Height(), 11);
    EXPECT_EQ(TableOf(*result), ExpectedCubeTable());
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 37; ++x)
        ASSERT_EQ(result->ScanLine(y)[x], ExpectedCubeIndex(Noise(x, y))) << x << "," << y;
    }
  }
}

// The cube reduction leaves the pfDevice source in pf24bit, with its pixels unchanged. A second
// run must then give the same table and the same rows. The 104 compared bytes are 101 pixels
// rounded up to a multiple of 4, so the padding must match too.
TEST(ReduceToPalette, LeavesTheSourceIn24BitsWithItsColoursAndRepeatsItself) {
  TBitmap source = MakeTrueColorRaster(101, 80, pfDevice, Noise);
  const std::unique_ptr<TBitmap> first = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
  ASSERT_EQ(source.PixelFormat(), pf24bit);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 101; ++x) ASSERT_EQ(PixelOf24(source, x, y), Noise(x, y));
  }
  const std::unique_ptr<TBitmap> second = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
  EXPECT_EQ(TableOf(*first), TableOf(*second));
  for (int y = 0; y < 80; ++y) ASSERT_EQ(0, std::memcmp(first->ScanLine(y), second->ScanLine(y), 104)) << y;
}

// A single pixel still takes a 4-byte row. The colour table has 256 entries even though the cube
// uses only 216 of them.
TEST(ReduceToPalette, OnePixelGivesOnePixelInAFourByteRow) {
  TBitmap source = MakeTrueColorRaster(1, 1, pf24bit, [](int, int) { return Rgb8{255, 255, 0}; });
  const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr);
  EXPECT_EQ(result->Width(), 1);
  EXPECT_EQ(result->RowBytes(), 4u);
  EXPECT_EQ(result->ScanLine(0)[0], 210);
  EXPECT_EQ(result->ColorTable().size(), 256u);
}

// Unlike the cube reduction, ReduceNone leaves the source in its own pf32bit format and returns a
// 24-bit copy.
TEST(ReduceToPalette, ReduceNoneCopiesTheSourceIn24Bits) {
  TBitmap source = MakeTrueColorRaster(5, 3, pf32bit, Noise);
  const std::unique_ptr<TBitmap> result = ReduceToPalette(source, ReduceNone, DitherNone, 8, nullptr);
  EXPECT_EQ(source.PixelFormat(), pf32bit);
  ASSERT_EQ(result->PixelFormat(), pf24bit);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(PixelOf24(*result, x, 2), Noise(x, 2));
}

// Unknown method or dither values give an empty raster rather than an error. Its format depends on
// the picture's size: 20 x 501 = 10020 pixels gives pfDevice, while 1000 x 501 = 501000 pixels
// gives pf1bit.
TEST(ReduceToPalette, UnknownValuesAnswerAnEmptyRaster) {
  struct Case {
    const char* name;
    int method;
    int dither;
    int width;
    TPixelFormat emptyFormat;
  };
  const Case cases[] = {
      {"method 10", 10, 0, 20, pfDevice},
      {"method 255", 255, 0, 20, pfDevice},
      {"dither 7", 6, 7, 20, pfDevice},
      {"dither 200", 6, 200, 20, pfDevice},
      {"method 10 on a large picture", 10, 0, 1000, pf1bit},  // 1000 x 501 > 500000 pixels
      {"dither 7 on a large picture", 6, 7, 1000, pf1bit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap source = MakeTrueColorRaster(c.width, 501, pf32bit, Noise);
    const std::unique_ptr<TBitmap> result = ReduceToPalette(source, static_cast<TColorReduction>(c.method),
                                                            static_cast<TDitherMode>(c.dither), 8, nullptr);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Empty());
    EXPECT_EQ(result->PixelFormat(), c.emptyFormat);
    EXPECT_EQ(source.PixelFormat(), pf24bit);  // the reader has switched it already
  }
}

// Every listed method, and every dither value from DitherFloydSteinberg to DitherBurkes, throws a
// GIFException with its own message. The dither loop relies on those enum values being
// consecutive.
TEST(ReduceToPalette, MethodsAndDithersNotBuiltSaySo) {
  for (const TColorReduction method :
       {ReduceSystem20, ReduceHalftone, ReduceSystemGray, ReduceMonochrome, ReduceGrayRamp, ReduceOctree,
        ReduceOctreeSystem, ReduceGivenPalette}) {
    SCOPED_TRACE(static_cast<int>(method));
    TBitmap source(4, 4, pf24bit);
    try {
      (void)ReduceToPalette(source, method, DitherNone, 8, nullptr);
      ADD_FAILURE() << "no error";
    } catch (const GIFException& error) {
      EXPECT_STREQ(error.what(), "Reduction method not available");
    }
  }
  for (int dither = DitherFloydSteinberg; dither <= DitherBurkes; ++dither) {
    SCOPED_TRACE(dither);
    TBitmap source(4, 4, pf24bit);
    try {
      (void)ReduceToPalette(source, ReduceCube216, static_cast<TDitherMode>(dither), 8, nullptr);
      ADD_FAILURE() << "no error";
    } catch (const GIFException& error) {
      EXPECT_STREQ(error.what(), "Dither method not available");
    }
  }
}

// An empty source has no width or height, so the reduction throws instead of returning a raster.
TEST(ReduceToPalette, EmptySourceHasNoDimensionsForTheWriter) {
  TBitmap source;
  EXPECT_THROW((void)ReduceToPalette(source, ReduceCube216, DitherNone, 8, nullptr), GIFException);
}

// A lookup that has no colours to answer with.
class NoColorLookup final : public TColorLookup {
 public:
  // The lookup is built on an empty palette, so it has no colours to answer with.
  NoColorLookup() : TColorLookup(TLogPalette{}) {}
  // Any call records a test failure, so the test below also proves that MapRowsThroughLookup never
  // asks this lookup for a colour.
  TLookupResult LookupColor(std::uint8_t, std::uint8_t, std::uint8_t) const override {
    ADD_FAILURE() << "a lookup without colours was asked";
    return {};
  }
};

// When the lookup has no colours, the result raster stays empty and no pixel is looked up.
TEST(MapRowsThroughLookup, LookupWithoutColoursLeavesTheResultEmpty) {
  TBitmap source = MakeTrueColorRaster(3, 3, pf24bit, Noise);
  TDIBReader reader(source, pf24bit);
  TBitmap result;
  MapRowsThroughLookup(reader, NoColorLookup(), DitherNone, TLogPalette{}, result);
  EXPECT_TRUE(result.Empty());
}

}  // namespace
}  // namespace tarvin
