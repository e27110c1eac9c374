/*
 * Paints the group box frame alone, its top moved down by FrameTop.
 */
#include "app/titleless_group_box.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace tarvin {

TitlelessGroupBox::TitlelessGroupBox(QWidget* parent) : QGroupBox(parent) {}

// Half a line less one pixel: a 16-pixel font gives 7.
int TitlelessGroupBox::FrameTop() const { return fontMetrics().height() / 2 - 1; }

void TitlelessGroupBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  option.rect.setTop(option.rect.top() + FrameTop());
  painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

}  // namespace tarvin
