// "Просмотр GIF": the picture as the saved GIF holds it, enlarged, beside the composed picture at
// the same zoom and, for a phone whose display is known, the GIF as that display shows it; the
// colour changes and warnings of the colour report below, judged on that display, and the button
// that fits the calendar's colours to the GIF. One window, not modal; the main window owns it.
#pragma once

#include <QWidget>
#include <optional>

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"
#include "picture/phone_presets.h"
#include "picture/year_export.h"

class QComboBox;
class QLabel;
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

  // The road's preview of the month composed: the picture, its GIF's report, and the picture as
  // the phone's display shows the GIF where the display is known.
  void ShowPicture(const MonthPreview& preview);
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
  // The phone's display beside the pictures, shown when the phone's display is known.
  void ShowPhoneColumn(bool shown);
  void FitToPictures();
  QSize WholeSize();

  QComboBox* zoomBox_ = nullptr;
  ZoomedPicture* gifImage_ = nullptr;
  ZoomedPicture* pictureImage_ = nullptr;
  ZoomedPicture* phoneImage_ = nullptr;
  QLabel* phoneCaption_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPlainTextEdit* reportText_ = nullptr;
  QSize fittedFor_;  // the pictures' size the window was last fitted to
};

}  // namespace tarvin
