// What a cell paints: its fill, the selected day's 3-pixel raised frame, a swatch's 1-pixel
// raised frame, its caption in the text colour, and the click it reports.
#include "app/day_cell_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <vector>

namespace tarvin {
namespace {

// A white fill and a red ink far from it, so InkPixels can separate caption pixels from fill by
// distance alone.
const QColor Back(255, 255, 255);
const QColor Ink(200, 0, 0);

// grab renders the widget into a pixmap without showing it, so each test reads what the paint
// event drew.
QImage Paint(DayCellWidget& cell) { return cell.grab().toImage(); }

// Pixels nearer the ink than the fill.
std::vector<QPoint> InkPixels(const QImage& image) {
  std::vector<QPoint> found;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // This is the sum of channel differences. An anti-aliased pixel counts as ink only when it
      // is closer to red. For example, (230,120,120) is 30+120+120=270 from the ink and
      // 25+135+135=295 from the fill, so it counts.
      const int toInk =
          std::abs(c.red() - Ink.red()) + std::abs(c.green() - Ink.green()) + std::abs(c.blue() - Ink.blue());
      const int toBack =
          std::abs(c.red() - Back.red()) + std::abs(c.green() - Back.green()) + std::abs(c.blue() - Back.blue());
      if (toInk < toBack) found.emplace_back(x, y);
    }
  }
  return found;
}

struct FramePixel {
  const char* Name;
  QPoint At;
  QPalette::ColorRole Expected;  // QPalette::Base stands for the fill colour
};

class DayCellWidgetTest : public ::testing::Test {
 protected:
  void Check(const QImage& image, const std::vector<FramePixel>& pixels) {
    for (const FramePixel& p : pixels) {
      SCOPED_TRACE(p.Name);
      // Frame colours are taken from the widget's own palette, so the expectation follows whatever
      // palette the widget gets.
      const QColor expected = p.Expected == QPalette::Base ? Back : cell.palette().color(p.Expected);
      EXPECT_EQ(image.pixel(p.At), expected.rgb());
    }
  }
  // Has no parent and is never shown; each test resizes it before painting.
  DayCellWidget cell{nullptr};
};

TEST_F(DayCellWidgetTest, PlainCellIsFilledEdgeToEdge) {
  cell.resize(20, 16);
  cell.SetColors(Back, Ink);
  const QImage image = Paint(cell);
  // Every one of the 20×16 pixels must be fill, because a plain cell draws no frame.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(image.pixel(x, y), Back.rgb()) << x << "," << y;
  }
}

TEST_F(DayCellWidgetTest, SelectedCellShowsAThreePixelRaisedFrame) {
  cell.resize(20, 16);
  cell.SetColors(Back, Ink);
  cell.SetSelected(true);
  // On a 20×16 cell the third ring lies two pixels in: top y=2, left x=2, bottom 15−2=13, right
  // 19−2=17. The interior therefore starts at (3,3) and ends at (16,12). The outer top-right and
  // bottom-left corners belong to the dark edges.
  Check(Paint(cell), {
                         {"outer top-left", {0, 0}, QPalette::Light},
                         {"third ring top", {10, 2}, QPalette::Light},
                         {"third ring left", {2, 8}, QPalette::Light},
                         {"outer bottom-right", {19, 15}, QPalette::Dark},
                         {"third ring bottom", {10, 13}, QPalette::Dark},
                         {"third ring right", {17, 8}, QPalette::Dark},
                         {"outer top-right corner", {19, 0}, QPalette::Dark},
                         {"outer bottom-left corner", {0, 15}, QPalette::Dark},
                         {"inside the frame", {3, 3}, QPalette::Base},
                         {"inside the frame, bottom-right", {16, 12}, QPalette::Base},
                     });
  cell.SetSelected(false);
  // Deselecting must repaint the corners as fill, leaving no trace of the frame.
  Check(Paint(cell), {{"outer top-left", {0, 0}, QPalette::Base}, {"outer bottom-right", {19, 15}, QPalette::Base}});
}

TEST_F(DayCellWidgetTest, SwatchHasAOnePixelRaisedFrame) {
  // Bevel::Raised draws a single ring, so on a 19×17 swatch the pixels (1,1) and (17,15) are
  // already fill.
  DayCellWidget swatch(nullptr, DayCellWidget::Bevel::Raised);
  swatch.resize(19, 17);
  swatch.SetColors(Back, Back);
  const QImage image = swatch.grab().toImage();
  EXPECT_EQ(image.pixel(0, 0), swatch.palette().color(QPalette::Light).rgb());
  EXPECT_EQ(image.pixel(9, 0), swatch.palette().color(QPalette::Light).rgb());
  EXPECT_EQ(image.pixel(18, 16), swatch.palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(18, 8), swatch.palette().color(QPalette::Dark).rgb());
  EXPECT_EQ(image.pixel(1, 1), Back.rgb());
  EXPECT_EQ(image.pixel(17, 15), Back.rgb());
}

TEST_F(DayCellWidgetTest, CaptionIsDrawnCentredInTheTextColour) {
  cell.resize(20, 16);
  cell.SetColors(Back, Ink);
  // With no text nothing is inked, so every ink pixel found later belongs to the caption.
  EXPECT_TRUE(InkPixels(Paint(cell)).empty());
  cell.SetText(QStringLiteral("28"));
  const std::vector<QPoint> ink = InkPixels(Paint(cell));
  ASSERT_FALSE(ink.empty());
  QPoint sum;
  for (const QPoint& p : ink) sum += p;
  // This is the mean position of the ink. The pixel centre of a 20×16 cell is (19/2, 15/2) = (9.5,
  // 7.5), allowed 1.5 pixels of slack across and 2 down.
  const QPointF centre = QPointF(sum) / static_cast<qreal>(ink.size());
  EXPECT_NEAR(centre.x(), 9.5, 1.5);
  EXPECT_NEAR(centre.y(), 7.5, 2.0);
}

TEST_F(DayCellWidgetTest, ReportsAClickOnlyWhenPressAndReleaseAreOnIt) {
  cell.resize(20, 16);
  int clicks = 0;
  QObject::connect(&cell, &DayCellWidget::clicked, [&clicks] { ++clicks; });
  QTest::mouseClick(&cell, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  // A right-button click is not reported.
  QTest::mouseClick(&cell, Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  QTest::mousePress(&cell, Qt::LeftButton, {}, QPoint(5, 5));
  // The release at x=40 falls outside the 20-pixel-wide cell, so the press is not counted as a
  // click.
  QTest::mouseRelease(&cell, Qt::LeftButton, {}, QPoint(40, 5));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tarvin
