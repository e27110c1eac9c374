#include "picture/calendar_place.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvin {
namespace {

// A checkerboard of black and white, flat grey inside `calm`.
CalendarPicture BusyBut(int width, int height, const CalendarBounds& calm) {
  CalendarPicture picture(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool inside = x >= calm.Left && x <= calm.Right() && y >= calm.Top && y <= calm.Bottom();
      const std::uint8_t level = inside ? 128 : (x + y) % 2 == 0 ? 0 : 255;
      picture.SetPixel(x, y, {level, level, level});
    }
  }
  return picture;
}

TEST(LeastDetailPlace, TheCalendarGoesWhereThePictureIsCalm) {
  struct Screen {
    int Width;
    int Height;
    int Scale;
  };
  for (const Screen screen : {Screen{176, 220, 1}, Screen{240, 320, 2}, Screen{240, 320, 3}}) {
    for (const CalendarPlace calm : FixedPlaces) {
      SCOPED_TRACE(std::to_string(screen.Width) + " x " + std::to_string(screen.Height) + " at " +
                   std::to_string(screen.Scale) + ", calm at " + std::to_string(static_cast<int>(calm)));
      const CalendarBounds bounds = PictureLayout::At(screen.Width, screen.Height, screen.Scale, calm).Bounds();
      const CalendarPicture picture = BusyBut(screen.Width, screen.Height, bounds);
      EXPECT_EQ(DetailBehind(picture, bounds), 0);
      EXPECT_EQ(LeastDetailPlace(picture, screen.Scale), calm);
      EXPECT_EQ(LayoutOverPicture(picture, screen.Scale, CalendarPlace::Auto),
                PictureLayout::At(screen.Width, screen.Height, screen.Scale, calm));
    }
  }
}

TEST(LeastDetailPlace, DetailIsTheLuminanceStepsBetweenNeighboursAndATieGoesToTheCentre) {
  CalendarPicture flat(176, 220);
  flat.FillRect(0, 0, 175, 219, {90, 40, 200});
  EXPECT_EQ(LeastDetailPlace(flat, 1), CalendarPlace::Center);
  // One white pixel on black: its four steps to the neighbours within the rectangle, each
  // 0.2126 + 0.7152 + 0.0722 of 255 in ten-thousandths; on the rectangle's edge only those inside.
  CalendarPicture dot(20, 20);
  dot.FillRect(0, 0, 19, 19, {0, 0, 0});
  dot.SetPixel(10, 10, {255, 255, 255});
  const long long step = 10000LL * 255;
  EXPECT_EQ(DetailBehind(dot, {0, 0, 20, 20}), 4 * step);
  EXPECT_EQ(DetailBehind(dot, {10, 10, 5, 5}), 2 * step);
  EXPECT_EQ(DetailBehind(dot, {0, 0, 10, 10}), 0);
  // A place chosen by hand is kept whatever the picture.
  EXPECT_EQ(LayoutOverPicture(flat, 1, CalendarPlace::BottomLeft),
            PictureLayout::At(176, 220, 1, CalendarPlace::BottomLeft));
}

}  // namespace
}  // namespace tarvin
