// TDIBReader and TDIBWriter: switching the source in place, and building a raster as a BMP
// image whose rows are written by address.
#include "gif/dib.h"

#include <gtest/gtest.h>

#include "gif/color_lookup.h"
#include "gif/gif_errors.h"
#include "gif_test_support.h"
#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::MakeTrueColorRaster;
using testing::PixelOf24;
using testing::Rgb8;

TEST(TDIBReader, SwitchesTheRasterAndAnswersItsRows) {
  TBitmap raster = MakeTrueColorRaster(3, 2, pfDevice, [](int x, int y) {
    return Rgb8{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9};
  });
  // Constructing the reader converts the raster in place, and its rows are the raster's own scan
  // lines.
  TDIBReader reader(raster, pf24bit);
  EXPECT_EQ(raster.PixelFormat(), pf24bit);
  EXPECT_EQ(reader.RowAt(1), raster.ScanLine(1));
  EXPECT_EQ(PixelOf24(raster, 2, 1), (Rgb8{2, 1, 9}));
}

TEST(TDIBWriter, RefusesFormatsAndSizesItCannotBuild) {
  struct Case {
    const char* name;
    TPixelFormat format;
    int width;
    int height;
    const char* message;
  };
  // Only 8-bit and 24-bit targets are built, and a zero or negative size is refused.
  const Case cases[] = {
      {"1 bit", pf1bit, 4, 4, "Unsupported PixelFormat"},
      {"32 bits", pf32bit, 4, 4, "Unsupported PixelFormat"},
      {"device", pfDevice, 4, 4, "Unsupported PixelFormat"},
      {"zero width", pf8bit, 0, 4, "Invalid image dimensions"},
      {"zero height", pf24bit, 4, 0, "Invalid image dimensions"},
      {"negative height", pf8bit, 4, -1, "Invalid image dimensions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBitmap target;
    EXPECT_EQ(
        testing::ThrownMessage<GIFException>([&] { TDIBWriter writer(target, c.format, c.width, c.height, nullptr); }),
        c.message);
  }
}

TEST(TDIBWriter, RowOutsideTheRasterThrows) {
  TBitmap target;
  TDIBWriter writer(target, pf8bit, 3, 2, nullptr);
  // Valid rows are 0 and 1, so both -1 and 2 are outside. The exception is the platform's type,
  // not GIFException.
  for (const int y : {-1, 2}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(testing::ThrownMessage<EInvalidGraphicOperation>([&] { (void)writer.RowAt(y); }),
              "Scan line index out of range");
  }
}

TEST(TDIBWriter, Builds8BitsWithTheFullTable) {
  TBitmap target;
  TLogPalette palette;
  palette.Entries = {{10, 20, 30, 0}, {40, 50, 60, 0}};
  TDIBWriter writer(target, pf8bit, 101, 3, &palette);
  for (int y = 0; y < 3; ++y) {
    std::uint8_t* row = writer.RowAt(y);
    for (int x = 0; x < 101; ++x) row[x] = static_cast<std::uint8_t>(x + y);
  }
  // 1064 is a 40-byte header plus 256 four-byte table entries, and each 101-byte row is padded to
  // 104.
  EXPECT_EQ(writer.InfoSize(), 1064u);
  EXPECT_EQ(writer.BitsSize(), 104u * 3);
  // Rows are stored bottom-up, so row 0 lies one padded row above row 1 in memory.
  EXPECT_EQ(writer.RowAt(0) - writer.RowAt(1), 104);  // top row stored last
  writer.StoreIntoRaster();

  ASSERT_EQ(target.PixelFormat(), pf8bit);
  ASSERT_EQ(target.Width(), 101);
  ASSERT_EQ(target.ColorTable().size(), 256u);
  // Palette entry {10, 20, 30} becomes the quad blue 30, green 20, red 10, and unset entries stay
  // zero.
  EXPECT_EQ(target.ColorTable()[0], (TRGBQuad{30, 20, 10, 0}));
  EXPECT_EQ(target.ColorTable()[1], (TRGBQuad{60, 50, 40, 0}));
  for (std::size_t i = 2; i < 256; ++i) ASSERT_EQ(target.ColorTable()[i], TRGBQuad{}) << i;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 101; ++x) ASSERT_EQ(target.ScanLine(y)[x], x + y);
    for (int x = 101; x < 104; ++x) ASSERT_EQ(target.ScanLine(y)[x], 0);  // padding
  }
}

TEST(TDIBWriter, Builds24Bits) {
  TBitmap target;
  TDIBWriter writer(target, pf24bit, 2, 2, nullptr);
  // Pixel 1 takes bytes 3 to 5 in blue, green, red order, so byte 5 is its red.
  writer.RowAt(0)[5] = 200;  // red of the top right pixel
  // A 24-bit image has no colour table, so the info part is the 40-byte header alone.
  EXPECT_EQ(writer.InfoSize(), 40u);
  writer.StoreIntoRaster();
  ASSERT_EQ(target.PixelFormat(), pf24bit);
  EXPECT_TRUE(target.ColorTable().empty());
  EXPECT_EQ(PixelOf24(target, 1, 0), (Rgb8{200, 0, 0}));
}

TEST(TDIBWriter, HasNoDIBOnceTheRasterTookIt) {
  TBitmap target;
  TDIBWriter writer(target, pf8bit, 2, 2, nullptr);
  (void)writer.RowAt(0);
  writer.StoreIntoRaster();
  // Once stored, the writer no longer has a DIB whose rows it can answer.
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { (void)writer.RowAt(0); }), "Image has no DIB");
}

TEST(TDIBWriter, WithoutRowsTheTargetStaysAsItWas) {
  TBitmap target(5, 5, pf24bit);
  {
    // RowAt is never called here, and the store leaves the 5 by 5 24-bit target untouched.
    TDIBWriter writer(target, pf8bit, 2, 2, nullptr);
    writer.StoreIntoRaster();
  }
  EXPECT_EQ(target.PixelFormat(), pf24bit);
  EXPECT_EQ(target.Width(), 5);
}

}  // namespace
}  // namespace tarvin
