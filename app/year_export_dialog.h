// The small dialog of "Сохранить год в GIF...": the year, the folder the twelve files go to, the
// sources whose days take the weekend colours (public holidays, an iCalendar file), and whether
// the month shown keeps its own marks in its picture (only its own year has that month), and the
// picture behind the calendar: one file for every month, a folder of them, or the one shown.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "model/environment.h"

class QCheckBox;
class QDialogButtonBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QLabel;

namespace tarvin {

class YearExportDialog final : public QDialog {
  Q_OBJECT

 public:
  // `pickCalendar` runs the window's open dialog for an iCalendar file, `pickPicture` the one for
  // a picture file.
  using FilePicker = std::function<std::optional<std::string>()>;
  // `shownYear` is the year the window shows: only its month shown can keep its marks.
  YearExportDialog(const YearExportChoice& preset, int shownYear, FilePicker pickCalendar, FilePicker pickPicture,
                   QWidget* parent = nullptr);

  YearExportChoice Choice() const;

  // "Записать": only with a whole year of 1..9999 in the field, else the dialog says so and stays;
  // a relative folder is made absolute on its field first.
  void accept() override;

 private:
  void createFields(const YearExportChoice& preset);
  void createButtons();
  void PickFolder();
  void PickCalendar();
  void PickPicture();
  void PickPictureFolder();
  // OK wants a folder, and a file when the calendar is ticked; the month shown's marks belong
  // to its own year only.
  void UpdateState();
  // The year in the field, or nothing unless it is a whole number of 1..9999.
  std::optional<int> TypedYear() const;

  int shownYear_;
  FilePicker pickCalendar_;
  FilePicker pickPicture_;
  QFormLayout* form_ = nullptr;
  QLineEdit* year_ = nullptr;
  QLabel* yearError_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QCheckBox* holidays_ = nullptr;
  QCheckBox* calendar_ = nullptr;
  QLineEdit* calendarFile_ = nullptr;
  QCheckBox* keepMarks_ = nullptr;
  QLineEdit* pictures_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QPushButton* write_ = nullptr;
};

}  // namespace tarvin
