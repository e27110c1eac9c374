#include "session/editing_session.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <span>
#include <utility>

#include "dates/russian_holidays.h"
#include "model/commands.h"
#include "model/dialog_options.h"
#include "picture/fit_colors_to_gif.h"
#include "picture/output_formats.h"
#include "picture/save_picture.h"
#include "picture/year_export.h"
#include "session/background_steps.h"
#include "session/kept_target.h"
#include "session/recipe_road.h"
#include "session/window_title.h"
#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"
#include "settings/settings_commands.h"

namespace tarvin {
namespace {

inline constexpr const char* UnknownErrorMessage = "Неизвестная ошибка";
// What a note on the sources is shown under, in the window's messages and on the page.
inline constexpr const char* WarningLabel = "Предупреждение: ";

std::function<std::string()> Named(const char* name) {
  return [name] { return std::string(name); };
}

std::string TargetStepName(const PictureTarget& target) {
  if (target.PresetName) return "телефон " + *target.PresetName;
  return "размер " + ScreenSizeText(target.Screen());
}

}  // namespace

EditingSession::EditingSession(UserDialogs& dialogs, const Clock& clock, SettingsStore* settings,
                               FailedSteps failedSteps)
    : dialogs_(dialogs), settings_(settings), failedSteps_(failedSteps), model_(clock) {
  if (settings_ != nullptr) target_ = KeptTarget(*settings_);
}

EditingSession::~EditingSession() = default;

std::string EditingSession::Title() const { return WindowTitle(target_); }

std::shared_ptr<SessionRead> EditingSession::TakeRead() { return std::move(read_); }

WallpaperRecipe EditingSession::Recipe() const {
  WallpaperRecipe recipe;
  recipe.Year = model_.State().Year;
  recipe.Month = model_.State().Month;
  recipe.Scheme = model_.Scheme();
  recipe.Marks[recipe.Month] = MarksOfMonthShown(model_);
  recipe.Sources = sources_;
  recipe.Settings.Target = target_;
  recipe.Background = background_;
  return recipe;
}

CalendarModel EditingSession::Shown() const {
  CalendarModel shown = model_;
  MarkRecipeSources(Recipe(), shown);
  return shown;
}

std::string EditingSession::DaysOffNote() const {
  if (!sources_.RussianDaysOff) return "";
  const std::string note = tarvin::DaysOffNote(model_.State().Year);
  return note.empty() ? note : WarningLabel + note;
}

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

void EditingSession::LoadColorsText(const std::string& text) {
  RunStep(Named(LoadColorsStepName), [&] { LoadColorSchemeText(model_, text); });
}

void EditingSession::LoadMarksText(const std::string& text) {
  RunStep(Named(LoadMarksStepName), [&] { LoadDateMarksText(model_, text); });
}

std::string EditingSession::ColorsText() const { return ColorSchemeText(model_.Scheme()); }

std::string EditingSession::MarksText() const { return DateMarksText(model_); }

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

// The days a source gives for the month shown are marked from now on. A month the source gives
// no day is said, or the command would seem to have done nothing; `none` is what it has none of.
void EditingSession::SayDatesOfMonth(const DateSource& source, const std::string& none) {
  if (source.DaysIn(model_.State().Year, model_.State().Month).empty()) {
    dialogs_.ShowMessage("В месяце " + model_.Title() + " нет " + none + ".");
  }
}

void EditingSession::MarkPublicHolidays(bool on) {
  if (on == sources_.RussianDaysOff) return;
  RunStep(Named(on ? PublicHolidaysStepName : NoPublicHolidaysStepName), [this, on] {
    sources_.RussianDaysOff = on;
    if (!on) return;
    SayDatesOfMonth(RussianHolidays(), "праздников");
    if (const std::string note = TakeDaysOffNote(model_.State().Year); !note.empty()) dialogs_.ShowMessage(note);
  });
}

void EditingSession::MarkCalendarDates() {
  Run([this] {
    const auto path = dialogs_.RunOpenDialog(OpenCalendarDialog());
    if (!path) return;
    const int year = model_.State().Year;
    ReadCalendarThen(*path, year, [this, path = *path, year](const IcsCalendar& calendar) {
      CalendarFileSource source{FileNameOf(path), path, {}};
      source.Days.Add(CalendarYearOf(calendar, year));
      StartUsing(std::move(source), CalendarDatesStepName);
    });
  });
}

void EditingSession::UseCalendar(const std::string& name, CalendarYear first) {
  Run([&] {
    CalendarFileSource source{name, "", {}};
    source.Days.Add(std::move(first));
    readYears_.erase(KeyOf(source));
    StartUsing(std::move(source), CalendarDatesStepName);
  });
}

// One calendar file at a time: a new one takes the place of the one marked before.
void EditingSession::StartUsing(CalendarFileSource source, const std::string& name) {
  KeepRead(source);
  const std::string warnings = source.Days.WarningsOf(model_.State().Year);
  const std::string none = "дат из календаря «" + source.Name + "»";
  Recorded([&] { return name; },
           [&] {
             sources_.Calendars = {std::move(source)};
             SayDatesOfMonth(sources_.Calendars.front().Days, none);
           });
  if (!warnings.empty()) dialogs_.ShowMessage(warnings);
}

void EditingSession::StopCalendarDates() {
  if (sources_.Calendars.empty()) return;
  RunStep(Named(NoCalendarDatesStepName), [this] { sources_.Calendars.clear(); });
}

int EditingSession::NeededCalendarYear() const {
  const int year = model_.State().Year;
  for (const CalendarFileSource& calendar : sources_.Calendars) {
    if (calendar.Path.empty() && !calendar.Days.Has(year)) return year;
  }
  return 0;
}

void EditingSession::AddCalendarYear(const std::string& name, CalendarYear year) {
  for (CalendarFileSource& calendar : sources_.Calendars) {
    if (calendar.Name != name || !calendar.Path.empty()) continue;
    calendar.Days.Add(year);
    KeepRead(calendar);
  }
}

std::string EditingSession::KeyOf(const CalendarFileSource& source) {
  return source.Path.empty() ? "\n" + source.Name : source.Path;
}

void EditingSession::KeepRead(const CalendarFileSource& source) { readYears_[KeyOf(source)].Merge(source.Days); }

void EditingSession::FillRead(DateSources& sources) const {
  for (CalendarFileSource& calendar : sources.Calendars) {
    if (const auto kept = readYears_.find(KeyOf(calendar)); kept != readYears_.end()) calendar.Days.Merge(kept->second);
  }
}

// The year shown of a calendar file the session reads itself, when it has not been read yet: a
// read the front end runs as it runs any other. A year that cannot be read marks nothing and is
// not read again; a cancelled read stops the marking, a step that can be taken back.
void EditingSession::ReadYearShown() {
  if (readOutstanding_) return;
  const int year = model_.State().Year;
  for (const CalendarFileSource& calendar : sources_.Calendars) {
    if (calendar.Path.empty() || calendar.Days.Has(year)) continue;
    const std::string path = calendar.Path;
    readOutstanding_ = true;
    read_ = std::make_shared<CalendarRead>(
        path, year, calendarReader_,
        [this, path, year](const IcsCalendar* read, std::exception_ptr error, bool cancelled) {
          readOutstanding_ = false;
          if (cancelled) return RunStep(Named(NoCalendarDatesStepName), [this] { sources_.Calendars.clear(); });
          const CalendarYear days = read != nullptr ? CalendarYearOf(*read, year) : CalendarYear{year, {}, ""};
          for (CalendarFileSource& source : sources_.Calendars) {
            if (source.Path == path) source.Days.Add(days);
          }
          for (const CalendarFileSource& source : sources_.Calendars) KeepRead(source);
          Run([&] {
            if (error) std::rethrow_exception(error);
            if (!days.Warnings.empty()) dialogs_.ShowMessage(days.Warnings);
          });
        });
    return;
  }
}

void EditingSession::Compose() {
  Run([this] { ComposeFrom(Recipe()); });
}

void EditingSession::ComposeFrom(WallpaperRecipe recipe) {
  auto picture = std::make_unique<CalendarPicture>();
  std::unique_ptr<CalendarModel> composedFrom;
  ComposeRecipeMonth(recipe, recipe.Month, *picture,
                     [&](const CalendarModel& model) { composedFrom = std::make_unique<CalendarModel>(model); });
  picture_ = std::move(picture);
  composedFrom_ = std::move(composedFrom);
  composedRecipe_ = std::make_unique<WallpaperRecipe>(std::move(recipe));
  ++pictureRevision_;
}

void EditingSession::SaveGif() {
  Run([this] { SaveComposed(GifFormat); });
}

void EditingSession::SavePng() {
  Run([this] { SaveComposed(PngFormat); });
}

void EditingSession::SaveJpeg() {
  Run([this] { SaveComposed(*FindOutputFormat("jpeg")); });
}

bool EditingSession::TargetShowsJpeg() const { return TargetShowsFormat(target_, "jpeg").value_or(false); }

// The file is made first, whatever the person answers, so that it fails before any dialog opens.
void EditingSession::SaveComposed(const OutputFormat& format) {
  if (!HasPicture()) return;
  WallpaperRecipe recipe = *composedRecipe_;
  recipe.Settings.Format = format;
  const ExportedFile file = RenderRecipeMonth(recipe, recipe.Month);
  const CalendarDate pictured{recipe.Year, recipe.Month, 1};
  const auto saved = format == GifFormat   ? ExportPictureCommand(file.Bytes, pictured, dialogs_)
                     : format == PngFormat ? ExportPngCommand(file.Bytes, pictured, dialogs_)
                                           : ExportJpegCommand(file.Bytes, pictured, dialogs_);
  if (saved) dialogs_.Remember(FileKind::Picture, *saved);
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
    if (choice->Pictures.empty() || !pictureReader_) return SaveYearReading(*choice, nullptr);
    ReadPicturesThen(choice->Pictures, [this, chosen = *choice](const BackgroundPictures& pictures) {
      SaveYearReading(chosen, &pictures);
    });
  });
}

void EditingSession::SaveYearReading(const YearExportChoice& choice, const BackgroundPictures* pictures) {
  if (choice.CalendarFile.empty()) return SaveYearOf(choice, nullptr, pictures);
  // The pictures outlive the calendar's read in its command.
  std::optional<BackgroundPictures> kept;
  if (pictures != nullptr) kept = *pictures;
  ReadCalendarThen(choice.CalendarFile, choice.Year, [this, choice, kept](const IcsCalendar& calendar) {
    SaveYearOf(choice, &calendar, kept ? &*kept : nullptr);
  });
}

// The year in the calendar's scheme, the month shown's marks when asked for, the date sources
// the dialog chose, the pictures it chose behind the calendar as the one shown stands there.
void EditingSession::SaveYearOf(const YearExportChoice& choice, const IcsCalendar* calendar,
                                const BackgroundPictures* pictures) {
  WallpaperRecipe year = Recipe();
  if (pictures != nullptr) year.Background.Pictures = *pictures;
  year.Year = choice.Year;
  year.Month = 0;
  if (!choice.KeepShownMarks || model_.State().Year != choice.Year) year.Marks.clear();
  year.Sources = DateSources();
  year.Sources.RussianDaysOff = choice.PublicHolidays;
  std::string notes = choice.PublicHolidays ? PendingDaysOffNote(choice.Year) : "";
  if (calendar != nullptr) {
    CalendarFileSource source{FileNameOf(choice.CalendarFile), choice.CalendarFile, {}};
    source.Days.Add(CalendarYearOf(*calendar, choice.Year));
    year.Sources.Calendars.push_back(std::move(source));
    if (const std::string summary = calendar->WarningSummary(); !summary.empty()) {
      notes += (notes.empty() ? "" : "\r\n\r\n") + summary;
    }
  }
  bool written = false;
  Guarded([&] { written = SaveYearCommand(RenderRecipe(year), choice.Folder, dialogs_, notes); });
  if (written) {
    // The note on unknown days off has been read with the closing message.
    if (choice.PublicHolidays) toldDaysOffYears_.insert(choice.Year);
    dialogs_.RememberFolder(FileKind::Picture, choice.Folder);
    return;
  }
  AskYearAndSave(choice);
}

std::string EditingSession::PendingDaysOffNote(int year) const {
  const std::string note = tarvin::DaysOffNote(year);
  if (note.empty() || toldDaysOffYears_.contains(year)) return "";
  return WarningLabel + note;
}

std::string EditingSession::TakeDaysOffNote(int year) {
  std::string note = PendingDaysOffNote(year);
  toldDaysOffYears_.insert(year);
  return note;
}

void EditingSession::ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use) {
  readOutstanding_ = true;
  read_ = std::make_shared<CalendarRead>(
      path, year, calendarReader_,
      [this, use = std::move(use)](const IcsCalendar* calendar, std::exception_ptr error, bool cancelled) {
        readOutstanding_ = false;
        if (cancelled) return;
        Run([&] {
          if (error) std::rethrow_exception(error);
          use(*calendar);
        });
      });
}

void EditingSession::ReadPicturesThen(const std::string& path, std::function<void(const BackgroundPictures&)> use) {
  readOutstanding_ = true;
  read_ = std::make_shared<PictureRead>(
      pictureReader_, path,
      [this, use = std::move(use)](const BackgroundPictures* pictures, std::exception_ptr error, bool cancelled) {
        readOutstanding_ = false;
        if (cancelled) return;
        Run([&] {
          if (error) std::rethrow_exception(error);
          use(*pictures);
        });
      });
}

void EditingSession::ChooseBackground() {
  if (!pictureReader_) return;
  Run([this] {
    const auto path = dialogs_.RunOpenDialog(OpenPictureDialog());
    if (!path) return;
    ReadPicturesThen(*path, [this](const BackgroundPictures& pictures) { UseBackground(pictures); });
  });
}

void EditingSession::ChoosePreset(std::size_t preset) {
  Run([this, preset] { ChooseTargetStep(PictureTarget::Of(PhonePresets()[preset])); });
}

// The dialog takes only a size the design fits; the size the target has already leaves a preset,
// and its display, as they are.
void EditingSession::ChooseOtherScreen() {
  Run([this] {
    const auto typed = dialogs_.RunScreenSizeDialog(ScreenSizeText(target_.Screen()), ScreenSizeRefusal);
    if (!typed) return;
    const PictureTarget chosen = PictureTarget::OfScreen(std::string_view(*typed));
    if (chosen.Screen() != target_.Screen()) ChooseTargetStep(chosen);
  });
}

void EditingSession::ChooseTarget(const PictureTarget& target) {
  Run([this, &target] { ChooseTargetStep(target); });
}

void EditingSession::ChooseTargetStep(const PictureTarget& target) {
  if (target == target_) return;
  Recorded([&] { return TargetStepName(target); }, [&] { SetTarget(target); });
}

// The picture composed is composed again for the new target, so that what is shown and saved
// is always made for the target chosen.
void EditingSession::SetTarget(const PictureTarget& target) {
  if (target == target_) return;
  target_ = target;
  FollowComposed();
  if (settings_ != nullptr) KeepTarget(*settings_, target_);
}

// The colours and marks stay as they were composed, as after a change of target; what stands
// behind the calendar follows the session at once, so that an undo of it shows.
void EditingSession::FollowComposed() {
  if (!HasPicture()) return;
  WallpaperRecipe recipe = *composedRecipe_;
  recipe.Settings.Target = target_;
  recipe.Background = background_;
  for (const ColorRole role : AllColorRoles) recipe.Scheme.SetShowsPicture(role, model_.Scheme().ShowsPicture(role));
  if (recipe != *composedRecipe_) ComposeFrom(std::move(recipe));
}

void EditingSession::ApplyRecipe(const std::string& name, const WallpaperRecipe& recipe) {
  RunStep([&] { return name; }, [&] { PutRecipe(recipe); });
}

void EditingSession::StartWith(const WallpaperRecipe& recipe) {
  Run([&] {
    const SessionState before = State();
    try {
      PutRecipe(recipe);
    } catch (...) {
      Restore(before);
      throw;
    }
  });
}

// The month, scheme and marks as the recipe has them, as though the month were shown and its
// colours and marks loaded, and what stands behind the calendar; a year outside the calendar
// throws before anything changes.
void EditingSession::PutRecipe(const WallpaperRecipe& recipe) {
  PrepareHandMadeMonth(recipe, model_);
  for (const ColorRole role : AllColorRoles) model_.SetShowsPicture(role, recipe.Scheme.ShowsPicture(role));
  sources_.RussianDaysOff = recipe.Sources.RussianDaysOff;
  background_ = recipe.Background;
  SetTarget(recipe.Settings.Target);
  FollowComposed();
}

// The fitted colours show at once in the picture, as after "Сгенерировать".
void EditingSession::FitColors() {
  RunStep(Named(FitColorsStepName), [this] { FitColorsToGif(model_, target_); });
  Compose();
}

void EditingSession::UseBackground(std::vector<std::shared_ptr<const BackgroundPicture>> pictures) {
  if (pictures.empty()) return RemoveBackground();
  const std::string name = PicturesStepName(pictures);
  BackgroundStep([&] { return name; }, [&] { background_.Pictures = std::move(pictures); });
}

void EditingSession::RemoveBackground() {
  if (background_.Empty()) return;
  BackgroundStep(Named(RemoveBackgroundStepName), [this] { background_.Pictures.clear(); });
}

void EditingSession::SetBackgroundFit(BackgroundFit fit) {
  BackgroundStep(Named(fit == BackgroundFit::Contain ? ContainFitStepName : CoverFitStepName),
                 [this, fit] { background_.Fit = fit; });
}

void EditingSession::SetBackgroundFocus(FocusPoint focus) {
  BackgroundStep(Named(FocusStepName), [this, focus] {
    background_.Focus = {std::clamp(focus.X, 0, 100), std::clamp(focus.Y, 0, 100)};
  });
}

void EditingSession::SetCalendarPlace(CalendarPlace place) {
  BackgroundStep([place] { return CalendarPlaceStepName(place); }, [this, place] { background_.Place = place; });
}

// A factor beyond the screen's largest stays as asked: on another phone it may fit, and the
// composer draws the largest the screen holds meanwhile.
void EditingSession::SetCalendarScale(int scale) {
  BackgroundStep([scale] { return CalendarScaleStepName(scale); },
                 [this, scale] { background_.CalendarScale = std::max(0, scale); });
}

void EditingSession::SetShowsPicture(ColorRole role, bool shows) {
  BackgroundStep([role, shows] { return ShowsPictureStepName(role, shows); },
                 [this, role, shows] { model_.SetShowsPicture(role, shows); });
}

void EditingSession::BackgroundStep(const std::function<std::string()>& name, const std::function<void()>& change) {
  if (Busy()) return;
  RunStep(name, change);
  if (!background_.Empty() || HasPicture()) Compose();
}

void EditingSession::BeginFocusDrag() {
  if (Busy()) return;
  FinishDrag();
  dragFrom_ = State();
}

void EditingSession::DragFocus(int dx, int dy) {
  if (Busy()) return;
  if (!dragFrom_) BeginFocusDrag();
  const BackgroundPicture* shown = background_.PictureOf(model_.State().Month);
  if (shown == nullptr || background_.Fit != BackgroundFit::Cover) return;
  const FocusPoint focus = DraggedFocus(dragFrom_->Background.Focus, dx, dy, *shown, target_.Screen());
  if (focus == background_.Focus) return;
  background_.Focus = focus;
  Compose();
}

void EditingSession::EndFocusDrag() {
  if (Busy()) return;
  FinishDrag();
}

void EditingSession::FinishDrag() {
  if (!dragFrom_) return;
  const SessionState before = std::move(*dragFrom_);
  dragFrom_.reset();
  history_.Record(FocusStepName, before, State());
}

void EditingSession::Undo() {
  Run([this] {
    FinishDrag();
    if (const SessionState* state = history_.Undo()) Restore(*state);
  });
}

void EditingSession::Redo() {
  Run([this] {
    FinishDrag();
    if (const SessionState* state = history_.Redo()) Restore(*state);
  });
}

void EditingSession::Restore(const SessionState& state) {
  model_.Restore(state.Calendar);
  sources_ = state.Sources;
  FillRead(sources_);
  background_ = state.Background;
  SetTarget(state.Target);
  FollowComposed();
}

void EditingSession::ShowHelp() {
  Run([this] { dialogs_.ShowMessage(HelpText()); });
}

void EditingSession::ShowAbout() {
  Run([this] { dialogs_.ShowMessage(AboutText()); });
}

// While a calendar file is read, a command that still reaches the session is not taken. After
// each, a calendar file marked in every month has the year shown read.
void EditingSession::Run(const std::function<void()>& command) {
  if (Busy()) return;
  Guarded(command);
  if (!Busy()) Guarded([this] { ReadYearShown(); });
}

void EditingSession::RunStep(const std::function<std::string()>& name, const std::function<void()>& command) {
  Run([&] { Recorded(name, command); });
}

// A step that fails halfway has still changed what it reached: that is recorded too, so that it
// can be taken back, or taken back at once.
void EditingSession::Recorded(const std::function<std::string()>& name, const std::function<void()>& command) {
  FinishDrag();
  const SessionState before = State();
  try {
    command();
  } catch (...) {
    if (failedSteps_ == FailedSteps::TakenBack) {
      Restore(before);
    } else {
      history_.Record(name(), before, State());
    }
    throw;
  }
  history_.Record(name(), before, State());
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
      std::fputs((text + '\n').c_str(), stderr);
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
