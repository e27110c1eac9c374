// The window's picture area (Image1): shows the composed calendar picture at 1:1 in logical
// pixels, each picture pixel a sharp square also on a high-density screen; a picture larger than
// the area scrolls. Empty until the first picture is composed. A double click asks for the GIF
// preview.
#pragma once

#include <QImage>
#include <QWidget>

#include "picture/calendar_picture.h"

class QScrollBar;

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

  // The picture's pixel shown at the area's top-left corner; (0, 0) unless the picture scrolls.
  QPoint ScrollOffset() const;

 signals:
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Shows a scroll bar along each side the picture overflows, and no other.
  void PlaceScrollBars();
  QRect ViewRect() const;

  QImage image_;
  QScrollBar* across_ = nullptr;
  QScrollBar* down_ = nullptr;
};

}  // namespace tarvin
