/*
 * Builds the year export dialog from a preset, keeps its Записать button and keep-marks box in
 * step with the fields, and hands the fields back as a YearExportChoice. A calendar or picture
 * file is browsed for through the pickers passed in, a folder through Qt's folder dialog.
 * Accepting checks the year first and makes the folder and picture paths absolute; Choice is read
 * after exec returns.
 */
#include "app/year_export_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>

#include "app/make_child.h"
#include "model/calendar_date.h"

namespace tarvin {
namespace {

// Room for a few more digits than a year has, so that a mistyped year is seen and refused.
inline constexpr int YearFieldLength = 8;

template <typename Widget, typename... Args>
Widget* Named(const char* name, Args&&... args) {
  // Makes the child through MakeChild and gives it the object name it is known by.
  Widget* widget = MakeChild<Widget>(std::forward<Args>(args)...);
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A line for a path with its buttons ("Обзор...") beside it.
QWidget* PathRow(QWidget* parent, QLineEdit* edit, std::initializer_list<QPushButton*> buttons) {
  auto* row = MakeChild<QWidget>(parent);
  auto* layout = MakeChild<QHBoxLayout>(row);
  // No margins, so the edit sits flush with the form's other fields; its stretch of 1 gives it the
  // spare width.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(edit, 1);
  for (QPushButton* button : buttons) layout->addWidget(button);
  return row;
}

// A folder chosen in Qt's own folder dialog, starting at `start`; nothing after Cancel.
std::optional<QString> ChosenFolder(QWidget* parent, const char* name, const QString& start) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QString::fromLatin1(name));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (!start.isEmpty()) dialog.setDirectory(start);
  // Cancel, or an accept with nothing selected, gives no folder.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front();
}

}  // namespace

YearExportDialog::YearExportDialog(const YearExportChoice& preset, int shownYear, FilePicker pickCalendar,
                                   FilePicker pickPicture, QWidget* parent)
    : QDialog(parent),
      shownYear_(shownYear),
      pickCalendar_(std::move(pickCalendar)),
      pickPicture_(std::move(pickPicture)) {
  setObjectName(QStringLiteral("YearExportDialog"));
  setWindowTitle(QStringLiteral("Сохранить год в GIF"));
  // Fields come before buttons so the buttons row ends the form, and UpdateState runs last because
  // it uses write_, which createButtons sets.
  createFields(preset);
  createButtons();
  UpdateState();
}

void YearExportDialog::createFields(const YearExportChoice& preset) {
  form_ = MakeChild<QFormLayout>(this);
  // A plain field: a spin box would quietly make "99990" into 9999.
  year_ = Named<QLineEdit>("YearEdit", QString::number(preset.Year), this);
  year_->setMaxLength(YearFieldLength);
  form_->addRow(QStringLiteral("Год:"), year_);
  yearError_ = Named<QLabel>("YearError", this);
  yearError_->setVisible(false);
  form_->addRow(yearError_);

  folder_ = Named<QLineEdit>("FolderEdit", QString::fromStdString(preset.Folder), this);
  auto* browseFolder = Named<QPushButton>("FolderButton", QStringLiteral("Обзор..."), this);
  form_->addRow(QStringLiteral("Папка:"), PathRow(this, folder_, {browseFolder}));

  holidays_ = Named<QCheckBox>("HolidaysCheck", QStringLiteral("государственные праздники"), this);
  holidays_->setChecked(preset.PublicHolidays);
  form_->addRow(QStringLiteral("Отметить цветами выходных:"), holidays_);
  calendar_ = Named<QCheckBox>("CalendarCheck", QStringLiteral("даты из календаря (.ics):"), this);
  // The box starts checked exactly when the preset names a calendar file.
  calendar_->setChecked(!preset.CalendarFile.empty());
  calendarFile_ = Named<QLineEdit>("CalendarEdit", QString::fromStdString(preset.CalendarFile), this);
  auto* browseCalendar = Named<QPushButton>("CalendarButton", QStringLiteral("Обзор..."), this);
  form_->addRow(calendar_, PathRow(this, calendarFile_, {browseCalendar}));

  keepMarks_ =
      Named<QCheckBox>("KeepMarksCheck", QStringLiteral("пометки месяца на экране остаются на его картинке"), this);
  keepMarks_->setChecked(preset.KeepShownMarks);
  form_->addRow(keepMarks_);

  // Empty: the picture behind the calendar in the window, if there is one.
  pictures_ = Named<QLineEdit>("PicturesEdit", QString::fromStdString(preset.Pictures), this);
  pictures_->setPlaceholderText(QStringLiteral("как в окне"));
  pictures_->setClearButtonEnabled(true);
  pictures_->setToolTip(
      QStringLiteral("файл картинки для каждого месяца или папка картинок, по одной на месяц по "
                     "порядку имён"));
  auto* pictureFile = Named<QPushButton>("PictureFileButton", QStringLiteral("Файл..."), this);
  auto* pictureFolder = Named<QPushButton>("PictureFolderButton", QStringLiteral("Папка..."), this);
  form_->addRow(QStringLiteral("Картинка за календарём:"), PathRow(this, pictures_, {pictureFile, pictureFolder}));
  connect(pictureFile, &QPushButton::clicked, this, &YearExportDialog::PickPicture);
  connect(pictureFolder, &QPushButton::clicked, this, &YearExportDialog::PickPictureFolder);

  connect(browseFolder, &QPushButton::clicked, this, &YearExportDialog::PickFolder);
  connect(browseCalendar, &QPushButton::clicked, this, &YearExportDialog::PickCalendar);
  // Only the year, folder and calendar fields feed UpdateState; the holidays box, the keep-marks
  // box and the pictures field do not affect the buttons.
  connect(year_, &QLineEdit::textChanged, this, &YearExportDialog::UpdateState);
  connect(folder_, &QLineEdit::textChanged, this, &YearExportDialog::UpdateState);
  connect(calendar_, &QCheckBox::toggled, this, &YearExportDialog::UpdateState);
  connect(calendarFile_, &QLineEdit::textChanged, this, &YearExportDialog::UpdateState);
}

void YearExportDialog::createButtons() {
  buttons_ = Named<QDialogButtonBox>("YearExportButtons", this);
  write_ = buttons_->addButton(QStringLiteral("Записать"), QDialogButtonBox::AcceptRole);
  buttons_->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
  form_->addRow(buttons_);
  // accept is virtual, so this reaches YearExportDialog::accept and its year check.
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

YearExportChoice YearExportDialog::Choice() const {
  YearExportChoice choice;
  // The 0 shows only if Choice is read while the year is refused; after an accepted exec the year
  // is valid.
  choice.Year = TypedYear().value_or(0);
  choice.Folder = folder_->text().toStdString();
  choice.PublicHolidays = holidays_->isChecked();
  // An unchecked box leaves the calendar file empty even when the field holds a path.
  if (calendar_->isChecked()) choice.CalendarFile = calendarFile_->text().toStdString();
  // Marks are kept only while the box is enabled, that is, while the typed year is the one shown.
  choice.KeepShownMarks = keepMarks_->isEnabled() && keepMarks_->isChecked();
  choice.Pictures = pictures_->text().toStdString();
  return choice;
}

void YearExportDialog::PickFolder() {
  if (const auto chosen = ChosenFolder(this, "FolderDialog", folder_->text())) folder_->setText(*chosen);
}

void YearExportDialog::PickPicture() {
  if (const auto path = pickPicture_()) pictures_->setText(QString::fromStdString(*path));
}

// A folder of pictures starts where the pictures named last are.
void YearExportDialog::PickPictureFolder() {
  const QFileInfo named(pictures_->text());
  // Empty text gives no start folder, a folder starts at itself, and a file starts at the folder
  // that holds it.
  const QString start = pictures_->text().isEmpty() ? QString()
                        : named.isDir()             ? named.filePath()
                                                    : named.absolutePath();
  if (const auto chosen = ChosenFolder(this, "PictureFolderDialog", start)) pictures_->setText(*chosen);
}

void YearExportDialog::PickCalendar() {
  if (const auto path = pickCalendar_()) {
    calendarFile_->setText(QString::fromStdString(*path));
    // A picked calendar also checks its box, which enables the field and may enable Записать.
    calendar_->setChecked(true);
  }
}

std::optional<int> YearExportDialog::TypedYear() const {
  const QString text = year_->text().trimmed();
  bool isNumber = false;
  const int year = text.toInt(&isNumber);
  // toInt alone takes signs such as "+2024" and "-5", which the digit check refuses; the text is
  // trimmed first, so " 2024 " passes.
  const bool digitsOnly = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  // A value outside MinYear..MaxYear is refused like a non-number.
  if (!isNumber || !digitsOnly || year < MinYear || year > MaxYear) return std::nullopt;
  return year;
}

void YearExportDialog::accept() {
  if (!TypedYear()) {
    // The refusal stays until the next change, since UpdateState hides it.
    yearError_->setText(QStringLiteral("Год — целое число от %1 до %2.").arg(MinYear).arg(MaxYear));
    yearError_->setVisible(true);
    year_->setFocus();
    year_->selectAll();
    return;
  }
  // A relative folder is resolved against the working directory and cleaned, so "a/../b" becomes
  // the absolute path of "b" and the text shown matches Choice.
  folder_->setText(QDir::cleanPath(QFileInfo(folder_->text()).absoluteFilePath()));
  // An empty pictures field means the window's own picture, so it stays empty.
  if (!pictures_->text().isEmpty())
    pictures_->setText(QDir::cleanPath(QFileInfo(pictures_->text()).absoluteFilePath()));
  QDialog::accept();
}

void YearExportDialog::UpdateState() {
  yearError_->setVisible(false);
  // nullopt never equals shownYear_, so a refused year disables the keep-marks box.
  keepMarks_->setEnabled(TypedYear() == shownYear_);
  calendarFile_->setEnabled(calendar_->isChecked());
  // Записать needs a folder, and a calendar file whenever its box is checked; the year is checked
  // only on accept.
  write_->setEnabled(!folder_->text().isEmpty() && (!calendar_->isChecked() || !calendarFile_->text().isEmpty()));
}

}  // namespace tarvin
