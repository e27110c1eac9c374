#include "picture/gif_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "export_test_support.h"
#include "gif/bitmap.h"
#include "gif/gif_image.h"
#include "gif/streams.h"
#include "picture/compose_picture.h"
#include "support/giflib_decoder.h"
#include "support/scripted_environment.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::Composed;
using testing::FixedClock;

// A channel on the six levels of the colour cube, 0, 51, ..., 255: rounded down unless within 3
// of the next level.
std::uint8_t CubeLevel(std::uint8_t channel) { return static_cast<std::uint8_t>(51 * ((channel + 3) / 51)); }

TEST(GifExport, TheFileBeginsWithThePictureHeadAndEndsWithTheTrailer) {
  FixedClock clock({2025, 2, 14});
  const auto bytes = EncodeCalendarGif(Composed(CalendarModel(clock)));
  const std::vector<std::uint8_t> head = {0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x65, 0x00, 0x50, 0x00, 0x77, 0x00,
                                          0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x65, 0x00, 0x50, 0x00, 0x87};
  ASSERT_GT(bytes.size(), head.size() + 768 + 2);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
  for (int entry = 0; entry < 256; ++entry) {
    SCOPED_TRACE(entry);
    const std::size_t at = head.size() + 3 * static_cast<std::size_t>(entry);
    const int r = entry < 216 ? 51 * (entry / 36) : 0;
    const int g = entry < 216 ? 51 * (entry / 6 % 6) : 0;
    const int b = entry < 216 ? 51 * (entry % 6) : 0;
    ASSERT_EQ(bytes[at], r);
    ASSERT_EQ(bytes[at + 1], g);
    ASSERT_EQ(bytes[at + 2], b);
  }
  EXPECT_EQ(bytes[head.size() + 768], 8) << "LZW minimum code size";
  EXPECT_EQ(bytes[bytes.size() - 2], 0) << "block terminator";
  EXPECT_EQ(bytes.back(), 0x3B);
}

TEST(GifExport, EveryPixelDecodesToItsCubeColour) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  model.Cell(10).BackColor = MakeColor(47, 48, 251);  // neighbours of the cube's levels
  model.Cell(10).TextColor = MakeColor(252, 130, 120);
  model.SetRoleColor(ColorRole::CalendarBackColor, SystemColorBase + 15);
  const CalendarPicture picture = Composed(model);
  // giflib, a decoder independent of ours, reads the colour of every pixel.
  const testing::DecodedGif decoded = testing::DecodeWithGiflib(EncodeCalendarGif(picture));
  ASSERT_EQ(decoded.Frames.size(), 1u);
  ASSERT_EQ(decoded.Frames[0].Width, 101);
  ASSERT_EQ(decoded.Frames[0].Height, 80);
  const std::vector<testing::Rgb8> pixels = testing::PixelColors(decoded);
  ASSERT_EQ(pixels.size(), 101u * 80u);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 101; ++x) {
      const Rgb source = picture.Pixel(x, y);
      const testing::Rgb8 expected{CubeLevel(source.Red), CubeLevel(source.Green), CubeLevel(source.Blue)};
      ASSERT_EQ(pixels[static_cast<std::size_t>(y * 101 + x)], expected) << x << "," << y;
    }
  }
  // The start-up scheme: maroon is saved as (102, 0, 0), silver as (153, 153, 153).
  EXPECT_EQ(pixels[62 * 101 + 31], (testing::Rgb8{102, 0, 0}));
  EXPECT_EQ(pixels[13 * 101 + 12], (testing::Rgb8{153, 153, 153}));
}

// The window's reduction reads the picture itself; the general one reads a 24-bit raster of it,
// in blue-green-red order, as any other raster. Both give one file, for every value of every
// channel at every place of a row (the widths leave tails beside whole steps of 32 pixels).
TEST(GifExport, TheCubeStraightFromThePictureGivesTheBytesOfTheRasterReduction) {
  for (const auto& [width, height] : {std::pair{257, 3}, std::pair{71, 69}, std::pair{1, 300}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    CalendarPicture picture(width, height);
    TBitmap raster(width, height, pf24bit);
    unsigned seed = 12345;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        seed = seed * 1103515245u + 12345u;
        const Rgb color{static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(seed >> 16),
                        static_cast<std::uint8_t>(255 - x)};
        picture.SetPixel(x, y, color);
        std::uint8_t* at = raster.ScanLine(y) + 3 * x;
        at[0] = color.Blue;
        at[1] = color.Green;
        at[2] = color.Red;
      }
    }
    TGIFImage image;
    image.AssignSource(raster);
    MemoryStream general;
    image.SaveToStream(general);
    EXPECT_EQ(EncodeCalendarGif(picture), general.Bytes());
    const GifPictureColors frame = ReduceForGif(picture);
    EXPECT_TRUE(std::equal(frame.Indices.begin(), frame.Indices.end(), image.Frames()[0].Pixels()));
    EXPECT_EQ(frame.Table.size(), 256u);
  }
}

TEST(GifExport, SavingTheSamePictureTwiceGivesTheSameBytes) {
  FixedClock clock({2024, 12, 31});
  const CalendarPicture picture = Composed(CalendarModel(clock));
  EXPECT_EQ(EncodeCalendarGif(picture), EncodeCalendarGif(picture));
}

// The reductions are chosen by name; a name the module does not know is refused, not taken for
// the window's own.
TEST(GifExport, AnUnknownReductionOrDitherNameIsRefused) {
  FixedClock clock({2025, 2, 14});
  const CalendarPicture picture = Composed(CalendarModel(clock));
  const GifReductionOptions unknownReduction{"cube216", "none"};
  const GifReductionOptions unknownDither{"cube", "atkinson"};
  EXPECT_EQ(testing::ThrownMessage<std::invalid_argument>([&] { (void)EncodeCalendarGif(picture, unknownReduction); }),
            "неизвестный способ уменьшения цветов «cube216»");
  EXPECT_EQ(testing::ThrownMessage<std::invalid_argument>([&] { (void)EncodeCalendarGif(picture, unknownDither); }),
            "неизвестный способ рассеивания ошибки «atkinson»");
  EXPECT_EQ(EncodeCalendarGif(picture, GifReductionOptions{"cube", "none"}), EncodeCalendarGif(picture));
}

// A picture of many colours, as a photograph behind the calendar gives: a blend across the screen.
CalendarPicture Blend(int width, int height) {
  CalendarPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.SetPixel(
          x, y,
          {static_cast<std::uint8_t>(x * 255 / (width - 1)), static_cast<std::uint8_t>(y * 255 / (height - 1)),
           static_cast<std::uint8_t>((x * 7 + y * 3) % 256)});
    }
  }
  return picture;
}

TEST(GifExport, TheDisplayReductionIsNamedAfterTheModulesWithItsCaption) {
  const std::vector<std::string> names = GifReductionNames();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "display");
  EXPECT_EQ(GifReductionCaption("display"), "до 256 цветов, которые показывает дисплей телефона");
  const GifReductionOptions options = DisplayReduction(DisplayBits{3, 3, 2});
  EXPECT_EQ(options.Method, "display");
  EXPECT_EQ(options.Dither, "floyd-steinberg");
  EXPECT_EQ(options.Display, (DisplayBits{3, 3, 2}));
}

// What the file holds is what the frame says, and every colour of it the display shows as it is:
// the T300 changes nothing of the file's picture.
TEST(GifExport, TheDisplayReductionWritesOnlyColoursTheDisplayShows) {
  const CalendarPicture picture = Blend(101, 80);
  const DisplayBits t300{3, 3, 2};
  const EncodedGif encoded = EncodeCalendarGifAndFrame(picture, DisplayReduction(t300));
  EXPECT_EQ(encoded.Bytes, EncodeCalendarGif(picture, DisplayReduction(t300)));
  const std::vector<testing::Rgb8> pixels = testing::PixelColors(testing::DecodeWithGiflib(encoded.Bytes));
  ASSERT_EQ(pixels.size(), picture.Pixels().size());
  std::set<std::tuple<int, int, int>> colors;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const Rgb file{pixels[i].Red, pixels[i].Green, pixels[i].Blue};
    ASSERT_EQ(file, encoded.Frame.Table.at(encoded.Frame.Indices.at(i))) << i;
    ASSERT_EQ(AsDisplayShows(file, t300), file) << i;
    colors.insert({file.Red, file.Green, file.Blue});
  }
  EXPECT_GT(colors.size(), 100u) << "a blend keeps many of the display's 256 colours";
}

// Without a display named every colour is shown, and a calendar of a few colours keeps them all.
TEST(GifExport, TheDisplayReductionWithoutADisplayKeepsAFewColoursExactly) {
  FixedClock clock({2025, 2, 14});
  const CalendarPicture picture = Composed(CalendarModel(clock));
  const GifPictureColors frame = ReduceForGif(picture, DisplayReduction(std::nullopt));
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) ASSERT_EQ(frame.At(x, y), picture.Pixel(x, y)) << x << "," << y;
  }
}

}  // namespace
}  // namespace tarvin
