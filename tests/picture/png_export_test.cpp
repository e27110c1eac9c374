// The PNG file: read back by libpng's reading side, every pixel exactly the picture's colour, or
// with a reduction exactly the colour the GIF holds as giflib reads it; bytes that depend on
// nothing but the picture.
#include "picture/png_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_test_support.h"
#include "picture/gif_export.h"
#include "support/giflib_decoder.h"
#include "support/png_decoder.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::Composed;
using testing::FixedClock;
using testing::Rgb8;

std::vector<Rgb8> PixelsOf(const CalendarPicture& picture) {
  std::vector<Rgb8> pixels;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb pixel = picture.Pixel(x, y);
      pixels.push_back({pixel.Red, pixel.Green, pixel.Blue});
    }
  }
  return pixels;
}

// The start-up month; one with colours off the cube's levels and marks; and a picture with a
// colour of its own at every pixel, far more than a GIF table holds.
struct Picture {
  const char* Name;
  CalendarPicture (*Make)();
};

CalendarPicture StartUpMonth() { return Composed(CalendarModel(FixedClock({2025, 2, 14}))); }

CalendarPicture OffCubeMonth() {
  const FixedClock clock({2027, 5, 3});
  CalendarModel model(clock);
  model.SetRoleColor(ColorRole::CalendarBackColor, MakeColor(0x12, 0x34, 0x56));
  model.SetRoleColor(ColorRole::WeekdayNameColor, MakeColor(0xC0, 0x80, 0x40));
  model.resetpanelscolors();
  model.Cell(10).BackColor = MakeColor(47, 48, 251);
  model.Cell(10).TextColor = MakeColor(252, 130, 120);
  model.Cell(40).BackColor = MakeColor(1, 2, 3);
  return Composed(model);
}

CalendarPicture EveryPixelItsOwnColour() {
  CalendarPicture picture;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      picture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(2 * x + 1), static_cast<std::uint8_t>(3 * y),
                        static_cast<std::uint8_t>(255 - x - y)});
    }
  }
  return picture;
}

const Picture kPictures[] = {
    {"start-up month", StartUpMonth},
    {"off-cube colours and marks", OffCubeMonth},
    {"every pixel its own colour", EveryPixelItsOwnColour},
};

TEST(PngExport, HoldsExactlyThePicturesPixels) {
  for (const Picture& row : kPictures) {
    SCOPED_TRACE(row.Name);
    const CalendarPicture picture = row.Make();
    const testing::DecodedPng png = testing::DecodeWithLibpng(EncodeCalendarPng(picture));
    EXPECT_EQ(png.Width, picture.Width());
    EXPECT_EQ(png.Height, picture.Height());
    EXPECT_EQ(png.Pixels, PixelsOf(picture));
  }
}

// With a reduction the PNG shows what the GIF shows: the same colour at every pixel, as giflib
// reads the GIF of the same reduction.
TEST(PngExport, WithAReductionHoldsTheGifsColours) {
  const GifReductionOptions reductions[] = {
      {"cube", "none"},   {"cube", "floyd-steinberg"}, {"mono", "stucki"}, {"gray4", "burkes"},
      {"octree", "none"}, {"halftone", "sierra"},      {"none", "none"},   {"gray256", "jarvis-judice-ninke"},
  };
  for (const Picture& row : kPictures) {
    const CalendarPicture picture = row.Make();
    for (const GifReductionOptions& reduction : reductions) {
      SCOPED_TRACE(std::string(row.Name) + ", " + reduction.Method + ", " + reduction.Dither);
      if (reduction.Method == "none" && row.Make == EveryPixelItsOwnColour) continue;  // > 256 colours
      const testing::DecodedPng png = testing::DecodeWithLibpng(EncodeCalendarPng(picture, reduction));
      EXPECT_EQ(png.Pixels, testing::PixelColors(testing::DecodeWithGiflib(EncodeCalendarGif(picture, reduction))));
    }
  }
  // The cube saves the start-up maroon as (102, 0, 0): the reduction reaches the PNG.
  const CalendarPicture picture = StartUpMonth();
  const auto reduced = testing::DecodeWithLibpng(EncodeCalendarPng(picture, GifReductionOptions{})).Pixels;
  ASSERT_EQ(reduced.size(), PixelsOf(picture).size());
  const auto sundayTwo = static_cast<std::size_t>(62 * picture.Width() + 31);  // the ink of the "2" on 2 February
  EXPECT_EQ(PixelsOf(picture)[sundayTwo], (Rgb8{128, 0, 0}));
  EXPECT_EQ(reduced[sundayTwo], (Rgb8{102, 0, 0}));
}

TEST(PngExport, TheBytesDependOnThePictureAloneAndCarryNoTime) {
  for (const Picture& row : kPictures) {
    SCOPED_TRACE(row.Name);
    const std::vector<std::uint8_t> bytes = EncodeCalendarPng(row.Make());
    EXPECT_EQ(bytes, EncodeCalendarPng(row.Make()));
    const std::vector<std::string> chunks = testing::PngChunkTypes(bytes);
    ASSERT_GE(chunks.size(), 3u);
    EXPECT_EQ(chunks.front(), "IHDR");
    EXPECT_EQ(chunks.back(), "IEND");
    // A palette image's palette, then the image data: no time, no text, nothing else.
    const std::size_t first = chunks[1] == "PLTE" ? 2 : 1;
    for (std::size_t i = first; i + 1 < chunks.size(); ++i) EXPECT_EQ(chunks[i], "IDAT");
  }
  EXPECT_NE(EncodeCalendarPng(StartUpMonth()), EncodeCalendarPng(OffCubeMonth()));
}

// A picture of `colors` colours, each pixel's colour from its place.
CalendarPicture WithColours(int width, int height, int colors) {
  CalendarPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int k = (x * 7 + y * 13) % colors;
      const auto low = static_cast<std::uint8_t>(k & 0xFF);
      picture.SetPixel(x, y, {low, static_cast<std::uint8_t>(255 - low), static_cast<std::uint8_t>((k >> 8) * 128)});
    }
  }
  return picture;
}

// A picture of at most 256 colours is a palette image of the fewest bits an index, a larger one
// truecolour; libpng reads every pixel back as it was.
TEST(PngExport, APictureOfFewColoursIsAPaletteImageOfTheFewestBits) {
  constexpr int Palette = 3;
  constexpr int TrueColour = 2;
  const struct {
    const char* Name;
    CalendarPicture Picture;
    int ColourType;
    int BitDepth;
  } rows[] = {
      {"one colour", WithColours(101, 80, 1), Palette, 1},
      {"two colours", WithColours(101, 80, 2), Palette, 1},
      {"three colours", WithColours(128, 160, 3), Palette, 2},
      {"sixteen colours", WithColours(33, 17, 16), Palette, 4},
      {"seventeen colours", WithColours(240, 320, 17), Palette, 8},
      {"256 colours", WithColours(300, 200, 256), Palette, 8},
      {"257 colours", WithColours(300, 200, 257), TrueColour, 8},
      {"the start-up month", StartUpMonth(), Palette, 4},
      {"every pixel its own colour", EveryPixelItsOwnColour(), TrueColour, 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::vector<std::uint8_t> bytes = EncodeCalendarPng(row.Picture);
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], row.BitDepth) << "IHDR's bit depth";
    EXPECT_EQ(bytes[25], row.ColourType) << "IHDR's colour type";
    const testing::DecodedPng png = testing::DecodeWithLibpng(bytes);
    EXPECT_EQ(png.Width, row.Picture.Width());
    EXPECT_EQ(png.Height, row.Picture.Height());
    EXPECT_EQ(png.Pixels, PixelsOf(row.Picture));
  }
}

}  // namespace
}  // namespace tarvin
