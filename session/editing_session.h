// One person's editing of a calendar, whatever the front end: the calendar, the date sources
// marked in every month shown, the target the picture is made for (together the recipe it
// edits), the steps that can be taken back, the picture composed last and the recipe it was
// composed from, and what is remembered in the run. Every command's policy lives here. The
// session reaches the person only through UserDialogs, the clock and the settings store; a front
// end forwards each event to a command and then repaints from what the session holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/calendar_model.h"
#include "model/edit_history.h"
#include "model/environment.h"
#include "model/grid_keys.h"
#include "picture/calendar_picture.h"
#include "picture/picture_target.h"
#include "session/calendar_read.h"
#include "session/picture_read.h"
#include "session/remembered_folders.h"
#include "session/session_state.h"
#include "session/settings_store.h"
#include "session/wallpaper_recipe.h"

namespace tarvin {

// What a step that fails halfway (a file unreadable at its tenth day) leaves. The window keeps
// what the step reached and records it, so that it too can be taken back; the web page takes it
// back at once, so that bad input leaves the calendar and its history as they were.
enum class FailedSteps { Recorded, TakenBack };

class EditingSession {
 public:
  // The target is the one kept in `settings`, where each new choice is kept; without a store the
  // T300, and a choice lasts for this run.
  EditingSession(UserDialogs& dialogs, const Clock& clock, SettingsStore* settings = nullptr,
                 FailedSteps failedSteps = FailedSteps::Recorded);
  ~EditingSession();
  EditingSession(const EditingSession&) = delete;
  EditingSession& operator=(const EditingSession&) = delete;

  // How the commands that open picture files decode them; without a reader "Картинка за
  // календарём..." does nothing and the year dialog's pictures are those shown.
  void ReadPicturesWith(PictureFileReader reader) { pictureReader_ = std::move(reader); }
  // And calendar files at a path (the window's "Отметить даты из календаря (.ics)...", the year
  // dialog's calendar): the desktop hands in ReadIcsCalendar.
  void ReadCalendarsWith(CalendarFileReader reader) { calendarReader_ = reader; }

  // What a front end shows. Model() holds the hand-made marks only; Shown() is the month as the
  // picture has it, the date sources' days in the weekend colours, the selection as it is.
  const CalendarModel& Model() const { return model_; }
  CalendarModel Shown() const;
  const PictureTarget& Target() const { return target_; }
  const DateSources& Sources() const { return sources_; }
  // The picture behind the calendar, with its fit, focus and the calendar's place and size.
  const CalendarBackground& Background() const { return background_; }
  // The largest glyph factor the target's screen holds, which a calendar's size of 0 means.
  int LargestCalendarScale() const { return PictureLayout::LargestScale(target_.Layout.Width, target_.Layout.Height); }
  // Everything a step can change; undo puts it back whole.
  SessionState State() const { return {model_.Snapshot(), sources_, target_, background_}; }
  // The month shown as a wallpaper's recipe: its scheme and marks, the date sources with what was
  // read of them, the target, the picture behind the calendar; a GIF as "Сохранить GIF" writes it.
  WallpaperRecipe Recipe() const;
  // The note on the days off of the year shown while they are marked, "Предупреждение: …", else
  // "".
  std::string DaysOffNote() const;
  // The window's title: the program's own for the T300, else naming the phone or the screen.
  std::string Title() const;
  bool HasPicture() const { return picture_ != nullptr; }
  // The picture composed last, the calendar as the picture has it (roles and marks may have
  // changed since) and the recipe it was composed from; only while HasPicture().
  const CalendarPicture& Picture() const { return *picture_; }
  const CalendarModel& ComposedFrom() const { return *composedFrom_; }
  const WallpaperRecipe& ComposedRecipe() const { return *composedRecipe_; }
  // Goes up each time the picture changes, so that a front end redraws it only then.
  std::uint64_t PictureRevision() const { return pictureRevision_; }
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  std::string UndoName() const { return history_.UndoName(); }
  std::string RedoName() const { return history_.RedoName(); }
  // "Отменить: цвет «фон цифр»", or "Отменить" with nothing to take back; "Повторить" likewise.
  std::string UndoCaption() const { return EditCaption(UndoVerb, CanUndo(), UndoName()); }
  std::string RedoCaption() const { return EditCaption(RedoVerb, CanRedo(), RedoName()); }
  // A calendar file is being read; until its read is applied the session takes no command.
  bool Busy() const { return readOutstanding_; }
  // The read a command started, to be run off the user-interface thread and applied on it; null
  // when there is none. Ask after every command and after every Apply.
  std::shared_ptr<SessionRead> TakeRead();

  // The commands. None throws: an error ends the command in the error box, and the session stays
  // in the state the command reached. While Busy() each does nothing.
  void PreviousYear();
  void PreviousMonth();
  void NextMonth();
  void NextYear();
  void ShowToday();
  // A click on day cell 1..42, and a key of the day grid, which selects as such a click would.
  void SelectCell(int cell);
  void PressGridKey(GridKey key);
  void ChangeRole(ColorRole role);
  void LoadColors();
  void SaveColors();
  void LoadMarks();
  void SaveMarks();
  // The same four for a front end that is handed a file's bytes and hands them on itself (the
  // page): a load from the file's text, as one step; the text a save would write.
  void LoadColorsText(const std::string& text);
  void LoadMarksText(const std::string& text);
  std::string ColorsText() const;
  std::string MarksText() const;
  void ChangeSelectedBackColor();
  void ChangeSelectedTextColor();
  void ResetSelectedMark();
  void ResetAllMarks();
  // "Отметить праздники": Russia's days off marked in every month shown, or no longer.
  void MarkPublicHolidays(bool on);
  // "Отметить даты из календаря (.ics)...": asks for the file; its dates are marked in every
  // month shown once its read is applied, each other year read as it is first shown. Stopping
  // is a step too.
  void MarkCalendarDates();
  void StopCalendarDates();
  // A calendar file a front end reads by its own means (the page, in a worker): its dates from
  // now on, the first year already read; the year shown when a year of it is still to be read
  // (0 when none is), and that year once read. Only the session's own reads have a path.
  void UseCalendar(const std::string& name, CalendarYear first);
  int NeededCalendarYear() const;
  void AddCalendarYear(const std::string& name, CalendarYear year);
  // "Сгенерировать": the picture of the calendar as it is now, for the target.
  void Compose();
  // "Сохранить GIF" and "Сохранить PNG...": the picture composed last; nothing before it.
  void SaveGif();
  void SavePng();
  // "Сохранить JPEG...": offered where the target's phone shows JPEG as its background.
  void SaveJpeg();
  bool TargetShowsJpeg() const;
  // "Сохранить год в GIF...": the year dialog, opened with its last answers in the year shown and
  // in the folder of the pictures saved last; "Нет" to replacing files, or a write that fails,
  // opens it again with what was answered.
  void SaveYear();
  // A preset, by its place in PhonePresets(), or "Другой размер...". The picture composed is
  // composed again for the target chosen.
  void ChoosePreset(std::size_t preset);
  void ChooseOtherScreen();
  // A target a front end has found by its own means (a phone named in its own list).
  void ChooseTarget(const PictureTarget& target);
  // A recipe a front end has read by its own means (a link opened while it runs), as a step
  // named `name`: its month, scheme and marks, its Russian days off and its target; the calendar
  // files marked stay as they are. StartWith does the same where the session starts, no step and
  // the history untouched. A recipe that cannot be shown is taken back whole in both.
  void ApplyRecipe(const std::string& name, const WallpaperRecipe& recipe);
  void StartWith(const WallpaperRecipe& recipe);
  // "Подогнать цвета под телефон", then the picture composed again.
  void FitColors();
  // "Картинка за календарём...": asks for a picture file, read as a calendar file is (TakeRead);
  // once read it stands behind every month, as one step. A file that cannot be read says why
  // and changes nothing.
  void ChooseBackground();
  // The picture behind the calendar. Each is one step, after which the picture is composed
  // again, so that it shows at once. Pictures a front end has read by its own means (the page's
  // worker): month m shows pictures[(m - 1) % n]; none is the same as RemoveBackground.
  void UseBackground(std::vector<std::shared_ptr<const BackgroundPicture>> pictures);
  void RemoveBackground();
  void SetBackgroundFit(BackgroundFit fit);
  void SetBackgroundFocus(FocusPoint focus);
  void SetCalendarPlace(CalendarPlace place);
  // A glyph factor of 1 up to LargestCalendarScale(), or 0 for the largest whatever the screen.
  void SetCalendarScale(int scale);
  // Whether a role shows the picture behind the calendar in place of its colour.
  void SetShowsPicture(ColorRole role, bool shows);
  // A drag of the shown picture, one step however many moves it makes: each move gives the
  // shift of the picture since the drag began, in the screen's pixels, and the part kept in
  // view follows it (a picture fitted whole has no part to keep: nothing moves); the end records
  // the step, none when nothing moved. Another step or an undo ends a drag first.
  void BeginFocusDrag();
  void DragFocus(int dx, int dy);
  void EndFocusDrag();
  void Undo();
  void Redo();
  void ShowHelp();
  void ShowAbout();

 private:
  void Run(const std::function<void()>& command);
  void Guarded(const std::function<void()>& step) noexcept;
  void RunStep(const std::function<std::string()>& name, const std::function<void()>& command);
  void Recorded(const std::function<std::string()>& name, const std::function<void()>& command);
  std::function<std::string()> MonthReached() const;
  std::function<std::string()> SelectedDate(const char* what) const;
  void SetTarget(const PictureTarget& target);
  void ChooseTargetStep(const PictureTarget& target);
  // Puts a state back whole: the calendar, the sources with every year read of them, the target.
  void Restore(const SessionState& state);
  void PutRecipe(const WallpaperRecipe& recipe);
  void ComposeFrom(WallpaperRecipe recipe);
  void SaveComposed(const OutputFormat& format);
  // The picture composed last, composed again where the target, the picture behind it or the
  // roles that show it have changed since.
  void FollowComposed();
  // A step on the picture behind the calendar, then the picture composed again where there is
  // one to show.
  void BackgroundStep(const std::function<std::string()>& name, const std::function<void()>& change);
  void FinishDrag();
  // The session's own read of a calendar file's year, for a command or for the year shown.
  void ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use);
  void ReadPicturesThen(const std::string& path, std::function<void(const BackgroundPictures&)> use);
  // The year dialog's answer once its pictures are read (none: the ones shown), then its calendar.
  void SaveYearReading(const YearExportChoice& choice, const BackgroundPictures* pictures);
  void ReadYearShown();
  void StartUsing(CalendarFileSource source, const std::string& name);
  void SayDatesOfMonth(const DateSource& source, const std::string& none);
  void AskYearAndSave(const YearExportChoice& preset);
  void SaveYearOf(const YearExportChoice& choice, const IcsCalendar* calendar, const BackgroundPictures* pictures);
  std::string PendingDaysOffNote(int year) const;
  std::string TakeDaysOffNote(int year);
  // The years read of each calendar file, by its path (or its name where the front end reads it),
  // so that a state put back by undo has them again.
  void KeepRead(const CalendarFileSource& source);
  void FillRead(DateSources& sources) const;
  static std::string KeyOf(const CalendarFileSource& source);

  RememberedFolders dialogs_;
  PictureFileReader pictureReader_;
  CalendarFileReader calendarReader_ = nullptr;
  SettingsStore* settings_;
  FailedSteps failedSteps_;
  CalendarModel model_;
  DateSources sources_;
  StepHistory<SessionState> history_;
  PictureTarget target_;
  CalendarBackground background_;
  // The state and the focus a drag of the picture began from, while it lasts.
  std::optional<SessionState> dragFrom_;
  std::map<std::string, CalendarDays> readYears_;
  std::unique_ptr<CalendarPicture> picture_;
  std::unique_ptr<CalendarModel> composedFrom_;
  std::unique_ptr<WallpaperRecipe> composedRecipe_;
  std::uint64_t pictureRevision_ = 0;
  // What the year dialog was last answered in this run; it opens with it again.
  YearExportChoice lastYearChoice_;
  // Years whose note on unknown days off was shown in this run.
  std::set<int> toldDaysOffYears_;
  std::shared_ptr<SessionRead> read_;
  bool readOutstanding_ = false;
};

}  // namespace tarvin
