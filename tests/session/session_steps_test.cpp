// The edit history under the session: every kind of step is named, taken back to the calendar
// as it was before and done again to the calendar as it was after; a new step drops what was
// taken back.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "model/edit_history.h"
#include "session_fixture.h"
#include "support/ics_fixtures.h"

namespace tarvin {
namespace {

using testing::SessionTest;

class SessionSteps : public SessionTest {
 protected:
  // Day 5 of the month shown selected, with its own background colour.
  void MarkDay5() {
    session.SelectCell(CellOf(5));
    dialogs.ColorAnswers = {clRed};
    session.ChangeSelectedBackColor();
  }
};

TEST_F(SessionSteps, EveryKindOfStepIsNamedUndoneAndRedone) {
  const std::string scheme = scratch.Write("цвета.tvc", "[colors]\r\ncolor2=clNavy\r\n");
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
         s.MarkPublicHolidays();  // 8 March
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
  clock.SetToday({2027, 3, 14});  // 8 March is a holiday, 15 and 22 March are in the calendar
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    session.ShowToday();
    MarkDay5();
    const CalendarSnapshot before = session.Model().Snapshot();
    row.Step(session, dialogs);
    RunReads();
    const CalendarSnapshot after = session.Model().Snapshot();
    ASSERT_NE(after, before) << "the step changed nothing to take back";
    EXPECT_EQ(session.UndoName(), row.UndoName);
    session.Undo();
    EXPECT_EQ(session.Model().Snapshot(), before);
    EXPECT_EQ(session.RedoName(), row.UndoName);
    session.Redo();
    EXPECT_EQ(session.Model().Snapshot(), after);
    EXPECT_FALSE(session.CanRedo());
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(SessionSteps, ANewStepDropsWhatWasTakenBackAndSelectingIsNoStep) {
  session.SelectCell(CellOf(3));
  session.SelectCell(CellOf(4));
  EXPECT_FALSE(session.CanUndo());
  session.NextMonth();
  session.NextMonth();
  session.Undo();
  ASSERT_TRUE(session.CanRedo());
  dialogs.ColorAnswers = {clGreen};
  session.ChangeRole(ColorRole::DigitColor);
  EXPECT_FALSE(session.CanRedo());
  session.Redo();
  EXPECT_EQ(session.Model().State().Month, 3);
  session.Undo();
  session.Undo();
  session.Undo();
  EXPECT_FALSE(session.CanUndo());
  EXPECT_EQ(session.Model().State(), (CalendarState{2025, 2, 4})) << "day 4 selected, as before the first step";
  session.Undo();
  EXPECT_EQ(session.Model().State(), (CalendarState{2025, 2, 4})) << "nothing left to take back";
}


// A step that fails halfway (a marks file unreadable at its tenth day): the window keeps and
// records what it reached; a session that takes failed steps back leaves the calendar and the
// history as they were, whatever the step.
TEST_F(SessionSteps, AFailedStepIsRecordedOrTakenBackWhole) {
  const std::string marks = scratch.Write(
      "плохие.tvd", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\nbcolorDAY10=clPink\r\n");
  const std::string scheme = scratch.Write("плохие.tvc", "[colors]\r\ncolor2=clNavy\r\ncolor1=clPink\r\n");
  const auto badChange = [](CalendarModel& model) {
    model.ShowMonth(2030, 7);
    throw std::runtime_error("Ссылка не понята");
  };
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
      {"a change of the front end's", [&](EditingSession& s, auto&) { s.ChangeCalendar("переход по ссылке", badChange); },
       false},
      {"where the session starts", [&](EditingSession& s, auto&) { s.StartWith(badChange); }, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    for (const FailedSteps policy : {FailedSteps::Recorded, FailedSteps::TakenBack}) {
      testing::ScriptedDialogs answers;
      EditingSession edited(answers, clock, nullptr, policy);
      edited.SelectCell(edited.Model().CellOfDayShown(5));
      const CalendarSnapshot before = edited.Model().Snapshot();
      row.Step(edited, answers);
      ASSERT_EQ(answers.Errors.size(), 1u);
      const bool recorded = policy == FailedSteps::Recorded && row.RecordedInTheWindow;
      EXPECT_EQ(edited.CanUndo(), recorded);
      EXPECT_EQ(edited.Model().Snapshot() == before, !recorded);
      edited.Undo();
      EXPECT_EQ(edited.Model().Snapshot(), before);
    }
  }
}

TEST_F(SessionSteps, AFrontEndsChangeIsAStepWhereTheSessionStartsIsNot) {
  session.StartWith([](CalendarModel& model) { model.ShowMonth(2030, 7); });
  EXPECT_EQ(session.Model().State().Month, 7);
  EXPECT_FALSE(session.CanUndo());
  session.ChangeCalendar("переход по ссылке", [](CalendarModel& model) { model.ShowMonth(2031, 1); });
  EXPECT_EQ(session.UndoName(), "переход по ссылке");
  session.Undo();
  EXPECT_EQ(session.Model().State().Year, 2030);
  EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace tarvin
