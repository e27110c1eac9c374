// The window's date sources and its year of wallpapers: "Отметить праздники" and the dates of a
// calendar file on the month shown (read off the user-interface thread, cancelled, cut short by
// closing the window, refused), and "Сохранить год в GIF..." writing what tarvin-cli writes for
// the same choices.
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "model/calendar_date.h"
#include "model/dialog_options.h"
#include "picture/output_formats.h"
#include "support/ics_fixtures.h"
#include "support/model_snapshot.h"
#include "support/run_program.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::ModelSnapshot;
using testing::TakeSnapshot;
using testing::WindowTest;

class TForm1Dates : public WindowTest {
 protected:
  // January 2027 begins on a Friday: day d stands in cell d + 4; the 3rd is a Sunday.
  void ShowJanuary2027() {
    clock.SetToday({2027, 1, 14});
    Click("Button14");
  }
  // March 2027 begins on a Monday: day d stands in cell d. The 14th is selected.
  void ShowMarch2027() {
    clock.SetToday({2027, 3, 14});
    Click("Button14");
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) const {
    const std::string path = PathOf(name);
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
  }
  // Picks the file in the open dialog of calendars, then waits until it has been read.
  void MarkDatesFrom(const std::string& path) {
    dialogs.FileAnswers = {path};
    Choose("N18");
    WaitUntilIdle();
  }
  void WaitUntilIdle() {
    EXPECT_TRUE(QTest::qWaitFor([this] { return !form.Busy(); }, 20000));
  }
  std::string CellOfDay(int day) const { return CellControlName(form.Model().CellOfDayShown(day)); }
  std::string PathOf(const std::string& name) const {
    return QDir(folder.path()).filePath(QString::fromStdString(name)).toStdString();
  }
  static std::string ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<missing>";
    return file.readAll().toStdString();
  }

  QTemporaryDir folder;
};

TEST_F(TForm1Dates, HolidaysTakeTheWeekendColoursAndMarkedDatesKeepTheirOwn) {
  ShowJanuary2027();
  Click(CellOfDay(5));
  dialogs.ColorAnswers = {clRed};
  Choose("N10");
  Click(CellOfDay(20));
  ModelSnapshot expected = TakeSnapshot(form.Session().Shown());
  for (const int day : {1, 2, 4, 6, 7, 8}) {
    auto& cell = expected.Cells[static_cast<std::size_t>(form.Model().CellOfDayShown(day) - 1)];
    cell.BackColor = clYellow;
    cell.TextColor = clMaroon;
  }

  Choose("N17");

  EXPECT_EQ(TakeSnapshot(form.Session().Shown()), expected);
  for (int day = 1; day <= 9; ++day) {
    SCOPED_TRACE(day);
    const bool weekend = day != 5 && day != 9;
    EXPECT_EQ(Cell(CellOfDay(day))->BackColor(), Shown(day == 5 ? clRed : weekend ? clYellow : clWhite));
    EXPECT_EQ(Cell(CellOfDay(day))->TextColor(), Shown(weekend ? clMaroon : clBlack));
  }
  EXPECT_TRUE(Cell(CellOfDay(20))->IsSelected());
  EXPECT_TRUE(dialogs.Errors.empty());
  // The decree of 2027 is not known yet: the window says so once, not at every marking.
  const std::vector<std::string> note = {
      "Предупреждение: переносы выходных на 2027 год ещё не известны программе: отмечены праздники и переносы по "
      "Трудовому кодексу."};
  EXPECT_EQ(dialogs.Messages, note);
  EXPECT_TRUE(Find<QAction>("N17")->isChecked());
  // The days off stay marked in every month shown until they are stopped, a step like any other.
  ShowMarch2027();
  EXPECT_EQ(Cell(CellOfDay(8))->BackColor(), Shown(clYellow));
  EXPECT_EQ(dialogs.Messages, note);
  Choose("N17");
  EXPECT_FALSE(Find<QAction>("N17")->isChecked());
  EXPECT_EQ(Cell(CellOfDay(8))->BackColor(), Shown(clWhite));
  EXPECT_EQ(Find<QAction>("MenuUndo")->text().toStdString(), "Отменить: снятие отметки праздников");
  Choose("MenuUndo");
  EXPECT_EQ(Cell(CellOfDay(8))->BackColor(), Shown(clYellow));
  EXPECT_TRUE(Find<QAction>("N17")->isChecked());
}

TEST_F(TForm1Dates, AYearWhoseDecreeIsKnownGetsItsMovedDaysAndNoNote) {
  clock.SetToday({2025, 5, 14});
  Click("Button14");
  Choose("N17");
  // The decree of 2025 moved 4 January onto 2 May and 23 February onto 8 May.
  for (int day = 1; day <= 12; ++day) {
    SCOPED_TRACE(day);
    const bool off = day == 1 || day == 2 || day == 8 || day == 9 || WeekdayOf(2025, 5, day) == DaysInWeek;
    EXPECT_EQ(Cell(CellOfDay(day))->BackColor(), Shown(off ? clYellow : clWhite));
  }
  EXPECT_TRUE(dialogs.Messages.empty());
}

// The person's colours and marks reach tarvin-cli through the files the window saves; both then
// write the same twelve files.
TEST_F(TForm1Dates, YearDialogWritesTheBytesTarvinCliWritesForTheSameChoices) {
  dialogs.ColorAnswers = {clAqua, clNavy, clRed, clLime};
  Click("Button9");  // weekend background
  Click("Button2");  // day numbers
  Click(CellOfDay(10));
  Choose("N10");
  Click(CellOfDay(23));  // Defender of the Fatherland Day, a Sunday in 2025
  Choose("N11");
  const std::string scheme = PathOf("цвета.tvc");
  const std::string marks = PathOf("Февраль.tvd");
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  dialogs.FileAnswers = {scheme, marks};
  Choose("N2");
  Choose("N4");

  struct Row {
    const char* Name;
    YearExportChoice Choice;  // Folder: a name in the temporary folder
    std::vector<std::string> CliOptions;
  } const rows[] = {
      {"marks kept, holidays", {2025, "окно 1", true, "", true, ""}, {"2025", "--marks", marks, "--holidays", "ru"}},
      {"neither", {2025, "окно 2", false, "", false, ""}, {"2025"}},
      {"another year has no month shown", {2026, "окно 3", true, "", true, ""}, {"2026", "--holidays", "ru"}},
      {"a calendar as well",
       {2025, "окно 4", true, calendar, true, ""},
       {"2025", "--marks", marks, "--holidays", "ru", "--ics", calendar}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    YearExportChoice choice = row.Choice;
    choice.Folder = PathOf(choice.Folder);
    dialogs.YearAnswers = {choice};
    const std::size_t messages = dialogs.Messages.size();
    Choose("N16");
    WaitUntilIdle();
    EXPECT_EQ(dialogs.YearPresets.back().Year, 2025) << "the year shown";
    ASSERT_EQ(dialogs.Messages.size(), messages + 1);
    EXPECT_NE(dialogs.Messages.back().find("записано 12 картинок"), std::string::npos);

    std::vector<std::string> arguments = row.CliOptions;
    const std::string cliFolder = PathOf(std::string("cli ") + row.Name);
    arguments.insert(arguments.end(), {"--scheme", scheme, "--out-dir", cliFolder});
    const testing::ProgramRun run = testing::RunProgram(TARVIN_CLI_PATH, arguments, PathOf("stderr.txt"));
    ASSERT_EQ(run.Status, 0) << run.Error;
    for (int month = 1; month <= 12; ++month) {
      const std::string name = SuggestedFileName(choice.Year, month, GifFormat);
      SCOPED_TRACE(name);
      const std::string written = ReadBytes(choice.Folder + "/" + name);
      EXPECT_EQ(written.substr(0, 6), "GIF87a");
      EXPECT_EQ(written, ReadBytes(cliFolder + "/" + name));
    }
  }
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_TRUE(dialogs.Questions.empty());
}

TEST_F(TForm1Dates, CalendarDatesTakeTheWeekendColoursOnTheMonthShownAndMarkedDatesKeepTheirOwn) {
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  ShowMarch2027();
  Click(CellOfDay(15));
  dialogs.ColorAnswers = {clRed};
  Choose("N10");
  Click(CellOfDay(2));
  ModelSnapshot expected = TakeSnapshot(form.Session().Shown());
  expected.Cells[22 - 1].BackColor = clYellow;
  expected.Cells[22 - 1].TextColor = clMaroon;

  MarkDatesFrom(calendar);

  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  EXPECT_EQ(dialogs.FileDialogs[0].Name, OpenCalendarDialog().Name);
  EXPECT_EQ(dialogs.FileDialogs[0].Filters, (std::vector<FileFilter>{{"календарь iCalendar", "*.ics"}}));
  EXPECT_TRUE(dialogs.FileDialogs[0].FileMustExist);
  EXPECT_EQ(dialogs.ProgressTexts, std::vector<std::string>{"Чтение календаря «дни.ics»..."});
  EXPECT_EQ(dialogs.ProgressNoticesUp, 0);
  EXPECT_EQ(TakeSnapshot(form.Session().Shown()), expected);
  EXPECT_EQ(Cell(CellOfDay(22))->BackColor(), Shown(clYellow));
  EXPECT_EQ(Cell(CellOfDay(15))->BackColor(), Shown(clRed));
  EXPECT_EQ(Cell(CellOfDay(25))->BackColor(), Shown(clWhite)) << "a cancelled event marks nothing";
  EXPECT_TRUE(Cell(CellOfDay(2))->IsSelected());
  EXPECT_TRUE(form.centralWidget()->isEnabled());
  EXPECT_TRUE(form.menuBar()->isEnabled());
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_TRUE(dialogs.Messages.empty());
}

// The person presses "Отмена" as soon as the progress shows: nothing changes, nothing is said,
// and the window takes commands again.
TEST_F(TForm1Dates, ACancelledImportChangesNothing) {
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  ShowMarch2027();
  const ModelSnapshot before = TakeSnapshot(form.Session().Shown());
  dialogs.CancelProgressAtOnce = true;
  MarkDatesFrom(calendar);
  EXPECT_EQ(dialogs.ProgressTexts.size(), 1u);
  EXPECT_EQ(TakeSnapshot(form.Session().Shown()), before);
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_TRUE(form.centralWidget()->isEnabled());

  dialogs.CancelProgressAtOnce = false;
  MarkDatesFrom(calendar);
  EXPECT_EQ(form.Session().Shown().Cell(22).BackColor, clYellow);
}

// Until the file is read the window takes no command, not even one that reaches it by a shortcut.
TEST_F(TForm1Dates, WhileACalendarIsReadTheWindowTakesNoCommand) {
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  ShowMarch2027();
  dialogs.FileAnswers = {calendar};
  Choose("N18");
  ASSERT_TRUE(form.Busy());
  EXPECT_FALSE(form.centralWidget()->isEnabled());
  EXPECT_FALSE(form.menuBar()->isEnabled());
  Choose("N16");  // would fail the test by asking for the year dialog
  Choose("N12");
  WaitUntilIdle();
  EXPECT_EQ(form.Model().State(), (CalendarState{2027, 3, 14}));
  EXPECT_EQ(form.Session().Shown().Cell(22).BackColor, clYellow);
  EXPECT_TRUE(dialogs.YearPresets.empty());
}

// The person closes the window while the file is read: the read stops and the window closes at
// once; nothing read is applied then, nor when the read's own report comes in later. Shown
// again, the window takes commands as before.
TEST_F(TForm1Dates, ClosingTheWindowDuringAReadStopsItAndAppliesNothing) {
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  ShowMarch2027();
  const ModelSnapshot before = TakeSnapshot(form.Session().Shown());
  dialogs.FileAnswers = {calendar};
  Choose("N18");
  ASSERT_TRUE(form.Busy());
  ASSERT_EQ(dialogs.ProgressNoticesUp, 1);

  EXPECT_TRUE(form.close());
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.Busy());
  EXPECT_EQ(dialogs.ProgressNoticesUp, 0);
  QTest::qWait(100);
  EXPECT_EQ(TakeSnapshot(form.Session().Shown()), before);
  EXPECT_TRUE(dialogs.Errors.empty());
  EXPECT_TRUE(dialogs.Messages.empty());

  form.show();
  EXPECT_TRUE(form.centralWidget()->isEnabled());
  MarkDatesFrom(calendar);
  EXPECT_EQ(form.Session().Shown().Cell(22).BackColor, clYellow);
}

TEST_F(TForm1Dates, AnUnreadableCalendarShowsItsMessageAndChangesNothing) {
  const std::string calendar =
      WriteFile("плохой.ics", std::string(testing::UnreadableCalendar, sizeof testing::UnreadableCalendar - 1));
  ShowMarch2027();
  const ModelSnapshot before = TakeSnapshot(form.Session().Shown());
  MarkDatesFrom(calendar);
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors[0].find("плохой.ics"), std::string::npos) << dialogs.Errors[0];
  EXPECT_EQ(TakeSnapshot(form.Session().Shown()), before);
  EXPECT_TRUE(dialogs.Messages.empty());
  EXPECT_TRUE(form.centralWidget()->isEnabled());
}

// A month the source gives no day says so; a month it gives days shows them and says nothing.
TEST_F(TForm1Dates, AMonthWithoutDaysFromTheSourceSaysSo) {
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  clock.SetToday({2027, 4, 14});
  Click("Button14");
  Choose("N17");
  MarkDatesFrom(calendar);
  // 2027 has no decree yet: its note comes once, after the holidays' own message.
  EXPECT_EQ(dialogs.Messages,
            (std::vector<std::string>{"В месяце Апрель 2027 нет праздников.",
                                      "Предупреждение: переносы выходных на 2027 год ещё не известны программе: "
                                      "отмечены праздники и переносы по Трудовому кодексу.",
                                      "В месяце Апрель 2027 нет дат из календаря «дни.ics»."}));
  EXPECT_EQ(Find<QAction>("MenuUndo")->text().toStdString(), "Отменить: отметка дат из календаря");
  // Both go on marking the months shown: 8 March, and 15 and 22 March from the file.
  ShowMarch2027();
  EXPECT_EQ(dialogs.Messages.size(), 3u);
  for (const int day : {8, 15, 22}) EXPECT_EQ(Cell(CellOfDay(day))->BackColor(), Shown(clYellow)) << day;
  EXPECT_TRUE(Find<QAction>("N18")->isChecked());
  Choose("N18");  // stops the file's dates
  EXPECT_FALSE(Find<QAction>("N18")->isChecked());
  EXPECT_EQ(Cell(CellOfDay(15))->BackColor(), Shown(clWhite));
  EXPECT_EQ(Cell(CellOfDay(8))->BackColor(), Shown(clYellow));
}

// A calendar file marked goes on into another year: that year is read as it is first shown, off
// the user-interface thread, and marks its own days.
TEST_F(TForm1Dates, ACalendarFileIsReadForEachYearShown) {
  const std::string calendar = WriteFile("дни.ics", testing::BirthdaysCalendar);
  ShowMarch2027();
  MarkDatesFrom(calendar);
  Click("Button13");  // March 2028
  WaitUntilIdle();
  EXPECT_EQ(dialogs.ProgressTexts.size(), 2u);
  ModelSnapshot unmarked = TakeSnapshot(form.Model());
  EXPECT_NE(TakeSnapshot(form.Session().Shown()), unmarked) << "the file's days of March 2028 are marked";
  Click("Button10");  // back in 2027: read already
  EXPECT_EQ(dialogs.ProgressTexts.size(), 2u);
  EXPECT_EQ(Cell(CellOfDay(22))->BackColor(), Shown(clYellow));
  EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
}  // namespace tarvin
