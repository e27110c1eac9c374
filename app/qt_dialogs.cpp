#include "app/qt_dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>

#include "app/make_child.h"
#include "app/qt_colors.h"
#include "app/russian_qt.h"
#include "app/year_export_dialog.h"
#include "model/dialog_options.h"

namespace tarvin {
namespace {

// The custom colours of a fresh colour dialog: all white.
inline constexpr QRgb FreshCustomColor = 0xFFFFFFFF;

// The core separates lines with CR LF; a Qt label breaks lines at LF alone.
QString DisplayText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The program's messages stand in the middle of the screen, not over the window.
int RunBox(QMessageBox& box) {
  box.setTextFormat(Qt::PlainText);
  box.adjustSize();
  if (const QScreen* screen = box.screen()) box.move(screen->availableGeometry().center() - box.rect().center());
  return box.exec();
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QString::fromUtf8(ApplicationTitle), DisplayText(text), QMessageBox::Ok, parent);
  RunBox(box);
}

// The progress of long work: a busy bar and "Отмена", over the window, shown only once the
// work has lasted ProgressDelay; it goes with the notice.
class QtProgressNotice final : public ProgressNotice {
 public:
  QtProgressNotice(QWidget* parent, const std::string& text, std::function<void()> cancel)
      : dialog_(std::make_unique<QProgressDialog>(DisplayText(text), QStringLiteral("Отмена"), 0, 0, parent)) {
    dialog_->setObjectName(QStringLiteral("ProgressDialog1"));
    dialog_->setWindowTitle(QString::fromUtf8(ApplicationTitle));
    // Modal to no window: the main window disables its own controls meanwhile, and Qt drops the
    // window manager's close of a window a modal one blocks, so the person could not close it.
    dialog_->setWindowModality(Qt::NonModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(QtDialogs::ProgressDelay);
    // The dialog's own timer starts counting from here.
    dialog_->setValue(0);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, dialog_.get(), std::move(cancel));
  }

 private:
  std::unique_ptr<QProgressDialog> dialog_;
};

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

}  // namespace

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {
  for (int i = 0; i < QColorDialog::customCount(); ++i)
    QColorDialog::setCustomColor(i, QColor::fromRgb(FreshCustomColor));
}

TColor QtDialogs::PickColor(TColor preset) {
  QColorDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("ColorDialog1"));
  // Qt's own dialog always shows its custom colours and keeps them for the run.
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setCurrentColor(ToQColor(preset));
  if (dialog.exec() != QDialog::Accepted) return preset;
  return FromQColor(dialog.selectedColor());
}

std::optional<std::string> QtDialogs::RunOpenDialog(const FileDialogOptions& options) {
  return RunFileDialog(options, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::RunSaveDialog(const FileDialogOptions& options) {
  return RunFileDialog(options, QFileDialog::AcceptSave);
}

void QtDialogs::ShowMessage(const std::string& text) { ShowBox(parent_, QMessageBox::NoIcon, text); }

void QtDialogs::ShowError(const std::string& text) { ShowBox(parent_, QMessageBox::Critical, text); }

bool QtDialogs::AskYesNo(const std::string& question) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(ApplicationTitle), DisplayText(question),
                  QMessageBox::Yes | QMessageBox::No, parent_);
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
  box.setDefaultButton(QMessageBox::No);
  return RunBox(box) == QMessageBox::Yes;
}

// Before any picture is saved the folder starts at home, not where a settings or calendar file was.
// "Обзор..." of the calendar starts in the folder of the calendar it was last given, "Файл..." of
// the picture in the folder of the picture.
std::optional<YearExportChoice> QtDialogs::RunYearExportDialog(const YearExportChoice& preset, int shownYear) {
  YearExportChoice shown = preset;
  if (shown.Folder.empty()) shown.Folder = QDir::homePath().toStdString();
  FileDialogOptions calendars = OpenCalendarDialog();
  if (!preset.CalendarFile.empty())
    calendars.Folder = QFileInfo(QString::fromStdString(preset.CalendarFile)).absolutePath().toStdString();
  FileDialogOptions pictures = OpenPictureDialog();
  if (!preset.Pictures.empty()) {
    const QFileInfo named(QString::fromStdString(preset.Pictures));
    pictures.Folder = (named.isDir() ? named.absoluteFilePath() : named.absolutePath()).toStdString();
  }
  YearExportDialog dialog(
      shown, shownYear, [this, calendars] { return RunOpenDialog(calendars); },
      [this, pictures] { return RunOpenDialog(pictures); }, parent_);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

// One field for the size, "176 × 220", "OK" and "Отмена"; a size refused is said under the field,
// as the year dialog says a year it refuses, and the dialog stays.
std::optional<std::string> QtDialogs::RunScreenSizeDialog(const std::string& shown, const ScreenSizeCheck& check) {
  QDialog dialog(parent_);
  dialog.setObjectName(QStringLiteral("ScreenSizeDialog"));
  dialog.setWindowTitle(QStringLiteral("Другой размер"));
  auto* form = MakeChild<QFormLayout>(&dialog);
  auto* size = MakeChild<QLineEdit>(QString::fromStdString(shown), &dialog);
  size->setObjectName(QStringLiteral("ScreenSizeEdit"));
  size->setToolTip(QStringLiteral("ширина × высота в точках, например 176 × 220"));
  form->addRow(QStringLiteral("Размер экрана:"), size);
  auto* refusal = MakeChild<QLabel>(&dialog);
  refusal->setObjectName(QStringLiteral("ScreenSizeError"));
  refusal->setWordWrap(true);
  refusal->setVisible(false);
  form->addRow(refusal);
  auto* buttons = MakeChild<QDialogButtonBox>(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  buttons->setObjectName(QStringLiteral("ScreenSizeButtons"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    const std::string why = check(size->text().toStdString());
    if (why.empty()) return dialog.accept();
    refusal->setText(QString::fromStdString(why));
    refusal->setVisible(true);
    // Tall enough for the whole message, wrapped.
    dialog.adjustSize();
    size->setFocus();
    size->selectAll();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(size, &QLineEdit::textEdited, refusal, &QLabel::hide);
  // Wide enough for a refusal in two or three lines; the size shown is selected, so a size typed
  // replaces it.
  dialog.setMinimumWidth(dialog.sizeHint().width() * 3 / 2);
  size->selectAll();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return size->text().toStdString();
}

std::unique_ptr<ProgressNotice> QtDialogs::ShowProgress(const std::string& text, std::function<void()> cancel) {
  return std::make_unique<QtProgressNotice>(parent_, text, std::move(cancel));
}

QString QtDialogs::NameFilter(const FileFilter& filter) {
  const QString description = QString::fromStdString(filter.Description);
  const QString pattern = QString::fromStdString(filter.Pattern);
  const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
  // "GIF (*.gif)" already shows its pattern.
  if (description.endsWith(shown)) return description;
  return description + QLatin1Char(' ') + shown;
}

std::optional<std::string> QtDialogs::RunFileDialog(const FileDialogOptions& options, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent_);
  dialog.setObjectName(QString::fromStdString(options.Name));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(options.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
  dialog.setSizeGripEnabled(options.Resizable);
  // Qt's own dialog on every desktop, so that it speaks Russian like the rest of the window.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (!options.Folder.empty()) dialog.setDirectory(QString::fromStdString(options.Folder));
  // Added before Qt asks about replacing, so that it asks about the file that will be written.
  dialog.setDefaultSuffix(QString::fromStdString(options.DefaultExtension));
  ShowRussianFileColumns(dialog);
  QStringList filters;
  for (const FileFilter& filter : options.Filters) filters << NameFilter(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  // A suggested pattern such as "*.tvd" picks the filter entry that shows those files.
  if (IsPattern(options.FileName)) {
    for (const FileFilter& filter : options.Filters) {
      if (filter.Pattern == options.FileName) dialog.selectNameFilter(NameFilter(filter));
    }
  } else {
    dialog.selectFile(QString::fromStdString(options.FileName));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) return std::nullopt;
  return files.front().toStdString();
}

}  // namespace tarvin
