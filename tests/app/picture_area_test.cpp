// The picture area shows the picture pixel for pixel: each picture pixel a sharp square of the
// screen's density (run also at a device pixel ratio of 2), and nothing before the first picture.
#include "app/picture_area.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

namespace tarvin {
namespace {

constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};

TEST(PictureArea, ShowsEachPicturePixelAsASharpSquare) {
  PictureArea area(nullptr);
  area.resize(CalendarPicture::T300Width, CalendarPicture::T300Height);
  // A checkerboard: any smoothing would blend neighbours into purple.
  CalendarPicture picture;
  for (int y = 0; y < CalendarPicture::T300Height; ++y) {
    for (int x = 0; x < CalendarPicture::T300Width; ++x) picture.SetPixel(x, y, (x + y) % 2 == 0 ? Red : Blue);
  }
  area.Show(picture);
  const QImage shown = area.grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  ASSERT_EQ(shown.width(), std::lround(CalendarPicture::T300Width * ratio));
  ASSERT_EQ(shown.height(), std::lround(CalendarPicture::T300Height * ratio));
  int wrong = 0;
  for (int dy = 0; dy < shown.height(); ++dy) {
    for (int dx = 0; dx < shown.width(); ++dx) {
      const Rgb expected = picture.Pixel(static_cast<int>(dx / ratio), static_cast<int>(dy / ratio));
      if (shown.pixel(dx, dy) != qRgb(expected.Red, expected.Green, expected.Blue)) ++wrong;
    }
  }
  EXPECT_EQ(wrong, 0) << "at a device pixel ratio of " << ratio;
}

TEST(PictureArea, IsEmptyUntilAPictureIsMade) {
  PictureArea area(nullptr);
  EXPECT_FALSE(area.HasPicture());
  EXPECT_TRUE(area.ShownImage().isNull());
  area.Show(CalendarPicture());
  EXPECT_TRUE(area.HasPicture());
}

}  // namespace
}  // namespace tarvin
