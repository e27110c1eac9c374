#include "app/picture_area.h"

#include <QPainter>

namespace tarvin {
namespace {

QImage ToQImage(const CalendarPicture& picture) {
  QImage image(CalendarPicture::Width, CalendarPicture::Height, QImage::Format_RGB32);
  for (int y = 0; y < CalendarPicture::Height; ++y) {
    for (int x = 0; x < CalendarPicture::Width; ++x) {
      const Rgb pixel = picture.Pixel(x, y);
      image.setPixel(x, y, qRgb(pixel.Red, pixel.Green, pixel.Blue));
    }
  }
  return image;
}

}  // namespace

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {}

PictureArea::~PictureArea() = default;

CalendarPicture& PictureArea::Picture() {
  if (!picture_) picture_ = std::make_unique<CalendarPicture>();
  return *picture_;
}

void PictureArea::PictureChanged() {
  image_ = picture_ ? ToQImage(*picture_) : QImage();
  update();
}

void PictureArea::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  // Scaled to the screen's density pixel by pixel: a smoothed picture would not be the picture.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, CalendarPicture::Width, CalendarPicture::Height), image_);
}

}  // namespace tarvin
