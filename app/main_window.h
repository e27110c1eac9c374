// The main window, TForm1: month navigation, the day grid, the colour group, the picture area with
// its two buttons, and the menu. A view of the editing session: each handler forwards to the
// session and the window then repaints from it. While the session reads a calendar file off the
// user-interface thread the window takes no commands; closing it stops the read.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/calendar_model.h"
#include "model/environment.h"
#include "picture/picture_target.h"
#include "session/editing_session.h"
#include "session/settings_store.h"

class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace tarvin {

class BackgroundWork;
class DayCellWidget;
class GifPreviewWindow;
class PictureArea;
class QtDialogs;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // With the window's own Qt dialogs; the target chosen is kept in `settings`.
  TForm1(const Clock& clock, SettingsStore& settings, QWidget* parent = nullptr);
  // With dialogs answered from outside, as tests answer them, for the T300, and keeping no
  // choice of target.
  TForm1(UserDialogs& dialogs, const Clock& clock, QWidget* parent = nullptr);
  // The same, with the target last kept in `settings`, where a new choice is kept.
  TForm1(UserDialogs& dialogs, const Clock& clock, SettingsStore& settings, QWidget* parent = nullptr);
  ~TForm1() override;

  const EditingSession& Session() const { return *session_; }
  const CalendarModel& Model() const { return session_->Model(); }
  // What the pictures are composed for.
  const PictureTarget& Target() const { return session_->Target(); }
  // A calendar file is being read; the window takes no command until it is done.
  bool Busy() const { return session_->Busy(); }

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
  void SaveJpegClick();
  void SaveYearAsGif();
  void ShowGifPreview();
  // Submenu "Телефон": a preset, by its place in PhonePresets(), or "Другой размер...". The
  // picture composed is composed again for the phone chosen.
  void PhonePresetClick(std::size_t preset);
  void OtherScreenClick();
  // "Подогнать цвета под телефон" in the preview.
  void FitColorsToPhone();
  // The picture behind the calendar: "Картинка за календарём...", "Убрать картинку", "Вписать
  // картинку целиком" (ticked while the whole picture is shown), and the items of the submenus
  // "Место календаря", "Размер календаря" (its glyph factor) and "Картинка вместо цвета" (a role,
  // ticked while it shows the picture). A drag on the picture area moves the part of the picture
  // kept in view.
  void ChooseBackgroundClick();
  void RemoveBackgroundClick();
  void ContainBackgroundClick();
  void CalendarPlaceClick(CalendarPlace place);
  void CalendarScaleClick(int scale);
  void ShowsPictureClick(ColorRole role);
  // Menu "Помощь".
  void N7Click();
  void N8Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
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
  void createBackgroundMenus(QMenu* pictureMenu);
  QMenu* AddSubmenu(QMenu* menu, const char* title, const char* name);
  void createTabOrder();
  void fixGeometry();
  // The picture area at the chosen phone's size, the buttons below it, the client area as large
  // as they need and never smaller than the T300's.
  void FitToPicture();
  QPushButton* Button(const char* name) const;

  // Every handler: the session's command, then the read it may have started, then the repaint.
  void Forward(void (EditingSession::*command)());
  void AfterCommand();
  // Runs the read the session asks for off the user-interface thread; meanwhile the grid, the
  // buttons and the menu are disabled.
  void StartRead();
  void SetBusy(bool busy);
  void ChangeRole(ColorRole role);

  void Repaint();
  void RepaintGrid();
  void RepaintEditMenu();
  void RepaintPicture();
  // Ticks the item of the target chosen; the window's size and title follow it.
  void RepaintTarget();
  void RepaintPreview();
  void RepaintBackgroundMenus();
  // The items 1× … the largest glyph factor the target's screen holds.
  void FillScaleMenu();
  void ShowInPreview();

  std::unique_ptr<QtDialogs> ownDialogs_;
  std::unique_ptr<EditingSession> session_;
  // The session's target, which the picture area's size follows.
  const PictureTarget& target_;
  std::unique_ptr<BackgroundWork> reads_;

  QWidget* client_ = nullptr;
  QLabel* label3_ = nullptr;
  DayCellWidget* panel9_ = nullptr;
  std::array<DayCellWidget*, DayCellCount> dayCells_{};
  std::array<DayCellWidget*, DaysInWeek> nameCells_{};
  std::array<DayCellWidget*, ColorRoleCount> swatches_{};
  QFrame* panel1_ = nullptr;
  PictureArea* image1_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPushButton* button6_ = nullptr;
  QAction* savePng_ = nullptr;
  QAction* saveJpeg_ = nullptr;
  QAction* menuUndo_ = nullptr;
  QAction* menuRedo_ = nullptr;
  QAction* markHolidays_ = nullptr;
  QAction* markCalendar_ = nullptr;
  std::vector<QAction*> phoneItems_;  // the presets in the order of PhonePresets(), then "Другой размер..."
  QAction* removeBackground_ = nullptr;
  QAction* containBackground_ = nullptr;
  QMenu* placeMenu_ = nullptr;
  QMenu* scaleMenu_ = nullptr;
  QActionGroup* oneScale_ = nullptr;
  QMenu* rolesMenu_ = nullptr;
  std::vector<QAction*> placeItems_;  // in the order of AllCalendarPlaces
  std::vector<QAction*> scaleItems_;  // 1×, 2×, …
  std::array<QAction*, ColorRoleCount> roleItems_{};
  int scaleItemsFor_ = 0;                // the largest factor the scale items were made for
  GifPreviewWindow* preview_ = nullptr;  // made when first asked for, owned as a child
  // The session's picture revisions the picture area and the preview show.
  std::uint64_t picturePainted_ = 0;
  std::uint64_t previewPainted_ = 0;
  PictureTarget targetShown_;
  bool shownBefore_ = false;
};

}  // namespace tarvin
