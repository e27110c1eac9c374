// The picture area shows the picture pixel for pixel: each picture pixel a sharp square of the
// screen's density (run also at a device pixel ratio of 2), and nothing before the first picture;
// a drag told as it starts, moves (the shift since the start, in the picture's pixels) and ends.
#include "app/picture_area.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>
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

TEST(PictureArea, TellsADragOnlyWhereItIsAllowed) {
  PictureArea area(nullptr);
  area.resize(CalendarPicture::T300Width, CalendarPicture::T300Height);
  area.Show(CalendarPicture());
  QSignalSpy started(&area, &PictureArea::dragStarted);
  QSignalSpy moved(&area, &PictureArea::dragged);
  QSignalSpy ended(&area, &PictureArea::dragEnded);
  const auto drag = [&area] {
    QTest::mousePress(&area, Qt::LeftButton, {}, QPoint(40, 30));
    QTest::mouseMove(&area, QPoint(45, 28));
    QTest::mouseMove(&area, QPoint(52, 21));
    QTest::mouseRelease(&area, Qt::LeftButton, {}, QPoint(52, 21));
  };
  drag();
  EXPECT_EQ(started.count() + moved.count() + ended.count(), 0);
  EXPECT_EQ(area.cursor().shape(), Qt::ArrowCursor);

  area.SetDraggable(true);
  EXPECT_EQ(area.cursor().shape(), Qt::OpenHandCursor);
  drag();
  EXPECT_EQ(started.count(), 1);
  ASSERT_EQ(moved.count(), 2);
  EXPECT_EQ(moved.at(0).at(0).toPoint(), QPoint(5, -2));
  EXPECT_EQ(moved.at(1).at(0).toPoint(), QPoint(12, -9)) << "from where the drag started, not from the last move";
  EXPECT_EQ(ended.count(), 1);
  // Another button drags nothing.
  QTest::mousePress(&area, Qt::RightButton, {}, QPoint(40, 30));
  QTest::mouseMove(&area, QPoint(60, 30));
  QTest::mouseRelease(&area, Qt::RightButton, {}, QPoint(60, 30));
  EXPECT_EQ(started.count(), 1);
  EXPECT_EQ(moved.count(), 2);
}

}  // namespace
}  // namespace tarvin
