#include "app/day_cell_widget.h"

#include <QMouseEvent>
#include <QPainter>

namespace tarvin {
namespace {

inline constexpr int SwatchBevelWidth = 1;
inline constexpr int SelectionFrameWidth = 3;

// Nested one-pixel rings, outermost first: light along the top and left, dark along the bottom
// and right, the dark side taking the top-right and bottom-left corners.
void DrawRaisedFrame(QPainter& painter, QRect ring, int width, const QColor& light, const QColor& dark) {
  for (int i = 0; i < width; ++i) {
    painter.setPen(light);
    painter.drawLine(ring.left(), ring.top(), ring.right() - 1, ring.top());
    painter.drawLine(ring.left(), ring.top(), ring.left(), ring.bottom() - 1);
    painter.setPen(dark);
    painter.drawLine(ring.right(), ring.top(), ring.right(), ring.bottom());
    painter.drawLine(ring.left(), ring.bottom(), ring.right(), ring.bottom());
    ring.adjust(1, 1, -1, -1);
  }
}

}  // namespace

DayCellWidget::DayCellWidget(QWidget* parent, Bevel bevel) : QWidget(parent), bevel_(bevel) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void DayCellWidget::SetColors(const QColor& back, const QColor& text) {
  if (back == back_ && text == text_) return;
  back_ = back;
  text_ = text;
  update();
}

void DayCellWidget::SetText(const QString& text) {
  if (text == caption_) return;
  caption_ = text;
  update();
}

void DayCellWidget::SetSelected(bool selected) {
  if (selected == selected_) return;
  selected_ = selected;
  update();
}

void DayCellWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), back_);
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  QRect inside = rect();
  if (bevel_ == Bevel::Raised) {
    DrawRaisedFrame(painter, inside, SwatchBevelWidth, light, dark);
    inside.adjust(SwatchBevelWidth, SwatchBevelWidth, -SwatchBevelWidth, -SwatchBevelWidth);
  }
  if (selected_) DrawRaisedFrame(painter, inside, SelectionFrameWidth, light, dark);
  if (!caption_.isEmpty()) {
    painter.setPen(text_);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
  }
}

void DayCellWidget::mousePressEvent(QMouseEvent* event) { pressed_ = event->button() == Qt::LeftButton; }

// A click is a press and a release of the left button both on the cell.
void DayCellWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit clicked();
}

}  // namespace tarvin
