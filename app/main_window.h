// The main window, TForm1: month navigation, the day grid, the colour group, the picture area with
// its two buttons, and the menu. It holds the calendar model. Every handler asks the core to act
// and then repaints the window from the model; an error ends the handler in the error box. Reading
// a calendar file runs off the user-interface thread; meanwhile the window takes no commands.
#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "picture/picture_target.h"
#include "session/settings_store.h"
#include "dates/date_source.h"
#include "model/calendar_model.h"
#include "model/edit_history.h"
#include "model/environment.h"

class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;

namespace tarvin {

class BackgroundWork;
class DayCellWidget;
class GifPreviewWindow;
class IcsCalendar;
class PictureArea;
class QtDialogs;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // With the window's own Qt dialogs; the phone chosen is kept in `phoneSetting`.
  TForm1(const Clock& clock, SettingsStore& settings, QWidget* parent = nullptr);
  // With dialogs answered from outside, as tests answer them, for the default phone, and
  // keeping no choice of phone.
  TForm1(UserDialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);
  // The same, with the phone last kept in `phoneSetting`, where a new choice is kept.
  TForm1(UserDialogs& dialogs, const Clock& clock, SettingsStore& settings, QWidget* parent = nullptr);
  ~TForm1() override;

  const CalendarModel& Model() const { return *model_; }
  // What the pictures are composed for.
  const PictureTarget& Target() const { return target_; }
  // A calendar file is being read; the window takes no command until it is done.
  bool Busy() const;

  // Navigation (Button10 "<<", Button11 "<", Button12 ">", Button13 ">>", Button14 "сегодня").
  void Button10Click();
  void Button11Click();
  void Button12Click();
  void Button13Click();
  void Button14Click();
  // PanelD1Click .. Paneld42Click: a click on day cell n.
  void DayCellClick(int cell);
  // "Сгенерировать" and "Сохранить GIF".
  void Button1Click();
  void Button6Click();
  // The eight role buttons of the colour group.
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void Button5Click();
  void Button7Click();
  void Button15Click();
  void Button8Click();
  void Button9Click();
  // Menu "Цвета...".
  void N3Click();
  void N2Click();
  void N5Click();
  void N4Click();
  // Menu "Правка": take back the last step, do again the last step taken back.
  void Undo();
  void Redo();
  // Menu "Пометка дат".
  void N10Click();
  void N11Click();
  void N15Click();
  void N12Click();
  // "Отметить праздники" and "Отметить даты из календаря (.ics)...".
  void MarkPublicHolidays();
  void MarkCalendarDates();
  // Menu "Картинка": "Сохранить PNG...", enabled with "Сохранить GIF"; "Сохранить год в GIF...";
  // "Просмотр GIF", also a double click on the picture area (Image1); its F3 works in the
  // preview too, which it raises.
  void SavePngClick();
  void SaveYearAsGif();
  void ShowGifPreview();
  // Submenu "Телефон": a preset, by its place in PhonePresets(), or "Другой размер...". The
  // picture composed is composed again for the phone chosen.
  void PhonePresetClick(std::size_t preset);
  void OtherScreenClick();
  // "Подогнать цвета под телефон" in the preview.
  void FitColorsToPhone();
  // Menu "Помощь".
  void N7Click();
  void N8Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1(UserDialogs* dialogs, const Clock& clock, SettingsStore* settings, QWidget* parent);

  void createClientArea();
  void createNavigation();
  void createDayGrid();
  void createColourGroup();
  void createPictureArea();
  void createMenu();
  void createPhoneMenu(QMenu* pictureMenu);
  void createDialogs(UserDialogs* dialogs);
  void createTabOrder();
  void fixGeometry();
  // The picture area at the chosen phone's size, the buttons below it, the client area as large
  // as they need and never smaller than the T300's.
  void FitToPicture();
  void ChoosePhone(const PictureTarget& target);
  // Ticks the item of the phone chosen.
  void ShowPhoneChosen();
  void FormCreate();

  // Runs one command, shows any error it raises, then repaints from the model.
  void RunCommand(const std::function<void()>& command);
  // A command that may change the calendar: what it changed becomes a step of the history, named
  // by `name` once it has run.
  void RunStep(const std::function<std::string()>& name, const std::function<void()>& command);
  void Recorded(const std::function<std::string()>& name, const std::function<void()>& command);
  void RefreshEditMenu();
  void ChangeRole(ColorRole role);
  std::function<std::string()> MonthReached() const;
  std::function<std::string()> SelectedDate(const char* what) const;
  void Guarded(const std::function<void()>& step) noexcept;
  void ReportError(const std::string& text) noexcept;
  void RefreshFromModel();
  // While a calendar file is read the grid, the buttons and the menu are disabled.
  void SetBusy(bool busy);

  // Reads an iCalendar file for `year` off the user-interface thread, then hands it to `use` on
  // that thread. A file that cannot be read shows its message in the error box and nothing
  // changes; after a cancel nothing changes either.
  void ReadCalendarThen(const std::string& path, int year, std::function<void(const IcsCalendar&)> use);
  // "Сохранить год в GIF..." once the sources are at hand; `calendar` may be null.
  void SaveYear(const YearExportChoice& choice, const IcsCalendar* calendar);
  // The note on a year whose moved days off the program does not know, until it has been shown
  // once in this run; "" after that or for a year it knows. Take… also counts it as shown.
  std::string PendingDaysOffNote(int year) const;
  std::string TakeDaysOffNote(int year);
  void AskYearAndSave(const YearExportChoice& preset);
  // A picture saved under `saved` (nothing after Cancel): the year dialog starts in its folder.
  void RememberPictureFolder(const std::optional<std::string>& saved);
  void RefreshGifPreview();
  // What "Сгенерировать" does: the picture from the model as it is now.
  void ComposeFromModel();

  QPushButton* Button(const char* name) const;
  void EnablePictureSaving(bool enabled);

  const Clock& clock_;
  SettingsStore* settings_ = nullptr;  // none: the choice lasts for this run only
  PictureTarget target_;
  QActionGroup* phoneItems_ = nullptr;
  UserDialogs* dialogs_ = nullptr;
  std::unique_ptr<QtDialogs> ownDialogs_;
  std::unique_ptr<CalendarModel> model_;
  std::unique_ptr<BackgroundWork> import_;
  EditHistory history_;
  // What the year dialog was last answered in this run; it opens with it again.
  YearExportChoice lastYearChoice_;
  // Years whose note on unknown days off was shown in this run.
  std::set<int> toldDaysOffYears_;
  // Where the pictures were saved last in this run, GIF or year; empty before the first.
  std::string pictureFolder_;

  QWidget* client_ = nullptr;
  QLabel* label3_ = nullptr;
  DayCellWidget* panel9_ = nullptr;
  std::array<DayCellWidget*, DayCellCount> dayCells_{};
  std::array<DayCellWidget*, DaysInWeek> nameCells_{};
  std::array<DayCellWidget*, ColorRoleCount> swatches_{};
  PictureArea* image1_ = nullptr;
  // The month the composed picture shows; the grid may have moved on since.
  CalendarDate pictured_;
  // The calendar as it was composed, for the preview's colour report: roles and marks may have
  // changed since.
  std::unique_ptr<CalendarModel> composedFrom_;
  GifPreviewWindow* preview_ = nullptr;  // made when first asked for, owned as a child
  bool shownBefore_ = false;
};

}  // namespace tarvin
