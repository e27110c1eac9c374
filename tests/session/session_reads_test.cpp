// Reading a calendar file under the session: the read offered to the front end, the session
// taking no command until it is applied, a cancel that changes nothing, a file that cannot be
// read, and what the reader skipped told once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "session_fixture.h"
#include "support/ics_fixtures.h"

namespace tarvin {
namespace {

using testing::SessionTest;

class SessionReads : public SessionTest {
 protected:
  // March 2027: the calendar marks 15 and 22 March.
  void SetUp() override {
    clock.SetToday({2027, 3, 14});
    session.ShowToday();
  }
  std::shared_ptr<SessionRead> StartMarking(const std::string& path) {
    dialogs.FileAnswers = {path};
    session.MarkCalendarDates();
    return session.TakeRead();
  }
};

TEST_F(SessionReads, TheReadRunsOnAnotherThreadAndItsDatesAreMarkedWhenApplied) {
  const auto read = StartMarking(scratch.Write("дни.ics", testing::BirthdaysCalendar));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ProgressText(), "Чтение календаря «дни.ics»...");
  EXPECT_EQ(session.TakeRead(), nullptr) << "offered once";
  std::thread([&read] { read->Run(); }).join();
  EXPECT_NE(session.Shown().Cell(CellOf(22)).BackColor, clYellow) << "nothing changes before Apply";
  read->Apply();
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(session.Shown().Cell(CellOf(15)).BackColor, clYellow);
  EXPECT_EQ(session.Shown().Cell(CellOf(22)).BackColor, clYellow);
  EXPECT_EQ(session.Shown().Cell(CellOf(25)).BackColor, clWhite) << "a cancelled event marks nothing";
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_TRUE(dialogs.Errors.empty());
}

// Until the read is applied the session takes no command, not even one that reaches it by a
// shortcut of the front end.
TEST_F(SessionReads, UntilTheReadIsAppliedNoCommandIsTaken) {
  const auto read = StartMarking(scratch.Write("дни.ics", testing::BirthdaysCalendar));
  ASSERT_TRUE(session.Busy());
  session.SaveYear();  // would fail the test by asking for the year dialog
  session.ResetAllMarks();
  session.NextMonth();
  session.PressGridKey(GridKey::Home);
  session.Undo();
  EXPECT_EQ(session.Model().State(), (CalendarState{2027, 3, 14}));
  read->Run();
  read->Apply();
  EXPECT_EQ(session.Shown().Cell(CellOf(22)).BackColor, clYellow);
  session.NextMonth();
  EXPECT_EQ(session.Model().State().Month, 4);
}

TEST_F(SessionReads, ACancelledReadChangesNothingAndSaysNothing) {
  const CalendarSnapshot before = session.Model().Snapshot();
  const auto read = StartMarking(scratch.Write("дни.ics", testing::BirthdaysCalendar));
  read->Cancel();
  read->Run();
  read->Apply();
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(session.Model().Snapshot(), before);
  EXPECT_FALSE(session.CanRedo());
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(SessionReads, AFileThatCannotBeReadShowsItsMessageAndChangesNothing) {
  const CalendarSnapshot before = session.Model().Snapshot();
  const std::string bytes(testing::UnreadableCalendar, sizeof testing::UnreadableCalendar - 1);
  const auto read = StartMarking(scratch.Write("плохой.ics", bytes));
  read->Run();
  read->Apply();
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors[0].find("плохой.ics"), std::string::npos) << dialogs.Errors[0];
  EXPECT_EQ(session.Model().Snapshot(), before);
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(SessionReads, AMonthWithoutDatesSaysSoAndSkippedEventsAreToldInTheReadersWords) {
  dialogs.FileAnswers = {scratch.Write("дни.ics", testing::BirthdaysCalendar)};
  session.NextMonth();
  session.MarkCalendarDates();
  RunReads();
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"В месяце Апрель 2027 нет дат из календаря «дни.ics»."});

  const std::string skipped = scratch.Write("пропуск.ics", testing::CalendarWithASkippedEvent);
  dialogs.FileAnswers = {skipped};
  session.MarkCalendarDates();
  RunReads();
  const std::string summary = ReadIcsCalendar(skipped, 2027, 2027).WarningSummary();
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(dialogs.Messages.back(), summary);
  EXPECT_EQ(session.Shown().Cell(CellOf(8)).BackColor, clYellow);
}

TEST_F(SessionReads, CancelInTheFileDialogStartsNoRead) {
  dialogs.FileAnswers = {std::nullopt};
  session.MarkCalendarDates();
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(session.TakeRead(), nullptr);
}

}  // namespace
}  // namespace tarvin
