// The window's picture area (Image1): holds the composed calendar picture and shows it at 1:1 in
// logical pixels, each picture pixel a sharp square also on a high-density screen; a picture
// larger than the area scrolls. Empty until the first picture is composed. A double click asks
// for the GIF preview.
#pragma once

#include <QImage>
#include <QWidget>
#include <memory>

#include "picture/calendar_picture.h"

class QScrollBar;

namespace tarvin {

class PictureArea : public QWidget {
  Q_OBJECT

 public:
  explicit PictureArea(QWidget* parent);
  ~PictureArea() override;

  // The picture, created on first use; call PictureChanged() after drawing into it.
  CalendarPicture& Picture();
  bool HasPicture() const { return picture_ != nullptr; }
  void PictureChanged();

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

  std::unique_ptr<CalendarPicture> picture_;
  QImage image_;
  QScrollBar* across_ = nullptr;
  QScrollBar* down_ = nullptr;
};

}  // namespace tarvin
