// One person's editing of a calendar, whatever the front end: the calendar, the steps that can be
// taken back, the target the picture is made for, the picture composed last and the calendar it
// was composed from, and what is remembered in the run. Every command's policy lives here. The
// session reaches the person only through UserDialogs, the clock and the settings store; a front
// end forwards each event to a command and then repaints from what the session holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "model/calendar_model.h"
#include "model/edit_history.h"
#include "model/environment.h"
#include "model/grid_keys.h"
#include "picture/calendar_picture.h"
#include "picture/picture_target.h"
#include "session/calendar_read.h"
#include "session/remembered_folders.h"
#include "session/settings_store.h"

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

  // What a front end shows.
  const CalendarModel& Model() const { return model_; }
  const PictureTarget& Target() const { return target_; }
  // The window's title: the program's own for the T300, else naming the phone or the screen.
  std::string Title() const;
  bool HasPicture() const { return picture_ != nullptr; }
  // The picture composed last, and the calendar as it was then (roles and marks may have changed
  // since); only while HasPicture().
  const CalendarPicture& Picture() const { return *picture_; }
  const CalendarModel& ComposedFrom() const { return *composedFrom_; }
  // Goes up each time the picture changes, so that a front end redraws it only then.
  std::uint64_t PictureRevision() const { return pictureRevision_; }
  bool CanUndo() const { return history_.CanUndo(); }
  bool CanRedo() const { return history_.CanRedo(); }
  std::string UndoName() const { return history_.UndoName(); }
  std::string RedoName() const { return history_.RedoName(); }
  // A calendar file is being read; until its read is applied the session takes no command.
  bool Busy() const { return readOutstanding_; }
  // The read a command started, to be run off the user-interface thread and applied on it; null
  // when there is none. Ask after every command and after every Apply.
  std::shared_ptr<CalendarRead> TakeRead();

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
  void ChangeSelectedBackColor();
  void ChangeSelectedTextColor();
  void ResetSelectedMark();
  void ResetAllMarks();
  void MarkPublicHolidays();
  // Asks for the file; its dates are marked when its read is applied.
  void MarkCalendarDates();
  // "Сгенерировать": the picture of the calendar as it is now, for the target.
  void Compose();
  // "Сохранить GIF" and "Сохранить PNG...": the picture composed last; nothing before it.
  void SaveGif();
  void SavePng();
  // "Сохранить год в GIF...": the year dialog, opened with its last answers in the year shown and
  // in the folder of the pictures saved last; "Нет" to replacing files, or a write that fails,
  // opens it again with what was answered.
  void SaveYear();
  // A preset, by its place in PhonePresets(), or "Другой размер...". The picture composed is
  // composed again for the target chosen.
  void ChoosePreset(std::size_t preset);
  void ChooseOtherScreen();
  // A target a front end has found by its own means (a phone named in a link).
  void ChooseTarget(const PictureTarget& target);
  // A change a front end makes by its own means (a link opened while it runs), as a step named
  // `name`; and the same as where the session starts, no step and the history untouched. A
  // change that fails is taken back whole in both.
  void ChangeCalendar(const std::string& name, const std::function<void(CalendarModel&)>& change);
  void StartWith(const std::function<void(CalendarModel&)>& change);
  // "Подогнать цвета под телефон", then the picture composed again.
  void FitColors();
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
  // Runs `change` on the calendar; one that fails leaves it as it was.
  void ChangeWhole(const std::function<void(CalendarModel&)>& change);
  void ComposeFrom(const CalendarModel& model);
  void ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use);
  void AskYearAndSave(const YearExportChoice& preset);
  void SaveYearOf(const YearExportChoice& choice, const IcsCalendar* calendar);
  std::string PendingDaysOffNote(int year) const;
  std::string TakeDaysOffNote(int year);

  RememberedFolders dialogs_;
  SettingsStore* settings_;
  FailedSteps failedSteps_;
  CalendarModel model_;
  EditHistory history_;
  PictureTarget target_;
  std::unique_ptr<CalendarPicture> picture_;
  std::unique_ptr<CalendarModel> composedFrom_;
  // The month the picture shows; the grid may have moved on since.
  CalendarDate pictured_;
  std::uint64_t pictureRevision_ = 0;
  // What the year dialog was last answered in this run; it opens with it again.
  YearExportChoice lastYearChoice_;
  // Years whose note on unknown days off was shown in this run.
  std::set<int> toldDaysOffYears_;
  std::shared_ptr<CalendarRead> read_;
  bool readOutstanding_ = false;
};

}  // namespace tarvin
