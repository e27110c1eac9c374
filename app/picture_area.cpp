/*
 * Shows one image at 1:1 with two scroll bars it sizes and places itself, and turns left-button
 * drags into signals. Show converts the picture and re-places the bars, as every resize does; the
 * bars' values give the scroll offset, and each value change repaints. A drag lives in dragFrom_,
 * set on press and cleared on release, while draggable_ only gates new drags and the cursor.
 */
#include "app/picture_area.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "app/make_child.h"
#include "app/picture_image.h"

namespace tarvin {
namespace {

// The range is the overflow: content 300 in a view of 200 gives 0..100, a page of 200 and a step
// of 20; content that fits gives 0..0.
void SetScrollRange(QScrollBar* bar, int content, int view) {
  bar->setRange(0, std::max(0, content - view));
  bar->setPageStep(std::max(1, view));
  bar->setSingleStep(std::max(1, view / 10));
}

}  // namespace

PictureArea::PictureArea(QWidget* parent) : QWidget(parent) {
  across_ = MakeChild<QScrollBar>(Qt::Horizontal, this);
  down_ = MakeChild<QScrollBar>(Qt::Vertical, this);
  across_->setAccessibleName(QStringLiteral("прокрутка картинки по горизонтали"));
  down_->setAccessibleName(QStringLiteral("прокрутка картинки по вертикали"));
  for (QScrollBar* bar : {across_, down_}) {
    bar->hide();
    // Any scroll repaints; qOverload<> picks the update slot that takes no arguments.
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  }
}

void PictureArea::Show(const CalendarPicture& picture) {
  image_ = ToQImage(picture);
  PlaceScrollBars();
  update();
}

QPoint PictureArea::ScrollOffset() const {
  return {across_->isVisible() ? across_->value() : 0, down_->isVisible() ? down_->value() : 0};
}

QRect PictureArea::ViewRect() const {
  const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // A bar's thickness is taken off only while that bar is shown, so this must come after the
  // setVisible calls.
  return {0, 0, width() - (down_->isVisible() ? thickness : 0), height() - (across_->isVisible() ? thickness : 0)};
}

void PictureArea::PlaceScrollBars() {
  const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const QSize content = image_.isNull() ? QSize(0, 0) : image_.size();
  // A bar along one side takes room from the other, which may then overflow too.
  bool across = content.width() > width();
  bool down = content.height() > height();
  // With bars 15 thick in a 200×200 area, content 195×210 makes down true, then across true since
  // 195 > 185; rechecking down before across covers every start.
  down = down || (across && content.height() > height() - thickness);
  across = across || (down && content.width() > width() - thickness);
  across_->setVisible(across);
  down_->setVisible(down);
  const QRect view = ViewRect();
  across_->setGeometry(0, view.height(), view.width(), thickness);
  down_->setGeometry(view.width(), 0, thickness, view.height());
  SetScrollRange(across_, content.width(), view.width());
  SetScrollRange(down_, content.height(), view.height());
}

void PictureArea::paintEvent(QPaintEvent*) {
  if (image_.isNull()) return;
  QPainter painter(this);
  // Clipped so the picture never draws under the bars.
  painter.setClipRect(ViewRect());
  // Scaled to the screen's density pixel by pixel: a smoothed picture would not be the picture.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  // Drawn shifted by the offset, so scrolling moves the image up and left.
  painter.drawImage(QRect(-ScrollOffset(), image_.size()), image_);
}

void PictureArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceScrollBars();
}

// The wheel scrolls down and up, across with Shift or where only that way scrolls.
void PictureArea::wheelEvent(QWheelEvent* event) {
  QScrollBar* bar = down_->isVisible() && !(event->modifiers() & Qt::ShiftModifier) ? down_ : across_;
  if (bar->isVisible()) {
    // The bar scrolls itself; with no bar for that direction the base class gets the event and
    // passes it on.
    QApplication::sendEvent(bar, event);
  } else {
    QWidget::wheelEvent(event);
  }
}

void PictureArea::SetDraggable(bool draggable) {
  if (draggable == draggable_) return;
  draggable_ = draggable;
  if (draggable) {
    setCursor(Qt::OpenHandCursor);
  } else {
    unsetCursor();
  }
}

void PictureArea::mousePressEvent(QMouseEvent* event) {
  if (!draggable_ || event->button() != Qt::LeftButton || image_.isNull()) return QWidget::mousePressEvent(event);
  dragFrom_ = event->position().toPoint();
  setCursor(Qt::ClosedHandCursor);
  emit dragStarted();
}

void PictureArea::mouseMoveEvent(QMouseEvent* event) {
  if (!dragFrom_) return QWidget::mouseMoveEvent(event);
  // The shift is from the press, not from the last move: a press at (10, 10) and the pointer at
  // (15, 7) give (5, -3).
  emit dragged(event->position().toPoint() - *dragFrom_);
}

// A drag ends with its button.
void PictureArea::mouseReleaseEvent(QMouseEvent* event) {
  // Only the left button ends a drag; the open hand returns only while dragging is still allowed.
  if (!dragFrom_ || event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  dragFrom_.reset();
  if (draggable_) setCursor(Qt::OpenHandCursor);
  emit dragEnded();
}

void PictureArea::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

}  // namespace tarvin
