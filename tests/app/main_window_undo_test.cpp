// The menu "Правка": every kind of step taken back and done again from the keyboard and the
// menu, the menu's texts, and redo dropped by a new step.
#include <QAction>
#include <QLabel>

#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::WindowTest;

class TForm1Undo : public WindowTest {
 protected:
  // Day 5 (Wednesday, cell 10) selected, with its own background and text colours.
  void MarkDay5() {
    // Cell 10 is column 1, row 2 (Wednesday), which holds day 10 - 5 = 5.
    Click("Paneld10");
    // The colour dialogs take these answers in order: N10 gets red for the background, then N11
    // gets lime for the text. That makes two undoable steps.
    dialogs.ColorAnswers = {clRed, clLime};
    Choose("N10");
    Choose("N11");
  }
  void ExpectDay5Marked() {
    EXPECT_EQ(Find<QLabel>("Label3")->text().toStdString(), "Февраль 2025");
    EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clRed));
    EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(clLime));
    EXPECT_TRUE(Cell("Paneld10")->IsSelected());
  }
  // The keys go to the form itself, so they reach the window's shortcuts and not a single control.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(&form, key, modifiers); }
  void UndoKey() { Key(Qt::Key_Z, Qt::ControlModifier); }
  std::string MenuText(const char* name) { return Find<QAction>(name)->text().toStdString(); }
};

TEST_F(TForm1Undo, ANavigationsDroppedMarksComeBack) {
  MarkDay5();
  // Moving to March is a step of its own and hides day 5's marks.
  Click("Button12");
  ASSERT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));
  UndoKey();
  ExpectDay5Marked();
  EXPECT_EQ(form.Model().State(), (CalendarState{2025, 2, 5}));
  // Ctrl+Shift+Z redoes the move to March, which selects day 1. Ctrl+Y, below, redoes the same
  // step after a second undo.
  Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(form.Model().State(), (CalendarState{2025, 3, 1}));
  UndoKey();
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form.Model().State(), (CalendarState{2025, 3, 1}));
}

TEST_F(TForm1Undo, ARoleColoursWipedMarksComeBackWithTheRole) {
  MarkDay5();
  dialogs.ColorAnswers = {clNavy};
  // Changing the role colour repaints day 5's mark in navy. A single undo must bring back both the
  // mark and the role's white.
  Click("Button3");
  ASSERT_EQ(Cell("Paneld10")->BackColor(), Shown(clNavy));
  EXPECT_EQ(MenuText("MenuUndo"), "Отменить: цвет «фон цифр»");
  Choose("MenuUndo");
  ExpectDay5Marked();
  EXPECT_EQ(Cell("Panel3")->BackColor(), Shown(clWhite));
  EXPECT_EQ(Cell("PanelD1")->BackColor(), Shown(clWhite));
}

// Three steps are undone newest first: the reset, the text colour, then the background colour.
// After that, Undo is disabled and its text has no suffix.
TEST_F(TForm1Undo, EachMarkingStepIsUndoneOneByOne) {
  MarkDay5();
  Choose("N12");
  EXPECT_EQ(MenuText("MenuUndo"), "Отменить: сброс всех пометок");
  Choose("MenuUndo");
  ExpectDay5Marked();
  EXPECT_EQ(MenuText("MenuUndo"), "Отменить: цвет текста даты 5");
  Choose("MenuUndo");
  EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(clBlack));
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clRed));
  Choose("MenuUndo");
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));
  EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled());
  EXPECT_EQ(MenuText("MenuUndo"), "Отменить");
}

TEST_F(TForm1Undo, ANewStepDropsRedoAndTheMenuNamesTheMonth) {
  // Button12 then moves ten months to December 2026, and one more click reaches January 2027.
  Click("Button13");  // February 2026
  for (int i = 0; i < 10; ++i) Click("Button12");
  Click("Button12");
  ASSERT_EQ(form.Model().State(), (CalendarState{2027, 1, 1}));
  EXPECT_FALSE(Find<QAction>("MenuRedo")->isEnabled());
  EXPECT_EQ(MenuText("MenuRedo"), "Повторить");
  UndoKey();
  EXPECT_EQ(MenuText("MenuRedo"), "Повторить: переход к месяцу Январь 2027");
  EXPECT_EQ(MenuText("MenuUndo"), "Отменить: переход к месяцу Декабрь 2026");
  // The colour change is a new step, so the pending redo back to January is dropped. Ctrl+Y then
  // leaves the state at December.
  dialogs.ColorAnswers = {clGreen};
  Click("Button2");
  EXPECT_FALSE(Find<QAction>("MenuRedo")->isEnabled());
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(form.Model().State(), (CalendarState{2026, 12, 1}));
  EXPECT_EQ(Cell("PanelD1")->TextColor(), Shown(clGreen));
}

TEST_F(TForm1Undo, SelectingADayIsNoStep) {
  Click("Paneld10");
  Click("Paneld12");
  EXPECT_FALSE(Find<QAction>("MenuUndo")->isEnabled());
}

}  // namespace
}  // namespace tarvin
