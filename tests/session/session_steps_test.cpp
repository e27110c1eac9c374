// The edit history under the session: every kind of step is named, taken back to the calendar
// as it was before and done again to the calendar as it was after; a new step drops what was
// taken back.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "model/edit_history.h"
#include "picture/phone_presets.h"
#include "session/recipe_road.h"
#include "session_fixture.h"
#include "support/ics_fixtures.h"

namespace tarvin {
namespace {

using testing::SessionTest;

// Adds one helper so that each row starts with a selected, red-backed day 5, giving the date steps
// a selection to act on and the undo a mark to bring back.
class SessionSteps : public SessionTest {
 protected:
  // Day 5 of the month shown selected, with its own background colour.
  void MarkDay5() {
    session.SelectCell(CellOf(5));
    // The scripted dialogs answer the colour picker with red; the answer has to be queued before
    // the call that asks for it.
    dialogs.ColorAnswers = {clRed};
    session.ChangeSelectedBackColor();
  }
};

TEST_F(SessionSteps, EveryKindOfStepIsNamedUndoneAndRedone) {
  // A colours file with a single entry, so that loading it changes the scheme in place.
  const std::string scheme = scratch.Write("цвета.tvc", "[colors]\r\ncolor2=clNavy\r\n");
  // A marks file for month 5 that gives day 3 a red background.
  const std::string marks = scratch.Write("май.tvd", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n");
  const std::string calendar = scratch.Write("дни.ics", testing::BirthdaysCalendar);
  const struct {
    const char* Name;
    std::function<void(EditingSession&, testing::ScriptedDialogs&)> Step;
    std::string UndoName;
  } rows[] = {
      {"previous year", [](EditingSession& s, auto&) { s.PreviousYear(); }, "переход к месяцу Март 2026"},
      {"previous month", [](EditingSession& s, auto&) { s.PreviousMonth(); }, "переход к месяцу Февраль 2027"},
      {"next month", [](EditingSession& s, auto&) { s.NextMonth(); }, "переход к месяцу Апрель 2027"},
      {"next year", [](EditingSession& s, auto&) { s.NextYear(); }, "переход к месяцу Март 2028"},
      {"today", [](EditingSession& s, auto&) { s.ShowToday(); }, "переход к месяцу Март 2027"},
      {"role colour",
       [](EditingSession& s, auto& d) {
         d.ColorAnswers = {clGreen};
         s.ChangeRole(ColorRole::DayBackColor);
       },
       "цвет «фон цифр»"},
      {"date's background",
       [](EditingSession& s, auto& d) {
         d.ColorAnswers = {clBlue};
         s.ChangeSelectedBackColor();
       },
       "цвет фона даты 5"},
      {"date's text",
       [](EditingSession& s, auto& d) {
         d.ColorAnswers = {clBlue};
         s.ChangeSelectedTextColor();
       },
       "цвет текста даты 5"},
      {"date's reset", [](EditingSession& s, auto&) { s.ResetSelectedMark(); }, "сброс пометки даты 5"},
      {"all marks reset", [](EditingSession& s, auto&) { s.ResetAllMarks(); }, ResetAllMarksStepName},
      {"colours loaded",
       [&](EditingSession& s, auto& d) {
         d.FileAnswers = {scheme};
         s.LoadColors();
       },
       LoadColorsStepName},
      {"marks loaded",
       [&](EditingSession& s, auto& d) {
         d.FileAnswers = {marks};
         s.LoadMarks();
       },
       LoadMarksStepName},
      {"public holidays",
       [](EditingSession& s, auto&) {
         s.MarkPublicHolidays(true);  // 8 March
       },
       PublicHolidaysStepName},
      {"calendar dates",
       [&](EditingSession& s, auto& d) {
         d.FileAnswers = {calendar};
         s.MarkCalendarDates();
       },
       CalendarDatesStepName},
      {"fit to the phone", [](EditingSession& s, auto&) { s.FitColors(); }, FitColorsStepName},
  };
  // Today is set once for the whole table; each row then goes back to it with ShowToday, so the
  // month names in the undo names are counted from March 2027, e.g. previous year reaches March
  // 2026.
  clock.SetToday({2027, 3, 14});  // 8 March is a holiday, 15 and 22 March are in the calendar
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row starts from today's month and a freshly marked day 5, whatever the row before it
    // left behind, because the Redo at the end of each row keeps its step.
    session.ShowToday();
    MarkDay5();
    // Taken after MarkDay5, so the undo has to give back day 5's red mark and the selection as
    // well as the row's own change.
    const SessionState before = session.State();
    const std::vector<std::uint8_t> gifBefore = RenderRecipe(session.Recipe()).front().Bytes;
    row.Step(session, dialogs);
    // Only the calendar dates row starts a read; running it here lands its step before the state
    // is compared. For every other row no read is waiting and the loop ends at once.
    RunReads();
    const SessionState after = session.State();
    ASSERT_NE(after, before) << "the step changed nothing to take back";
    // The fit row is checked only for a changed state, not for a changed picture.
    if (row.UndoName != std::string(FitColorsStepName)) {
      EXPECT_NE(RenderRecipe(session.Recipe()).front().Bytes, gifBefore) << "the step changed nothing in the picture";
    }
    EXPECT_EQ(session.UndoName(), row.UndoName);
    session.Undo();
    EXPECT_EQ(session.State(), before);
    EXPECT_EQ(session.RedoName(), row.UndoName);
    session.Redo();
    EXPECT_EQ(session.State(), after);
    // Redo has used up what the undo gave back, so nothing is left to redo.
    EXPECT_FALSE(session.CanRedo());
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(SessionSteps, ANewStepDropsWhatWasTakenBackAndSelectingIsNoStep) {
  session.SelectCell(CellOf(3));
  session.SelectCell(CellOf(4));
  // Selecting two cells has left the history empty.
  EXPECT_FALSE(session.CanUndo());
  session.NextMonth();
  session.NextMonth();
  // Two months forward (March, then April), then April taken back, leaves one step to redo.
  session.Undo();
  ASSERT_TRUE(session.CanRedo());
  dialogs.ColorAnswers = {clGreen};
  session.ChangeRole(ColorRole::DigitColor);
  // A new step after an undo drops the undone April step.
  EXPECT_FALSE(session.CanRedo());
  session.Redo();
  // The Redo finds nothing to redo, so the month stays at March.
  EXPECT_EQ(session.Model().State().Month, 3);
  session.Undo();
  // The history now holds the role colour and the move to March; the third undo finds it empty.
  session.Undo();
  session.Undo();
  EXPECT_FALSE(session.CanUndo());
  // Back to February 2025, the month of the fixture's fixed clock.
  EXPECT_EQ(session.Model().State(), (CalendarState{2025, 2, 4})) << "day 4 selected, as before the first step";
  session.Undo();
  EXPECT_EQ(session.Model().State(), (CalendarState{2025, 2, 4})) << "nothing left to take back";
}

// A step that fails halfway (a marks file unreadable at its tenth day): the window keeps and
// records what it reached; a session that takes failed steps back leaves the calendar and the
// history as they were, whatever the step.
TEST_F(SessionSteps, AFailedStepIsRecordedOrTakenBackWhole) {
  // Per the comment above the test, the read of this file fails partway through, after day 3 has
  // been applied.
  const std::string marks =
      scratch.Write("плохие.tvd", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\nbcolorDAY10=clPink\r\n");
  const std::string scheme = scratch.Write("плохие.tvc", "[colors]\r\ncolor2=clNavy\r\ncolor1=clPink\r\n");
  // A year the calendar has not got: refused before anything changes.
  WallpaperRecipe badRecipe = session.Recipe();
  // Year 0 is refused by the session before anything changes.
  badRecipe.Year = 0;
  const struct {
    const char* Name;
    std::function<void(EditingSession&, testing::ScriptedDialogs&)> Step;
    bool RecordedInTheWindow;
  } rows[] = {
      {"marks file",
       [&](EditingSession& s, auto& d) {
         d.FileAnswers = {marks};
         s.LoadMarks();
       },
       true},
      {"colours file",
       [&](EditingSession& s, auto& d) {
         d.FileAnswers = {scheme};
         s.LoadColors();
       },
       true},
      {"a recipe of the front end's", [&](EditingSession& s, auto&) { s.ApplyRecipe(LinkStepName, badRecipe); }, false},
      {"where the session starts", [&](EditingSession& s, auto&) { s.StartWith(badRecipe); }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const FailedSteps policy : {FailedSteps::Recorded, FailedSteps::TakenBack}) {
      // A fresh session and its own dialogs for each run, with no settings store and the policy
      // under test, so no run sees the history of another.
      testing::ScriptedDialogs answers;
      EditingSession edited(answers, clock, nullptr, policy);
      edited.SelectCell(edited.Model().CellOfDayShown(5));
      const CalendarSnapshot before = edited.Model().Snapshot();
      row.Step(edited, answers);
      ASSERT_EQ(answers.Errors.size(), 1u);
      // Only the window's policy keeps what a failed step reached, and only for the file steps;
      // the recipe rows are refused before any change, so they never leave a step.
      const bool recorded = policy == FailedSteps::Recorded && row.RecordedInTheWindow;
      EXPECT_EQ(edited.CanUndo(), recorded);
      EXPECT_EQ(edited.Model().Snapshot() == before, !recorded);
      // Whether the failed step was recorded or not, one undo brings back the calendar as it was
      // before it.
      edited.Undo();
      EXPECT_EQ(edited.Model().Snapshot(), before);
    }
  }
}

// A recipe put whole: undone, the picture before it comes back whole, its phone and days off too.
TEST_F(SessionSteps, AFrontEndsRecipeIsOneStepWhereTheSessionStartsIsNot) {
  // Built from the session's own recipe so that only the fields set below differ.
  WallpaperRecipe start = session.Recipe();
  start.Year = 2030;
  start.Month = 7;
  start.Marks.clear();
  start.Sources.RussianDaysOff = true;
  start.Settings.Target = PictureTarget::Of(*FindPhone("Sony Ericsson T610"));
  // StartWith sets where the session starts and records no step.
  session.StartWith(start);
  EXPECT_EQ(session.Model().State().Month, 7);
  EXPECT_FALSE(session.CanUndo());
  const SessionState started = session.State();
  const std::vector<std::uint8_t> startedGif = RenderRecipe(session.Recipe()).front().Bytes;

  // Year, month, days off and phone all differ from the start, so the undo below has to bring back
  // each of them.
  WallpaperRecipe next = start;
  next.Year = 2031;
  next.Month = 1;
  next.Sources.RussianDaysOff = false;
  next.Settings.Target = PictureTarget::Of(*FindPhone("Nokia 6600"));
  session.ApplyRecipe(LinkStepName, next);
  EXPECT_EQ(session.Target(), next.Settings.Target);
  EXPECT_EQ(session.UndoName(), LinkStepName);
  session.Undo();
  EXPECT_EQ(session.State(), started);
  // The rendered picture after the undo matches the one made at the start byte for byte.
  EXPECT_EQ(RenderRecipe(session.Recipe()).front().Bytes, startedGif);
  EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace tarvin
