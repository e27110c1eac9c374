// What the commands need from the world outside the core: today's date, and the dialogs and
// message boxes a person answers. The window implements these with Qt, the renderer with the
// system clock, and tests with a scripted fake.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/calendar_date.h"
#include "model/color.h"
#include "tarvin_version.h"

namespace tarvin {

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's local date.
  virtual CalendarDate Today() const = 0;
};

// A clock that always says the same day: where a calendar is made for a month of its own (an
// exported month, a link read, the page told today by the browser), no machine's clock decides.
class DayClock final : public Clock {
 public:
  explicit DayClock(CalendarDate day) : day_(day) {}
  CalendarDate Today() const override { return day_; }

 private:
  CalendarDate day_;
};

struct FileFilter {
  std::string Description;  // "настройки цвета"
  std::string Pattern;      // "*.tvc"
  friend bool operator==(const FileFilter&, const FileFilter&) = default;
};

// One of the window's file dialogs with its options, and the file name it opens with.
struct FileDialogOptions {
  std::string Name;              // the dialog's object name, "SaveDialog1"
  std::string FileName;          // the suggested name (or pattern) shown when it opens
  std::string Folder;            // UTF-8; the folder it opens in, or empty for the dialog's own choice
  std::string DefaultExtension;  // added to a name typed without one ("gif"); empty: none
  std::vector<FileFilter> Filters;
  bool FileMustExist = false;
  bool OverwritePrompt = false;
  bool HideReadOnly = true;
  bool NoNetworkButton = false;
  bool Resizable = true;
};

// What "Сохранить год в GIF..." asks: the year, the folder, the sources whose days take the
// weekend colours, whether the month shown keeps its own marks in its picture, and the picture
// behind the calendar.
struct YearExportChoice {
  int Year = 0;
  std::string Folder;  // UTF-8; the twelve files go here
  bool PublicHolidays = false;
  std::string CalendarFile;  // an iCalendar file (UTF-8 path), or empty for none
  bool KeepShownMarks = false;
  // A picture file for every month, or a folder whose pictures take the months in name order
  // (UTF-8); empty for the picture behind the calendar shown, if there is one.
  std::string Pictures;
  friend bool operator==(const YearExportChoice&, const YearExportChoice&) = default;
};

// A screen's size in pixels.
struct ScreenSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// What "Другой размер..." says of a size as typed: empty when it is taken, else why it is not.
using ScreenSizeCheck = std::function<std::string(const std::string& typed)>;

// Shown while long work runs off the user-interface thread; it goes when the handle is destroyed.
class ProgressNotice {
 public:
  virtual ~ProgressNotice() = default;
};

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // The colour dialog with its custom colours shown: the chosen colour after OK, the preset
  // after Cancel.
  virtual TColor PickColor(TColor preset) = 0;
  // A path (UTF-8) after OK, nothing after Cancel.
  virtual std::optional<std::string> RunOpenDialog(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) = 0;
  // The plain message box: application title, no icon, one "OK".
  virtual void ShowMessage(const std::string& text) = 0;
  // The error box: application title, error icon, one "OK".
  virtual void ShowError(const std::string& text) = 0;
  // A question with "Да" and "Нет": true for "Да".
  virtual bool AskYesNo(const std::string& question) = 0;
  // The year dialog of "Сохранить год в GIF...", opened with `preset`; `shownYear` is the year the
  // window shows, the only year whose month shown can keep its marks. The answers after OK (a
  // year of 1..9999 as typed, the folder made absolute), nothing after Cancel.
  virtual std::optional<YearExportChoice> RunYearExportDialog(const YearExportChoice& preset, int shownYear) = 0;
  // "Другой размер...": a screen's size typed as "176 × 220" in a field that opens with `shown`.
  // OK takes the text only when `check` finds nothing wrong with it; else the dialog shows what
  // `check` says and stays open. The text taken, nothing after Cancel.
  virtual std::optional<std::string> RunScreenSizeDialog(const std::string& shown, const ScreenSizeCheck& check) = 0;
  // Tells that long work is under way, with a way to cancel it; shown only when the work lasts
  // longer than a moment. `cancel` is called on the user-interface thread when the person cancels.
  virtual std::unique_ptr<ProgressNotice> ShowProgress(const std::string& text, std::function<void()> cancel) = 0;
};

// The application and window title.
inline constexpr const char* ApplicationTitle = "Тарвин для SonyEricsson T300 v " TARVIN_VERSION;

}  // namespace tarvin
