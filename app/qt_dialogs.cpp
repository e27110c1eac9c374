#include "app/qt_dialogs.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include "app/qt_colors.h"
#include "app/russian_qt.h"

namespace tarvin {
namespace {

// The custom colours of a fresh colour dialog: all white.
inline constexpr QRgb FreshCustomColor = 0xFFFFFFFF;

// The core separates lines with CR LF; a Qt label breaks lines at LF alone.
QString DisplayText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
  QMessageBox box(icon, QString::fromUtf8(ApplicationTitle), DisplayText(text), QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  // The program's messages stand in the middle of the screen, not over the window.
  box.adjustSize();
  if (const QScreen* screen = box.screen()) box.move(screen->availableGeometry().center() - box.rect().center());
  box.exec();
}

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

}  // namespace

QtDialogs::QtDialogs(QWidget* parent) : parent_(parent) {
  for (int i = 0; i < QColorDialog::customCount(); ++i) QColorDialog::setCustomColor(i, QColor::fromRgb(FreshCustomColor));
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
  if (!lastFolder_.isEmpty()) dialog.setDirectory(lastFolder_);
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
  lastFolder_ = QFileInfo(files.front()).absolutePath();
  return files.front().toStdString();
}

}  // namespace tarvin
