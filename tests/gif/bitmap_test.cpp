// TBitmap: rows, sizes, colour tables and switching the pixel format in place.
#include "gif/bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gif/gif_errors.h"
#include "gif_test_support.h"
#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::MakeIndexedRaster;
using testing::MakeTrueColorRaster;
using testing::PixelOf24;
using testing::Rgb8;
using testing::StoredColor;

// The uint8_t casts wrap each channel modulo 256: pixel (2, 1) is red 75, green 60 and blue (2 ^
// 1) * 29 = 87.
Rgb8 Gradient(int x, int y) {
  return {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53 + 7),
          static_cast<std::uint8_t>((x ^ y) * 29)};
}

TEST(TBitmap, NewRasterIsEmptyInTheDeviceFormat) {
  const TBitmap raster;
  EXPECT_TRUE(raster.Empty());
  EXPECT_EQ(raster.PixelFormat(), pfDevice);
  EXPECT_EQ(raster.Width(), 0);
}

// Each row is its bits rounded up to whole 32-bit words: 101 pixels of 24 bits are 303 bytes,
// padded to 304; 33 pixels of 1 bit need two words, 8 bytes; 5 device pixels in 20 bytes means 4
// bytes each.
TEST(TBitmap, RowsArePaddedToFourBytes) {
  struct Case {
    const char* name;
    int width;
    TPixelFormat format;
    std::size_t stride;
  };
  const Case cases[] = {
      {"101 pixels of 8 bits", 101, pf8bit, 104},   {"1 pixel of 8 bits", 1, pf8bit, 4},
      {"101 pixels of 24 bits", 101, pf24bit, 304}, {"9 pixels of 1 bit", 9, pf1bit, 4},
      {"33 pixels of 1 bit", 33, pf1bit, 8},        {"3 pixels of 4 bits", 3, pf4bit, 4},
      {"3 pixels of 15 bits", 3, pf15bit, 8},       {"5 device pixels", 5, pfDevice, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TBitmap raster(c.width, 2, c.format);
    EXPECT_EQ(raster.RowBytes(), c.stride);
    // Row 0 lies one stride after row 1 in memory, so rows are kept bottom-up.
    EXPECT_EQ(raster.ScanLine(0) - raster.ScanLine(1), static_cast<std::ptrdiff_t>(c.stride));
  }
}

// Any index outside 0 to Height - 1 throws, and a raster with no rows throws even for row 0.
TEST(TBitmap, ScanLineOutsideTheRasterThrows) {
  TBitmap raster(4, 3, pf24bit);
  for (const int y : {-1, 3, 100}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(testing::ThrownMessage<EInvalidGraphicOperation>([&] { (void)raster.ScanLine(y); }),
              "Scan line index out of range");
  }
  EXPECT_THROW((void)TBitmap().ScanLine(0), EInvalidGraphicOperation);
}

// A negative side throws a GIFException, not the EInvalidGraphicOperation of ScanLine.
TEST(TBitmap, NegativeSizeThrows) {
  TBitmap raster;
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { raster.SetSize(-1, 4); }), "Invalid image dimensions");
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { raster.SetSize(4, -1); }), "Invalid image dimensions");
}

// Pixels are compared with StoredColor of the source format rather than the gradient itself, so
// each must come out as the source raster held it.
TEST(TBitmap, TrueColorFormatsKeepTheirColoursThrough24Bits) {
  for (const TPixelFormat format : {pfDevice, pf32bit, pf15bit, pf16bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    TBitmap raster = MakeTrueColorRaster(13, 7, format, Gradient);
    raster.SetPixelFormat(pf24bit);
    ASSERT_EQ(raster.PixelFormat(), pf24bit);
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 13; ++x)
        ASSERT_EQ(PixelOf24(raster, x, y), StoredColor(format, Gradient(x, y))) << x << "," << y;
    }
  }
}

// memcmp covers RowBytes, so the round trip must give back every byte, padding included.
TEST(TBitmap, SwitchingTo24BitsAndBackGivesTheSameBytes) {
  for (const TPixelFormat format : {pfDevice, pf32bit, pf15bit, pf16bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    const TBitmap original = MakeTrueColorRaster(9, 5, format, Gradient);
    TBitmap raster = original;
    raster.SetPixelFormat(pf24bit);
    raster.SetPixelFormat(format);
    for (int y = 0; y < 5; ++y) {
      ASSERT_EQ(0, std::memcmp(raster.ScanLine(y), original.ScanLine(y), original.RowBytes())) << y;
    }
  }
}

TEST(TBitmap, IndexedRasterReadsThroughItsTable) {
  const std::vector<Rgb8> table = {{10, 20, 30}, {200, 100, 50}, {0, 255, 0}};
  for (const TPixelFormat format : {pf1bit, pf4bit, pf8bit}) {
    SCOPED_TRACE(static_cast<int>(format));
    // A 1-bit raster indexes only two entries; with three, pixel (1, 1) takes index 2, green {0,
    // 255, 0}.
    const int entries = format == pf1bit ? 2 : 3;
    TBitmap raster = MakeIndexedRaster(11, 3, format, table, [entries](int x, int y) { return (x + y) % entries; });
    raster.SetPixelFormat(pf24bit);
    EXPECT_TRUE(raster.ColorTable().empty());
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 11; ++x)
        ASSERT_EQ(PixelOf24(raster, x, y), table[static_cast<std::size_t>((x + y) % entries)]);
    }
  }
}

TEST(TBitmap, TableColoursSurviveTheWayIntoAnIndexedFormat) {
  // Colours that the default tables hold come back exactly after 24 -> indexed -> 24 bits.
  struct Case {
    const char* name;
    TPixelFormat format;
    std::vector<Rgb8> colors;
  };
  const Case cases[] = {
      {"black and white in 1 bit", pf1bit, {{0, 0, 0}, {255, 255, 255}}},
      {"standard colours in 4 bits", pf4bit, {{128, 0, 0}, {192, 192, 192}, {0, 0, 255}, {255, 255, 0}}},
      {"cube colours in 8 bits", pf8bit, {{51, 102, 153}, {255, 0, 204}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Colours cycle along x only; with four colours, x = 5 takes colours[1].
    const auto colorAt = [&c](int x, int) { return c.colors[static_cast<std::size_t>(x) % c.colors.size()]; };
    TBitmap raster = MakeTrueColorRaster(10, 2, pf24bit, colorAt);
    raster.SetPixelFormat(c.format);
    EXPECT_FALSE(raster.ColorTable().empty());
    raster.SetPixelFormat(pf24bit);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(PixelOf24(raster, x, 1), colorAt(x, 1)) << x;
  }
}

TEST(TBitmap, IndexedRasterKeepsItsTableInALargerIndexedFormat) {
  const std::vector<Rgb8> table = {{1, 2, 3}, {4, 5, 6}};
  TBitmap raster = MakeIndexedRaster(9, 2, pf1bit, table, [](int x, int) { return x % 2; });
  // Each bit becomes a byte holding the same index, so row 0 reads 0, 1, 0, 1 and the two entries
  // stay.
  raster.SetPixelFormat(pf8bit);
  ASSERT_EQ(raster.ColorTable().size(), 2u);
  // TRGBQuad keeps blue first: {4, 5, 6} in the red-green-blue order of Rgb8 is stored as {6, 5,
  // 4, 0}.
  EXPECT_EQ(raster.ColorTable()[1], (TRGBQuad{6, 5, 4, 0}));
  for (int x = 0; x < 9; ++x) EXPECT_EQ(raster.ScanLine(0)[x], x % 2) << x;
}

TEST(TBitmap, ShrinkingFormatClearsRowPadding) {
  TBitmap raster = MakeTrueColorRaster(3, 2, pf32bit, [](int, int) { return Rgb8{9, 9, 9}; });
  raster.SetPixelFormat(pf24bit);
  // Three 24-bit pixels take 9 bytes, padded to 12; bytes 9 to 11, left over from the wider 32-bit
  // rows, must be zero.
  ASSERT_EQ(raster.RowBytes(), 12u);
  for (int y = 0; y < 2; ++y) {
    for (std::size_t i = 9; i < 12; ++i) EXPECT_EQ(raster.ScanLine(y)[i], 0) << y;
  }
}

TEST(TBitmap, ColorTableIsCutToWhatTheFormatIndexes) {
  TBitmap raster(2, 2, pf1bit);
  // One bit indexes two entries, so five are cut to two; a 24-bit raster keeps no table at all.
  raster.SetColorTable(std::vector<TRGBQuad>(5, TRGBQuad{1, 2, 3, 0}));
  EXPECT_EQ(raster.ColorTable().size(), 2u);
  TBitmap truecolor(2, 2, pf24bit);
  truecolor.SetColorTable({TRGBQuad{1, 2, 3, 0}});
  EXPECT_TRUE(truecolor.ColorTable().empty());
}

TEST(TBitmap, PaletteListsTheTableAsRedGreenBlue) {
  TBitmap raster(1, 1, pf8bit);
  raster.SetColorTable({TRGBQuad{10, 20, 30, 0}, TRGBQuad{40, 50, 60, 0}});
  // Each blue-green-red quad is listed red first, so {10, 20, 30} becomes {30, 20, 10}; with no
  // table a 24-bit raster's palette is empty.
  const TLogPalette palette = raster.Palette();
  EXPECT_EQ(palette.Version, 0x300);
  ASSERT_EQ(palette.Entries.size(), 2u);
  EXPECT_EQ(palette.Entries[0], (TPaletteEntry{30, 20, 10, 0}));
  EXPECT_TRUE(TBitmap(1, 1, pf24bit).Palette().Entries.empty());
}

TEST(TBitmap, EmptyRasterSwitchesFormatWithoutPixels) {
  TBitmap raster;
  // With no pixels there is nothing to convert, yet the raster takes the format and its two-entry
  // table.
  raster.SetPixelFormat(pf1bit);
  EXPECT_EQ(raster.PixelFormat(), pf1bit);
  EXPECT_TRUE(raster.Empty());
  EXPECT_EQ(raster.ColorTable().size(), 2u);
}

TEST(TBitmap, CopiesAreIndependent) {
  TBitmap original = MakeTrueColorRaster(4, 4, pf24bit, Gradient);
  TBitmap copy = original;
  // The cast wraps 255 to 0, so the copy's byte always differs; neither this write nor the format
  // change may reach the original.
  copy.ScanLine(0)[0] = static_cast<std::uint8_t>(original.ScanLine(0)[0] + 1);
  EXPECT_NE(copy.ScanLine(0)[0], original.ScanLine(0)[0]);
  copy.SetPixelFormat(pf32bit);
  EXPECT_EQ(original.PixelFormat(), pf24bit);
}

}  // namespace
}  // namespace tarvin
