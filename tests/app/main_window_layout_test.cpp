// The window as laid out: every control's name, parent, place, size, caption and hint, the tab
// order, the menu, the fixed client area, the font and what the window shows at start.
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

#include "app/picture_area.h"
#include "tarvin_version.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::WindowTest;

// One expected control. X and Y are relative to the parent, and Kind is the Qt class name
// including its namespace, as metaObject()->className() reports it.
struct ControlRow {
  std::string Name;
  std::string Parent;  // empty: the client area
  std::string Kind;
  int X, Y, Width, Height;
  std::string Caption;
  std::string Hint;
};

// Controls outside the day grid. Rows whose Parent is GroupBox2 or Panel1 give coordinates inside
// that parent. GroupBox2 starts at y = -4, so its top edge lies above the client area. Image1 sits
// at 1,1 inside Panel1, just within Panel1's one-pixel frame.
std::vector<ControlRow> FixedControls() {
  return {
      {"Button14", "", "QPushButton", 8, 1, 149, 20, "сегодня", ""},
      {"Button10", "", "QPushButton", 8, 23, 17, 17, "<<", ""},
      {"Button11", "", "QPushButton", 24, 23, 17, 17, "<", ""},
      {"Label3", "", "QLabel", 43, 23, 80, 17, "Февраль 2025", ""},
      {"Button12", "", "QPushButton", 123, 23, 17, 17, ">", ""},
      {"Button13", "", "QPushButton", 140, 23, 17, 17, ">>", ""},
      {"Panel9", "", "tarvin::DayCellWidget", 8, 42, 150, 122, "", ""},
      {"GroupBox2", "", "tarvin::TitlelessGroupBox", 160, -4, 93, 169, "", ""},
      {"Panel1", "", "QFrame", 255, 4, 103, 82, "", ""},
      {"Image1", "Panel1", "tarvin::PictureArea", 1, 1, 101, 80, "", ""},
      {"Button1", "", "QPushButton", 255, 94, 105, 25, "Сгенерировать", ""},
      {"Button6", "", "QPushButton", 255, 140, 105, 25, "Сохранить GIF", ""},
      {"Panel2", "GroupBox2", "tarvin::DayCellWidget", 4, 9, 19, 17, "", ""},
      {"Button2", "GroupBox2", "QPushButton", 23, 9, 65, 17, "цифры", "цвет цифры дня"},
      {"Panel3", "GroupBox2", "tarvin::DayCellWidget", 4, 27, 19, 17, "", ""},
      {"Button3", "GroupBox2", "QPushButton", 23, 27, 65, 17, "фон цифр", "цвет фона дней"},
      {"Panel4", "GroupBox2", "tarvin::DayCellWidget", 4, 49, 19, 17, "", ""},
      {"Button4", "GroupBox2", "QPushButton", 23, 49, 65, 17, "задний фон", "цвет фона календаря"},
      {"Panel5", "GroupBox2", "tarvin::DayCellWidget", 4, 67, 19, 17, "", ""},
      {"Button5", "GroupBox2", "QPushButton", 23, 67, 65, 17, "месяц", "цвет цифр - месяц и год"},
      {"Panel6", "GroupBox2", "tarvin::DayCellWidget", 4, 90, 19, 17, "", ""},
      {"Button7", "GroupBox2", "QPushButton", 23, 89, 65, 17, "дни недели", ""},
      {"Panel10", "GroupBox2", "tarvin::DayCellWidget", 4, 108, 19, 17, "", ""},
      {"Button15", "GroupBox2", "QPushButton", 23, 107, 65, 17, "фон дн нед", "цвет фона дней недели - Пн, Вт, Ср..."},
      {"Panel7", "GroupBox2", "tarvin::DayCellWidget", 4, 129, 19, 17, "", ""},
      {"Button8", "GroupBox2", "QPushButton", 23, 129, 65, 17, "вых. дни", ""},
      {"Panel8", "GroupBox2", "tarvin::DayCellWidget", 4, 147, 19, 17, "", ""},
      {"Button9", "GroupBox2", "QPushButton", 23, 147, 65, 17, "фон вых. дн", ""},
  };
}

// The weekday-name column and the 42 day cells of February 2025 inside the grid area.
std::vector<ControlRow> GridControls() {
  // Weekday names run down the rows, Monday first; the grid's columns are weeks.
  const std::vector<std::string> names = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
  const std::vector<int> rowY = {2, 19, 36, 53, 70, 87, 104};
  // Six week columns by seven weekday rows give the 42 day cells.
  const std::vector<int> columnX = {23, 44, 65, 86, 107, 128};
  std::vector<ControlRow> rows;
  for (int r = 0; r < 7; ++r) {
    rows.push_back({"PanelT" + std::to_string(r + 1), "Panel9", "tarvin::DayCellWidget", 2,
                    rowY[static_cast<std::size_t>(r)], 20, 16, names[static_cast<std::size_t>(r)], ""});
  }
  for (int n = 1; n <= 42; ++n) {
    // The names are kept exactly as they are: cells 1 to 3, 9 and 16 are spelled with "PanelD",
    // all the rest with "Paneld".
    const bool capital = n <= 3 || n == 9 || n == 16;
    // Example: cell n = 6 gives day 1, placed at columnX[0] = 23 and rowY[5] = 87, which is the
    // Saturday row. Cell 34 gives day 29, which is outside 1..28, so its caption is empty.
    const int day = n - testing::February2025Offset;
    rows.push_back({(capital ? "PanelD" : "Paneld") + std::to_string(n), "Panel9", "tarvin::DayCellWidget",
                    columnX[static_cast<std::size_t>((n - 1) / 7)], rowY[static_cast<std::size_t>((n - 1) % 7)], 20, 16,
                    day >= 1 && day <= 28 ? std::to_string(day) : "", ""});
  }
  return rows;
}

// Tries each control kind in turn and returns an empty string for any other kind. That is why the
// rows for Panel1 and Image1 expect no caption.
QString CaptionOf(QWidget* widget) {
  if (auto* button = qobject_cast<QPushButton*>(widget)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* cell = qobject_cast<DayCellWidget*>(widget)) return cell->Text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  return {};
}

class TForm1Layout : public WindowTest {
 protected:
  // When ASSERT_NE fails, it returns only from this helper, so the caller's loop goes on to the
  // next row.
  void CheckControl(const ControlRow& row) {
    SCOPED_TRACE(row.Name);
    QWidget* widget = Find(row.Name);
    ASSERT_NE(widget, nullptr);
    // An empty Parent means the control sits directly on the central widget.
    QWidget* expectedParent = row.Parent.empty() ? form.centralWidget() : Find(row.Parent);
    EXPECT_EQ(widget->parentWidget(), expectedParent);
    EXPECT_EQ(widget->metaObject()->className(), row.Kind);
    EXPECT_EQ(widget->geometry(), QRect(row.X, row.Y, row.Width, row.Height));
    EXPECT_EQ(CaptionOf(widget).toStdString(), row.Caption);
    EXPECT_EQ(widget->toolTip().toStdString(), row.Hint);
    // Visibility holds only once the form has been shown.
    EXPECT_TRUE(widget->isVisible());
  }
};

TEST_F(TForm1Layout, EveryControlHasItsNameParentPlaceCaptionAndHint) {
  for (const ControlRow& row : FixedControls()) CheckControl(row);
  for (const ControlRow& row : GridControls()) CheckControl(row);
}

// Compares the full sets, so a failure lists both controls missing from the form and named
// controls missing from the table.
TEST_F(TForm1Layout, HasNoNamedControlBeyondTheTable) {
  std::set<std::string> expected;
  for (const ControlRow& row : FixedControls()) expected.insert(row.Name);
  for (const ControlRow& row : GridControls()) expected.insert(row.Name);
  std::set<std::string> found;
  for (QWidget* widget : form.centralWidget()->findChildren<QWidget*>()) {
    const std::string name = widget->objectName().toStdString();
    // Names starting with "qt_" belong to widgets that Qt creates itself, so they are left out.
    if (!name.empty() && !name.starts_with("qt_")) found.insert(name);
  }
  EXPECT_EQ(found, expected);
}

TEST_F(TForm1Layout, PicturePanelHasALoweredOnePixelFrame) {
  auto* panel = Find<QFrame>("Panel1");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->frameShape(), QFrame::Panel);
  EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(panel->frameWidth(), 1);
  // The contents rect, inset by the one-pixel frame, is exactly Image1's geometry.
  EXPECT_EQ(panel->contentsRect(), QRect(1, 1, 101, 80));
}

// The buttons in their order, then the day grid, which takes the arrow keys.
TEST_F(TForm1Layout, FocusMovesAmongTheButtonsInTheirOrder) {
  const std::vector<std::string> expected = {"Button1",  "Button6", "Button10", "Button11", "Button12", "Button13",
                                             "Button14", "Button2", "Button3",  "Button4",  "Button5",  "Button7",
                                             "Button8",  "Button9", "Button15", "Panel9"};
  // Walks the focus chain starting from Button1 and keeps only the widgets that accept Tab focus.
  QWidget* first = Find(expected.front());
  ASSERT_NE(first, nullptr);
  std::vector<std::string> order;
  QWidget* widget = first;
  do {
    if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget->objectName().toStdString());
    widget = widget->nextInFocusChain();
  } while (widget != first && order.size() <= expected.size());
  EXPECT_EQ(order, expected);
}

struct MenuItemRow {
  std::string Name;  // "-" for a separator
  std::string Caption;
  std::string Shortcut;  // in Qt's portable text form; empty for none
  // The defaulted equality lets EXPECT_EQ compare whole vectors of rows.
  friend bool operator==(const MenuItemRow&, const MenuItemRow&) = default;
};

struct MenuRow {
  std::string Title;
  std::vector<MenuItemRow> Items;
};

// googletest finds this function by argument-dependent lookup and uses it to print items in
// failure messages.
void PrintTo(const MenuItemRow& item, std::ostream* out) {
  *out << item.Name << " " << item.Caption << " " << item.Shortcut;
}

TEST_F(TForm1Layout, MenuBarHoldsTheItemsInOrderWithTheirShortcuts) {
  const std::vector<MenuRow> expected = {
      {"Цвета...",
       {{"N3", "Загрузить цвета", ""},
        {"N2", "Сохранить цвета", ""},
        {"-", "", ""},
        {"N5", "Загрузить пометки календаря", ""},
        {"N4", "Сохранить пометки календаря", ""}}},
      {"Правка", {{"MenuUndo", "Отменить", "Ctrl+Z"}, {"MenuRedo", "Повторить", "Ctrl+Shift+Z"}}},
      {"Пометка дат",
       {{"N10", "изменить цвет фона выбранной даты", ""},
        {"N11", "изменить цвет текста выбранной даты", ""},
        {"-", "", ""},
        {"N15", "Сбросить выделение выбранной даты", ""},
        {"N12", "Сбросить все пометки", ""},
        {"-", "", ""},
        {"N17", "Отметить праздники", ""},
        {"N18", "Отметить даты из календаря (.ics)...", ""}}},
      {"Картинка",
       {{"PhoneMenu", "Телефон", ""},
        {"-", "", ""},
        {"SavePng", "Сохранить PNG...", ""},
        {"SaveJpeg", "Сохранить JPEG...", ""},
        {"N16", "Сохранить год в GIF...", "Ctrl+Shift+S"},
        {"N19", "Просмотр GIF", "F3"},
        {"-", "", ""},
        {"BackgroundPicture", "Картинка за календарём...", ""},
        {"RemoveBackground", "Убрать картинку", ""},
        {"ContainBackground", "Вписать картинку целиком", ""},
        {"CalendarPlaceMenu", "Место календаря", ""},
        {"CalendarScaleMenu", "Размер календаря", ""},
        {"ShowsPictureMenu", "Картинка вместо цвета", ""}}},
      {"Помощь", {{"N7", "Как пользоваться?", ""}, {"N8", "О программе", ""}}},
  };
  QMenuBar* bar = form.menuBar();
  EXPECT_EQ(bar->objectName(), "MainMenu1");
  const QList<QAction*> menus = bar->actions();
  // ASSERT_EQ stops the test here, so the loop below never indexes past the end of the menus.
  ASSERT_EQ(menus.size(), static_cast<qsizetype>(expected.size()));
  std::set<std::string> mnemonics;
  for (std::size_t m = 0; m < expected.size(); ++m) {
    QAction* menuAction = menus[static_cast<qsizetype>(m)];
    SCOPED_TRACE(expected[m].Title);
    // The same words, one letter underlined: Alt and that letter open the menu.
    EXPECT_EQ(QString(menuAction->text()).remove(QLatin1Char('&')).toStdString(), expected[m].Title);
    // Gives Alt plus the letter that follows '&' in the title, or an empty sequence if the title
    // has no such letter.
    const QKeySequence mnemonic = QKeySequence::mnemonic(menuAction->text());
    EXPECT_FALSE(mnemonic.isEmpty());
    // insert returns false for a letter already used by an earlier menu.
    EXPECT_TRUE(mnemonics.insert(mnemonic.toString().toStdString()).second) << "each menu its own letter";
    ASSERT_NE(menuAction->menu(), nullptr);
    std::vector<MenuItemRow> items;
    for (QAction* item : menuAction->menu()->actions()) {
      // Items inside a menu carry no underlined letter; only the menu titles do.
      EXPECT_TRUE(QKeySequence::mnemonic(item->text()).isEmpty()) << item->text().toStdString();
      if (item->isSeparator()) {
        items.push_back({"-", "", ""});
      } else {
        // PortableText keeps the shortcut text the same on every platform; for example, it reads
        // "Ctrl+Z" even where the native form would name another key.
        items.push_back({item->objectName().toStdString(), item->text().toStdString(),
                         item->shortcut().toString(QKeySequence::PortableText).toStdString()});
      }
    }
    EXPECT_EQ(items, expected[m].Items);
  }
}

TEST_F(TForm1Layout, ClientAreaIsFixedAt364By172BelowTheMenuBar) {
  EXPECT_EQ(form.centralWidget()->size(), QSize(364, 172));
  // A native menu bar is drawn outside the window, so the client area then starts at y = 0.
  EXPECT_EQ(form.centralWidget()->y(), form.menuBar()->isNativeMenuBar() ? 0 : form.menuBar()->height());
  // Equal minimum and maximum sizes fix the window's size, so the resize below leaves the client
  // area unchanged.
  EXPECT_EQ(form.minimumSize(), form.maximumSize());
  EXPECT_EQ(form.size(), form.minimumSize());
  form.resize(600, 400);
  EXPECT_EQ(form.centralWidget()->size(), QSize(364, 172));
}

TEST_F(TForm1Layout, TitleBarHasMinimiseButNoMaximiseButton) {
  // TARVIN_VERSION is a string literal, so it joins onto the title text at compile time.
  EXPECT_EQ(form.windowTitle().toStdString(), "Тарвин для SonyEricsson T300 v " TARVIN_VERSION);
  EXPECT_FALSE(form.windowIcon().pixmap(32, 32).isNull()) << "the program's icon, installed or not";
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(TForm1Layout, FirstShowPlacesTheWindowInTheMiddleOfTheScreen) {
  const QPoint screenMiddle = form.screen()->availableGeometry().center();
  const QPoint windowMiddle = form.frameGeometry().center();
  // Allows two pixels of rounding when a size that does not divide evenly is split in half.
  EXPECT_LE((screenMiddle - windowMiddle).manhattanLength(), 2);
}

TEST_F(TForm1Layout, AllTextIsInThe8PointSansSerif) {
  EXPECT_EQ(form.font().pointSize(), 8);
  for (const char* name : {"PanelD1", "PanelT7", "Label3", "Button1"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Find(name)->font().pointSize(), 8);
    EXPECT_EQ(Find(name)->font().family(), form.font().family());
  }
  for (QAction* menu : form.menuBar()->actions()) EXPECT_EQ(menu->menu()->font().pointSize(), 8);
}

TEST_F(TForm1Layout, EveryCaptionFitsItsControl) {
  for (QPushButton* button : form.findChildren<QPushButton*>()) {
    SCOPED_TRACE(button->objectName().toStdString());
    // The caption's width is measured in the button's own font and must not exceed the button's
    // width.
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width());
  }
  auto* title = Find<QLabel>("Label3");
  // Steps forward one month per pass with Button12, so all twelve month names, each with its year,
  // are measured. The trace is set before the click, so it names the month being checked.
  for (int month = 0; month < 12; ++month) {
    SCOPED_TRACE(title->text().toStdString());
    EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    Click("Button12");
  }
}

TEST_F(TForm1Layout, StartsOnTodaysMonthWithNothingSelectedNoPictureAndSavingDisabled) {
  EXPECT_EQ(Find<QLabel>("Label3")->text().toStdString(), "Февраль 2025");
  EXPECT_FALSE(Find<QPushButton>("Button6")->isEnabled());
  EXPECT_FALSE(Find<QAction>("SavePng")->isEnabled());
  EXPECT_TRUE(Find<QPushButton>("Button1")->isEnabled());
  auto* image = Find<PictureArea>("Image1");
  EXPECT_FALSE(image->HasPicture());
  EXPECT_TRUE(image->ShownImage().isNull());
  // Only the day grid's cells are checked; the swatches sit under GroupBox2 and are not included.
  for (DayCellWidget* cell : Find("Panel9")->findChildren<DayCellWidget*>()) {
    EXPECT_FALSE(cell->IsSelected()) << cell->objectName().toStdString();
  }
}

TEST_F(TForm1Layout, StartsInTheStartUpColours) {
  struct Row {
    std::string Name;
    TColor Back;
    // An empty Text means the row checks only the background colour.
    std::optional<TColor> Text;  // swatches and the grid area show no text
  };
  // The weekend colours fall on the Sunday row only. Paneld7 is day 2, a Sunday, and Paneld42 is a
  // Sunday with no date, yet both are yellow on maroon. PanelT6 and Paneld6, on the Saturday row,
  // keep the weekday colours.
  const std::vector<Row> rows = {
      {"Panel9", clBlack, {}},         {"PanelD1", clWhite, clBlack},    {"Paneld6", clWhite, clBlack},
      {"Paneld7", clYellow, clMaroon}, {"Paneld42", clYellow, clMaroon}, {"PanelT1", clSilver, clBlue},
      {"PanelT6", clSilver, clBlue},   {"PanelT7", clYellow, clMaroon},  {"Panel2", clBlack, {}},
      {"Panel3", clWhite, {}},         {"Panel4", clBlack, {}},          {"Panel5", clYellow, {}},
      {"Panel6", clBlue, {}},          {"Panel10", clSilver, {}},        {"Panel7", clMaroon, {}},
      {"Panel8", clYellow, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Cell(row.Name)->BackColor(), Shown(row.Back));
    if (row.Text) {
      EXPECT_EQ(Cell(row.Name)->TextColor(), Shown(*row.Text));
    }
  }
}

}  // namespace
}  // namespace tarvin
