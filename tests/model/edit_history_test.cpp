/*
 * Checks the undo history by snapshotting the model before and after each command and handing both
 * snapshots to Record, as the window does. The fixture ties a model to a clock fixed on 14
 * February 2025 and to scripted dialogs whose queued colour answers are used by the colour
 * commands in order. The cases cover undo and redo of every kind of recorded step, marks that
 * navigation dropped coming back, a new step cutting off redo, steps that change nothing being
 * refused, the depth limit, and the step names.
 */
#include "model/edit_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/commands.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::ScriptedDialogs;

// The model starts on the clock's date, and the history starts empty for each test.
class History : public ::testing::Test {
 protected:
  // Runs a step on the model and records it as the window does.
  bool Step(const std::string& name, const std::function<void()>& command) {
    // Record compares these two snapshots, and its result says whether it kept the step.
    const CalendarSnapshot before = model.Snapshot();
    command();
    return history.Record(name, before, model.Snapshot());
  }

  // Day 5 of February 2025 (cell 10) selected and marked in both colours.
  void MarkDay5() {
    // Day 5 sits in cell 10 because February 2025 begins in cell 6.
    model.panelselected(10);
    // The two answers are used in order: red for the background, then lime for the text.
    dialogs.ColorAnswers = {clRed, clLime};
    ChangeSelectedBackColor(model, dialogs);
    ChangeSelectedTextColor(model, dialogs);
  }

  FixedClock clock{{2025, 2, 14}};
  CalendarModel model{clock};
  ScriptedDialogs dialogs;
  EditHistory history;
};

// Every kind of step the window records, each undone to exactly the state before it and redone
// to exactly the state after it.
TEST_F(History, UndoPutsBackTheStateBeforeEachKindOfStepAndRedoTheStateAfter) {
  // Each command takes the model and the dialogs, so a row can queue its own colour answers.
  struct Row {
    std::string Name;
    std::function<void(CalendarModel&, ScriptedDialogs&)> Command;
  };
  const std::vector<Row> rows = {
      {"next month drops the marks", [](CalendarModel& m, ScriptedDialogs&) { m.NextMonth(); }},
      {"previous year", [](CalendarModel& m, ScriptedDialogs&) { m.PreviousYear(); }},
      {"today", [](CalendarModel& m, ScriptedDialogs&) { m.ShowToday(); }},
      {"role colour wipes marks of its kind",
       [](CalendarModel& m, ScriptedDialogs& d) {
         d.ColorAnswers = {clNavy};
         ChangeRoleColor(m, d, ColorRole::DayBackColor);
       }},
      {"grid background",
       [](CalendarModel& m, ScriptedDialogs& d) {
         d.ColorAnswers = {clTeal};
         ChangeRoleColor(m, d, ColorRole::CalendarBackColor);
       }},
      {"weekday names",
       [](CalendarModel& m, ScriptedDialogs& d) {
         d.ColorAnswers = {clOlive};
         ChangeRoleColor(m, d, ColorRole::WeekdayNameColor);
       }},
      {"reset of the selected date", [](CalendarModel& m, ScriptedDialogs& d) { ResetSelectedMark(m, d); }},
      {"reset of all marks", [](CalendarModel& m, ScriptedDialogs&) { ResetAllMarks(m); }},
      {"days in weekend colours",
       [](CalendarModel& m, ScriptedDialogs&) {
         const std::vector<int> days = {1, 23};
         MarkDaysInWeekendColors(m, days);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // A fresh history for each row, so a single undo goes back over just this row's step.
    history = EditHistory();
    // Earlier rows may have moved the month. This brings back February 2025 before day 5 is
    // marked, but role colours set by earlier rows stay.
    model.ShowToday();
    MarkDay5();
    const CalendarSnapshot before = model.Snapshot();
    ASSERT_TRUE(Step(row.Name, [&] { row.Command(model, dialogs); }));
    const CalendarSnapshot after = model.Snapshot();
    // A step that changed nothing would make the undo and redo checks prove nothing.
    ASSERT_NE(before, after);
    history.Undo(model);
    EXPECT_EQ(model.Snapshot(), before);
    // The selection is checked apart from the snapshot comparison.
    EXPECT_EQ(model.FindSelectedCell(), 10);
    history.Redo(model);
    EXPECT_EQ(model.Snapshot(), after);
  }
}

TEST_F(History, ANavigationsDroppedMarksComeBackWithTheMonth) {
  MarkDay5();
  ASSERT_TRUE(Step("next", [&] { model.NextMonth(); }));
  // Navigation lands on day 1 of the new month and drops the marks.
  ASSERT_EQ(model.State(), (CalendarState{2025, 3, 1}));
  history.Undo(model);
  EXPECT_EQ(model.State(), (CalendarState{2025, 2, 5}));
  EXPECT_EQ(model.Title(), "Февраль 2025");
  EXPECT_EQ(model.Cell(10).BackColor, clRed);
  EXPECT_EQ(model.Cell(10).TextColor, clLime);
  EXPECT_TRUE(model.Cell(10).Selected);
}

TEST_F(History, ANewStepAfterUndoDropsTheStepsThatCouldBeRedone) {
  // From February 2025, two steps reach April and one undo returns to March. Then c, next year,
  // gives March 2026, and two undos from there reach the starting 14 February.
  ASSERT_TRUE(Step("a", [&] { model.NextMonth(); }));
  ASSERT_TRUE(Step("b", [&] { model.NextMonth(); }));
  history.Undo(model);
  ASSERT_TRUE(history.CanRedo());
  ASSERT_TRUE(Step("c", [&] { model.NextYear(); }));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.RedoName(), "");
  EXPECT_EQ(history.UndoName(), "c");
  history.Redo(model);  // nothing to redo: the model stays
  EXPECT_EQ(model.State(), (CalendarState{2026, 3, 1}));
  history.Undo(model);
  history.Undo(model);
  EXPECT_EQ(model.State(), (CalendarState{2025, 2, 14}));
  EXPECT_FALSE(history.CanUndo());
}

// Selecting a day, a cancelled load, a navigation stopped at year 9999: nothing to take back.
TEST_F(History, AStepThatChangesNothingButTheSelectionIsNotKept) {
  EXPECT_FALSE(Step("select", [&] { model.panelselected(12); }));
  EXPECT_FALSE(Step("today in the month shown", [&] { model.ShowToday(); }));
  EXPECT_FALSE(history.CanUndo());
  // Moved directly, without recording, so that the next year has nowhere to go.
  model.ShowMonth(9999, 5);
  EXPECT_FALSE(Step("past the last year", [&] { model.NextYear(); }));
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(History, AHundredStepsCanAllBeUndoneAndTheOldestGoFirstPastTheDepth) {
  // All hundred are kept, so the default depth holds at least that many.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(Step("next", [&] { model.NextMonth(); }));
  for (int i = 0; i < 100; ++i) history.Undo(model);
  EXPECT_EQ(model.State(), (CalendarState{2025, 2, 14}));

  // A depth of three. Five next-year steps from 2025 reach 2030, and undoing the three kept ones
  // stops at 2027.
  EditHistory shallow(3);
  for (int i = 0; i < 5; ++i) {
    const CalendarSnapshot before = model.Snapshot();
    model.NextYear();
    shallow.Record("next year", before, model.Snapshot());
  }
  EXPECT_EQ(shallow.UndoCount(), 3u);
  while (shallow.CanUndo()) shallow.Undo(model);
  EXPECT_EQ(model.State().Year, 2027);
}

TEST_F(History, StepNamesSayWhatWouldBeUndone) {
  EXPECT_EQ(RoleColorStepName(ColorRole::DayBackColor), "цвет «фон цифр»");
  model.ShowMonth(2026, 12);
  model.NextMonth();
  EXPECT_EQ(MonthStepName(model), "переход к месяцу Январь 2027");
  // The cell of day 5 in January 2027, found from the weekday of its first day.
  model.panelselected(CellOfDay(WeekdayOf(2027, 1, 1), 5));
  EXPECT_EQ(SelectedDateStepName(model, "цвет фона"), "цвет фона даты 5");
}

}  // namespace
}  // namespace tarvin
