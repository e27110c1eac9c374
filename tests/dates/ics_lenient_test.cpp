// Ill-formed calendars as real exports write them, read the way calendar programs read them: a
// line that cannot be read is left out alone, the newest version of an event counts, text after
// the calendar and bytes that are not UTF-8 in a name are read past, each with a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/ics_calendar.h"
#include "ics_test_support.h"

namespace tarvin {
namespace {

using testing::IcsCalendarText;
using testing::IcsLines;
using testing::ReadIcsText;
using testing::ScopedTimeZone;
using Days = std::vector<int>;
using Lines = std::vector<std::string>;

// One ill-formed calendar and what reading it for 2026 must give; all three expectations are
// compared for every case, so a case with no warnings still checks that none appear.
struct LenientCase {
  // Handed to SCOPED_TRACE, so a failed expectation names its case while the loop goes on to the
  // rest.
  const char* Name;
  std::string Text;
  // Compared as a whole vector with DaysIn(2026, 3), so order and repeats count. In
  // TheNewestVersionKeepsTheOverrides the SEQUENCE 1 series gives 3, 10 and 17, the override moves
  // the 10th to the 11th, and the older series from the 2nd adds nothing.
  Days March;  // of 2026
  // Must equal SkippedCount(), which is not the number of warnings: TextAfterTheLastCalendar warns
  // once yet expects 0.
  int Skipped;
  // Must equal Warnings() in order and wording; their line numbers count through the whole text as
  // Event and Join lay it out.
  std::vector<std::string> Warnings;
};

Lines Event(const Lines& properties) {
  Lines lines = {"BEGIN:VEVENT"};
  lines.insert(lines.end(), properties.begin(), properties.end());
  lines.push_back("END:VEVENT");
  return lines;
}

Lines Join(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// The sign the expected warnings say non-UTF-8 bytes become; the six bytes of the last case's
// SUMMARY appear as six of them in the event's name.
const std::string Replacement = "\xEF\xBF\xBD";

// Built fresh on each call. In ABadExdateAndRdate the weekly COUNT=3 rule gives 2, 9 and 16, the
// unreadable EXDATE removes nothing, and the readable RDATE adds 20.
std::vector<LenientCase> Cases() {
  // Only the unread parts of a rule are dropped: in CountAndUntilTogether COUNT=2 still holds,
  // giving 2 and 9, while UNTIL and FOO are left out.
  return {
      {"EveryEventWithAnEmptyRrule",
       IcsCalendarText(Join({Event({"SUMMARY:Праздник", "DTSTART;VALUE=DATE:20260308", "RRULE:"}),
                             Event({"SUMMARY:Ещё праздник", "DTSTART;VALUE=DATE:20260309", "RRULE:"})})),
       {8, 9},
       2,
       {"Событие «Праздник» (строка 4): строка 7 (RRULE) пропущена: не удалось разобрать",
        "Событие «Ещё праздник» (строка 9): строка 12 (RRULE) пропущена: не удалось разобрать"}},
      {"ABadRuleBesideAGoodOne",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=SOMETIMES", "RRULE:FREQ=WEEKLY;COUNT=2"})),
       {2, 9},
       1,
       {"Событие (строка 4): строка 6 (RRULE) пропущена: не удалось разобрать"}},
      {"ABadExdateAndRdate",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=3", "EXDATE:вчера",
                              "RDATE;VALUE=DATE:20260320", "RDATE:когда-нибудь"})),
       {2, 9, 16, 20},
       1,
       {"Событие (строка 4): строка 7 (EXDATE) пропущена: не удалось разобрать",
        "Событие (строка 4): строка 9 (RDATE) пропущена: не удалось разобрать"}},
      // What is left of a rule with one unreadable or contradictory part is still a rule.
      {"ANegativeCountBesideUntil",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=-1;UNTIL=20260320"})),
       {2, 9, 16},
       1,
       {"Событие (строка 4): строка 6 (RRULE): не прочитано и пропущено: «COUNT=-1» — остальное правило учтено"}},
      {"AnUnknownWeekday",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;BYDAY=MO,XX;COUNT=3"})),
       {2, 9, 16},
       1,
       {"Событие (строка 4): строка 6 (RRULE): не прочитано и пропущено: «BYDAY=XX» — остальное правило учтено"}},
      {"CountAndUntilTogether",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=2;UNTIL=20260331;FOO=BAR"})),
       {2, 9},
       1,
       {"Событие (строка 4): строка 6 (RRULE): не прочитано и пропущено: «UNTIL=20260331», «FOO=BAR» — остальное "
        "правило "
        "учтено"}},
      {"NoDayPartLeft",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;BYDAY=XX"})),
       {2},
       1,
       {"Событие (строка 4): строка 6 (RRULE) пропущена: не удалось разобрать"}},
      {"APeriodRdateOfPlainDates",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260302", "RDATE;VALUE=PERIOD:20260310,20260312"})),
       {2, 10, 12},
       1,
       {"Событие (строка 4): строка 6 (RDATE): значения без конца периода прочитаны как даты"}},
      {"TheHighestSequenceCounts",
       IcsCalendarText(Join({Event({"UID:v", "SEQUENCE:2", "DTSTART;VALUE=DATE:20260312"}),
                             Event({"UID:v", "SEQUENCE:1", "DTSTART;VALUE=DATE:20260310"})})),
       {12},
       0,
       {}},
      {"OnATieTheLaterDtstamp",
       IcsCalendarText(Join({Event({"UID:v", "DTSTAMP:20260201T100000Z", "DTSTART;VALUE=DATE:20260312"}),
                             Event({"UID:v", "DTSTAMP:20260101T100000Z", "DTSTART;VALUE=DATE:20260310"})})),
       {12},
       0,
       {}},
      {"ThenTheLaterInTheFile",
       IcsCalendarText(
           Join({Event({"UID:v", "DTSTART;VALUE=DATE:20260310"}), Event({"UID:v", "DTSTART;VALUE=DATE:20260312"})})),
       {12},
       0,
       {}},
      {"TheNewestVersionKeepsTheOverrides",
       IcsCalendarText(
           Join({Event({"UID:s", "SEQUENCE:0", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=3"}),
                 Event({"UID:s", "RECURRENCE-ID;VALUE=DATE:20260310", "DTSTART;VALUE=DATE:20260311"}),
                 Event({"UID:s", "SEQUENCE:1", "DTSTART;VALUE=DATE:20260303", "RRULE:FREQ=WEEKLY;COUNT=3"})})),
       {3, 11, 17},
       0,
       {}},
      {"EventsWithoutUidAreEachTheirOwn",
       IcsCalendarText(Join({Event({"DTSTART;VALUE=DATE:20260310"}), Event({"DTSTART;VALUE=DATE:20260312"})})),
       {10, 12},
       0,
       {}},
      {"TextAfterTheLastCalendar",
       IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260310"})) + "%%EOF\r\nEND:VEVENT\r\n",
       {10},
       0,
       {"текст после последнего END:VCALENDAR (строка 8 и далее) пропущен"}},
      {"AWindows1251Calendar",
       IcsLines({"BEGIN:VCALENDAR", "X-WR-CALNAME:\xCC\xEE\xE9 \xEA\xE0\xEB\xE5\xED\xE4\xE0\xF0\xFC", "BEGIN:VEVENT",
                 "SUMMARY:\xCE\xF2\xEF\xF3\xF1\xEA", "DESCRIPTION:\xED\xE0 \xEC\xEE\xF0\xE5",
                 "LOCATION:\xD1\xEE\xF7\xE8", "DTSTART;VALUE=DATE:20260310", "RRULE:FREQ=SOMETIMES", "END:VEVENT",
                 "END:VCALENDAR"}),
       {10},
       1,
       {"байты не в кодировке UTF-8 в тексте (первые — строка 2) заменены знаком «" + Replacement + "»",
        "Событие «" + Replacement + Replacement + Replacement + Replacement + Replacement + Replacement +
            "» (строка 3): строка 8 (RRULE) пропущена: не удалось разобрать"}},
  };
}

// Each EXPECT_EQ lets the loop go on, so one run reports every failing case rather than stopping
// at the first.
TEST(IcsLenient, ReadsIllFormedLinesAsCalendarProgramsDo) {
  const ScopedTimeZone clock("UTC");
  for (const LenientCase& testCase : Cases()) {
    SCOPED_TRACE(testCase.Name);
    // Both year arguments are 2026, the one year the expectations cover.
    const IcsCalendar calendar = ReadIcsText(testCase.Text, 2026, 2026);
    EXPECT_EQ(calendar.DaysIn(2026, 3), testCase.March);
    EXPECT_EQ(calendar.SkippedCount(), testCase.Skipped);
    EXPECT_EQ(calendar.Warnings(), testCase.Warnings);
  }
}

}  // namespace
}  // namespace tarvin
