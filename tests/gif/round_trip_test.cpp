// Rasters of every pixel format and several sizes, assigned to an image and written, then read
// back by giflib: the frame must hold exactly the expected indices and colour table.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gif/gif_image.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::DecodedGif;
using testing::DecodeWithGiflib;
using testing::ExpectedCubeIndex;
using testing::ExpectedCubeTable;
using testing::MakeIndexedRaster;
using testing::MakeTrueColorRaster;
using testing::Rgb8;
using testing::SaveImage;
using testing::StoredColor;

// One parameterised case: NameOf turns the name into the test's suffix, so each name must be
// unique and a valid test name; the format chooses the raster type, and width and height are also
// the expected screen and frame size.
struct RoundTrip {
  const char* name;
  TPixelFormat format;
  int width;
  int height;
};

// PrintTo makes gtest show a failing case by its name instead of dumping the struct's bytes.
std::string NameOf(const ::testing::TestParamInfo<RoundTrip>& info) { return info.param.name; }
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

// A fixed, noisy colour per pixel: v mixes x and y, and a few of its bits disturb channels that
// otherwise climb with x, y and x + y, wrapping at 256. For example, x = 1, y = 0 gives v =
// 0x9E3779B1, so red 3 + 1 = 4, green 0 + 1 = 1, blue 2 + 23 = 25.
Rgb8 Photo(int x, int y) {
  const auto ux = static_cast<unsigned>(x);
  const auto uy = static_cast<unsigned>(y);
  const unsigned v = ux * 2654435761u ^ uy * 40503u;
  return {static_cast<std::uint8_t>(ux * 3 + (v & 15)), static_cast<std::uint8_t>(uy * 5 + (v >> 8 & 7)),
          static_cast<std::uint8_t>((ux + uy) * 2 + (v >> 16 & 31))};
}

// The table arrives by value; resize appends value-initialised entries to reach the count the
// file's table is expected to have.
std::vector<Rgb8> PaddedTo(std::vector<Rgb8> table, std::size_t entries) {
  table.resize(entries);
  return table;
}

// These ASSERTs only leave this helper, so each caller checks HasFailure() before it indexes the
// decoded pixels. No global table is expected, so every colour must come from the frame's local
// table.
void ExpectFrameShape(const DecodedGif& decoded, int width, int height) {
  ASSERT_EQ(decoded.Frames.size(), 1u);
  EXPECT_EQ(decoded.ScreenWidth, width);
  EXPECT_EQ(decoded.ScreenHeight, height);
  EXPECT_TRUE(decoded.GlobalColors.empty());
  EXPECT_EQ(decoded.Frames[0].Left, 0);
  EXPECT_EQ(decoded.Frames[0].Top, 0);
  EXPECT_EQ(decoded.Frames[0].Width, width);
  EXPECT_EQ(decoded.Frames[0].Height, height);
}

class TrueColorRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(TrueColorRoundTrip, CubeIndicesOfEveryPixel) {
  const RoundTrip& c = GetParam();
  TBitmap raster = MakeTrueColorRaster(c.width, c.height, c.format, Photo);
  TGIFImage image;
  image.AssignSource(raster);
  const DecodedGif decoded = DecodeWithGiflib(SaveImage(image));
  ExpectFrameShape(decoded, c.width, c.height);
  // A wrong frame size would make the index loop below read outside Indices, so the test stops
  // here.
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(decoded.Frames[0].LocalColors, ExpectedCubeTable());
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      // StoredColor gives the colour as a raster of this format holds it, so that formats with
      // fewer bits per channel are checked against what they actually kept.
      const int expected = ExpectedCubeIndex(StoredColor(c.format, Photo(x, y)));
      ASSERT_EQ(decoded.Frames[0].Indices[static_cast<std::size_t>(y * c.width + x)], expected) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    TGIFImage, TrueColorRoundTrip,
    ::testing::Values(RoundTrip{"Device1x1", pfDevice, 1, 1}, RoundTrip{"Device101x80", pfDevice, 101, 80},
                      RoundTrip{"Bits24_1x1", pf24bit, 1, 1}, RoundTrip{"Bits24_3x2", pf24bit, 3, 2},
                      RoundTrip{"Bits24_33x7", pf24bit, 33, 7}, RoundTrip{"Bits24_640x480", pf24bit, 640, 480},
                      RoundTrip{"Bits32_65x9", pf32bit, 65, 9}, RoundTrip{"Bits15_17x5", pf15bit, 17, 5},
                      RoundTrip{"Bits16_31x4", pf16bit, 31, 4}, RoundTrip{"Bits16_101x80", pf16bit, 101, 80}),
    NameOf);

class IndexedRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(IndexedRoundTrip, IndicesAndTableUnchanged) {
  const RoundTrip& c = GetParam();
  // 2, 11 and 200 entries. 11 and 200 are not powers of two, so the file's table must be padded.
  const int entries = c.format == pf1bit ? 2 : (c.format == pf4bit ? 11 : 200);
  std::vector<Rgb8> table;
  for (int i = 0; i < entries; ++i) {
    table.push_back(
        {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 7)});
  }
  // (x * x + 3 * y) is never negative, so the index always lies in 0..entries-1. For example, with
  // 11 entries, x = 4 and y = 1 give 19 % 11 = 8.
  const auto index = [entries](int x, int y) { return (x * x + 3 * y) % entries; };
  TBitmap raster = MakeIndexedRaster(c.width, c.height, c.format, table, index);
  TGIFImage image;
  image.AssignSource(raster);
  const DecodedGif decoded = DecodeWithGiflib(SaveImage(image));
  ExpectFrameShape(decoded, c.width, c.height);
  ASSERT_FALSE(HasFailure());
  // The expected table is the raster's own table, padded to the power of two that BitsForColors
  // gives for the entry count.
  EXPECT_EQ(decoded.Frames[0].LocalColors, PaddedTo(table, std::size_t{1} << BitsForColors(entries)));
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      ASSERT_EQ(decoded.Frames[0].Indices[static_cast<std::size_t>(y * c.width + x)], index(x, y)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(TGIFImage, IndexedRoundTrip,
                         ::testing::Values(RoundTrip{"Bits1_1x1", pf1bit, 1, 1}, RoundTrip{"Bits1_9x3", pf1bit, 9, 3},
                                           RoundTrip{"Bits1_101x80", pf1bit, 101, 80},
                                           RoundTrip{"Bits4_1x1", pf4bit, 1, 1}, RoundTrip{"Bits4_7x5", pf4bit, 7, 5},
                                           RoundTrip{"Bits8_1x1", pf8bit, 1, 1},
                                           RoundTrip{"Bits8_101x80", pf8bit, 101, 80},
                                           RoundTrip{"Bits8_500x300", pf8bit, 500, 300}),
                         NameOf);

TEST(TGIFImageRoundTrip, ReduceNoneKeepsEveryColourOfASmallPalette) {
  // Ten reds from x % 10 and twelve greens from y % 12, with blue fixed, make 120 distinct
  // colours. ReduceNone keeps every one of them, and the file pads the table to 128.
  const auto color = [](int x, int y) {
    return Rgb8{static_cast<std::uint8_t>((x % 10) * 25), static_cast<std::uint8_t>((y % 12) * 21), 77};
  };
  TBitmap raster = MakeTrueColorRaster(40, 30, pf32bit, color);
  TGIFImage image;
  image.ReductionMethod = ReduceNone;
  image.AssignSource(raster);
  const DecodedGif decoded = DecodeWithGiflib(SaveImage(image));
  ASSERT_EQ(decoded.Frames.size(), 1u);
  const testing::DecodedFrame& frame = decoded.Frames[0];
  EXPECT_EQ(image.Frames()[0].ColorMap().EntryCount(), 120);
  EXPECT_EQ(frame.LocalColors.size(), 128u);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const std::uint8_t index = frame.Indices[static_cast<std::size_t>(y * 40 + x)];
      // at() makes an index past the table throw instead of reading outside it.
      ASSERT_EQ(frame.LocalColors.at(index), color(x, y)) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace tarvin
