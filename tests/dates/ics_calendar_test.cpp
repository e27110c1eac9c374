// What an iCalendar file marks, case by case from RFC 5545, each read with the machine's clock
// in UTC, east of it (Vladivostok, +10) and west of it (New York, -5, daylight time from
// 8 March 2026).
#include "dates/ics_calendar.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ostream>

#include "ics_test_support.h"

namespace tarvin {
namespace {

using testing::IcsCalendarText;
using testing::ReadIcsText;
using testing::ScopedTimeZone;

// The order Utc, East, West is the index into ZoneNames, ZoneLabels and each MonthCase's Expected,
// so a new zone must be added to all three in the same place.
enum Zone { Utc, East, West };
// Zone names handed to ScopedTimeZone. Vladivostok stays at +10 all year, while New York moves
// from -5 to -4 on 8 March 2026, so the March cases in the West read at -4.
constexpr std::array<const char*, 3> ZoneNames = {"UTC", "Asia/Vladivostok", "America/New_York"};
// Suffixes for the generated test names, such as "UtcLateEvening_West".
constexpr std::array<const char*, 3> ZoneLabels = {"Utc", "East", "West"};

using Days = std::vector<int>;

// One file and the days of one month of 2026 that it must mark under each of the three clocks.
struct MonthCase {
  const char* Name;
  // The lines between BEGIN:VCALENDAR and END:VCALENDAR, which IcsCalendarText wraps.
  std::vector<std::string> Lines;
  int Month;                     // of 2026
  // Days are ascending day numbers of Month, which is the form DaysIn returns. An empty list means
  // the file marks nothing that month.
  std::array<Days, 3> Expected;  // by Zone
};

// GoogleTest calls this to print a failing parameter, so a failure shows the case's name instead
// of the struct's bytes.
void PrintTo(const MonthCase& monthCase, std::ostream* out) { *out << monthCase.Name; }

// Used for all-day and floating events, whose days do not move with the machine's clock.
std::array<Days, 3> Everywhere(const Days& days) { return {days, days, days}; }

// The parameter is taken by value, so the caller's list is copied and then framed by BEGIN:VEVENT
// and END:VEVENT.
std::vector<std::string> Event(std::vector<std::string> properties) {
  properties.insert(properties.begin(), "BEGIN:VEVENT");
  properties.push_back("END:VEVENT");
  return properties;
}

// Concatenates the parts in the order given. The override cases depend on that order, for example
// an override placed before its master.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// A zone of the file's own, five hours east of UTC without daylight time.
const std::vector<std::string> PlusFive = {
    "BEGIN:VTIMEZONE",    "TZID:Custom/Plus5", "BEGIN:STANDARD", "DTSTART:19700101T000000",
    "TZOFFSETFROM:+0500", "TZOFFSETTO:+0500",  "END:STANDARD",   "END:VTIMEZONE"};
// A file's zone that takes the name of a system zone and must win over it.
const std::vector<std::string> FakeMoscow = {
    "BEGIN:VTIMEZONE",    "TZID:Europe/Moscow", "BEGIN:STANDARD", "DTSTART:19700101T000000",
    "TZOFFSETFROM:+0000", "TZOFFSETTO:+0000",   "END:STANDARD",   "END:VTIMEZONE"};

// Every case runs under all three clocks. For example, UtcLateEvening starts at 23:00Z on the
// 10th. That is 23:00 on the 10th in UTC, 09:00 on the 11th at +10, and 19:00 on the 10th at -4,
// which gives {10}, {11}, {10}.
const std::vector<MonthCase> MonthCases = {
    {"AllDayOneDay", Event({"UID:a", "DTSTART;VALUE=DATE:20260310"}), 3, Everywhere({10})},
    {"AllDayUpToDtend", Event({"DTSTART;VALUE=DATE:20260310", "DTEND;VALUE=DATE:20260313"}), 3,
     Everywhere({10, 11, 12})},
    {"AllDayDuration", Event({"DTSTART;VALUE=DATE:20260310", "DURATION:P3D"}), 3, Everywhere({10, 11, 12})},
    {"AllDayAcrossMonths", Event({"DTSTART;VALUE=DATE:20260130", "DTEND;VALUE=DATE:20260203"}), 2, Everywhere({1, 2})},
    {"AllDayDtendNotAfterStart", Event({"DTSTART;VALUE=DATE:20260310", "DTEND;VALUE=DATE:20260310"}), 3,
     Everywhere({10})},
    {"UtcLateEvening", Event({"DTSTART:20260310T230000Z"}), 3, {Days{10}, Days{11}, Days{10}}},
    {"UtcSmallHours", Event({"DTSTART:20260310T020000Z"}), 3, {Days{10}, Days{10}, Days{9}}},
    {"TzidOfTheFile",
     Join({PlusFive, Event({"DTSTART;TZID=Custom/Plus5:20260310T030000"})}),
     3,
     {Days{9}, Days{10}, Days{9}}},
    {"TzidOfTheSystem", Event({"DTSTART;TZID=Asia/Tokyo:20260310T070000"}), 3, {Days{9}, Days{10}, Days{9}}},
    {"FileZoneBeforeSystemZone",
     Join({FakeMoscow, Event({"DTSTART;TZID=Europe/Moscow:20260310T010000"})}),
     3,
     {Days{10}, Days{10}, Days{9}}},
    {"FloatingAsWritten", Event({"DTSTART:20260310T233000"}), 3, Everywhere({10})},
    {"UnknownTzidAsLocal", Event({"DTSTART;TZID=Nowhere/Land:20260310T233000"}), 3, Everywhere({10})},
    {"WeeklyCount", Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=3"}), 3, Everywhere({2, 9, 16})},
    {"MonthlyLastWeekday",
     Event({"DTSTART;VALUE=DATE:20260130", "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1"}), 4,
     Everywhere({30})},
    {"RdateDates", Event({"DTSTART;VALUE=DATE:20260301", "RDATE;VALUE=DATE:20260320,20260325"}), 3,
     Everywhere({1, 20, 25})},
    {"RdateWithTzid",
     Event({"DTSTART;TZID=Asia/Tokyo:20260301T180000", "RDATE;TZID=Asia/Tokyo:20260320T070000"}),
     3,
     {Days{1, 19}, Days{1, 20}, Days{1, 19}}},
    // The period's own two hours, not the event's length, past midnight UTC.
    {"RdatePeriod",
     Event({"DTSTART:20260301T120000Z", "RDATE;VALUE=PERIOD:20260320T230000Z/PT2H"}),
     3,
     {Days{1, 20, 21}, Days{1, 21}, Days{1, 20}}},
    {"ExdateDate", Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=4", "EXDATE;VALUE=DATE:20260309"}), 3,
     Everywhere({2, 16, 23})},
    {"ExdateZonedAndUtc",
     Event({"DTSTART;TZID=Europe/Berlin:20260302T100000", "RRULE:FREQ=DAILY;COUNT=5",
            "EXDATE;TZID=Europe/Berlin:20260304T100000", "EXDATE:20260305T090000Z"}),
     3, Everywhere({2, 3, 6})},
    {"Exrule",
     Event({"DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=DAILY;COUNT=7", "EXRULE:FREQ=DAILY;INTERVAL=2;COUNT=4"}), 3,
     Everywhere({3, 5, 7})},
    {"OverrideMoves",
     Join({Event({"UID:u1", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=4"}),
           Event({"UID:u1", "RECURRENCE-ID;VALUE=DATE:20260309", "DTSTART;VALUE=DATE:20260311"})}),
     3, Everywhere({2, 11, 16, 23})},
    {"OverrideBeforeItsMaster",
     Join({Event({"UID:u1", "RECURRENCE-ID;VALUE=DATE:20260309", "DTSTART;VALUE=DATE:20260311"}),
           Event({"UID:u1", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=4"})}),
     3, Everywhere({2, 11, 16, 23})},
    {"OverrideCancels",
     Join({Event({"UID:u1", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=4"}),
           Event({"UID:u1", "RECURRENCE-ID;VALUE=DATE:20260316", "DTSTART;VALUE=DATE:20260316", "STATUS:CANCELLED"})}),
     3, Everywhere({2, 9, 23})},
    {"LaterSequenceWins",
     Join({Event({"UID:u1", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=2"}),
           Event({"UID:u1", "SEQUENCE:2", "RECURRENCE-ID;VALUE=DATE:20260309", "DTSTART;VALUE=DATE:20260312"}),
           Event({"UID:u1", "SEQUENCE:1", "RECURRENCE-ID;VALUE=DATE:20260309", "DTSTART;VALUE=DATE:20260311"})}),
     3, Everywhere({2, 12})},
    {"OverrideByUtcRecurrenceId",
     Join({Event({"UID:u2", "DTSTART;TZID=Europe/Berlin:20260302T100000", "RRULE:FREQ=DAILY;COUNT=3"}),
           Event({"UID:u2", "RECURRENCE-ID:20260303T090000Z", "DTSTART;TZID=Europe/Berlin:20260310T100000"})}),
     3, Everywhere({2, 4, 10})},
    {"CancelledEvent", Event({"DTSTART;VALUE=DATE:20260310", "STATUS:CANCELLED"}), 3, Everywhere({})},
    {"OtherComponentsIgnored",
     {"BEGIN:VTODO", "DTSTART;VALUE=DATE:20260311", "END:VTODO", "BEGIN:VJOURNAL", "DTSTART;VALUE=DATE:20260312",
      "END:VJOURNAL", "BEGIN:VEVENT", "DTSTART;VALUE=DATE:20260313", "BEGIN:VALARM", "TRIGGER:-PT15M",
      "DTSTART;VALUE=DATE:20260314", "END:VALARM", "END:VEVENT"},
     3,
     Everywhere({13})},
    {"HourlyLongInterval", Event({"DTSTART:19500101T100000", "RRULE:FREQ=HOURLY;INTERVAL=36"}), 3,
     Everywhere({2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21, 23, 24, 26, 27, 29, 30})},
    {"TwiceADayInUtc",
     Event({"DTSTART:20260301T060000Z", "RRULE:FREQ=HOURLY;INTERVAL=12;UNTIL=20260302T235959Z"}),
     3,
     {Days{1, 2}, Days{1, 2, 3}, Days{1, 2}}},
    // A UTC UNTIL is the instant of the last occurrence (or the end of a UTC day), compared with
    // each occurrence's instant, not with its wall clock.
    {"UtcUntilWeeklyEast",
     Event({"DTSTART;TZID=Europe/Moscow:20260302T100000", "RRULE:FREQ=WEEKLY;UNTIL=20260323T070000Z"}), 3,
     Everywhere({2, 9, 16, 23})},
    {"UtcUntilDailyEast",
     Event({"DTSTART;TZID=Asia/Tokyo:20260310T090000", "RRULE:FREQ=DAILY;UNTIL=20260312T000000Z"}),
     3,
     {Days{10, 11, 12}, Days{10, 11, 12}, Days{9, 10, 11}}},
    {"UtcUntilHourlyEast",
     Event({"DTSTART;TZID=Europe/Moscow:20260310T120000", "RRULE:FREQ=HOURLY;INTERVAL=12;UNTIL=20260310T210000Z"}),
     3,
     {Days{10}, Days{10, 11}, Days{10}}},
    {"UtcUntilWeeklyWest",
     Event({"DTSTART;TZID=America/New_York:20260302T200000", "RRULE:FREQ=WEEKLY;UNTIL=20260316T235959Z"}),
     3,
     {Days{3, 10}, Days{3, 10}, Days{2, 9}}},
    {"UtcUntilDailyWest",
     Event({"DTSTART;TZID=America/New_York:20260316T200000", "RRULE:FREQ=DAILY;UNTIL=20260319T235959Z"}),
     3,
     {Days{17, 18, 19}, Days{17, 18, 19}, Days{16, 17, 18}}},
    {"UtcUntilHourlyWest",
     Event({"DTSTART;TZID=America/New_York:20260310T180000", "RRULE:FREQ=HOURLY;INTERVAL=3;UNTIL=20260310T235959Z"}),
     3,
     {Days{10}, Days{11}, Days{10}}},
    // RANGE=THISANDFUTURE: the override's shift and length hold for every later occurrence.
    {"ThisAndFutureLater",
     Join({Event({"UID:f", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=5"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20260316", "DTSTART;VALUE=DATE:20260318"})}),
     3, Everywhere({2, 9, 18, 25})},
    {"ThisAndFutureEarlier",
     Join({Event({"UID:f", "DTSTART:20260302T100000", "RRULE:FREQ=WEEKLY;COUNT=5"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE:20260316T100000", "DTSTART:20260313T100000"})}),
     3, Everywhere({2, 9, 13, 20, 27})},
    {"ThisAndFutureLonger",
     Join({Event({"UID:f", "DTSTART:20260302T100000", "DTEND:20260302T110000", "RRULE:FREQ=WEEKLY;COUNT=4"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE:20260309T100000", "DTSTART:20260309T100000",
                  "DTEND:20260311T100000"})}),
     3, Everywhere({2, 9, 10, 11, 16, 17, 18, 23, 24, 25})},
    {"ThisAndFutureZoned",
     Join({Event({"UID:f", "DTSTART;TZID=Europe/Berlin:20260302T120000", "RRULE:FREQ=WEEKLY;COUNT=4"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Europe/Berlin:20260309T120000",
                  "DTSTART;TZID=Europe/Berlin:20260310T120000"})}),
     3, Everywhere({2, 10, 17, 24})},
    {"ThisAndFutureCancelled",
     Join({Event({"UID:f", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=5"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20260316", "DTSTART;VALUE=DATE:20260316",
                  "STATUS:CANCELLED"})}),
     3, Everywhere({2, 9})},
    {"ThisAndFutureThenOneMoved",
     Join({Event({"UID:f", "DTSTART;VALUE=DATE:20260302", "RRULE:FREQ=WEEKLY;COUNT=5"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20260309", "DTSTART;VALUE=DATE:20260310"}),
           Event({"UID:f", "RECURRENCE-ID;VALUE=DATE:20260323", "DTSTART;VALUE=DATE:20260326"})}),
     3, Everywhere({2, 10, 17, 26, 31})},
    {"ThisAndFutureFromYearsBefore",
     Join({Event({"UID:f", "DTSTART;VALUE=DATE:20201228", "RRULE:FREQ=YEARLY"}),
           Event({"UID:f", "RECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20211228", "DTSTART;VALUE=DATE:20220105"})}),
     1, Everywhere({5})},
    // A timed event marks every day it overlaps by the machine's clock, its end exclusive.
    {"TimedOverThreeDays",
     Event({"DTSTART;TZID=Europe/Moscow:20260420T090000", "DTEND;TZID=Europe/Moscow:20260422T180000"}),
     4,
     {Days{20, 21, 22}, Days{20, 21, 22, 23}, Days{20, 21, 22}}},
    {"TimedEndingAtMidnight",
     Event({"DTSTART:20260420T200000Z", "DTEND:20260421T000000Z"}),
     4,
     {Days{20}, Days{21}, Days{20}}},
    {"FloatingEndingAtMidnight", Event({"DTSTART:20260420T220000", "DTEND:20260421T000000"}), 4, Everywhere({20})},
    {"TimedCrossingMidnightInAnotherZone",
     Event({"DTSTART;TZID=Asia/Tokyo:20260420T080000", "DTEND;TZID=Asia/Tokyo:20260420T120000"}),
     4,
     {Days{19, 20}, Days{20}, Days{19}}},
    {"TimedDurationOverDays",
     Event({"DTSTART:20260420T120000Z", "DURATION:P1DT12H"}),
     4,
     {Days{20, 21}, Days{20, 21, 22}, Days{20, 21}}},
    {"TimedWeekendsWeekly", Event({"DTSTART:20260403T180000", "DTEND:20260405T180000", "RRULE:FREQ=WEEKLY;COUNT=2"}), 4,
     Everywhere({3, 4, 5, 10, 11, 12})},
    {"TimedSeriesFromLastYear", Event({"DTSTART:20241225T120000", "DTEND:20250103T120000", "RRULE:FREQ=YEARLY"}), 1,
     Everywhere({1, 2, 3})},
};

// The parameter is a case paired with a Zone value stored as int, which Combine builds from the
// enum values.
class IcsMonth : public ::testing::TestWithParam<std::tuple<MonthCase, int>> {};

TEST_P(IcsMonth, MarksTheDaysOfItsEvents) {
  const auto& [testCase, zone] = GetParam();
  // Constructed before the file is read and alive until the end of the body, so the read and
  // DaysIn both run under the case's zone.
  const ScopedTimeZone clock(ZoneNames[static_cast<std::size_t>(zone)]);
  // Only 2026 is read, so every case's days must fall in that year's months.
  const IcsCalendar calendar = ReadIcsText(IcsCalendarText(testCase.Lines), 2026, 2026);
  // Expected is indexed by the same Zone value that picked the clock.
  EXPECT_EQ(calendar.DaysIn(2026, testCase.Month), testCase.Expected[static_cast<std::size_t>(zone)]);
  // Every case must be read in full. On failure, the summary of warnings is printed to show why an
  // event was skipped or cut.
  EXPECT_EQ(calendar.SkippedCount(), 0) << calendar.WarningSummary();
}

std::string MonthCaseName(const ::testing::TestParamInfo<std::tuple<MonthCase, int>>& info) {
  // Joins the case's name and the zone's label. GoogleTest needs each generated name to be unique
  // and made of letters, digits and underscores.
  return std::string(std::get<0>(info.param).Name) + "_" +
         ZoneLabels[static_cast<std::size_t>(std::get<1>(info.param))];
}

// Combine gives each MonthCase paired with each of the three zones.
INSTANTIATE_TEST_SUITE_P(Cases, IcsMonth,
                         ::testing::Combine(::testing::ValuesIn(MonthCases), ::testing::Values(Utc, East, West)),
                         MonthCaseName);

// The clock is a member set in the constructor, so every test of this suite runs its whole body
// under the zone given by the parameter.
class IcsZoned : public ::testing::TestWithParam<int> {
 protected:
  // GetParam is already usable in the fixture's constructor, which lets the clock be set before
  // any test body starts.
  IcsZoned() : clock_(ZoneNames[static_cast<std::size_t>(GetParam())]) {}

 private:
  ScopedTimeZone clock_;
};

TEST_P(IcsZoned, BirthdaysSince1950LandOnTheirDay) {
  // A yearly all-day series starting in 1950, read for the two years 2026 and 2027.
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText(Event({"SUMMARY:День рождения", "DTSTART;VALUE=DATE:19500315", "RRULE:FREQ=YEARLY"})),
                  2026, 2027);
  EXPECT_EQ(calendar.DaysIn(2026, 3), Days{15});
  EXPECT_EQ(calendar.DaysIn(2027, 3), Days{15});
  // Only March is marked. April is empty because the event is all day and lasts one day.
  EXPECT_EQ(calendar.DaysIn(2026, 4), Days{});
  // A month before the first year read gives nothing, even though the series covers it.
  EXPECT_EQ(calendar.DaysIn(2025, 3), Days{}) << "years outside the range read";
}

TEST_P(IcsZoned, TheTwentyNinthOfFebruaryRecursInLeapYearsOnly) {
  // A series starting on 29 February 1952, read for 2027, which is not a leap year, and 2028,
  // which is.
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText(Event({"DTSTART;VALUE=DATE:19520229", "RRULE:FREQ=YEARLY"})), 2027, 2028);
  EXPECT_EQ(calendar.DaysIn(2027, 2), Days{});
  // The missing 29 February 2027 is not moved to 1 March, nor to 28 February.
  EXPECT_EQ(calendar.DaysIn(2027, 3), Days{});
  EXPECT_EQ(calendar.DaysIn(2028, 2), Days{29});
}

// Both events start before the range read, yet each reaches into January 2026.
TEST_P(IcsZoned, AYearEndEventSpillsIntoTheRange) {
  // All day from 30 December 2025 for five days; a timed event on the last evening of 2025.
  const IcsCalendar calendar = ReadIcsText(
      IcsCalendarText(Event({"DTSTART;VALUE=DATE:20251230", "DURATION:P5D", "RRULE:FREQ=YEARLY"})), 2026, 2026);
  // 30 December plus five days marks 30 and 31 December and 1, 2 and 3 January. Only the January
  // part falls in 2026.
  EXPECT_EQ(calendar.DaysIn(2026, 1), (Days{1, 2, 3}));
  const IcsCalendar evening = ReadIcsText(IcsCalendarText(Event({"DTSTART:20251231T220000Z"})), 2026, 2026);
  // 22:00Z on 31 December is 08:00 on 1 January at +10, but 22:00 on the 31st in UTC and 17:00 at
  // -5 in New York. Only East marks the 1st.
  EXPECT_EQ(evening.DaysIn(2026, 1), GetParam() == East ? Days{1} : Days{});
}

TEST_P(IcsZoned, EveryDayOfARuleBySecondsWithoutEnd) {
  const auto start = std::chrono::steady_clock::now();
  // An endless secondly rule from midnight gives some 31.5 million occurrences in 2026.
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText(Event({"DTSTART:20260101T000000", "RRULE:FREQ=SECONDLY"})), 2026, 2026);
  // The rule must be walked in under three seconds, not second by second, while still marking
  // every day.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(calendar.DaysIn(2026, 12).size(), 31u);
  // February 2026 has 28 days.
  EXPECT_EQ(calendar.DaysIn(2026, 2).size(), 28u);
  // Nothing may be skipped or cut, even though the rule's occurrences far exceed the per-rule
  // share.
  EXPECT_EQ(calendar.SkippedCount(), 0) << calendar.WarningSummary();
}

TEST_P(IcsZoned, RulesReachPastTheLastYearLibicalCounts) {
  // libical gives nothing after 2582; the calendar repeats every 400 years, weekdays too.
  const IcsCalendar leap =
      ReadIcsText(IcsCalendarText(Event({"DTSTART;VALUE=DATE:19520229", "RRULE:FREQ=YEARLY"})), 2600, 2604);
  // 2600 is divisible by 100 but not by 400, so it has no 29 February.
  EXPECT_EQ(leap.DaysIn(2600, 2), Days{}) << "2600 is not a leap year";
  EXPECT_EQ(leap.DaysIn(2604, 2), Days{29});
  // Every third week from Monday 5 January 2026: Monday 1 January 9999 is one of them.
  const IcsCalendar weekly = ReadIcsText(
      IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260105", "RRULE:FREQ=WEEKLY;INTERVAL=3;BYDAY=MO,FR"})), 9999, 9999);
  // The days the rule must give in January 9999, the last year read.
  EXPECT_EQ(weekly.DaysIn(9999, 1), (Days{1, 18, 22}));
  const IcsCalendar daily =
      ReadIcsText(IcsCalendarText(Event({"DTSTART:19500101T120000Z", "RRULE:FREQ=DAILY"})), 2600, 2600);
  // A daily series from 1950 reaching 2600 must mark all 28 days of February.
  EXPECT_EQ(daily.DaysIn(2600, 2).size(), 28u);
  // This checks WarningCount, not only SkippedCount, so not even a warning may be raised.
  EXPECT_EQ(daily.WarningCount(), 0) << daily.WarningSummary();
}

std::string ZoneName(const ::testing::TestParamInfo<int>& info) {
  return ZoneLabels[static_cast<std::size_t>(info.param)];
}

// Instances are named Utc, East and West.
INSTANTIATE_TEST_SUITE_P(Clocks, IcsZoned, ::testing::Values(Utc, East, West), ZoneName);

// No ScopedTimeZone here, so the days hold under whatever clock the machine has. Each 10:00 read
// as local time stays on its own day.
TEST(IcsCalendar, UnknownTzidWarnsOnceAndSkipsNothing) {
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText(Join({Event({"SUMMARY:Встреча", "DTSTART;TZID=Nowhere/Land:20260310T100000"}),
                                        Event({"DTSTART;TZID=Nowhere/Land:20260311T100000"})})),
                  2026, 2026);
  // Both events are kept, read as local time.
  EXPECT_EQ(calendar.DaysIn(2026, 3), (Days{10, 11}));
  EXPECT_EQ(calendar.SkippedCount(), 0);
  // Two events with the same unknown zone raise a single warning, which names the first event by
  // its summary.
  ASSERT_EQ(calendar.Warnings().size(), 1u);
  EXPECT_EQ(calendar.Warnings()[0],
            "Событие «Встреча» (строка 4): часовой пояс «Nowhere/Land» неизвестен — время прочитано как местное");
}

TEST(IcsCalendar, FoldedLinesLineEndsByteOrderMarkAndSeveralCalendars) {
  // UTC, so the all-day dates are read without any zone shift.
  const ScopedTimeZone clock("UTC");
  // "Отпуск" folded between the two bytes of "п", DTSTART folded inside its name, LF and lone CR
  // line ends, a byte order mark, and a second VCALENDAR.
  const std::string text =
      "\xEF\xBB\xBF"
      "BEGIN:VCALENDAR\n"
      "BEGIN:VEVENT\r\n"
      "SUMMARY:От\xD0\r\n \xBF"
      "уск\n"
      "DTSTA\r\n\tRT;VALUE=DATE:20260310\r"
      "END:VEVENT\n"
      "BEGIN:VEVENT\n"
      "SUMMARY:Без даты\n"
      "END:VEVENT\n"
      "END:VCALENDAR\n"
      "BEGIN:VCALENDAR\r\n"
      "BEGIN:VEVENT\r\n"
      "DTSTART;VALUE=DATE:20260312\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  const IcsCalendar calendar = ReadIcsText(text, 2026, 2026);
  // 10 comes from the folded DTSTART, and 12 from the second VCALENDAR.
  EXPECT_EQ(calendar.DaysIn(2026, 3), (Days{10, 12}));
  // The event without DTSTART is the only one skipped, with one warning.
  EXPECT_EQ(calendar.SkippedCount(), 1);
  ASSERT_EQ(calendar.Warnings().size(), 1u);
  EXPECT_EQ(calendar.Warnings()[0], "Событие «Без даты» (строка 8) пропущено: нет DTSTART");
}

TEST(IcsCalendar, ATimeZoneIsLookedUpInItsOwnCalendar) {
  const ScopedTimeZone clock("UTC");
  // Two separate VCALENDARs: the zone is defined in the first, and the event that uses it is in
  // the second.
  const std::string text =
      IcsCalendarText(PlusFive) + IcsCalendarText(Event({"DTSTART;TZID=Custom/Plus5:20260310T030000"}));
  const IcsCalendar calendar = ReadIcsText(text, 2026, 2026);
  // 03:00 read as local UTC stays on the 10th. Read at +5, it would have been 22:00Z on the 9th.
  EXPECT_EQ(calendar.DaysIn(2026, 3), Days{10}) << "read as local time, not as the other calendar's zone";
  // The single warning is for the zone not found in the event's own calendar.
  EXPECT_EQ(calendar.WarningCount(), 1);
}

TEST(IcsCalendar, WarningSummaryCountsAndListsTheFirstReasons) {
  std::vector<std::string> lines;
  // Seven events of three lines each, BEGIN, SUMMARY and END, so each event's line number is three
  // above the one before.
  for (int i = 1; i <= 7; ++i) {
    const auto more = Event({"SUMMARY:Без даты " + std::to_string(i)});
    lines.insert(lines.end(), more.begin(), more.end());
  }
  const testing::ScratchFolder folder;
  // Written to a real file with a Cyrillic name, so the summary is checked to quote that path as
  // given.
  const std::string path = folder.Write("даты.ics", IcsCalendarText(lines));
  const IcsCalendar calendar = ReadIcsCalendar(path, 2026, 2026);
  EXPECT_EQ(calendar.SkippedCount(), 7);
  // Warnings keeps only the first five reasons, while the counts in the summary still say seven.
  EXPECT_EQ(calendar.Warnings().size(), 5u);
  // The summary gives the skipped or cut count and the warning count, then lists the first five
  // reasons, then says how many more there were.
  EXPECT_EQ(calendar.WarningSummary(), "Календарь «" + path +
                                           "»: пропущено или обрезано событий — 7, замечаний — 7.\n"
                                           "• Событие «Без даты 1» (строка 4) пропущено: нет DTSTART\n"
                                           "• Событие «Без даты 2» (строка 7) пропущено: нет DTSTART\n"
                                           "• Событие «Без даты 3» (строка 10) пропущено: нет DTSTART\n"
                                           "• Событие «Без даты 4» (строка 13) пропущено: нет DTSTART\n"
                                           "• Событие «Без даты 5» (строка 16) пропущено: нет DTSTART\n"
                                           "… и ещё 2.");
  // A file read without any warning gives an empty summary.
  EXPECT_EQ(ReadIcsText(IcsCalendarText(Event({"DTSTART;VALUE=DATE:20260310"})), 2026, 2026).WarningSummary(), "");
}

}  // namespace
}  // namespace tarvin

namespace tarvin {
namespace {

// A file's bytes handed over in memory, as the page hands them, give the days and the warnings the
// file gives, the warnings naming the file as it was given.
TEST(IcsBytes, ReadAsTheFileIs) {
  // Two events: a yearly series and one whose DTSTART cannot be parsed, so the bytes must give the
  // same skip and warning as the file.
  const std::string text =
      testing::IcsCalendarText({"BEGIN:VEVENT", "UID:a", "DTSTART;VALUE=DATE:19500315", "RRULE:FREQ=YEARLY",
                                "END:VEVENT", "BEGIN:VEVENT", "UID:b", "DTSTART:никогда", "END:VEVENT"});
  // testing::ReadIcsText is the reference read that ReadIcsCalendarBytes is compared against.
  const IcsCalendar file = testing::ReadIcsText(text, 2026, 2027);
  // The bytes are read under a bare name, not a path.
  const IcsCalendar bytes = ReadIcsCalendarBytes("дни.ics", text, 2026, 2027);
  // Every month of 2027 is compared, and the month is printed on a mismatch.
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(bytes.DaysIn(2027, month), file.DaysIn(2027, month)) << month;
  EXPECT_EQ(bytes.DaysIn(2027, 3), std::vector<int>{15});
  // Same warnings in the same order, with each naming the event and its line.
  EXPECT_EQ(bytes.Warnings(), file.Warnings());
  // The summary quotes the name handed to ReadIcsCalendarBytes.
  EXPECT_TRUE(bytes.WarningSummary().starts_with("Календарь «дни.ics»: ")) << bytes.WarningSummary();
}

}  // namespace
}  // namespace tarvin
