// The window from the keyboard: the arrows, Home and End in the day grid, and a name for every
// control that a screen reader can say.
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>

#include "app/picture_area.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::February2025Offset;
using testing::WindowTest;

class TForm1Keyboard : public WindowTest {};

// Each row puts the selection on FromDay with a click, presses one key in the grid, and expects
// ToDay. The grid runs by columns: cell n sits in column (n-1)/7 and weekday row (n-1)%7. So Right
// and Left move seven days, and Up and Down move one. From day 22, Right would give day 29, which
// February 2025 lacks, so the selection stays put.
TEST_F(TForm1Keyboard, KeysInTheGridSelectAsAClickOnTheNeighbouringCellWould) {
  struct Row {
    std::string Name;
    int FromDay;
    Qt::Key Key;
    int ToDay;  // the day selected afterwards; FromDay where the key does nothing
  };
  const std::vector<Row> rows = {
      {"right: a week on", 10, Qt::Key_Right, 17},     {"left: a week back", 10, Qt::Key_Left, 3},
      {"down: the next day", 10, Qt::Key_Down, 11},    {"up: the day before", 10, Qt::Key_Up, 9},
      {"home: the first day", 10, Qt::Key_Home, 1},    {"end: the last day", 10, Qt::Key_End, 28},
      {"right past the month", 22, Qt::Key_Right, 22}, {"up before the month", 1, Qt::Key_Up, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Click(CellControlName(row.FromDay + February2025Offset));
    // Keyboard focus can only be checked while the window is active, so an inactive window passes
    // this check without testing focus.
    EXPECT_TRUE(Find("Panel9")->hasFocus() || !form.isActiveWindow()) << "a click gives the grid the keyboard";
    QTest::keyClick(Find("Panel9"), row.Key);
    const CalendarState byKey = form.Model().State();
    const int selected = form.Model().FindSelectedCell();
    EXPECT_EQ(selected, row.ToDay + February2025Offset);
    EXPECT_TRUE(Cell(CellControlName(selected))->IsSelected());
    // A click on the cell the key reached must leave the model exactly as the key did, so a key
    // press and a click count as the same action.
    Click(CellControlName(row.ToDay + February2025Offset));
    EXPECT_EQ(form.Model().State(), byKey) << "the same as a click";
  }
  // The loop has made eight clicks and eight key presses, and none of them may have given Undo a
  // step.
  EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled()) << "selecting is no step";
}

// Returns an empty string when the widget has no accessibility interface, so such a widget fails
// the check below just as an unnamed one would.
QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face == nullptr ? QString() : face->text(QAccessible::Name);
}

TEST_F(TForm1Keyboard, EveryControlHasANameToBeSaid) {
  int checked = 0;
  for (QWidget* widget : form.centralWidget()->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<DayCellWidget*>(widget) ||
                         qobject_cast<QLabel*>(widget) || qobject_cast<PictureArea*>(widget) ||
                         qobject_cast<QGroupBox*>(widget);
    // Widgets with an empty object name are skipped, so only the form's own named controls are
    // counted.
    if (!control || widget->objectName().isEmpty()) continue;
    ++checked;
    EXPECT_FALSE(AccessibleName(widget).isEmpty()) << widget->objectName().toStdString();
  }
  // This is a lower bound built from the layout's groups: 5 navigation buttons, 2 picture buttons,
  // 8 colour buttons, 8 swatches, 7 weekday cells, 42 day cells and one more. A loop that skipped
  // most controls would fail here.
  EXPECT_GE(checked, 5 + 2 + 8 + 8 + 7 + 42 + 1);
  EXPECT_EQ(AccessibleName(Find("Panel3")).toStdString(), "цвет: фон цифр");
  EXPECT_EQ(AccessibleName(Find("Button10")).toStdString(), "предыдущий год");
  // The cell named "Paneld19" holds day 19 - 5 = 14.
  EXPECT_EQ(AccessibleName(Find("Paneld19")).toStdString(), "день 14");
  EXPECT_EQ(AccessibleName(Find("PanelT7")).toStdString(), "воскресенье");
}

}  // namespace
}  // namespace tarvin
