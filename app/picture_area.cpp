#include "app/picture_area.h"

#include <QPainter>

#include "app/picture_image.h"

namespace tarvin {

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {}

void PictureArea::Show(const CalendarPicture& picture) {
  image_ = ToQImage(picture);
  update();
}

void PictureArea::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  // Scaled to the screen's density pixel by pixel: a smoothed picture would not be the picture.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(QRect(0, 0, image_.width(), image_.height()), image_);
}

void PictureArea::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

}  // namespace tarvin
