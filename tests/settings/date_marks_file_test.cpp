/*
 * Tests saving and loading per-day colour marks. SaveDateMarks writes a [date] section with the
 * shown month, then [backcolors] and [fontcolors] keys for day cells whose colours differ from
 * that cell's scheme role colours. LoadDateMarks reads the month and redraws day 1 of that month
 * in the year already shown, clears the marks on screen and applies the keys. When the month
 * cannot be read it throws before it changes anything. ReadDateMarksMonth reads only the month and
 * falls back to a given default. The fixture pins the clock to 14 May 2025, so each test starts on
 * May 2025, and it keeps its files in a scratch folder.
 */
#include "settings/date_marks_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/model_snapshot.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::ModelSnapshot;
using testing::ReadBytes;
using testing::TakeSnapshot;
using testing::WriteBytes;

// Expected colours for one cell; a nullopt side keeps that cell's scheme role colour.
struct CellMark {
  int Cell;
  std::optional<TColor> Back;
  std::optional<TColor> Text;
};

// Every cell has its role colours except the marks listed.
void ExpectOnlyMarks(const CalendarModel& model, const std::vector<CellMark>& marks) {
  // Each cell starts from its scheme colours, and any listed mark for that cell overrides the
  // sides it sets; if one cell is listed twice, the later value wins.
  for (int n = 1; n <= DayCellCount; ++n) {
    TColor back = model.SchemeBackColor(n);
    TColor text = model.SchemeTextColor(n);
    for (const CellMark& mark : marks) {
      if (mark.Cell != n) continue;
      back = mark.Back.value_or(back);
      text = mark.Text.value_or(text);
    }
    // The cell number goes into the failure text, so a mismatch names the cell.
    EXPECT_EQ(model.Cell(n).BackColor, back) << "cell " << n;
    EXPECT_EQ(model.Cell(n).TextColor, text) << "cell " << n;
  }
}

// The calendar starts on May 2025, which begins on a Thursday: day d is in cell d + 3.
class DateMarksFile : public ::testing::Test {
 protected:
  // Writes the exact bytes given, with no line-end conversion, into the scratch folder and returns
  // the full path.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder.File(name);
    WriteBytes(path, text);
    return path;
  }
  // February 2025 with a few marks on screen, so that a load has something to clear.
  void ShowMarkedFebruary() {
    // February 2025 differs from the file months the tests load, so a month change shows in
    // State().
    model.DrawCalendar({2025, 2, 1});
    model.resetpanelscolors();
    // Cells 12 and 20 get colours a successful load must clear.
    model.Cell(12).BackColor = clAqua;
    model.Cell(20).TextColor = clLime;
  }

  // 14 May 2025, so the model opens on May 2025 with day 14 current.
  testing::FixedClock clock{{2025, 5, 14}};
  CalendarModel model{clock};
  testing::ScratchFolder folder;
};

// Days 3 and 10 sit in cells 6 and 13, and keys name the day, not the cell. Lines end in CR LF,
// and [date] comes before the colour sections.
TEST_F(DateMarksFile, SavesTheMonthAndTheMarksInDayOrder) {
  model.Cell(3 + 3).BackColor = clRed;
  model.Cell(10 + 3).TextColor = clWhite;
  const std::string path = folder.File("май.tvd");
  SaveDateMarks(model, path);
  EXPECT_EQ(ReadBytes(path),
            "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n[fontcolors]\r\nfcolorDAY10=clWhite\r\n");
  // Only the target file remains, so the save leaves no temporary or side file behind.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"май.tvd"});
}

// Named colours are written by name and others as $00 followed by blue, green and red in hex, so
// MakeColor(0x40, 0x80, 0xC0) becomes $00C08040. [fontcolors] comes first because its first key,
// day 2, comes before day 5.
TEST_F(DateMarksFile, TheSectionWhoseFirstKeyComesFirstStandsFirst) {
  model.Cell(2 + 3).TextColor = clRed;
  model.Cell(5 + 3).BackColor = clLime;
  model.Cell(5 + 3).TextColor = MakeColor(0x40, 0x80, 0xC0);
  // This system colour is expected to come out under its name, clBtnFace.
  model.Cell(20 + 3).BackColor = SystemColorBase + 15;
  const std::string path = folder.File("order.tvd");
  SaveDateMarks(model, path);
  EXPECT_EQ(ReadBytes(path),
            "[date]\r\nmonth=5\r\n[fontcolors]\r\nfcolorDAY2=clRed\r\nfcolorDAY5=$00C08040\r\n"
            "[backcolors]\r\nbcolorDAY5=clLime\r\nbcolorDAY20=clBtnFace\r\n");
}

// The save replaces the whole file: the old month, the old mark and the unrelated [x] section are
// all gone.
TEST_F(DateMarksFile, AMonthWithoutMarksWritesOnlyTheMonth) {
  const std::string path = Write("old.tvd", "[date]\r\nmonth=1\r\n[backcolors]\r\nbcolorDAY1=clRed\r\n[x]\r\ny=1\r\n");
  SaveDateMarks(model, path);
  EXPECT_EQ(ReadBytes(path), "[date]\r\nmonth=5\r\n");
}

TEST_F(DateMarksFile, MarksAreTheColoursThatDifferFromTheCellsOwnRoles) {
  // Day 4 is a Sunday in its Sunday colours, which differ from the weekday roles: no key.
  ASSERT_EQ(model.Cell(4 + 3).BackColor, clYellow);
  // Day 5, a Monday, in the Sunday background: a mark.
  model.Cell(5 + 3).BackColor = clYellow;
  // Day 31 is the last day; cells without a day are never written.
  model.Cell(31 + 3).TextColor = clNavy;
  // Cell 1 is before day 1, in cell 4, and cell 42 is after day 31, in cell 34. Colours there must
  // not produce keys.
  model.Cell(1).BackColor = clRed;
  model.Cell(42).TextColor = clRed;
  const std::string path = folder.File("marks.tvd");
  SaveDateMarks(model, path);
  EXPECT_EQ(ReadBytes(path),
            "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY5=clYellow\r\n[fontcolors]\r\nfcolorDAY31=clNavy\r\n");
}

// Round trip through unusual values: clNone, a system colour, -1, a plain RGB colour and
// clDefault. These sit on days 1, 4, 17 and 31.
TEST_F(DateMarksFile, SavedMarksLoadBackOntoTheSameCells) {
  model.Cell(4).BackColor = clNone;
  model.Cell(7).TextColor = SystemColorBase + 25;
  model.Cell(20).BackColor = -1;
  model.Cell(20).TextColor = MakeColor(1, 2, 3);
  model.Cell(34).BackColor = clDefault;
  const ModelSnapshot before = TakeSnapshot(model);
  const std::string path = folder.File("май.tvd");
  SaveDateMarks(model, path);
  // Resetting first means the snapshot can only match if the load restores every mark.
  model.resetpanelscolors();
  LoadDateMarks(model, path);
  ModelSnapshot expected = before;
  // A load always lands on day 1, while the snapshot was taken on day 14.
  expected.State.Day = 1;
  EXPECT_EQ(TakeSnapshot(model), expected);
}

// The file stores only the month and day numbers, so marks follow the day rather than the weekday
// or the cell.
TEST_F(DateMarksFile, MarksOfMayLandOnTheSameDayNumbersInAnotherYear) {
  model.Cell(3 + 3).BackColor = clRed;
  model.Cell(10 + 3).TextColor = clWhite;
  const std::string path = folder.File("май.tvd");
  SaveDateMarks(model, path);

  testing::FixedClock otherLocale({2026, 2, 10});
  CalendarModel other(otherLocale);
  // Cell 12 holds an unrelated mark that the load must clear.
  other.Cell(12).BackColor = clAqua;
  LoadDateMarks(other, path);
  // The year stays that of the loading model, 2026, not the 2025 of the saved file.
  EXPECT_EQ(other.State(), (CalendarState{2026, 5, 1}));
  EXPECT_EQ(other.Title(), "Май 2026");
  // May 2026 begins on a Friday: day d is in cell d + 4, so days 3, 10 and 17 are Sundays.
  EXPECT_EQ(other.Cell(7).Text, "3");
  EXPECT_EQ(other.Cell(14).Text, "10");
  ExpectOnlyMarks(other, {{7, clRed, std::nullopt}, {14, std::nullopt, clWhite}});
  // Cell 7 keeps the Sunday text colour because only its background was marked, and cell 14 keeps
  // the Sunday background because only its text was marked.
  EXPECT_EQ(other.Cell(7).TextColor, clMaroon);
  EXPECT_EQ(other.Cell(14).BackColor, clYellow);
  // Day 17, also a Sunday, was not marked and shows the plain Sunday background.
  EXPECT_EQ(other.Cell(21).BackColor, clYellow);
}

// Every key below is ignored except BCOLORDAY8, whose key name matches in any case: day 31 does
// not exist in June, and 05, a blank, 0 and -1 are not accepted day numbers. An fcolor key under
// [backcolors] and a bcolor key under [fontcolors] are also ignored. The second [fontcolors]
// section is ignored because only the first section of a name is read.
TEST_F(DateMarksFile, KeysOutsideTheMonthOrOfOtherNamesAreIgnored) {
  // June 2025 has 30 days and begins on a Sunday: day d is in cell d + 6.
  const std::string path = Write("июнь.tvd",
                                 "[date]\r\nmonth=6\r\n[backcolors]\r\nbcolorDAY31=clRed\r\nbcolorDAY05=clRed\r\n"
                                 "bcolorDAY 7=clRed\r\nfcolorDAY9=clRed\r\nbcolorDAY0=clRed\r\nBCOLORDAY8=clLime\r\n"
                                 "[fontcolors]\r\nbcolorDAY10=clRed\r\nfcolorDAY-1=clRed\r\n[fontcolors]\r\n"
                                 "fcolorDAY11=clRed\r\n");
  LoadDateMarks(model, path);
  EXPECT_EQ(model.State(), (CalendarState{2025, 6, 1}));
  // Day 8 of June is cell 8 + 6 = 14.
  ExpectOnlyMarks(model, {{8 + 6, clLime, std::nullopt}});
}

TEST_F(DateMarksFile, AFileWithoutMonthKeepsTheMonthAndClearsTheMarks) {
  ShowMarkedFebruary();
  model.panelselected(12);
  // A colour-scheme file has no [date] section: the month stays February, but the load still
  // clears the marks.
  const std::string path = Write("цвета.tvc", "[colors]\r\ncolor1=clRed\r\n");
  LoadDateMarks(model, path);
  EXPECT_EQ(model.State(), (CalendarState{2025, 2, 1}));
  ExpectOnlyMarks(model, {});
  // The selection on cell 12 survives the load.
  EXPECT_TRUE(model.Cell(12).Selected);
}

TEST_F(DateMarksFile, LoadingReplacesTheMarksOnScreenAndKeepsTheSelection) {
  ShowMarkedFebruary();
  model.panelselected(10);
  const std::string path = Write("май.tvd", "[date]\r\nmonth=5\r\n[fontcolors]\r\nfcolorDAY1=clRed\r\n");
  LoadDateMarks(model, path);
  EXPECT_EQ(model.State(), (CalendarState{2025, 5, 1}));
  // Day 1 of May is cell 4.
  ExpectOnlyMarks(model, {{1 + 3, std::nullopt, clRed}});
  EXPECT_TRUE(model.Cell(10).Selected);
  // The selected cell stays the same cell, number 10, which now shows day 10 - 3 = 7.
  EXPECT_EQ(model.Cell(10).Text, "7");
}

struct MonthCase {
  const char* Name;
  const char* Line;
};

// Blanks around the value and key case do not matter, and the integer parser takes a leading zero,
// a plus sign, and hexadecimal written as $5 or 0x5.
TEST_F(DateMarksFile, MonthTextsThatMeanMay) {
  const MonthCase cases[] = {
      {"plain", "month=5"},         {"blank before", "month= 5"},   {"blank after", "month=5 "},
      {"leading zero", "month=05"}, {"hexadecimal", "month=$5"},    {"0x", "month=0x5"},
      {"plus sign", "month=+5"},    {"key in capitals", "MONTH=5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each pass returns to February, so each successful load visibly moves to May.
    ShowMarkedFebruary();
    const std::string path = Write("may.tvd", std::string("[date]\r\n") + c.Line + "\r\n");
    // Returns 5 and not the default 2, so the month really came from the file.
    EXPECT_EQ(ReadDateMarksMonth(path, 2), 5);
    LoadDateMarks(model, path);
    EXPECT_EQ(model.State(), (CalendarState{2025, 5, 1}));
  }
}

struct RefusedMonthCase {
  const char* Name;
  const char* Value;
  const char* Message;
};

// 4294967301 is 2^32 + 5; the test expects it refused, not cut down to May. Values that parse as
// integers but lie outside 1 to 12 fail with the date-encoding message instead.
TEST_F(DateMarksFile, AMonthOutsideTheYearOrNoIntegerChangesNothing) {
  const RefusedMonthCase cases[] = {
      {"thirteen", "13", "Invalid argument to date encode"},
      {"zero", "0", "Invalid argument to date encode"},
      {"negative", "-5", "Invalid argument to date encode"},
      {"largest integer", "2147483647", "Invalid argument to date encode"},
      {"month name", "May", "'May' is not a valid integer value"},
      {"empty value", "", "'' is not a valid integer value"},
      {"two numbers", "5 6", "'5 6' is not a valid integer value"},
      {"too large for 32 bits", "4294967301", "'4294967301' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ShowMarkedFebruary();
    model.panelselected(12);
    const ModelSnapshot before = TakeSnapshot(model);
    const std::string path =
        Write("bad.tvd", std::string("[date]\r\nmonth=") + c.Value + "\r\n[backcolors]\r\nbcolorDAY1=clRed\r\n");
    EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { LoadDateMarks(model, path); }), c.Message);
    // The whole model, including the month, the marks and the selection, is untouched, so the
    // month is checked before anything is cleared.
    EXPECT_EQ(TakeSnapshot(model), before);
    // A bad month throws here too, instead of falling back to the default.
    EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { ReadDateMarksMonth(path, 2); }), c.Message);
  }
}

// Days are handled in increasing order, with the background before the text for each day. Day 2's
// text and day 3's background are applied, then day 3's text throws, so day 4's lime is never
// applied.
TEST_F(DateMarksFile, AnUnreadableColourStopsAtItsDay) {
  ShowMarkedFebruary();
  const std::string path = Write("bad.tvd",
                                 "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\nbcolorDAY4=clLime\r\n"
                                 "[fontcolors]\r\nfcolorDAY2=clNavy\r\nfcolorDAY3=clBlak\r\nfcolorDAY4=clGreen\r\n");
  EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { LoadDateMarks(model, path); }),
            "'clBlak' is not a valid integer value");
  // Unlike a bad month, this failure leaves the month already switched to May and the February
  // marks already cleared.
  EXPECT_EQ(model.State(), (CalendarState{2025, 5, 1}));
  ExpectOnlyMarks(model, {{2 + 3, std::nullopt, clNavy}, {3 + 3, clRed, std::nullopt}});
}

TEST_F(DateMarksFile, ReadDateMarksMonthFallsBackToTheDefault) {
  // There are three fallbacks: a missing file gives the default, a file without [date] gives the
  // default, and an LF-only file with capitalised names and no final line end still gives its
  // month.
  EXPECT_EQ(ReadDateMarksMonth(folder.File("нет.tvd"), 7), 7);
  EXPECT_EQ(ReadDateMarksMonth(Write("c.tvc", "[colors]\r\ncolor1=clRed\r\n"), 11), 11);
  EXPECT_EQ(ReadDateMarksMonth(Write("d.tvd", "[Date]\nMonth=12"), 1), 12);
}

}  // namespace
}  // namespace tarvin
