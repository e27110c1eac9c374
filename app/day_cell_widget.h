// A coloured cell of the window: a day cell or weekday-name cell of the grid, a colour swatch, or
// the grid area behind them. It paints a filled rectangle, an optional centred caption, an
// optional 1-pixel raised outer frame, and the 3-pixel raised frame of the selected day.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace tarvin {

class DayCellWidget : public QWidget {
  Q_OBJECT

 public:
  enum class Bevel { None, Raised };

  explicit DayCellWidget(QWidget* parent, Bevel bevel = Bevel::None);

  void SetColors(const QColor& back, const QColor& text);
  void SetText(const QString& text);
  void SetSelected(bool selected);

  QColor BackColor() const { return back_; }
  QColor TextColor() const { return text_; }
  QString Text() const { return caption_; }
  bool IsSelected() const { return selected_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Bevel bevel_;
  QColor back_{Qt::white};
  QColor text_{Qt::black};
  QString caption_;
  bool selected_ = false;
  bool pressed_ = false;
};

}  // namespace tarvin
