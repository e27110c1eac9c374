// How the window is built: the controls with their places, sizes, captions and hints, the menu,
// the tab order and the fixed size. The handlers and the repainting live in
// main_window_commands.cpp.
#include "app/main_window.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/background_work.h"
#include "app/day_cell_widget.h"
#include "app/fitted_font.h"
#include "app/make_child.h"
#include "app/picture_area.h"
#include "app/picture_file_reader.h"
#include "app/qt_dialogs.h"
#include "app/titleless_group_box.h"
#include "dates/ics_calendar.h"
#include "picture/phone_captions.h"
#include "session/background_steps.h"

namespace tarvin {
namespace {

inline constexpr int ClientWidth = 364;
inline constexpr int ClientHeight = 172;
inline constexpr int WindowFontPoints = 8;
// A button's caption keeps clear of its frame by this many pixels, both sides together.
inline constexpr int ButtonTextMargins = 4;

// Day cells and weekday-name cells: 20 x 16 with a 1-pixel gap between neighbours.
inline constexpr int CellWidth = 20;
inline constexpr int CellHeight = 16;
inline constexpr int NameColumnX = 2;
inline constexpr int FirstWeekX = 23;
inline constexpr int FirstRowY = 2;

inline constexpr int SwatchX = 4;
inline constexpr int SwatchWidth = 19;
inline constexpr int SwatchHeight = 17;
inline constexpr int RoleButtonX = 23;
inline constexpr int RoleButtonWidth = 65;
inline constexpr int RoleButtonHeight = 17;

using Handler = void (TForm1::*)();

struct Place {
  int X, Y, Width, Height;
};

struct ButtonLayout {
  const char* Name;
  Place At;
  const char* Caption;
  Handler OnClick;
  const char* AccessibleName = nullptr;  // what a screen reader says where the caption is a sign
};

constexpr std::array<ButtonLayout, 5> NavigationButtons = {{
    {"Button14", {8, 1, 149, 20}, "сегодня", &TForm1::Button14Click},
    {"Button10", {8, 23, 17, 17}, "<<", &TForm1::Button10Click, "предыдущий год"},
    {"Button11", {24, 23, 17, 17}, "<", &TForm1::Button11Click, "предыдущий месяц"},
    {"Button12", {123, 23, 17, 17}, ">", &TForm1::Button12Click, "следующий месяц"},
    {"Button13", {140, 23, 17, 17}, ">>", &TForm1::Button13Click, "следующий год"},
}};

constexpr std::array<ButtonLayout, 2> PictureButtons = {{
    {"Button1", {255, 94, 105, 25}, "Сгенерировать", &TForm1::Button1Click},
    {"Button6", {255, 140, 105, 25}, "Сохранить GIF", &TForm1::Button6Click},
}};

constexpr Place Label3Place = {43, 23, 80, 17};
constexpr Place Panel9Place = {8, 42, 150, 122};
constexpr Place GroupBox2Place = {160, -4, 93, 169};
constexpr Place Panel1Place = {255, 4, 103, 82};
constexpr Place Image1Place = {1, 1, 101, 80};
// The picture area's frame round the picture, each side.
inline constexpr int PictureFrame = 1;

inline constexpr const char* PictureMenuTitle = "Картинка";
inline constexpr const char* PhoneMenuTitle = "Телефон";
inline constexpr const char* PlaceMenuTitle = "Место календаря";
inline constexpr const char* ScaleMenuTitle = "Размер календаря";
inline constexpr const char* RolesMenuTitle = "Картинка вместо цвета";

// One row of the colour group: a swatch showing a role and the button that changes it; the button
// bears the role's caption (RoleCaption).
struct ColourRowLayout {
  const char* Swatch;
  int SwatchY;
  ColorRole Role;
  const char* Button;
  int ButtonY;
  const char* Hint;
  Handler OnClick;
};

constexpr std::array<ColourRowLayout, ColorRoleCount> ColourRows = {{
    {"Panel2", 9, ColorRole::DigitColor, "Button2", 9, "цвет цифры дня", &TForm1::Button2Click},
    {"Panel3", 27, ColorRole::DayBackColor, "Button3", 27, "цвет фона дней", &TForm1::Button3Click},
    {"Panel4", 49, ColorRole::CalendarBackColor, "Button4", 49, "цвет фона календаря", &TForm1::Button4Click},
    {"Panel5", 67, ColorRole::MonthYearColor, "Button5", 67, "цвет цифр - месяц и год", &TForm1::Button5Click},
    {"Panel6", 90, ColorRole::WeekdayNameColor, "Button7", 89, "", &TForm1::Button7Click},
    {"Panel10", 108, ColorRole::WeekdayBackColor, "Button15", 107, "цвет фона дней недели - Пн, Вт, Ср...",
     &TForm1::Button15Click},
    {"Panel7", 129, ColorRole::SundayColor, "Button8", 129, "", &TForm1::Button8Click},
    {"Panel8", 147, ColorRole::SundayBackColor, "Button9", 147, "", &TForm1::Button9Click},
}};

// A menu item, or a separator line where Name is null.
struct MenuItemLayout {
  const char* Name;
  const char* Caption;
  Handler OnClick;
  // Key sequences in Qt's portable text form, several parted by "; ": "Ctrl+Shift+Z; Ctrl+Y".
  const char* Shortcut = nullptr;
  // The keys work in every window of the program, the preview included.
  bool EveryWindow = false;
};

struct MenuLayout {
  const char* Title;
  const char* Mnemonic;  // the title's letter that opens the menu with Alt, underlined
  std::vector<MenuItemLayout> Items;
};

const std::array<MenuLayout, 5>& Menus() {
  static const std::array<MenuLayout, 5> menus = {{
      {"Цвета...",
       "Ц",
       {{"N3", "Загрузить цвета", &TForm1::N3Click},
        {"N2", "Сохранить цвета", &TForm1::N2Click},
        {nullptr, nullptr, nullptr},
        {"N5", "Загрузить пометки календаря", &TForm1::N5Click},
        {"N4", "Сохранить пометки календаря", &TForm1::N4Click}}},
      {"Правка",
       "П",
       {{"MenuUndo", UndoVerb, &TForm1::Undo, "Ctrl+Z"},  //
        {"MenuRedo", RedoVerb, &TForm1::Redo, "Ctrl+Shift+Z; Ctrl+Y"}}},
      {"Пометка дат",
       "д",
       {{"N10", "изменить цвет фона выбранной даты", &TForm1::N10Click},
        {"N11", "изменить цвет текста выбранной даты", &TForm1::N11Click},
        {nullptr, nullptr, nullptr},
        {"N15", "Сбросить выделение выбранной даты", &TForm1::N15Click},
        {"N12", "Сбросить все пометки", &TForm1::N12Click},
        {nullptr, nullptr, nullptr},
        {"N17", "Отметить праздники", &TForm1::MarkPublicHolidays},
        {"N18", "Отметить даты из календаря (.ics)...", &TForm1::MarkCalendarDates}}},
      {PictureMenuTitle,
       "К",
       {{"SavePng", "Сохранить PNG...", &TForm1::SavePngClick},
        {"SaveJpeg", "Сохранить JPEG...", &TForm1::SaveJpegClick},
        {"N16", "Сохранить год в GIF...", &TForm1::SaveYearAsGif, "Ctrl+Shift+S"},
        {"N19", "Просмотр GIF", &TForm1::ShowGifPreview, "F3", true},
        {nullptr, nullptr, nullptr},
        {"BackgroundPicture", "Картинка за календарём...", &TForm1::ChooseBackgroundClick},
        {"RemoveBackground", "Убрать картинку", &TForm1::RemoveBackgroundClick},
        {"ContainBackground", "Вписать картинку целиком", &TForm1::ContainBackgroundClick}}},
      {"Помощь",
       "о",
       {{"N7", "Как пользоваться?", &TForm1::N7Click},  //
        {"N8", "О программе", &TForm1::N8Click}}},
  }};
  return menus;
}

// The weekday-name column said in full.
constexpr std::array<const char*, DaysInWeek> WeekdayNames = {"понедельник", "вторник", "среда",      "четверг",
                                                              "пятница",     "суббота", "воскресенье"};

// Focus moves among the buttons in this order, then to the day grid.
constexpr std::array<const char*, 15> TabOrder = {"Button1",  "Button6",  "Button10", "Button11", "Button12",
                                                  "Button13", "Button14", "Button2",  "Button3",  "Button4",
                                                  "Button5",  "Button7",  "Button8",  "Button9",  "Button15"};

void PlaceWidget(QWidget* widget, const char* name, const Place& at) {
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(at.X, at.Y, at.Width, at.Height);
}

// An ampersand in a caption is a letter, never a keyboard mnemonic.
QString Caption(const char* text) { return QString::fromUtf8(text).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A caption whose first `letter` is underlined and opens its menu with Alt.
QString WithMnemonic(const char* text, const char* letter) {
  QString caption = Caption(text);
  const qsizetype at = caption.indexOf(QString::fromUtf8(letter));
  if (at >= 0) caption.insert(at, QLatin1Char('&'));
  return caption;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const Place& at, const char* caption, const char* hint) {
  auto* button = MakeChild<QPushButton>(Caption(caption), parent);
  PlaceWidget(button, name, at);
  button->setToolTip(QString::fromUtf8(hint));
  button->setFont(NarrowedToFit(parent->font(), button->text(), at.Width - ButtonTextMargins));
  return button;
}

// The room for the picture itself (inside the picture area's frame) on the screen the window is on:
// the screen's available area less the window's frame, its menu bar, the controls left of the
// picture and the margins.
QSize PictureRoom(const QMainWindow& window, int rightMargin, int bottomMargin) {
  const QScreen* screen = window.screen();
  if (screen == nullptr) return {PictureLayout::MaxSide, PictureLayout::MaxSide};
  const QSize frame = window.frameGeometry().size() - window.geometry().size();
  const int menuHeight = window.menuBar() != nullptr ? window.menuBar()->sizeHint().height() : 0;
  const QSize available = screen->availableGeometry().size() - frame - QSize(0, menuHeight);
  return {available.width() - Panel1Place.X - rightMargin - 2 * PictureFrame,
          available.height() - Panel1Place.Y - bottomMargin - 2 * PictureFrame};
}

// A shown window that has grown past the screen's available area moves back inside it.
void KeepOnScreen(QMainWindow& window) {
  const QScreen* screen = window.screen();
  if (!window.isVisible() || screen == nullptr) return;
  if (window.layout() != nullptr) window.layout()->activate();
  const QRect available = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  const int x =
      std::clamp(frame.x(), available.left(), std::max(available.left(), available.right() + 1 - frame.width()));
  const int y =
      std::clamp(frame.y(), available.top(), std::max(available.top(), available.bottom() + 1 - frame.height()));
  if (x != frame.x() || y != frame.y()) window.move(window.pos() + QPoint(x - frame.x(), y - frame.y()));
}

std::vector<QPushButton*> MakeButtons(TForm1* form, QWidget* parent, std::span<const ButtonLayout> buttons) {
  std::vector<QPushButton*> made;
  for (const ButtonLayout& layout : buttons) {
    QPushButton* button = MakeButton(parent, layout.Name, layout.At, layout.Caption, "");
    if (layout.AccessibleName != nullptr) button->setAccessibleName(QString::fromUtf8(layout.AccessibleName));
    QObject::connect(button, &QPushButton::clicked, form, layout.OnClick);
    made.push_back(button);
  }
  return made;
}

QFont WindowFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(WindowFontPoints);
  return font;
}

}  // namespace

TForm1::TForm1(const Clock& clock, SettingsStore& settings, QWidget* parent)
    : TForm1(nullptr, clock, &settings, parent) {}

TForm1::TForm1(UserDialogs& dialogs, const Clock& clock, QWidget* parent) : TForm1(&dialogs, clock, nullptr, parent) {}

TForm1::TForm1(UserDialogs& dialogs, const Clock& clock, SettingsStore& settings, QWidget* parent)
    : TForm1(&dialogs, clock, &settings, parent) {}

TForm1::TForm1(UserDialogs* dialogs, const Clock& clock, SettingsStore* settings, QWidget* parent)
    : QMainWindow(parent),
      ownDialogs_(dialogs == nullptr ? std::make_unique<QtDialogs>(this) : nullptr),
      session_(std::make_unique<EditingSession>(dialogs == nullptr ? *ownDialogs_ : *dialogs, clock, settings)),
      target_(session_->Target()),
      reads_(std::make_unique<BackgroundWork>(dialogs == nullptr ? *ownDialogs_ : *dialogs)) {
  session_->ReadPicturesWith(WindowPictureReader());
  session_->ReadCalendarsWith(&ReadIcsCalendar);
  // The desktop entry's icon, for the title bar and the task bar.
  setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvin"), QIcon(QStringLiteral(":/tarvin-64.png"))));
  setFont(WindowFont());
  createClientArea();
  createNavigation();
  createDayGrid();
  createColourGroup();
  createPictureArea();
  createMenu();
  createTabOrder();
  fixGeometry();
  Repaint();
}

TForm1::~TForm1() = default;

void TForm1::createClientArea() {
  client_ = MakeChild<QWidget>(this);
  setCentralWidget(client_);
}

void TForm1::createNavigation() {
  MakeButtons(this, client_, NavigationButtons);
  label3_ = MakeChild<QLabel>(client_);
  PlaceWidget(label3_, "Label3", Label3Place);
  label3_->setAlignment(Qt::AlignCenter);
  label3_->setTextFormat(Qt::PlainText);
}

void TForm1::createDayGrid() {
  panel9_ = MakeChild<DayCellWidget>(client_);
  PlaceWidget(panel9_, "Panel9", Panel9Place);
  panel9_->setAccessibleName(QStringLiteral("дни месяца"));
  // The grid takes the arrow keys, Home and End (eventFilter).
  panel9_->setFocusPolicy(Qt::StrongFocus);
  panel9_->installEventFilter(this);
  for (int row = 1; row <= DaysInWeek; ++row) {
    const std::string name = "PanelT" + std::to_string(row);
    auto* cell = MakeChild<DayCellWidget>(panel9_);
    PlaceWidget(cell, name.c_str(), {NameColumnX, FirstRowY + (CellHeight + 1) * (row - 1), CellWidth, CellHeight});
    cell->SetText(QString::fromUtf8(WeekdayCaptions.at(static_cast<std::size_t>(row - 1))));
    cell->setAccessibleName(QString::fromUtf8(WeekdayNames.at(static_cast<std::size_t>(row - 1))));
    nameCells_.at(static_cast<std::size_t>(row - 1)) = cell;
  }
  for (int n = 1; n <= DayCellCount; ++n) {
    auto* cell = MakeChild<DayCellWidget>(panel9_);
    const int x = FirstWeekX + (CellWidth + 1) * (WeekColumnOf(n) - 1);
    const int y = FirstRowY + (CellHeight + 1) * (WeekdayRowOf(n) - 1);
    PlaceWidget(cell, CellControlName(n).c_str(), {x, y, CellWidth, CellHeight});
    connect(cell, &DayCellWidget::clicked, this, [this, n] {
      panel9_->setFocus(Qt::MouseFocusReason);
      DayCellClick(n);
    });
    dayCells_.at(static_cast<std::size_t>(n - 1)) = cell;
  }
}

void TForm1::createColourGroup() {
  auto* group = MakeChild<TitlelessGroupBox>(client_);
  PlaceWidget(group, "GroupBox2", GroupBox2Place);
  group->setAccessibleName(QStringLiteral("цвета календаря"));
  for (const ColourRowLayout& row : ColourRows) {
    auto* swatch = MakeChild<DayCellWidget>(group, DayCellWidget::Bevel::Raised);
    PlaceWidget(swatch, row.Swatch, {SwatchX, row.SwatchY, SwatchWidth, SwatchHeight});
    swatches_.at(static_cast<std::size_t>(row.Role)) = swatch;
    swatch->setAccessibleName(QStringLiteral("цвет: ") + QString::fromUtf8(RoleCaption(row.Role)));
    QPushButton* button = MakeButton(group, row.Button, {RoleButtonX, row.ButtonY, RoleButtonWidth, RoleButtonHeight},
                                     RoleCaption(row.Role), row.Hint);
    connect(button, &QPushButton::clicked, this, row.OnClick);
  }
}

void TForm1::createPictureArea() {
  panel1_ = MakeChild<QFrame>(client_);
  PlaceWidget(panel1_, "Panel1", Panel1Place);
  panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel1_->setLineWidth(1);
  image1_ = MakeChild<PictureArea>(panel1_);
  PlaceWidget(image1_, "Image1", Image1Place);
  image1_->setAccessibleName(QStringLiteral("картинка календаря"));
  connect(image1_, &PictureArea::doubleClicked, this, &TForm1::ShowGifPreview);
  // A drag is one step of the session's, however many moves it makes.
  connect(image1_, &PictureArea::dragStarted, this, [this] {
    session_->BeginFocusDrag();
    AfterCommand();
  });
  connect(image1_, &PictureArea::dragged, this, [this](QPoint shift) {
    session_->DragFocus(shift.x(), shift.y());
    AfterCommand();
  });
  connect(image1_, &PictureArea::dragEnded, this, [this] {
    session_->EndFocusDrag();
    AfterCommand();
  });
  const std::vector<QPushButton*> buttons = MakeButtons(this, client_, PictureButtons);
  button1_ = buttons.at(0);
  button6_ = buttons.at(1);
}

void TForm1::createMenu() {
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  for (const MenuLayout& layout : Menus()) {
    QMenu* menu = menuBar()->addMenu(WithMnemonic(layout.Title, layout.Mnemonic));
    menu->setFont(font());  // a menu is a window of its own and does not inherit the font
    for (const MenuItemLayout& item : layout.Items) {
      if (item.Name == nullptr) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(Caption(item.Caption));
      action->setObjectName(QString::fromUtf8(item.Name));
      if (item.Shortcut != nullptr)
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(item.Shortcut)));
      if (item.EveryWindow) action->setShortcutContext(Qt::ApplicationShortcut);
      connect(action, &QAction::triggered, this, item.OnClick);
      if (item.OnClick == &TForm1::SavePngClick) savePng_ = action;
      if (item.OnClick == &TForm1::SaveJpegClick) saveJpeg_ = action;
      if (item.OnClick == &TForm1::Undo) menuUndo_ = action;
      if (item.OnClick == &TForm1::Redo) menuRedo_ = action;
      // The date sources mark every month shown until they are stopped: their items are ticked
      // while they do.
      if (item.OnClick == &TForm1::MarkPublicHolidays) markHolidays_ = action;
      if (item.OnClick == &TForm1::MarkCalendarDates) markCalendar_ = action;
      if (item.OnClick == &TForm1::MarkPublicHolidays || item.OnClick == &TForm1::MarkCalendarDates) {
        action->setCheckable(true);
      }
      if (item.OnClick == &TForm1::RemoveBackgroundClick) removeBackground_ = action;
      if (item.OnClick == &TForm1::ContainBackgroundClick) {
        containBackground_ = action;
        action->setCheckable(true);
      }
    }
    if (std::string_view(layout.Title) == PictureMenuTitle) {
      createPhoneMenu(menu);
      createBackgroundMenus(menu);
    }
  }
}

QMenu* TForm1::AddSubmenu(QMenu* menu, const char* title, const char* name) {
  QMenu* submenu = menu->addMenu(Caption(title));
  submenu->setFont(font());
  submenu->menuAction()->setObjectName(QString::fromLatin1(name));
  return submenu;
}

// Last in "Картинка", under the picture behind the calendar: where the calendar stands, its size
// (FillScaleMenu, as the target's screen allows) and the roles that show the picture, each
// submenu with the item of what is chosen ticked.
void TForm1::createBackgroundMenus(QMenu* pictureMenu) {
  placeMenu_ = AddSubmenu(pictureMenu, PlaceMenuTitle, "CalendarPlaceMenu");
  auto* onePlace = MakeChild<QActionGroup>(this);
  for (const CalendarPlace place : AllCalendarPlaces) {
    QAction* item = placeMenu_->addAction(Caption(CalendarPlaceCaption(place)));
    item->setObjectName(QStringLiteral("CalendarPlace%1").arg(placeItems_.size()));
    item->setCheckable(true);
    onePlace->addAction(item);
    placeItems_.push_back(item);
    connect(item, &QAction::triggered, this, [this, place] { CalendarPlaceClick(place); });
    if (place == CalendarPlace::Auto) placeMenu_->addSeparator();
  }
  scaleMenu_ = AddSubmenu(pictureMenu, ScaleMenuTitle, "CalendarScaleMenu");
  oneScale_ = MakeChild<QActionGroup>(this);
  rolesMenu_ = AddSubmenu(pictureMenu, RolesMenuTitle, "ShowsPictureMenu");
  for (const ColorRole role : AllColorRoles) {
    QAction* item = rolesMenu_->addAction(Caption(RoleCaption(role)));
    item->setObjectName(QStringLiteral("ShowsPicture%1").arg(static_cast<int>(role) + 1));
    item->setCheckable(true);
    roleItems_.at(static_cast<std::size_t>(role)) = item;
    connect(item, &QAction::triggered, this, [this, role] { ShowsPictureClick(role); });
  }
}

// One item a factor; the items of a screen shown before go.
void TForm1::FillScaleMenu() {
  const int largest = session_->LargestCalendarScale();
  if (largest == scaleItemsFor_) return;
  scaleItemsFor_ = largest;
  scaleMenu_->clear();
  scaleItems_.clear();
  for (int scale = 1; scale <= largest; ++scale) {
    QAction* item = scaleMenu_->addAction(Caption(CalendarScaleCaption(scale).c_str()));
    item->setObjectName(QStringLiteral("CalendarScale%1").arg(scale));
    item->setCheckable(true);
    oneScale_->addAction(item);
    scaleItems_.push_back(item);
    // The largest is asked for as such, so that it stays the largest on another phone.
    connect(item, &QAction::triggered, this,
            [this, scale, largest] { CalendarScaleClick(scale == largest ? 0 : scale); });
  }
}

// "Телефон", first in "Картинка": a submenu of each maker's presets, in the order of the table
// (the T300's maker first), then "Другой размер...". One item is ticked: the phone chosen.
void TForm1::createPhoneMenu(QMenu* pictureMenu) {
  auto* phoneMenu = MakeChild<QMenu>(Caption(PhoneMenuTitle), pictureMenu);
  phoneMenu->setFont(font());
  phoneMenu->menuAction()->setObjectName(QStringLiteral("PhoneMenu"));
  QAction* first = pictureMenu->actions().value(0);
  pictureMenu->insertMenu(first, phoneMenu);
  pictureMenu->insertSeparator(first);
  auto* oneTicked = MakeChild<QActionGroup>(this);
  oneTicked->setExclusive(true);
  const std::span<const PhonePreset> presets = PhonePresets();
  QMenu* makerMenu = nullptr;
  std::string_view maker;
  for (std::size_t i = 0; i < presets.size(); ++i) {
    const PhonePreset& preset = presets[i];
    if (makerMenu == nullptr || preset.Maker != maker) {
      maker = preset.Maker;
      makerMenu = phoneMenu->addMenu(Caption(std::string(maker).c_str()));
      makerMenu->setFont(font());
    }
    QAction* item = makerMenu->addAction(Caption(PhoneModelCaption(preset).c_str()));
    item->setObjectName(QStringLiteral("Phone%1").arg(i + 1));
    item->setCheckable(true);
    oneTicked->addAction(item);
    phoneItems_.push_back(item);
    connect(item, &QAction::triggered, this, [this, i] { PhonePresetClick(i); });
  }
  phoneMenu->addSeparator();
  QAction* other = phoneMenu->addAction(Caption(OtherScreenCaption));
  other->setObjectName(QStringLiteral("OtherScreen"));
  other->setCheckable(true);
  oneTicked->addAction(other);
  phoneItems_.push_back(other);
  connect(other, &QAction::triggered, this, &TForm1::OtherScreenClick);
}

void TForm1::createTabOrder() {
  for (std::size_t i = 1; i < TabOrder.size(); ++i) setTabOrder(Button(TabOrder[i - 1]), Button(TabOrder[i]));
  setTabOrder(Button(TabOrder.back()), panel9_);
  Button(TabOrder.front())->setFocus();
}

// A fixed client area below the menu bar, a title bar with a minimise button and no maximise
// button, and no resizing.
void TForm1::fixGeometry() {
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FitToPicture();
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

// The T300's picture fills the area exactly. A picture no taller than it pushes the client area's
// right edge out by as much as it is wider; a taller one stands beside the controls as high as it
// is, with the picture's buttons moved under the controls, where a tall picture leaves room. The
// window never grows beyond the screen's available area: a picture larger than the room left for
// it scrolls inside the area at 1:1.
void TForm1::FitToPicture() {
  const QSize picture(target_.Layout.Width, target_.Layout.Height);
  const bool buttonsUnderControls = picture.height() > Image1Place.Height;
  const int rightMargin = ClientWidth - (PictureButtons[0].At.X + PictureButtons[0].At.Width);
  const int bottomMargin = ClientHeight - (PictureButtons[1].At.Y + PictureButtons[1].At.Height);
  const QSize room = PictureRoom(*this, rightMargin, bottomMargin);
  const QSize shown = picture.boundedTo(room).expandedTo(QSize(1, 1));
  panel1_->resize(shown.width() + 2 * PictureFrame, shown.height() + 2 * PictureFrame);
  image1_->resize(shown);
  const int panelBottom = Panel1Place.Y + panel1_->height();
  int controlsBottom = ClientHeight;
  if (buttonsUnderControls) {
    // Side by side under the day grid and the colour group, the first at the grid's left edge
    // and the second at the group's right edge.
    const int left = NavigationButtons[0].At.X;
    const int right = GroupBox2Place.X + GroupBox2Place.Width;
    button1_->move(left, ClientHeight);
    button6_->move(right - PictureButtons[1].At.Width, ClientHeight);
    controlsBottom = ClientHeight + PictureButtons[1].At.Height + bottomMargin;
  } else {
    const int grownDown = std::max(0, picture.height() - Image1Place.Height);
    button1_->move(PictureButtons[0].At.X, PictureButtons[0].At.Y + grownDown);
    button6_->move(PictureButtons[1].At.X, PictureButtons[1].At.Y + grownDown);
  }
  const int pictureRight = Panel1Place.X + panel1_->width();
  const int buttonsRight = buttonsUnderControls ? 0 : PictureButtons[0].At.X + PictureButtons[0].At.Width;
  const int right = std::max({pictureRight, buttonsRight, GroupBox2Place.X + GroupBox2Place.Width});
  const int bottom = std::max(controlsBottom, panelBottom + bottomMargin);
  client_->setFixedSize(std::max(right + rightMargin, ClientWidth), bottom);
  KeepOnScreen(*this);
}

// The window is placed in the middle of the screen the first time it appears.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownBefore_ || event->spontaneous()) return;
  shownBefore_ = true;
  // The screen and the window's frame are known only now.
  FitToPicture();
  if (const QScreen* shownOn = screen()) move(shownOn->availableGeometry().center() - frameGeometry().center() + pos());
}

// A window closed while a calendar file is read stops the read; what it read is never applied.
void TForm1::closeEvent(QCloseEvent* event) {
  reads_->Cancel();
  QMainWindow::closeEvent(event);
}

QPushButton* TForm1::Button(const char* name) const { return findChild<QPushButton*>(QString::fromUtf8(name)); }

}  // namespace tarvin
