// The window's handlers and its repainting. Each handler forwards to the session; the window then
// runs any read the command asked for and repaints from what the session holds.
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <span>
#include <stop_token>

#include "app/background_work.h"
#include "app/day_cell_widget.h"
#include "app/fitted_font.h"
#include "app/gif_preview_window.h"
#include "app/main_window.h"
#include "app/picture_area.h"
#include "app/qt_colors.h"
#include "session/background_steps.h"
#include "session/recipe_road.h"

namespace tarvin {

// Each navigation button runs one session command that takes no argument; Forward then calls
// AfterCommand, so a read the command asked for is started and the window is repainted.
void TForm1::Button10Click() { Forward(&EditingSession::PreviousYear); }
void TForm1::Button11Click() { Forward(&EditingSession::PreviousMonth); }
void TForm1::Button12Click() { Forward(&EditingSession::NextMonth); }
void TForm1::Button13Click() { Forward(&EditingSession::NextYear); }
void TForm1::Button14Click() { Forward(&EditingSession::ShowToday); }

// It takes an argument, so it cannot go through Forward, which only runs commands without
// parameters; it calls AfterCommand itself instead.
void TForm1::DayCellClick(int cell) {
  session_->SelectCell(cell);
  AfterCommand();
}

// Arrows, Home and End in the grid select a day as a click on its cell would.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses on the grid panel are handled; everything else goes to the base filter, so
  // other watched objects keep their usual handling.
  if (watched != panel9_ || event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
  const auto* press = static_cast<QKeyEvent*>(event);
  // A key held with Shift, Ctrl or Alt is left to the grid. KeypadModifier is accepted so that the
  // numeric keypad's arrows, Home and End also work.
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
  // Returning true consumes the press, so the grid widget does not also act on the same key.
  session_->PressGridKey(*key);
  AfterCommand();
  return true;
}

void TForm1::Button1Click() { Forward(&EditingSession::Compose); }
void TForm1::Button6Click() { Forward(&EditingSession::SaveGif); }
void TForm1::SavePngClick() { Forward(&EditingSession::SavePng); }
void TForm1::SaveJpegClick() { Forward(&EditingSession::SaveJpeg); }

// Each role button names one ColorRole; ChangeRole passes it to the session and then calls
// AfterCommand.
void TForm1::Button2Click() { ChangeRole(ColorRole::DigitColor); }
void TForm1::Button3Click() { ChangeRole(ColorRole::DayBackColor); }
void TForm1::Button4Click() { ChangeRole(ColorRole::CalendarBackColor); }
void TForm1::Button5Click() { ChangeRole(ColorRole::MonthYearColor); }
void TForm1::Button7Click() { ChangeRole(ColorRole::WeekdayNameColor); }
void TForm1::Button15Click() { ChangeRole(ColorRole::WeekdayBackColor); }
void TForm1::Button8Click() { ChangeRole(ColorRole::SundayColor); }
void TForm1::Button9Click() { ChangeRole(ColorRole::SundayBackColor); }

void TForm1::ChangeRole(ColorRole role) {
  session_->ChangeRole(role);
  AfterCommand();
}

void TForm1::N3Click() { Forward(&EditingSession::LoadColors); }
void TForm1::N2Click() { Forward(&EditingSession::SaveColors); }
void TForm1::N5Click() { Forward(&EditingSession::LoadMarks); }
void TForm1::N4Click() { Forward(&EditingSession::SaveMarks); }
void TForm1::Undo() { Forward(&EditingSession::Undo); }
void TForm1::Redo() { Forward(&EditingSession::Redo); }
void TForm1::N10Click() { Forward(&EditingSession::ChangeSelectedBackColor); }
void TForm1::N11Click() { Forward(&EditingSession::ChangeSelectedTextColor); }
void TForm1::N15Click() { Forward(&EditingSession::ResetSelectedMark); }
void TForm1::N12Click() { Forward(&EditingSession::ResetAllMarks); }
void TForm1::MarkPublicHolidays() {
  // The flag passed is the negation of the current one, so a second click turns the marking off;
  // RepaintEditMenu ticks the item from the same flag.
  session_->MarkPublicHolidays(!session_->Sources().RussianDaysOff);
  AfterCommand();
}

// A calendar file marked is stopped by the same item; else one is chosen.
void TForm1::MarkCalendarDates() {
  // Both member pointers have the same signature, so the conditional picks which command Forward
  // runs.
  Forward(session_->Sources().Calendars.empty() ? &EditingSession::MarkCalendarDates
                                                : &EditingSession::StopCalendarDates);
}
void TForm1::SaveYearAsGif() { Forward(&EditingSession::SaveYear); }
void TForm1::OtherScreenClick() { Forward(&EditingSession::ChooseOtherScreen); }
void TForm1::FitColorsToPhone() { Forward(&EditingSession::FitColors); }
void TForm1::N7Click() { Forward(&EditingSession::ShowHelp); }
void TForm1::N8Click() { Forward(&EditingSession::ShowAbout); }

void TForm1::ChooseBackgroundClick() { Forward(&EditingSession::ChooseBackground); }
void TForm1::RemoveBackgroundClick() { Forward(&EditingSession::RemoveBackground); }

void TForm1::ContainBackgroundClick() {
  // Contain becomes Cover, and any other fit becomes Contain; RepaintBackgroundMenus ticks the
  // item from the result.
  const bool whole = session_->Background().Fit == BackgroundFit::Contain;
  session_->SetBackgroundFit(whole ? BackgroundFit::Cover : BackgroundFit::Contain);
  AfterCommand();
}

void TForm1::CalendarPlaceClick(CalendarPlace place) {
  session_->SetCalendarPlace(place);
  AfterCommand();
}

void TForm1::CalendarScaleClick(int scale) {
  session_->SetCalendarScale(scale);
  AfterCommand();
}

void TForm1::ShowsPictureClick(ColorRole role) {
  // The role's picture flag is read from the current scheme and the opposite value is set, so each
  // click toggles it.
  session_->SetShowsPicture(role, !session_->Model().Scheme().ShowsPicture(role));
  AfterCommand();
}

void TForm1::PhonePresetClick(std::size_t preset) {
  session_->ChoosePreset(preset);
  AfterCommand();
}

// The preview exists once: it is made the first time and shown again afterwards, showing the
// picture composed last.
void TForm1::ShowGifPreview() {
  // SetBusy disables only the client area and the menu bar, so a call coming from elsewhere is
  // refused here while a file is read.
  if (Busy()) return;
  if (preview_ == nullptr) {
    // The unique_ptr is released at once: with this as parent, Qt's object tree owns the preview
    // and deletes it with the window, and preview_ is only a plain pointer to it.
    preview_ = std::make_unique<GifPreviewWindow>(this).release();
    // The connection is made once, because the preview is made once.
    connect(preview_, &GifPreviewWindow::fitColorsClicked, this, &TForm1::FitColorsToPhone);
  }
  // The picture is set before show, so the preview never appears with stale content; this also
  // records the revision it shows.
  ShowInPreview();
  preview_->show();
  // raise and activateWindow bring an already open preview to the front.
  preview_->raise();
  preview_->activateWindow();
}

void TForm1::Forward(void (EditingSession::*command)()) {
  (session_.get()->*command)();
  AfterCommand();
}

// StartRead comes first, because it may disable the window; Repaint then draws whatever state the
// command left.
void TForm1::AfterCommand() {
  StartRead();
  Repaint();
}

void TForm1::StartRead() {
  // A null pointer means the command asked for no read. The pointer is shared because both lambdas
  // below keep the read alive.
  const std::shared_ptr<SessionRead> read = session_->TakeRead();
  if (!read) return;
  reads_->Start(
      read->ProgressText(),
      [read](std::stop_token stop) {
        // While Run executes, a stop request calls Cancel. The callback is removed when this scope
        // ends, and it runs at once if stop was already requested.
        const std::stop_callback cancel(stop, [&read] { read->Cancel(); });
        read->Run();
      },
      [this, read](std::exception_ptr, bool cancelled) {
        // The window is re-enabled before AfterCommand, so the repaint and any further read start
        // from an enabled window. The exception pointer is ignored here.
        SetBusy(false);
        // A cancel that came after the read had finished still drops what it read.
        if (cancelled) read->Cancel();
        read->Apply();
        // Apply may leave another read queued in the session; AfterCommand starts it and repaints.
        AfterCommand();
      });
  // Busy is set once the read has been handed to reads_, so the grid, buttons and menu are
  // disabled until the completion lambda runs.
  SetBusy(true);
}

void TForm1::SetBusy(bool busy) {
  client_->setEnabled(!busy);
  menuBar()->setEnabled(!busy);
}

void TForm1::Repaint() {
  // The target goes first: FitToPicture may resize the window, and RepaintGrid narrows the title
  // to the label's current width.
  RepaintTarget();
  RepaintGrid();
  RepaintEditMenu();
  RepaintPicture();
  RepaintPreview();
  RepaintBackgroundMenus();
}

// The cells as the picture has them: the date sources' days in the weekend colours.
void TForm1::RepaintGrid() {
  const CalendarModel model = session_->Shown();
  const QString title = QString::fromStdString(model.Title());
  label3_->setFont(NarrowedToFit(font(), title, label3_->width()));
  label3_->setText(title);
  panel9_->SetColors(ToQColor(model.GridBackColor()), ToQColor(model.GridBackColor()));
  // Cells are numbered from 1 to DayCellCount, while the widgets are stored from 0, hence n - 1;
  // at() throws rather than reading past the array.
  for (int n = 1; n <= DayCellCount; ++n) {
    const DayCell& cell = model.Cell(n);
    DayCellWidget* widget = dayCells_.at(static_cast<std::size_t>(n - 1));
    widget->SetText(QString::fromStdString(cell.Text));
    // A blank cell is named "нет дня", so a screen reader can tell it apart from a day.
    widget->setAccessibleName(cell.Text.empty() ? QStringLiteral("нет дня")
                                                : QStringLiteral("день ") + QString::fromStdString(cell.Text));
    widget->SetColors(ToQColor(cell.BackColor), ToQColor(cell.TextColor));
    widget->SetSelected(cell.Selected);
  }
  for (int row = 1; row <= DaysInWeek; ++row) {
    const WeekdayNameCell& cell = model.NameCell(row);
    nameCells_.at(static_cast<std::size_t>(row - 1))->SetColors(ToQColor(cell.BackColor), ToQColor(cell.TextColor));
  }
  for (const ColorRole role : AllColorRoles) {
    const QColor color = ToQColor(model.RoleColor(role));
    // The swatch is indexed by the role's integer value, and it gets the same colour for back and
    // text so that it shows solid.
    swatches_.at(static_cast<std::size_t>(role))->SetColors(color, color);
  }
}

// "Отменить" and "Повторить" say what they would take back or do again, and are greyed when
// there is nothing.
void TForm1::RepaintEditMenu() {
  const auto show = [](QAction* action, bool can, const std::string& caption) {
    // A single & is Qt's mnemonic marker, so each one is doubled: a caption "A&B" would otherwise
    // lose the ampersand and underline B.
    action->setText(QString::fromStdString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    action->setEnabled(can);
  };
  show(menuUndo_, session_->CanUndo(), session_->UndoCaption());
  show(menuRedo_, session_->CanRedo(), session_->RedoCaption());
  markHolidays_->setChecked(session_->Sources().RussianDaysOff);
  markCalendar_->setChecked(!session_->Sources().Calendars.empty());
}

// "Сохранить GIF" and "Сохранить PNG..." need a composed picture; "Сохранить JPEG..." also a
// phone that shows JPEG.
void TForm1::RepaintPicture() {
  button6_->setEnabled(session_->HasPicture());
  savePng_->setEnabled(session_->HasPicture());
  saveJpeg_->setEnabled(session_->HasPicture() && session_->TargetShowsJpeg());
  // Only a new picture revision is handed to the picture area; a repaint with the same revision
  // keeps what is shown.
  if (session_->PictureRevision() == picturePainted_) return;
  picturePainted_ = session_->PictureRevision();
  image1_->Show(session_->Picture());
}

void TForm1::RepaintTarget() {
  setWindowTitle(QString::fromStdString(session_->Title()));
  const std::span<const PhonePreset> presets = PhonePresets();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    // Presets are matched by name, and the item at the same index is ticked.
    if (target_.PresetName == presets[i].Name()) phoneItems_.at(i)->setChecked(true);
  }
  // With no preset name the target is a custom size, so the last item, "Другой размер...", is
  // ticked.
  if (!target_.PresetName) phoneItems_.back()->setChecked(true);
  // The window is resized only when the target differs from the one last fitted.
  if (target_ == targetShown_) return;
  targetShown_ = target_;
  FitToPicture();
}

// The items on the picture behind the calendar are greyed while there is none; each shows what is
// chosen. The picture area takes a drag while a part of the picture is kept in view.
void TForm1::RepaintBackgroundMenus() {
  const CalendarBackground& background = session_->Background();
  const bool behind = !background.Empty();
  removeBackground_->setEnabled(behind);
  containBackground_->setEnabled(behind);
  containBackground_->setChecked(background.Fit == BackgroundFit::Contain);
  // Each submenu is greyed as a whole through its menu action.
  for (QMenu* menu : {placeMenu_, scaleMenu_, rolesMenu_}) menu->menuAction()->setEnabled(behind);
  for (std::size_t i = 0; i < AllCalendarPlaces.size(); ++i)
    placeItems_.at(i)->setChecked(AllCalendarPlaces.at(i) == background.Place);
  // The number of scale items depends on the target's screen, so the menu is refilled before the
  // count is read.
  FillScaleMenu();
  const int largest = static_cast<int>(scaleItems_.size());
  // A scale of 0 means the largest factor, and larger values are clamped: with four items, 0 gives
  // 4× and 6 also gives 4×.
  const int scale = background.CalendarScale == 0 ? largest : std::min(background.CalendarScale, largest);
  // Nothing is ticked when there are no scale items.
  if (scale >= 1) scaleItems_.at(static_cast<std::size_t>(scale - 1))->setChecked(true);
  for (const ColorRole role : AllColorRoles)
    roleItems_.at(static_cast<std::size_t>(role))->setChecked(session_->Model().Scheme().ShowsPicture(role));
  // A drag is taken only in Cover, where part of the picture is cut off; Contain already shows the
  // whole picture.
  image1_->SetDraggable(behind && background.Fit == BackgroundFit::Cover);
}

// An open preview follows each new picture; the picture changes with the target too.
void TForm1::RepaintPreview() {
  // Nothing is done when there is no preview, when it is hidden, or when it already shows this
  // revision; a hidden preview catches up in ShowGifPreview.
  if (preview_ == nullptr || !preview_->isVisible() || previewPainted_ == session_->PictureRevision()) return;
  ShowInPreview();
}

void TForm1::ShowInPreview() {
  // The revision is recorded even when there is no picture, so the no-picture state is not shown
  // again on every repaint.
  previewPainted_ = session_->PictureRevision();
  if (session_->HasPicture()) {
    const WallpaperRecipe& composed = session_->ComposedRecipe();
    // The preview is built from the recipe last composed, at that recipe's own month.
    preview_->ShowPicture(PreviewRecipeMonth(composed, composed.Month));
  } else {
    preview_->ShowNoPicture();
  }
}

}  // namespace tarvin
