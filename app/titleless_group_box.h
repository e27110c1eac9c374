// A group frame without a title whose top line stands where it would with a title: half a text
// line below the box's top edge. The colour group is placed a few pixels above the client area
// so that this line falls just inside it.
#pragma once

#include <QGroupBox>

namespace tarvin {

class TitlelessGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit TitlelessGroupBox(QWidget* parent);

  // Distance from the box's top edge to its top frame line.
  int FrameTop() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tarvin
