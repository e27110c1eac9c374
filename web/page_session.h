// What the web page edits: the calendar model with its undo history, the chosen phone or screen
// and the date sources, over the core's own commands, composer and export road. The page's
// script only forwards a person's actions here and shows what comes back; every colour,
// position, date and file byte is the core's.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dates/ics_calendar.h"
#include "dates/russian_holidays.h"
#include "model/calendar_model.h"
#include "model/edit_history.h"
#include "picture/phone_presets.h"
#include "picture/picture_target.h"
#include "picture/picture_layout.h"
#include "picture/year_export.h"

namespace tarvin::web {

// A day cell as the page draws it: its day ("" for an empty cell) and its colours as 0xRRGGBB.
struct PageCell {
  std::string Text;
  bool Selected = false;
  int Back = 0;
  int Fore = 0;
};

// A file made for download.
struct PageFile {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
  std::string Warnings;  // one line each, "" when none
};

class PageSession {
 public:
  PageSession(int todayYear, int todayMonth, int todayDay);
  ~PageSession();

  int Year() const { return model_.State().Year; }
  int Month() const { return model_.State().Month; }
  std::string Title() const { return model_.Title(); }
  std::vector<PageCell> Cells() const;
  int RoleColor(int role) const;  // 0xRRGGBB as the swatch shows it

  // "<<", "<", ">", ">>", "сегодня" as "prevYear" .. "today"; a step for undo.
  void Navigate(const std::string& where);
  void SelectCell(int cell);
  // Moves the selection as the keys do in the window's grid: "ArrowRight" (a week on),
  // "ArrowLeft", "ArrowDown" (a day on), "ArrowUp", "Home", "End".
  void PressGridKey(const std::string& key);
  void SetRoleColor(int role, int rgb);
  // The selected date's colours; "" or the window's message ("Не выбрана дата!").
  std::string SetSelectedBackColor(int rgb);
  std::string SetSelectedTextColor(int rgb);
  std::string ResetSelectedMark();
  void ResetAllMarks();
  void FitColors();

  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  std::string UndoName() const { return history_.UndoName(); }
  std::string RedoName() const { return history_.RedoName(); }
  void Undo() { history_.Undo(model_); }
  void Redo() { history_.Redo(model_); }

  // The phone by any of its names, or a screen of any size; both throw with the Russian reason.
  void SetPhone(const std::string& name);
  void SetScreen(int width, int height);
  std::string PhoneName() const;  // "" for a screen of its own size
  int Width() const { return layout_.Width; }
  int Height() const { return layout_.Height; }

  void SetHolidays(bool on) { holidays_ = on; }
  bool Holidays() const { return holidays_; }
  std::string HolidaysNote() const;
  // An iCalendar file the page has written to `path`: read now (a failure throws its message and
  // changes nothing), its days marked in every month shown from then on. Returns the warnings.
  std::string UseCalendarFile(const std::string& path, const std::string& name);
  void DropCalendarFile();
  std::string CalendarName() const { return calendarName_; }

  // "Загрузить цвета" / "Загрузить пометки календаря" from a file the page has written; a bad
  // file throws its message and leaves the calendar and the history as they were.
  void LoadColors(const std::string& path, const std::string& name);
  void LoadMarks(const std::string& path, const std::string& name);
  // The files "Сохранить цвета" / "Сохранить пометки календаря" write.
  std::vector<std::uint8_t> SaveColors(const std::string& path) const;
  std::vector<std::uint8_t> SaveMarks(const std::string& path) const;

  // The picture as RGBA for a canvas, and the files of the month and of its year.
  std::vector<std::uint8_t> PictureRgba() const;
  PageFile MonthFile(const std::string& format, bool asPhone) const;
  std::vector<PageFile> YearFiles() const;

  // The address's fragment for what the picture is made of, and back; a fragment that means
  // nothing throws with the Russian reason and changes nothing. The page opened from a link
  // starts there (not recorded); a link changed while it is open is a step that can be undone.
  std::string Fragment() const;
  void ApplyFragment(const std::string& fragment, bool record);

 private:
  class FixedClock;

  // Runs a command on the model and records it for undo under `name`.
  template <typename Command>
  void Step(const std::string& name, Command&& command);
  YearExport ExportOfMonth() const;
  // The phone chosen, or the size given, as the export road takes it.
  PictureTarget Target() const;
  void ReadCalendarForYear() const;

  std::unique_ptr<FixedClock> clock_;
  CalendarModel model_;
  EditHistory history_;
  std::optional<PhonePreset> phone_;
  PictureLayout layout_ = PictureLayout::T300();
  bool holidays_ = false;
  RussianHolidays russianHolidays_;
  std::string calendarPath_;
  std::string calendarName_;
  mutable std::map<int, IcsCalendar> calendarYears_;  // the file read for each year asked
};

}  // namespace tarvin::web
