// The window's picture area (Image1): shows the composed calendar picture at 1:1 in logical
// pixels, each picture pixel a sharp square also on a high-density screen; a picture larger than
// the area scrolls. Empty until the first picture is composed. A double click asks for the GIF
// preview; a drag of the picture, where it is allowed, is told as it starts, moves and ends.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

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

  // Whether a drag with the left button is told, under a hand pointer.
  void SetDraggable(bool draggable);
  bool Draggable() const { return draggable_; }

 signals:
  void doubleClicked();
  void dragStarted();
  // The shift of the pointer since the drag started, in the picture's pixels.
  void dragged(QPoint shift);
  void dragEnded();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Shows a scroll bar along each side the picture overflows, and no other.
  void PlaceScrollBars();
  QRect ViewRect() const;

  QImage image_;
  QScrollBar* across_ = nullptr;
  QScrollBar* down_ = nullptr;
  bool draggable_ = false;
  std::optional<QPoint> dragFrom_;  // where the pointer went down, while a drag lasts
};

}  // namespace tarvin
