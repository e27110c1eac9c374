// The window's handlers. Each asks the core to act; RunCommand shows any error the command raises
// and repaints the window from the model, so the window always shows the state the command reached.
#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <exception>
#include <filesystem>
#include <optional>
#include <span>

#include "app/background_work.h"
#include "app/day_cell_widget.h"
#include "app/fitted_font.h"
#include "app/gif_preview_window.h"
#include "app/main_window.h"
#include "app/picture_area.h"
#include "app/qt_colors.h"
#include "dates/ics_calendar.h"
#include "dates/russian_holidays.h"
#include "model/commands.h"
#include "model/dialog_options.h"
#include "model/grid_keys.h"
#include "picture/compose_picture.h"
#include "picture/fit_colors_to_gif.h"
#include "picture/gif_export.h"
#include "picture/save_picture.h"
#include "picture/year_export.h"
#include "session/kept_target.h"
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

std::string FileNameOf(const std::string& path) {
  const std::u8string name = std::filesystem::path(std::u8string(path.begin(), path.end())).filename().u8string();
  return {name.begin(), name.end()};
}

std::filesystem::path PathOf(const std::string& utf8) { return std::u8string(utf8.begin(), utf8.end()); }

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::function<std::string()> Named(const char* name) {
  return [name] { return std::string(name); };
}

}  // namespace

// A navigation is named by the month it reached.
std::function<std::string()> TForm1::MonthReached() const {
  return [this] { return MonthStepName(*model_); };
}

std::function<std::string()> TForm1::SelectedDate(const char* what) const {
  return [this, what] { return SelectedDateStepName(*model_, what); };
}

// Creation builds the model: the grid in its scheme colours, today's month, no selection.
void TForm1::FormCreate() {
  model_ = std::make_unique<CalendarModel>(clock_);
  RefreshFromModel();
}

void TForm1::Button10Click() {
  RunStep(MonthReached(), [this] { model_->PreviousYear(); });
}

void TForm1::Button11Click() {
  RunStep(MonthReached(), [this] { model_->PreviousMonth(); });
}

void TForm1::Button12Click() {
  RunStep(MonthReached(), [this] { model_->NextMonth(); });
}

void TForm1::Button13Click() {
  RunStep(MonthReached(), [this] { model_->NextYear(); });
}

void TForm1::Button14Click() {
  RunStep(MonthReached(), [this] { model_->ShowToday(); });
}

void TForm1::DayCellClick(int cell) {
  RunCommand([this, cell] { model_->panelselected(cell); });
}

// Arrows, Home and End in the grid select a day as a click on its cell would.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched != panel9_ || event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  if (press->modifiers() != Qt::NoModifier && press->modifiers() != Qt::KeypadModifier) return false;
  std::optional<GridKey> key;
  switch (press->key()) {
    case Qt::Key_Right: key = GridKey::Right; break;
    case Qt::Key_Left: key = GridKey::Left; break;
    case Qt::Key_Down: key = GridKey::Down; break;
    case Qt::Key_Up: key = GridKey::Up; break;
    case Qt::Key_Home: key = GridKey::Home; break;
    case Qt::Key_End: key = GridKey::End; break;
    default: return false;
  }
  if (const int cell = CellAfterKey(*model_, *key); cell != 0) DayCellClick(cell);
  return true;
}

void TForm1::Button1Click() {
  RunCommand([this] { ComposeFromModel(); });
}

void TForm1::ComposeFromModel() {
  EnablePictureSaving(true);
  ComposePicture(*model_, target_.Layout, image1_->Picture());
  pictured_ = {model_->State().Year, model_->State().Month, 1};
  composedFrom_ = std::make_unique<CalendarModel>(*model_);
  image1_->PictureChanged();
  if (preview_ != nullptr && preview_->isVisible()) RefreshGifPreview();
}

void TForm1::Button6Click() {
  RunCommand([this] { RememberPictureFolder(ExportPictureCommand(image1_->Picture(), pictured_, *dialogs_)); });
}

void TForm1::SavePngClick() {
  RunCommand([this] { RememberPictureFolder(ExportPngCommand(image1_->Picture(), pictured_, *dialogs_)); });
}

void TForm1::RememberPictureFolder(const std::optional<std::string>& saved) {
  if (saved) pictureFolder_ = PathText(std::filesystem::absolute(PathOf(*saved)).parent_path());
}

void TForm1::PhonePresetClick(std::size_t preset) {
  RunCommand([this, preset] { ChoosePhone(PictureTarget::Of(PhonePresets()[preset])); });
}

// A size the design does not fit, or one too large, is refused with the layout's own message and
// the phone chosen stays.
void TForm1::OtherScreenClick() {
  RunCommand([this] {
    ShowPhoneChosen();
    const auto size = dialogs_->RunScreenSizeDialog(target_.Screen());
    if (size) ChoosePhone(PictureTarget::OfScreen(*size));
  });
}

void TForm1::ChoosePhone(const PictureTarget& target) {
  target_ = target;
  ShowPhoneChosen();
  FitToPicture();
  if (image1_->HasPicture() && composedFrom_) {
    ComposePicture(*composedFrom_, target_.Layout, image1_->Picture());
    image1_->PictureChanged();
  }
  if (preview_ != nullptr && preview_->isVisible()) RefreshGifPreview();
  if (settings_ != nullptr) KeepTarget(*settings_, target_);
}

void TForm1::ShowPhoneChosen() {
  const std::span<const PhonePreset> presets = PhonePresets();
  const QList<QAction*> items = phoneItems_->actions();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (target_.PresetName == presets[i].Name()) items.at(static_cast<qsizetype>(i))->setChecked(true);
  }
  if (!target_.PresetName) items.back()->setChecked(true);
}

void TForm1::Button2Click() {
  ChangeRole(ColorRole::DigitColor);
}

void TForm1::Button3Click() {
  ChangeRole(ColorRole::DayBackColor);
}

void TForm1::Button4Click() {
  ChangeRole(ColorRole::CalendarBackColor);
}

void TForm1::Button5Click() {
  ChangeRole(ColorRole::MonthYearColor);
}

void TForm1::Button7Click() {
  ChangeRole(ColorRole::WeekdayNameColor);
}

void TForm1::Button15Click() {
  ChangeRole(ColorRole::WeekdayBackColor);
}

void TForm1::Button8Click() {
  ChangeRole(ColorRole::SundayColor);
}

void TForm1::Button9Click() {
  ChangeRole(ColorRole::SundayBackColor);
}

void TForm1::N3Click() {
  RunStep(Named(LoadColorsStepName), [this] { LoadColorsCommand(*model_, *dialogs_); });
}

void TForm1::N2Click() {
  RunCommand([this] { SaveColorsCommand(*model_, *dialogs_); });
}

void TForm1::N5Click() {
  RunStep(Named(LoadMarksStepName), [this] { LoadMarksCommand(*model_, *dialogs_); });
}

void TForm1::N4Click() {
  RunCommand([this] { SaveMarksCommand(*model_, *dialogs_); });
}

void TForm1::N10Click() {
  RunStep(SelectedDate("цвет фона"), [this] { ChangeSelectedBackColor(*model_, *dialogs_); });
}

void TForm1::N11Click() {
  RunStep(SelectedDate("цвет текста"), [this] { ChangeSelectedTextColor(*model_, *dialogs_); });
}

void TForm1::N15Click() {
  RunStep(SelectedDate("сброс пометки"), [this] { ResetSelectedMark(*model_, *dialogs_); });
}

void TForm1::N12Click() {
  RunStep(Named(ResetAllMarksStepName), [this] { ResetAllMarks(*model_); });
}

void TForm1::MarkPublicHolidays() {
  RunStep(Named(PublicHolidaysStepName), [this] {
    MarkDatesOf(*model_, RussianHolidays(), *dialogs_, "праздников");
    if (const std::string note = TakeDaysOffNote(model_->State().Year); !note.empty()) dialogs_->ShowMessage(note);
  });
}

void TForm1::MarkCalendarDates() {
  RunCommand([this] {
    const auto path = dialogs_->RunOpenDialog(OpenCalendarDialog());
    if (!path) return;
    ReadCalendarThen(*path, model_->State().Year, [this, name = FileNameOf(*path)](const IcsCalendar& calendar) {
      Recorded(Named(CalendarDatesStepName),
               [&] { MarkDatesOf(*model_, calendar, *dialogs_, "дат из календаря «" + name + "»"); });
      RefreshFromModel();
      if (const std::string warnings = calendar.WarningSummary(); !warnings.empty()) dialogs_->ShowMessage(warnings);
    });
  });
}

// The dialog opens with its last answers in the year shown, in the folder of the pictures saved
// last in this run.
void TForm1::SaveYearAsGif() {
  YearExportChoice preset = lastYearChoice_;
  preset.Year = model_->State().Year;
  preset.Folder = pictureFolder_;
  AskYearAndSave(preset);
}

// "Нет" to replacing and a failed write both come back to the dialog, with what it was told.
void TForm1::AskYearAndSave(const YearExportChoice& preset) {
  RunCommand([this, preset] {
    const auto choice = dialogs_->RunYearExportDialog(preset, model_->State().Year);
    if (!choice) return;
    lastYearChoice_ = *choice;
    if (choice->CalendarFile.empty()) return SaveYear(*choice, nullptr);
    ReadCalendarThen(choice->CalendarFile, choice->Year,
                     [this, chosen = *choice](const IcsCalendar& calendar) { SaveYear(chosen, &calendar); });
  });
}

void TForm1::SaveYear(const YearExportChoice& choice, const IcsCalendar* calendar) {
  YearExport year = YearExportOf(*model_, choice.Year, choice.KeepShownMarks);
  year.Layout = target_.Layout;
  year.Display = target_.Display;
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
  Guarded([&] { written = SaveYearCommand(year, choice.Folder, *dialogs_, notes); });
  if (written) {
    // The note on unknown days off has been read with the closing message.
    if (choice.PublicHolidays) toldDaysOffYears_.insert(choice.Year);
    pictureFolder_ = choice.Folder;
    return;
  }
  AskYearAndSave(choice);
}

std::string TForm1::PendingDaysOffNote(int year) const {
  const std::string note = RussianDaysOffNote(year);
  if (note.empty() || toldDaysOffYears_.contains(year)) return "";
  return "Предупреждение: " + note + ".";
}

std::string TForm1::TakeDaysOffNote(int year) {
  std::string note = PendingDaysOffNote(year);
  toldDaysOffYears_.insert(year);
  return note;
}

void TForm1::ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use) {
  auto calendar = std::make_shared<std::optional<IcsCalendar>>();
  import_->Start(
      "Чтение календаря «" + FileNameOf(path) + "»...",
      [calendar, path, year](std::stop_token stop) { calendar->emplace(ReadIcsCalendar(path, year, year, stop)); },
      [this, calendar, use = std::move(use)](std::exception_ptr error, bool cancelled) {
        SetBusy(false);
        if (cancelled) return;
        RunCommand([&] {
          if (error) std::rethrow_exception(error);
          use(**calendar);
        });
      });
  SetBusy(true);
}

void TForm1::FitColorsToPhone() {
  // The fitted colours show at once in the picture and the preview, as after "Сгенерировать".
  RunStep(Named(FitColorsStepName), [this] { FitColorsToGif(*model_); });
  RunCommand([this] { ComposeFromModel(); });
}

void TForm1::Undo() {
  RunCommand([this] { history_.Undo(*model_); });
}

void TForm1::Redo() {
  RunCommand([this] { history_.Redo(*model_); });
}

void TForm1::N7Click() {
  RunCommand([this] { dialogs_->ShowMessage(HelpText()); });
}

void TForm1::N8Click() {
  RunCommand([this] { dialogs_->ShowMessage(AboutText()); });
}

// No exception may leave a handler: Qt's event loop cannot carry one. While a calendar file is
// read, a command that still reaches the window (a shortcut, say) is not taken.
void TForm1::RunCommand(const std::function<void()>& command) {
  if (Busy()) return;
  Guarded(command);
  Guarded([this] { RefreshFromModel(); });
}

void TForm1::RunStep(const std::function<std::string()>& name, const std::function<void()>& command) {
  RunCommand([&] { Recorded(name, command); });
}

// A step that fails halfway has still changed what it reached; that too can be taken back.
void TForm1::Recorded(const std::function<std::string()>& name, const std::function<void()>& command) {
  const CalendarSnapshot before = model_->Snapshot();
  try {
    command();
  } catch (...) {
    history_.Record(name(), before, model_->Snapshot());
    throw;
  }
  history_.Record(name(), before, model_->Snapshot());
}

void TForm1::ChangeRole(ColorRole role) {
  RunStep([role] { return RoleColorStepName(role); }, [this, role] { ChangeRoleColor(*model_, *dialogs_, role); });
}

bool TForm1::Busy() const { return import_->Running(); }

void TForm1::SetBusy(bool busy) {
  client_->setEnabled(!busy);
  menuBar()->setEnabled(!busy);
}

void TForm1::Guarded(const std::function<void()>& step) noexcept {
  try {
    step();
  } catch (const std::exception& error) {
    ReportError(error.what());
  } catch (...) {
    ReportError(UnknownErrorMessage);
  }
}

void TForm1::ReportError(const std::string& text) noexcept {
  try {
    dialogs_->ShowError(text);
  } catch (...) {
    // The error box itself failed; the terminal is the last place left to say it.
    qCritical("%s", text.c_str());
  }
}

// The preview exists once: it is made the first time and shown again afterwards, showing the
// picture composed last.
void TForm1::ShowGifPreview() {
  RunCommand([this] {
    if (preview_ == nullptr) {
      preview_ = std::make_unique<GifPreviewWindow>(this).release();
      connect(preview_, &GifPreviewWindow::fitColorsClicked, this, &TForm1::FitColorsToPhone);
    }
    RefreshGifPreview();
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
  });
}

void TForm1::RefreshGifPreview() {
  if (image1_->HasPicture() && composedFrom_) {
    preview_->ShowPicture(image1_->Picture(), *composedFrom_, target_.Display);
  } else {
    preview_->ShowNoPicture();
  }
}

void TForm1::RefreshFromModel() {
  const QString title = QString::fromStdString(model_->Title());
  label3_->setFont(NarrowedToFit(font(), title, label3_->width()));
  label3_->setText(title);
  panel9_->SetColors(ToQColor(model_->GridBackColor()), ToQColor(model_->GridBackColor()));
  for (int n = 1; n <= DayCellCount; ++n) {
    const DayCell& cell = model_->Cell(n);
    DayCellWidget* widget = dayCells_.at(static_cast<std::size_t>(n - 1));
    widget->SetText(QString::fromStdString(cell.Text));
    widget->setAccessibleName(cell.Text.empty() ? QStringLiteral("нет дня") : QStringLiteral("день ") + QString::fromStdString(cell.Text));
    widget->SetColors(ToQColor(cell.BackColor), ToQColor(cell.TextColor));
    widget->SetSelected(cell.Selected);
  }
  for (int row = 1; row <= DaysInWeek; ++row) {
    const WeekdayNameCell& cell = model_->NameCell(row);
    nameCells_.at(static_cast<std::size_t>(row - 1))->SetColors(ToQColor(cell.BackColor), ToQColor(cell.TextColor));
  }
  for (const ColorRole role : AllColorRoles) {
    const QColor color = ToQColor(model_->RoleColor(role));
    swatches_.at(static_cast<std::size_t>(role))->SetColors(color, color);
  }
  RefreshEditMenu();
}

// "Отменить" and "Повторить" say what they would take back or do again, and are greyed when
// there is nothing.
void TForm1::RefreshEditMenu() {
  const auto show = [this](const char* name, const char* verb, bool can, const std::string& step) {
    auto* action = findChild<QAction*>(QString::fromLatin1(name));
    QString text = QString::fromUtf8(verb);
    if (can) text += QStringLiteral(": ") + QString::fromStdString(step).replace(QLatin1Char('&'), QStringLiteral("&&"));
    action->setText(text);
    action->setEnabled(can);
  };
  show("MenuUndo", "Отменить", history_.CanUndo(), history_.UndoName());
  show("MenuRedo", "Повторить", history_.CanRedo(), history_.RedoName());
}

}  // namespace tarvin
