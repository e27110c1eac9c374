#include "app/gif_preview_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <string>

#include "app/make_child.h"
#include "app/picture_image.h"
#include "app/zoomed_picture.h"
#include "picture/color_report_text.h"
#include "picture/gif_color_report.h"
#include "picture/phone_captions.h"
#include "picture/phone_display.h"

namespace tarvin {
namespace {

inline constexpr const char* PreviewTitle = "Просмотр GIF";
inline constexpr const char* FitColorsCaption = "Подогнать цвета под телефон";
inline constexpr const char* NoPictureText = "Картинки ещё нет: нажмите «Сгенерировать».";
// Lines of report the window shows without scrolling.
inline constexpr int ReportLines = 8;

QString ZoomCaption(int zoom) { return QStringLiteral("×%1").arg(zoom); }

// One of the enlarged pictures under its caption (its name + "Caption"). Widgets are made with
// their parent: one reparented by a layout stays hidden until the event loop shows it, and would
// count for no size.
ZoomedPicture* AddPicture(QWidget* pictures, QHBoxLayout* row, const char* name, const char* caption) {
  auto* column = MakeChild<QVBoxLayout>();
  auto* label = MakeChild<QLabel>(QString::fromUtf8(caption), pictures);
  label->setObjectName(QString::fromUtf8(name) + QStringLiteral("Caption"));
  column->addWidget(label);
  auto* picture = MakeChild<ZoomedPicture>(pictures);
  picture->setObjectName(QString::fromUtf8(name));
  picture->setAccessibleName(QString::fromUtf8(caption));
  column->addWidget(picture);
  column->addStretch();
  row->addLayout(column);
  return picture;
}

}  // namespace

GifPreviewWindow::GifPreviewWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("GifPreview"));
  setWindowTitle(QString::fromUtf8(PreviewTitle));
  auto* column = MakeChild<QVBoxLayout>(this);
  createZoomRow(column);
  createPictures(column);
  createReport(column);
  SetZoom(FirstZoom);
}

// Esc closes the preview as it closes a dialog; the controls inside pass it on.
void GifPreviewWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void GifPreviewWindow::createZoomRow(QVBoxLayout* column) {
  auto* row = MakeChild<QHBoxLayout>();
  row->addWidget(MakeChild<QLabel>(QStringLiteral("Увеличение:"), this));
  zoomBox_ = MakeChild<QComboBox>(this);
  zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
  zoomBox_->setAccessibleName(QStringLiteral("увеличение"));
  for (int zoom = 1; zoom <= LargestZoom; ++zoom) zoomBox_->addItem(ZoomCaption(zoom), zoom);
  row->addWidget(zoomBox_);
  row->addStretch();
  auto* fit = MakeChild<QPushButton>(QString::fromUtf8(FitColorsCaption), this);
  fit->setObjectName(QStringLiteral("FitColorsButton"));
  row->addWidget(fit);
  column->addLayout(row);
  connect(zoomBox_, &QComboBox::currentIndexChanged, this, [this] { SetZoom(zoomBox_->currentData().toInt()); });
  connect(fit, &QPushButton::clicked, this, &GifPreviewWindow::fitColorsClicked);
}

void GifPreviewWindow::createPictures(QVBoxLayout* column) {
  auto* pictures = MakeChild<QWidget>(this);
  auto* row = MakeChild<QHBoxLayout>(pictures);
  gifImage_ = AddPicture(pictures, row, "GifImage", "В GIF, как на телефоне");
  pictureImage_ = AddPicture(pictures, row, "PictureImage", "В окне");
  phoneImage_ = AddPicture(pictures, row, "PhoneImage", OnPhoneScreenCaption);
  phoneCaption_ = pictures->findChild<QLabel*>(QStringLiteral("PhoneImageCaption"));
  ShowPhoneColumn(false);
  row->addStretch();
  scroll_ = MakeChild<QScrollArea>(this);
  scroll_->setObjectName(QStringLiteral("PictureScroll"));
  scroll_->setWidget(pictures);
  scroll_->setWidgetResizable(true);
  column->addWidget(scroll_);
}

void GifPreviewWindow::createReport(QVBoxLayout* column) {
  reportText_ = MakeChild<QPlainTextEdit>(this);
  reportText_->setObjectName(QStringLiteral("ReportText"));
  reportText_->setAccessibleName(QStringLiteral("что GIF сделает с цветами"));
  reportText_->setReadOnly(true);
  reportText_->setFixedHeight(ReportLines * fontMetrics().lineSpacing());
  column->addWidget(reportText_);
}

void GifPreviewWindow::ShowPicture(const MonthPreview& preview) {
  gifImage_->SetImage(ToQImage(preview.Report.Frame));
  pictureImage_->SetImage(ToQImage(preview.Picture));
  phoneImage_->SetImage(preview.Shown ? ToQImage(*preview.Shown) : QImage());
  ShowPhoneColumn(preview.Shown.has_value());
  reportText_->setPlainText(QString::fromStdString(ColorReportText(preview.Report)));
  setWindowTitle(QString::fromUtf8(PreviewTitle) + QStringLiteral(" — ") + QString::fromStdString(preview.Title));
  if (gifImage_->Image().size() != fittedFor_) FitToPictures();
}

// A picture of a new size (the first, or another phone's) sets the zoom and the window's size:
// the largest zoom up to the first one at which the pictures stand whole on the screen, ×1 where
// none does; then the window takes what they need, as far as the screen allows, and scrolls beyond.
// The person may zoom and resize; pictures of the same size keep both.
void GifPreviewWindow::FitToPictures() {
  fittedFor_ = gifImage_->Image().size();
  const QSize room = screen()->availableGeometry().size() - (frameGeometry().size() - size());
  QSize whole;
  for (int zoom = FirstZoom; zoom >= 1; --zoom) {
    SetZoom(zoom);
    whole = WholeSize();
    if (whole.width() <= room.width() && whole.height() <= room.height()) break;
  }
  resize(whole.boundedTo(room).expandedTo(minimumSizeHint()));
}

// The window's size with the pictures whole at the present zoom.
QSize GifPreviewWindow::WholeSize() {
  // The pictures' columns still remember their size from before the pictures came.
  scroll_->widget()->layout()->activate();
  const int frame = 2 * scroll_->frameWidth();
  const QSize smallest = scroll_->minimumSize();
  scroll_->setMinimumSize(scroll_->widget()->sizeHint() + QSize(frame, frame));
  const QSize whole = sizeHint();
  scroll_->setMinimumSize(smallest);
  return whole;
}

void GifPreviewWindow::ShowNoPicture() {
  gifImage_->SetImage(QImage());
  pictureImage_->SetImage(QImage());
  phoneImage_->SetImage(QImage());
  ShowPhoneColumn(false);
  reportText_->setPlainText(QString::fromUtf8(NoPictureText));
  setWindowTitle(QString::fromUtf8(PreviewTitle));
}

void GifPreviewWindow::ShowPhoneColumn(bool shown) {
  phoneCaption_->setVisible(shown);
  phoneImage_->setVisible(shown);
}

int GifPreviewWindow::Zoom() const { return gifImage_->Zoom(); }

void GifPreviewWindow::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, LargestZoom);
  zoomBox_->setCurrentIndex(zoom - 1);
  gifImage_->SetZoom(zoom);
  pictureImage_->SetZoom(zoom);
  phoneImage_->SetZoom(zoom);
}

}  // namespace tarvin
