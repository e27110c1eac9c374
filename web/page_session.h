// What the web page edits: the editing session the window drives (the calendar, its date
// sources, the target, its steps, every command's policy), answered by the page's own controls;
// the picture drawn live and every file made from the session's recipe through the one road; the
// address's fragment as the recipe's text. The page's script only forwards a person's actions
// here and shows what comes back; every colour, position, date, text and file byte is the core's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dates/calendar_days.h"
#include "model/grid_keys.h"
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

// A source the help names, shown under its words as a link.
struct PageLink {
  std::string Caption;
  std::string Address;
};

// The sources of what "Как пользоваться?" says on getting a picture onto a phone.
std::vector<PageLink> HelpSources();

// A file dropped on the page opens as the chooser of its kind would open it: ".tvc", ".tvd",
// ".ics", or "picture" for a picture to stand behind the calendar (.jpg, .jpeg, .png, .gif, .bmp,
// .webp), by its name's extension, in any case; "" for any other file, which is refused in these words.
std::string DroppedFileKind(const std::string& name);
std::string DroppedFileRefusal(const std::string& name);

// A message with what a person typed or named quoted in it («...»), each quote cut to a length a
// message box shows, and its control and direction characters shown as U+FFFD, so that a long
// or hostile link or file name neither floods the page nor turns the text around.
std::string ShortenedQuotes(const std::string& message);

// Reads the calendar file the person chose, `name`, whose bytes the page was handed, for `year`;
// a failure throws its message.
CalendarYear ReadCalendarYear(std::string bytes, const std::string& name, int year);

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
  // "Как пользоваться?" (the window's guide, then how a picture gets onto an old phone, whose
  // sources HelpSources lists) and "О программе".
  PageSaid ShowHelp();
  PageSaid ShowAbout();

  bool CanUndo() const { return session_.CanUndo(); }
  bool CanRedo() const { return session_.CanRedo(); }
  std::string UndoName() const { return session_.UndoName(); }
  std::string RedoName() const { return session_.RedoName(); }
  // The buttons' own texts, as the window's menu "Правка" reads: "Отменить: переход по ссылке".
  std::string UndoCaption() const { return session_.UndoCaption(); }
  std::string RedoCaption() const { return session_.RedoCaption(); }
  void Undo() { session_.Undo(); }
  void Redo() { session_.Redo(); }

  // The phone by any of its names; a screen of any size, refused as "Другой размер..." refuses.
  PageSaid SetPhone(const std::string& name);
  PageSaid SetScreen(int width, int height);
  std::string PhoneName() const;  // "" for a screen of its own size
  int Width() const { return session_.Target().Layout.Width; }
  int Height() const { return session_.Target().Layout.Height; }

  // Russia's days off, a step like any other, and the note on a year whose moves are not known.
  PageSaid SetHolidays(bool on);
  bool Holidays() const { return session_.Sources().RussianDaysOff; }
  std::string HolidaysNote() const { return session_.DaysOffNote(); }
  // A calendar file marks its days in every month shown from UseCalendar on; each year is read
  // as it is first shown (NeededCalendarYear, 0 when none is needed) and handed over here.
  PageSaid UseCalendar(const std::string& name, CalendarYear first);
  int NeededCalendarYear() const { return session_.NeededCalendarYear(); }
  void AddCalendarYear(CalendarYear year);
  PageSaid DropCalendar();
  std::string CalendarName() const;

  // "Загрузить цвета" / "Загрузить пометки календаря" from the bytes of the file the person
  // chose, `name`; a bad file says why and leaves the calendar and the history as they were.
  PageSaid LoadColors(const std::string& bytes, const std::string& name);
  PageSaid LoadMarks(const std::string& bytes, const std::string& name);
  // "Сохранить цвета" / "Сохранить пометки календаря": the file for the page to download, under
  // the name the window's save dialog suggests ("цвета.tvc", "Февраль.tvd").
  PageFile SaveColors() const;
  PageFile SaveMarks() const;

  // The picture as RGBA for a canvas, and the files of the month and of its year. The picture
  // as the phone shows it is made for a phone's display only: a size given by hand has none
  // known, and its file is the picture itself, as tarvin-cli --as-phone makes it.
  std::vector<std::uint8_t> PictureRgba() const;
  PageFile MonthFile(const std::string& format, bool asPhone) const;
  std::vector<PageFile> YearFiles() const;
  bool HasDisplay() const { return session_.Target().Display.has_value(); }
  // The caption over that picture, or over the picture as saved where no display is known.
  std::string ShownCaption() const;
  // What the GIF does to the picture's colours, in the words of the window's preview.
  std::string ColorReport() const;

  // A picture behind the calendar, read by the page's worker: its name and its RGBA pixels,
  // width x height. A picture that does not hold what it says, or is larger than the readers
  // take, is refused and changes nothing.
  // The pixels are taken over, not copied: a phone's photo is tens of megabytes as RGBA.
  PageSaid UsePicture(const std::string& name, int width, int height, std::vector<std::uint8_t> rgba);
  PageSaid RemovePicture();
  bool HasBackground() const { return !session_.Background().Empty(); }
  std::string BackgroundName() const;
  // Cover ("на весь экран") or contain ("целиком"); the focus in per cent of the picture.
  PageSaid SetPictureWhole(bool whole);
  bool PictureWhole() const { return session_.Background().Fit == BackgroundFit::Contain; }
  PageSaid SetPictureFocus(int x, int y);
  int FocusX() const { return session_.Background().Focus.X; }
  int FocusY() const { return session_.Background().Focus.Y; }
  // A drag over the picture moves the part kept in view, one step however many moves it takes;
  // dx, dy in the picture's own pixels (the screen's, not the page's).
  void BeginFocusDrag() { session_.BeginFocusDrag(); }
  void DragFocus(int dx, int dy) { session_.DragFocus(dx, dy); }
  void EndFocusDrag() { session_.EndFocusDrag(); }
  // The place by its link name ("auto", "top-left" …), and the glyph factor, 0 the largest.
  PageSaid SetCalendarPlace(const std::string& name);
  std::string CalendarAt() const;
  PageSaid SetCalendarScale(int scale);
  int CalendarScale() const { return session_.Background().CalendarScale; }
  int LargestCalendarScale() const { return session_.LargestCalendarScale(); }
  PageSaid SetShowsPicture(int role, bool shows);
  bool ShowsPicture(int role) const;
  // Whether the link the page was opened with, or last applied, was made with a picture that the
  // page does not have: a link never carries the picture itself.
  bool PictureMissing() const { return pictureWanted_ && !HasBackground(); }
  // What the page says meanwhile: the link's picture is not in it, choose it again.
  static std::string PictureMissingText();

  // The address's fragment for what the picture is made of, and back; a fragment that means
  // nothing says why and changes nothing. The page opened from a link starts there (no step); a
  // link changed while it is open is a step that can be undone.
  std::string Fragment() const;
  PageSaid ApplyFragment(const std::string& fragment, bool record);

 private:
  // Runs a command of the session and takes what it said.
  template <typename Command>
  PageSaid Said(Command&& command);
  // A save's command, through `path`, and the file it wrote.
  // A file's load, its failure naming the file as the person chose it.
  template <typename Command>
  PageSaid FileSaid(const std::string& what, const std::string& name, Command&& command);
  // The month shown as the page's files are made: each with what its colours do to the text.
  WallpaperRecipe Recipe() const;

  std::unique_ptr<DayClock> clock_;
  bool pictureWanted_ = false;
  PageDialogs dialogs_;
  EditingSession session_;
};

}  // namespace tarvin::web
