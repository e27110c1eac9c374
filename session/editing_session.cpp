#include "session/editing_session.h"

#include <exception>
#include <iostream>
#include <span>

#include "dates/russian_holidays.h"
#include "model/commands.h"
#include "model/dialog_options.h"
#include "picture/compose_picture.h"
#include "picture/fit_colors_to_gif.h"
#include "picture/save_picture.h"
#include "picture/year_export.h"
#include "session/kept_target.h"
#include "session/window_title.h"
#include "settings/settings_commands.h"

namespace tarvin {
namespace {

inline constexpr const char* UnknownErrorMessage = "Неизвестная ошибка";

// The days a source gives for the month shown take the weekend colours. A month the source gives
// no day is said, or the command would seem to have done nothing; `none` is what it has none of.
void MarkDatesOf(CalendarModel& model, const DateSource& source, UserDialogs& dialogs, const std::string& none) {
  const std::vector<int> days = source.DaysIn(model.State().Year, model.State().Month);
  if (days.empty()) return dialogs.ShowMessage("В месяце " + model.Title() + " нет " + none + ".");
  MarkDaysInWeekendColors(model, days);
}

std::function<std::string()> Named(const char* name) {
  return [name] { return std::string(name); };
}

}  // namespace

EditingSession::EditingSession(UserDialogs& dialogs, const Clock& clock, SettingsStore* settings,
                               FailedSteps failedSteps)
    : dialogs_(dialogs), settings_(settings), failedSteps_(failedSteps), model_(clock) {
  if (settings_ != nullptr) target_ = KeptTarget(*settings_);
}

EditingSession::~EditingSession() = default;

std::string EditingSession::Title() const { return WindowTitle(target_); }

std::shared_ptr<CalendarRead> EditingSession::TakeRead() { return std::move(read_); }

void EditingSession::PreviousYear() {
  RunStep(MonthReached(), [this] { model_.PreviousYear(); });
}

void EditingSession::PreviousMonth() {
  RunStep(MonthReached(), [this] { model_.PreviousMonth(); });
}

void EditingSession::NextMonth() {
  RunStep(MonthReached(), [this] { model_.NextMonth(); });
}

void EditingSession::NextYear() {
  RunStep(MonthReached(), [this] { model_.NextYear(); });
}

void EditingSession::ShowToday() {
  RunStep(MonthReached(), [this] { model_.ShowToday(); });
}

void EditingSession::SelectCell(int cell) {
  Run([this, cell] { model_.panelselected(cell); });
}

void EditingSession::PressGridKey(GridKey key) {
  if (Busy()) return;
  if (const int cell = CellAfterKey(model_, key); cell != 0) SelectCell(cell);
}

void EditingSession::ChangeRole(ColorRole role) {
  RunStep([role] { return RoleColorStepName(role); }, [this, role] { ChangeRoleColor(model_, dialogs_, role); });
}

void EditingSession::LoadColors() {
  RunStep(Named(LoadColorsStepName), [this] { LoadColorsCommand(model_, dialogs_); });
}

void EditingSession::SaveColors() {
  Run([this] { SaveColorsCommand(model_, dialogs_); });
}

void EditingSession::LoadMarks() {
  RunStep(Named(LoadMarksStepName), [this] { LoadMarksCommand(model_, dialogs_); });
}

void EditingSession::SaveMarks() {
  Run([this] { SaveMarksCommand(model_, dialogs_); });
}

void EditingSession::ChangeSelectedBackColor() {
  RunStep(SelectedDate("цвет фона"), [this] { tarvin::ChangeSelectedBackColor(model_, dialogs_); });
}

void EditingSession::ChangeSelectedTextColor() {
  RunStep(SelectedDate("цвет текста"), [this] { tarvin::ChangeSelectedTextColor(model_, dialogs_); });
}

void EditingSession::ResetSelectedMark() {
  RunStep(SelectedDate("сброс пометки"), [this] { tarvin::ResetSelectedMark(model_, dialogs_); });
}

void EditingSession::ResetAllMarks() {
  RunStep(Named(ResetAllMarksStepName), [this] { tarvin::ResetAllMarks(model_); });
}

void EditingSession::MarkPublicHolidays() {
  RunStep(Named(PublicHolidaysStepName), [this] {
    MarkDatesOf(model_, RussianHolidays(), dialogs_, "праздников");
    if (const std::string note = TakeDaysOffNote(model_.State().Year); !note.empty()) dialogs_.ShowMessage(note);
  });
}

void EditingSession::MarkCalendarDates() {
  Run([this] {
    const auto path = dialogs_.RunOpenDialog(OpenCalendarDialog());
    if (!path) return;
    ReadCalendarThen(*path, model_.State().Year, [this, name = FileNameOf(*path)](const IcsCalendar& calendar) {
      Recorded(Named(CalendarDatesStepName),
               [&] { MarkDatesOf(model_, calendar, dialogs_, "дат из календаря «" + name + "»"); });
      if (const std::string warnings = calendar.WarningSummary(); !warnings.empty()) dialogs_.ShowMessage(warnings);
    });
  });
}

void EditingSession::Compose() {
  Run([this] { ComposeFrom(model_); });
}

void EditingSession::ComposeFrom(const CalendarModel& model) {
  auto picture = std::make_unique<CalendarPicture>();
  ComposePicture(model, target_.Layout, *picture);
  auto composedFrom = std::make_unique<CalendarModel>(model);
  picture_ = std::move(picture);
  composedFrom_ = std::move(composedFrom);
  pictured_ = {composedFrom_->State().Year, composedFrom_->State().Month, 1};
  ++pictureRevision_;
}

void EditingSession::SaveGif() {
  Run([this] {
    if (!HasPicture()) return;
    if (const auto saved = ExportPictureCommand(*picture_, pictured_, dialogs_)) dialogs_.Remember(FileKind::Picture, *saved);
  });
}

void EditingSession::SavePng() {
  Run([this] {
    if (!HasPicture()) return;
    if (const auto saved = ExportPngCommand(*picture_, pictured_, dialogs_)) dialogs_.Remember(FileKind::Picture, *saved);
  });
}

void EditingSession::SaveYear() {
  if (Busy()) return;
  YearExportChoice preset = lastYearChoice_;
  preset.Year = model_.State().Year;
  preset.Folder = dialogs_.FolderFor(FileKind::Picture);
  AskYearAndSave(preset);
}

void EditingSession::AskYearAndSave(const YearExportChoice& preset) {
  Run([this, preset] {
    const auto choice = dialogs_.RunYearExportDialog(preset, model_.State().Year);
    if (!choice) return;
    lastYearChoice_ = *choice;
    if (!choice->CalendarFile.empty()) dialogs_.Remember(FileKind::Calendar, choice->CalendarFile);
    if (choice->CalendarFile.empty()) return SaveYearOf(*choice, nullptr);
    ReadCalendarThen(choice->CalendarFile, choice->Year,
                     [this, chosen = *choice](const IcsCalendar& calendar) { SaveYearOf(chosen, &calendar); });
  });
}

void EditingSession::SaveYearOf(const YearExportChoice& choice, const IcsCalendar* calendar) {
  YearExport year = YearExportOf(model_, choice.Year, choice.KeepShownMarks);
  year.Settings.Target = target_;
  const RussianHolidays holidays;
  std::string notes;
  if (choice.PublicHolidays) {
    year.Sources.push_back(&holidays);
    notes = PendingDaysOffNote(choice.Year);
  }
  if (calendar != nullptr) {
    year.Sources.push_back(calendar);
    if (const std::string summary = calendar->WarningSummary(); !summary.empty()) {
      notes += (notes.empty() ? "" : "\r\n\r\n") + summary;
    }
  }
  bool written = false;
  Guarded([&] { written = SaveYearCommand(year, choice.Folder, dialogs_, notes); });
  if (written) {
    // The note on unknown days off has been read with the closing message.
    if (choice.PublicHolidays) toldDaysOffYears_.insert(choice.Year);
    dialogs_.RememberFolder(FileKind::Picture, choice.Folder);
    return;
  }
  AskYearAndSave(choice);
}

std::string EditingSession::PendingDaysOffNote(int year) const {
  const std::string note = RussianDaysOffNote(year);
  if (note.empty() || toldDaysOffYears_.contains(year)) return "";
  return "Предупреждение: " + note + ".";
}

std::string EditingSession::TakeDaysOffNote(int year) {
  std::string note = PendingDaysOffNote(year);
  toldDaysOffYears_.insert(year);
  return note;
}

void EditingSession::ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use) {
  readOutstanding_ = true;
  read_ = std::make_shared<CalendarRead>(
      path, year, [this, use = std::move(use)](const IcsCalendar* calendar, std::exception_ptr error, bool cancelled) {
        readOutstanding_ = false;
        if (cancelled) return;
        Run([&] {
          if (error) std::rethrow_exception(error);
          use(*calendar);
        });
      });
}

void EditingSession::ChoosePreset(std::size_t preset) {
  Run([this, preset] { SetTarget(PictureTarget::Of(PhonePresets()[preset])); });
}

// The dialog takes only a size the design fits; the size the target has already leaves a preset,
// and its display, as they are.
void EditingSession::ChooseOtherScreen() {
  Run([this] {
    const auto typed = dialogs_.RunScreenSizeDialog(ScreenSizeText(target_.Screen()), ScreenSizeRefusal);
    if (!typed) return;
    const PictureTarget chosen = PictureTarget::OfScreen(std::string_view(*typed));
    if (chosen.Screen() != target_.Screen()) SetTarget(chosen);
  });
}

void EditingSession::ChooseTarget(const PictureTarget& target) {
  Run([this, &target] { SetTarget(target); });
}

void EditingSession::ChangeCalendar(const std::string& name, const std::function<void(CalendarModel&)>& change) {
  RunStep([&] { return name; }, [&] { ChangeWhole(change); });
}

void EditingSession::StartWith(const std::function<void(CalendarModel&)>& change) {
  Run([&] { ChangeWhole(change); });
}

void EditingSession::ChangeWhole(const std::function<void(CalendarModel&)>& change) {
  const CalendarSnapshot before = model_.Snapshot();
  try {
    change(model_);
  } catch (...) {
    model_.Restore(before);
    throw;
  }
}

void EditingSession::SetTarget(const PictureTarget& target) {
  target_ = target;
  if (HasPicture()) ComposeFrom(*composedFrom_);
  if (settings_ != nullptr) KeepTarget(*settings_, target_);
}

// The fitted colours show at once in the picture, as after "Сгенерировать".
void EditingSession::FitColors() {
  RunStep(Named(FitColorsStepName), [this] { FitColorsToGif(model_, target_); });
  Compose();
}

void EditingSession::Undo() {
  Run([this] { history_.Undo(model_); });
}

void EditingSession::Redo() {
  Run([this] { history_.Redo(model_); });
}

void EditingSession::ShowHelp() {
  Run([this] { dialogs_.ShowMessage(HelpText()); });
}

void EditingSession::ShowAbout() {
  Run([this] { dialogs_.ShowMessage(AboutText()); });
}

// While a calendar file is read, a command that still reaches the session is not taken.
void EditingSession::Run(const std::function<void()>& command) {
  if (Busy()) return;
  Guarded(command);
}

void EditingSession::RunStep(const std::function<std::string()>& name, const std::function<void()>& command) {
  Run([&] { Recorded(name, command); });
}

// A step that fails halfway has still changed what it reached: that is recorded too, so that it
// can be taken back, or taken back at once.
void EditingSession::Recorded(const std::function<std::string()>& name, const std::function<void()>& command) {
  const CalendarSnapshot before = model_.Snapshot();
  try {
    command();
  } catch (...) {
    if (failedSteps_ == FailedSteps::TakenBack) {
      model_.Restore(before);
    } else {
      history_.Record(name(), before, model_.Snapshot());
    }
    throw;
  }
  history_.Record(name(), before, model_.Snapshot());
}

// A navigation is named by the month it reached.
std::function<std::string()> EditingSession::MonthReached() const {
  return [this] { return MonthStepName(model_); };
}

std::function<std::string()> EditingSession::SelectedDate(const char* what) const {
  return [this, what] { return SelectedDateStepName(model_, what); };
}

void EditingSession::Guarded(const std::function<void()>& step) noexcept {
  const auto report = [this](const std::string& text) noexcept {
    try {
      dialogs_.ShowError(text);
    } catch (...) {
      // The error box itself failed; the terminal is the last place left to say it.
      std::cerr << text << '\n';
    }
  };
  try {
    step();
  } catch (const std::exception& error) {
    report(error.what());
  } catch (...) {
    report(UnknownErrorMessage);
  }
}

}  // namespace tarvin
