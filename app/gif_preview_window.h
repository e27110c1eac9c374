// "Просмотр GIF": the picture as the saved GIF holds it, enlarged, beside the composed picture at
// the same zoom, with the colour changes and warnings of the colour report below, and the button
// that fits the calendar's colours to the GIF. One window, not modal; the main window owns it.
#pragma once

#include <QWidget>

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"

class QComboBox;
class QPlainTextEdit;
class QScrollArea;
class QVBoxLayout;

namespace tarvin {

class ZoomedPicture;

class GifPreviewWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int FirstZoom = 3;
  static constexpr int LargestZoom = 8;

  explicit GifPreviewWindow(QWidget* owner);

  // `composedFrom` is the model the picture was composed from.
  void ShowPicture(const CalendarPicture& picture, const CalendarModel& composedFrom);
  // Before the first "Сгенерировать".
  void ShowNoPicture();

  int Zoom() const;

 signals:
  // "Подогнать цвета под телефон".
  void fitColorsClicked();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void createZoomRow(QVBoxLayout* column);
  void createPictures(QVBoxLayout* column);
  void createReport(QVBoxLayout* column);
  void SetZoom(int zoom);
  void FitToPictures();

  QComboBox* zoomBox_ = nullptr;
  ZoomedPicture* gifImage_ = nullptr;
  ZoomedPicture* pictureImage_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPlainTextEdit* reportText_ = nullptr;
  bool fitted_ = false;
};

}  // namespace tarvin
