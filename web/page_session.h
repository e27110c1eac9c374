// What the web page edits: the editing session the window drives (the calendar, its steps, the
// target, every command's policy), answered by the page's own controls, and what only the page
// has: days off and a calendar file marked in every month shown, as tarvin-cli marks them, the
// picture drawn live through the export road, and the address's fragment. The page's script
// only forwards a person's actions here and shows what comes back; every colour, position,
// date and file byte is the core's.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dates/russian_holidays.h"
#include "model/date_source.h"
#include "model/grid_keys.h"
#include "picture/year_export.h"
#include "session/editing_session.h"
#include "web/page_dialogs.h"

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

// What a command said: its message or its error, both "" when it said nothing.
struct PageSaid {
  std::string Text;
  std::string Error;
};

// The days of one year that a calendar file marks, as read (off the page's thread) for the page.
struct CalendarYear {
  int Year = 0;
  std::array<std::vector<int>, 12> Days;
  std::string Warnings;  // the reader's summary, "" when none
};

// Reads the calendar file the page has written to `path` for `year`; a message (of a failure,
// which throws, or in the warnings) names the file as the person chose it, `name`.
CalendarYear ReadCalendarYear(const std::string& path, const std::string& name, int year);

// The days of the years of a calendar file read so far.
class CalendarDays final : public DateSource {
 public:
  std::vector<int> DaysIn(int year, int month) const override;
  bool Has(int year) const { return years_.contains(year); }
  void Add(CalendarYear year) { years_[year.Year] = std::move(year); }

 private:
  std::map<int, CalendarYear> years_;
};

class PageSession {
 public:
  PageSession(int todayYear, int todayMonth, int todayDay);
  ~PageSession();

  int Year() const { return session_.Model().State().Year; }
  int Month() const { return session_.Model().State().Month; }
  std::string Title() const { return session_.Model().Title(); }
  // The cells as the picture has them: the marks, then the days off and the calendar's days.
  std::vector<PageCell> Cells() const;
  int RoleColor(int role) const;  // 0xRRGGBB as the swatch shows it

  // "<<", "<", ">", ">>", "сегодня" as "prevYear" .. "today".
  PageSaid Navigate(const std::string& where);
  void SelectCell(int cell);
  // Moves the selection as the keys do in the window's grid: "ArrowRight" (a week on),
  // "ArrowLeft", "ArrowDown" (a day on), "ArrowUp", "Home", "End".
  void PressGridKey(const std::string& key);
  // The colours the person has picked in the page's own colour choosers.
  PageSaid SetRoleColor(int role, int rgb);
  PageSaid SetSelectedBackColor(int rgb);
  PageSaid SetSelectedTextColor(int rgb);
  PageSaid ResetSelectedMark();
  PageSaid ResetAllMarks();
  PageSaid FitColors();
  // "Как пользоваться?" and "О программе".
  PageSaid ShowHelp();
  PageSaid ShowAbout();

  bool CanUndo() const { return session_.CanUndo(); }
  bool CanRedo() const { return session_.CanRedo(); }
  std::string UndoName() const { return session_.UndoName(); }
  std::string RedoName() const { return session_.RedoName(); }
  void Undo() { session_.Undo(); }
  void Redo() { session_.Redo(); }

  // The phone by any of its names; a screen of any size, refused as "Другой размер..." refuses.
  PageSaid SetPhone(const std::string& name);
  PageSaid SetScreen(int width, int height);
  std::string PhoneName() const;  // "" for a screen of its own size
  int Width() const { return session_.Target().Layout.Width; }
  int Height() const { return session_.Target().Layout.Height; }

  void SetHolidays(bool on) { holidays_ = on; }
  bool Holidays() const { return holidays_; }
  std::string HolidaysNote() const;
  // A calendar file marks its days in every month shown from UseCalendar on; each year is read
  // as it is first shown (NeededCalendarYear, 0 when none is needed) and handed over here.
  void UseCalendar(const std::string& name, CalendarYear first);
  int NeededCalendarYear() const;
  void AddCalendarYear(CalendarYear year) { calendarDays_.Add(std::move(year)); }
  void DropCalendar();
  std::string CalendarName() const { return calendarName_; }

  // "Загрузить цвета" / "Загрузить пометки календаря" from a file the page has written; a bad
  // file says why and leaves the calendar and the history as they were.
  PageSaid LoadColors(const std::string& path, const std::string& name);
  PageSaid LoadMarks(const std::string& path, const std::string& name);
  // "Сохранить цвета" / "Сохранить пометки календаря" into `path`, for the page to download.
  PageSaid SaveColors(const std::string& path);
  PageSaid SaveMarks(const std::string& path);

  // The picture as RGBA for a canvas, and the files of the month and of its year.
  std::vector<std::uint8_t> PictureRgba() const;
  PageFile MonthFile(const std::string& format, bool asPhone) const;
  std::vector<PageFile> YearFiles() const;

  // The address's fragment for what the picture is made of, and back; a fragment that means
  // nothing says why and changes nothing. The page opened from a link starts there (no step); a
  // link changed while it is open is a step that can be undone.
  std::string Fragment() const;
  PageSaid ApplyFragment(const std::string& fragment, bool record);

 private:
  class FixedClock;

  // Runs a command of the session and takes what it said.
  template <typename Command>
  PageSaid Said(Command&& command);
  // A file's command, its messages naming the file as the person chose it.
  template <typename Command>
  PageSaid FileSaid(const std::string& what, const std::string& path, const std::string& name, Command&& command);
  YearExport ExportOfMonth() const;

  std::unique_ptr<FixedClock> clock_;
  PageDialogs dialogs_;
  EditingSession session_;
  bool holidays_ = false;
  RussianHolidays russianHolidays_;
  std::string calendarName_;
  CalendarDays calendarDays_;
};

}  // namespace tarvin::web
