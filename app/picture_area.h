// The window's picture area (Image1): shows the composed calendar picture at 1:1 in logical
// pixels, each picture pixel a sharp square also on a high-density screen. Empty until the first
// picture is composed. A double click asks for the GIF preview.
#pragma once

#include <QImage>
#include <QWidget>

#include "picture/calendar_picture.h"

namespace tarvin {

class PictureArea : public QWidget {
  Q_OBJECT

 public:
  explicit PictureArea(QWidget* parent);

  // Shows `picture` as it is now.
  void Show(const CalendarPicture& picture);
  bool HasPicture() const { return !image_.isNull(); }

  // What the area shows: the picture's pixels, or a null image while it is empty.
  const QImage& ShownImage() const { return image_; }

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage image_;
};

}  // namespace tarvin
