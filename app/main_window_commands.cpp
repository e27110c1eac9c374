// The window's handlers. Each asks the core to act; RunCommand shows any error the command raises
// and repaints the window from the model, so the window always shows the state the command reached.
#include <QActionGroup>
#include <QDebug>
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
#include "picture/compose_picture.h"
#include "picture/fit_colors_to_gif.h"
#include "picture/gif_export.h"
#include "picture/save_picture.h"
#include "picture/year_export.h"
#include "settings/settings_commands.h"

namespace tarvin {
namespace {

inline constexpr const char* UnknownErrorMessage = "Неизвестная ошибка";

// The days a source gives for the month shown take the weekend colours.
void MarkDatesOf(CalendarModel& model, const DateSource& source) {
  MarkDaysInWeekendColors(model, source.DaysIn(model.State().Year, model.State().Month));
}

}  // namespace

// Creation builds the model: the grid in its scheme colours, today's month, no selection.
void TForm1::FormCreate() {
  model_ = std::make_unique<CalendarModel>(clock_);
  RefreshFromModel();
}

void TForm1::Button10Click() {
  RunCommand([this] { model_->PreviousYear(); });
}

void TForm1::Button11Click() {
  RunCommand([this] { model_->PreviousMonth(); });
}

void TForm1::Button12Click() {
  RunCommand([this] { model_->NextMonth(); });
}

void TForm1::Button13Click() {
  RunCommand([this] { model_->NextYear(); });
}

void TForm1::Button14Click() {
  RunCommand([this] { model_->ShowToday(); });
}

void TForm1::DayCellClick(int cell) {
  RunCommand([this, cell] { model_->panelselected(cell); });
}

void TForm1::Button1Click() {
  RunCommand([this] {
    EnablePictureSaving(true);
    ComposePicture(*model_, phone_.Layout, image1_->Picture());
    pictured_ = {model_->State().Year, model_->State().Month, 1};
    composedFrom_ = std::make_unique<CalendarModel>(*model_);
    image1_->PictureChanged();
    if (preview_ != nullptr && preview_->isVisible()) RefreshGifPreview();
  });
}

void TForm1::Button6Click() {
  RunCommand([this] { ExportPictureCommand(image1_->Picture(), pictured_, *dialogs_); });
}

void TForm1::SavePngClick() {
  RunCommand([this] { ExportPngCommand(image1_->Picture(), pictured_, *dialogs_); });
}

void TForm1::PhonePresetClick(std::size_t preset) {
  RunCommand([this, preset] { ChoosePhone(PhoneChoice::Of(PhonePresets()[preset])); });
}

// A size the design does not fit, or one too large, is refused with the layout's own message and
// the phone chosen stays.
void TForm1::OtherScreenClick() {
  RunCommand([this] {
    ShowPhoneChosen();
    const auto size = dialogs_->RunScreenSizeDialog(phone_.Screen());
    if (size) ChoosePhone(PhoneChoice::OfScreen(*size));
  });
}

void TForm1::ChoosePhone(const PhoneChoice& choice) {
  phone_ = choice;
  ShowPhoneChosen();
  FitToPicture();
  if (image1_->HasPicture() && composedFrom_) {
    ComposePicture(*composedFrom_, phone_.Layout, image1_->Picture());
    image1_->PictureChanged();
  }
  if (preview_ != nullptr && preview_->isVisible()) RefreshGifPreview();
  if (phoneSetting_ != nullptr) phoneSetting_->Save(phone_);
}

void TForm1::ShowPhoneChosen() {
  const std::span<const PhonePreset> presets = PhonePresets();
  const QList<QAction*> items = phoneItems_->actions();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (phone_.Preset && phone_.Preset->Name() == presets[i].Name()) items.at(static_cast<qsizetype>(i))->setChecked(true);
  }
  if (!phone_.Preset) items.back()->setChecked(true);
}

void TForm1::Button2Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::DigitColor); });
}

void TForm1::Button3Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::DayBackColor); });
}

void TForm1::Button4Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::CalendarBackColor); });
}

void TForm1::Button5Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::MonthYearColor); });
}

void TForm1::Button7Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::WeekdayNameColor); });
}

void TForm1::Button15Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::WeekdayBackColor); });
}

void TForm1::Button8Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::SundayColor); });
}

void TForm1::Button9Click() {
  RunCommand([this] { ChangeRoleColor(*model_, *dialogs_, ColorRole::SundayBackColor); });
}

void TForm1::N3Click() {
  RunCommand([this] { LoadColorsCommand(*model_, *dialogs_); });
}

void TForm1::N2Click() {
  RunCommand([this] { SaveColorsCommand(*model_, *dialogs_); });
}

void TForm1::N5Click() {
  RunCommand([this] { LoadMarksCommand(*model_, *dialogs_); });
}

void TForm1::N4Click() {
  RunCommand([this] { SaveMarksCommand(*model_, *dialogs_); });
}

void TForm1::N10Click() {
  RunCommand([this] { ChangeSelectedBackColor(*model_, *dialogs_); });
}

void TForm1::N11Click() {
  RunCommand([this] { ChangeSelectedTextColor(*model_, *dialogs_); });
}

void TForm1::N15Click() {
  RunCommand([this] { ResetSelectedMark(*model_, *dialogs_); });
}

void TForm1::N12Click() {
  RunCommand([this] { ResetAllMarks(*model_); });
}

void TForm1::N17Click() {
  RunCommand([this] {
    MarkDatesOf(*model_, RussianHolidays());
    if (const std::string note = TakeDaysOffNote(model_->State().Year); !note.empty()) dialogs_->ShowMessage(note);
  });
}

void TForm1::N18Click() {
  RunCommand([this] {
    const auto path = dialogs_->RunOpenDialog(OpenCalendarDialog());
    if (!path) return;
    ReadCalendarThen(*path, model_->State().Year, [this](const IcsCalendar& calendar) {
      MarkDatesOf(*model_, calendar);
      RefreshFromModel();
      if (const std::string warnings = calendar.WarningSummary(); !warnings.empty()) dialogs_->ShowMessage(warnings);
    });
  });
}

void TForm1::N16Click() {
  RunCommand([this] {
    YearExportChoice preset = lastYearChoice_;
    preset.Year = model_->State().Year;
    const auto choice = dialogs_->RunYearExportDialog(preset);
    if (!choice) return;
    lastYearChoice_ = *choice;
    if (choice->CalendarFile.empty()) return SaveYear(*choice, nullptr);
    ReadCalendarThen(choice->CalendarFile, choice->Year,
                     [this, chosen = *choice](const IcsCalendar& calendar) { SaveYear(chosen, &calendar); });
  });
}

void TForm1::SaveYear(const YearExportChoice& choice, const IcsCalendar* calendar) {
  YearExport year = YearExportOf(*model_, choice.Year, choice.KeepShownMarks);
  year.Layout = phone_.Layout;
  year.Display = phone_.Display();
  const RussianHolidays holidays;
  std::string notes;
  if (choice.PublicHolidays) {
    year.Sources.push_back(&holidays);
    notes = TakeDaysOffNote(choice.Year);
  }
  if (calendar != nullptr) {
    year.Sources.push_back(calendar);
    if (const std::string summary = calendar->WarningSummary(); !summary.empty()) {
      notes += (notes.empty() ? "" : "\r\n\r\n") + summary;
    }
  }
  SaveYearCommand(year, choice.Folder, *dialogs_, notes);
}

std::string TForm1::TakeDaysOffNote(int year) {
  const std::string note = RussianDaysOffNote(year);
  if (note.empty() || !toldDaysOffYears_.insert(year).second) return "";
  return "Предупреждение: " + note + ".";
}

void TForm1::ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use) {
  auto calendar = std::make_shared<std::optional<IcsCalendar>>();
  const std::u8string name = std::filesystem::path(std::u8string(path.begin(), path.end())).filename().u8string();
  import_->Start(
      "Чтение календаря «" + std::string(name.begin(), name.end()) + "»...",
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

void TForm1::N19Click() { ShowGifPreview(); }

void TForm1::Image1DblClick() { ShowGifPreview(); }

void TForm1::FitColorsButtonClick() {
  RunCommand([this] { FitColorsToGif(*model_); });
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
      connect(preview_, &GifPreviewWindow::fitColorsClicked, this, &TForm1::FitColorsButtonClick);
    }
    RefreshGifPreview();
    preview_->show();
    preview_->raise();
    preview_->activateWindow();
  });
}

void TForm1::RefreshGifPreview() {
  if (image1_->HasPicture() && composedFrom_) {
    preview_->ShowPicture(image1_->Picture(), *composedFrom_, phone_.Display());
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
}

}  // namespace tarvin
