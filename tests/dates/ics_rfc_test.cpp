// Small calendars written from RFC 5545's own text, each on a point calendar programs still get
// wrong: BYSETPOS in every kind of rule, RDATE periods, the nominal days of a DURATION, wall
// clock times the clocks skip or repeat, week numbers, a VTIMEZONE after the events written in
// it, and the leap second. The RFC's paragraph stands beside each
// group; where python-dateutil reads a row otherwise, the row says so (the peer check beside
// this file compares the rest with it).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dates/ics_calendar.h"
#include "ics_test_support.h"

namespace tarvin {
namespace {

using testing::IcsCalendarText;
using testing::ReadIcsText;
using testing::ScopedTimeZone;
using Days = std::vector<int>;
using Lines = std::vector<std::string>;

struct RfcCase {
  const char* Name;
  Lines Properties;  // of one VEVENT
  const char* MachineZone;
  int Year;
  int Month;
  Days Expected;
};

void PrintTo(const RfcCase& rfcCase, std::ostream* out) { *out << rfcCase.Name; }

// One VEVENT of these properties.
Lines EventOf(const Lines& properties) {
  Lines lines = {"BEGIN:VEVENT"};
  lines.insert(lines.end(), properties.begin(), properties.end());
  lines.push_back("END:VEVENT");
  return lines;
}

// The lines, then `more`.
Lines Then(Lines lines, const Lines& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The RFC's own definition of America/New_York (3.6.5), under a name of the file's own.
const Lines FileEastern = {"BEGIN:VTIMEZONE",
                           "TZID:File/Eastern",
                           "BEGIN:DAYLIGHT",
                           "DTSTART:20070311T020000",
                           "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
                           "TZOFFSETFROM:-0500",
                           "TZOFFSETTO:-0400",
                           "END:DAYLIGHT",
                           "BEGIN:STANDARD",
                           "DTSTART:20071104T020000",
                           "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
                           "TZOFFSETFROM:-0400",
                           "TZOFFSETTO:-0500",
                           "END:STANDARD",
                           "END:VTIMEZONE"};

const RfcCase RfcCases[] = {
    // RFC 5545 3.3.10: BYSETPOS picks from the set of one interval, "in a WEEKLY rule, the
    // interval would be one week"; weeks begin on WKST (Monday unless given). DTSTART counts too.
    // dateutil begins the first week at DTSTART and so adds Saturday the 8th to the first row.
    {"WeeklyFirstOfThreeDays",
     {"DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=WEEKLY;BYDAY=MO,TH,SA;BYSETPOS=1"},
     "UTC",
     2025,
     3,
     {7, 10, 17, 24, 31}},
    {"WeeklyLastOfThreeDays",
     {"DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=WEEKLY;BYDAY=MO,TH,SA;BYSETPOS=-1"},
     "UTC",
     2025,
     3,
     {7, 8, 15, 22, 29}},
    {"WeeklyWithCount",
     {"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;BYDAY=MO,TH,SA;BYSETPOS=1;COUNT=3"},
     "UTC",
     2025,
     3,
     {3, 10, 17}},
    {"WeeklyWeekFromMonday",
     {"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;BYDAY=SU,MO;BYSETPOS=1"},
     "UTC",
     2025,
     3,
     {3, 10, 17, 24, 31}},
    {"WeeklyWeekFromSunday",
     {"DTSTART;VALUE=DATE:20250302", "RRULE:FREQ=WEEKLY;BYDAY=SU,MO;BYSETPOS=1;WKST=SU"},
     "UTC",
     2025,
     3,
     {2, 9, 16, 23, 30}},
    {"WeeklyEveryOtherWeekUntil",
     {"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR;BYSETPOS=2;UNTIL=20250401"},
     "UTC",
     2025,
     3,
     {3, 5, 19}},
    // A daily interval is one day: of 09:00 and 17:00 UTC only the later, 03:00 in Vladivostok.
    {"DailyLastOfTwoHours",
     {"DTSTART:20250310T170000Z", "RRULE:FREQ=DAILY;BYHOUR=9,17;BYSETPOS=-1;COUNT=3"},
     "Asia/Vladivostok",
     2025,
     3,
     {11, 12, 13}},
    {"DailyWeekdaysOnly",
     {"DTSTART;VALUE=DATE:20250303", "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=1;COUNT=6"},
     "UTC",
     2025,
     3,
     {3, 4, 5, 6, 7, 10}},
    // An hourly interval is one hour: of its minutes 0 and 15 the second, midnight in Kathmandu
    // (UTC+5:45); a position past the set picks nothing, leaving DTSTART alone.
    {"HourlyTheSecondOfTwoMinutes",
     {"DTSTART:20250310T180000Z", "RRULE:FREQ=HOURLY;INTERVAL=24;BYMINUTE=0,15;BYSETPOS=2;COUNT=2"},
     "Asia/Kathmandu",
     2025,
     3,
     {10, 11, 12}},
    {"MinutelyTheFirstOfTwoSeconds",
     {"DTSTART:20250310T181400Z", "RRULE:FREQ=MINUTELY;INTERVAL=1440;BYSECOND=0,59;BYSETPOS=1;COUNT=2"},
     "Asia/Kathmandu",
     2025,
     3,
     {10, 11}},
    // Monthly and yearly sets are whole months and years, the first one too.
    {"MonthlySecondWeekday",
     {"DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=2"},
     "UTC",
     2025,
     4,
     {2}},
    {"MonthlyFirstMonthIsWhole",
     {"DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=2"},
     "UTC",
     2025,
     3,
     {7}},
    {"YearlyFirstYearIsWhole",
     {"DTSTART;VALUE=DATE:20250307", "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=2"},
     "UTC",
     2026,
     3,
     {3}},

    // RFC 5545 3.8.5.2: "If the RDATE property is specified as a PERIOD value the duration of the
    // recurrence instance will be the one specified by the RDATE property".
    {"RdatePeriodWithEnd",
     {"DTSTART:20250303T090000Z", "DTEND:20250303T100000Z", "RDATE;VALUE=PERIOD:20250310T000000Z/20250313T000000Z"},
     "UTC",
     2025,
     3,
     {3, 10, 11, 12}},
    {"RdatePeriodWithDuration",
     {"DTSTART:20250303T090000Z", "RDATE;VALUE=PERIOD:20250320T120000Z/P2DT1H"},
     "UTC",
     2025,
     3,
     {3, 20, 21, 22}},
    {"RdatePeriodsBesideARule",
     {"DTSTART;TZID=Europe/Berlin:20250303T090000", "DURATION:PT1H", "RRULE:FREQ=WEEKLY;COUNT=2",
      "RDATE;VALUE=PERIOD;TZID=Europe/Berlin:20250320T090000/P3D,20250327T230000/PT2H"},
     "Europe/Berlin",
     2025,
     3,
     {3, 10, 20, 21, 22, 23, 27, 28}},

    // RFC 5545 3.3.6 and 3.8.5.3: days and weeks are nominal, "a nominal duration of one day will
    // have an exact duration of more or less than 24 hours on a day where a time zone shift
    // occurs"; hours are exact. New York moved its clocks forward on 9 March and back on
    // 2 November 2025.
    {"OneDayOverTheSpringChange",
     {"DTSTART;TZID=America/New_York:20250308T233000", "DURATION:P1D"},
     "America/New_York",
     2025,
     3,
     {8, 9}},
    {"TwentyFourHoursOverTheSpringChange",
     {"DTSTART;TZID=America/New_York:20250308T233000", "DURATION:PT24H"},
     "America/New_York",
     2025,
     3,
     {8, 9, 10}},
    {"OneWeekOverTheSpringChange",
     {"DTSTART;TZID=America/New_York:20250302T233000", "DURATION:P1W"},
     "America/New_York",
     2025,
     3,
     {2, 3, 4, 5, 6, 7, 8, 9}},
    {"TwoDaysOverTheAutumnChange",
     {"DTSTART;TZID=America/New_York:20251101T003000", "DURATION:P2D"},
     "America/New_York",
     2025,
     11,
     {1, 2, 3}},
    {"FortyEightHoursOverTheAutumnChange",
     {"DTSTART;TZID=America/New_York:20251101T003000", "DURATION:PT48H"},
     "America/New_York",
     2025,
     11,
     {1, 2}},
    {"NominalDayInTheFilesZone",
     {"DTSTART;TZID=File/Eastern:20250308T233000", "DURATION:P1D"},
     "America/New_York",
     2025,
     3,
     {8, 9}},
    {"NominalDaysOfAWeeklySeries",
     {"DTSTART;TZID=America/New_York:20250301T233000", "DURATION:P1D", "RRULE:FREQ=WEEKLY;COUNT=2"},
     "America/New_York",
     2025,
     3,
     {1, 2, 8, 9}},

    // RFC 5545 3.3.5: "TZID=America/New_York:20070311T023000 indicates March 11, 2007 at 3:30
    // A.M. EDT (UTC-04:00)" and "TZID=America/New_York:20071104T013000 indicates November 4,
    // 2007 at 1:30 A.M. EDT (UTC-04:00)", 07:30 and 05:30 UTC: the first day by a machine clock
    // seven hours behind UTC, the day before by one six hours behind. 3.3.10 reads a rule's
    // times the same way.
    {"RfcGap", {"DTSTART;TZID=America/New_York:20070311T023000"}, "Etc/GMT+7", 2007, 3, {11}},
    {"RfcFold", {"DTSTART;TZID=America/New_York:20071104T013000"}, "Etc/GMT+6", 2007, 11, {3}},
    {"RfcGapInTheFilesZone", {"DTSTART;TZID=File/Eastern:20070311T023000"}, "Etc/GMT+7", 2007, 3, {11}},
    {"RfcFoldInTheFilesZone", {"DTSTART;TZID=File/Eastern:20071104T013000"}, "Etc/GMT+6", 2007, 11, {3}},
    {"GapOfADailyRule",
     {"DTSTART;TZID=America/New_York:20250308T023000", "RRULE:FREQ=DAILY;COUNT=2"},
     "Etc/GMT+7",
     2025,
     3,
     {8, 9}},
    {"FoldInBerlin", {"DTSTART;TZID=Europe/Berlin:20261025T023000"}, "Etc/GMT+1", 2026, 10, {24}},
    {"FoldInSydney", {"DTSTART;TZID=Australia/Sydney:20260405T023000"}, "Etc/GMT-8", 2026, 4, {4}},

    // RFC 5545 3.3.10: week 1 is the first week with at least four days in the year, and a week
    // keeps all its days wherever they fall; what the rule leaves out comes from DTSTART.
    {"WeekFiftyThreeIntoJanuary",
     {"DTSTART;VALUE=DATE:20151228", "RRULE:FREQ=YEARLY;BYWEEKNO=53;BYDAY=MO,TU,WE,TH,FR,SA,SU"},
     "UTC",
     2021,
     1,
     {1, 2, 3}},
    {"LastWeekIntoJanuary",
     {"DTSTART;VALUE=DATE:20150101", "RRULE:FREQ=YEARLY;BYWEEKNO=-1;BYDAY=FR"},
     "UTC",
     2021,
     1,
     {1}},
    {"LastWeekInDecember",
     {"DTSTART;VALUE=DATE:20150101", "RRULE:FREQ=YEARLY;BYWEEKNO=-1;BYDAY=FR"},
     "UTC",
     2021,
     12,
     {31}},
    {"WeekOneFromDecember",
     {"DTSTART;VALUE=DATE:20150105", "RRULE:FREQ=YEARLY;BYWEEKNO=1;BYDAY=MO"},
     "UTC",
     2025,
     12,
     {29}},
    // dateutil takes every day of the week here.
    {"WeekNumberTakesDtstartsWeekday",
     {"DTSTART;VALUE=DATE:20250108", "RRULE:FREQ=YEARLY;BYWEEKNO=2"},
     "UTC",
     2026,
     1,
     {7}},
    {"WeekNumberWithWkstSunday",
     {"DTSTART;VALUE=DATE:20150104", "RRULE:FREQ=YEARLY;BYWEEKNO=1;BYDAY=SU;WKST=SU"},
     "UTC",
     2027,
     1,
     {3}},
    {"WeekNumberAtTenInTheMorning",
     {"DTSTART:20151228T100000Z", "RRULE:FREQ=YEARLY;BYWEEKNO=53;BYDAY=FR,SA"},
     "UTC",
     2021,
     1,
     {1, 2}},
};

class IcsRfc : public ::testing::TestWithParam<RfcCase> {};

TEST(IcsRfcSetPositions, APositionPastTheSetOfAnHourPicksNothing) {
  const ScopedTimeZone clock("UTC");
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText({"BEGIN:VEVENT", "DTSTART:20250310T100000Z",
                                   "RRULE:FREQ=HOURLY;BYMINUTE=0,30;BYSETPOS=3", "END:VEVENT"}),
                  2025, 2025);
  EXPECT_EQ(calendar.DaysIn(2025, 3), Days{10});
  EXPECT_EQ(calendar.DaysIn(2025, 4), Days{});
  EXPECT_EQ(calendar.Warnings(),
            std::vector<std::string>{"Событие (строка 4): правило повторения "
                                     "«FREQ=HOURLY;BYMINUTE=0,30;BYSETPOS=3» не даёт ни одной даты — "
                                     "учтена только DTSTART"});
}

TEST_P(IcsRfc, MarksTheDaysTheRfcGives) {
  const RfcCase& rfcCase = GetParam();
  const ScopedTimeZone clock(rfcCase.MachineZone);
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText(Then(FileEastern, EventOf(rfcCase.Properties))), rfcCase.Year, rfcCase.Year);
  EXPECT_EQ(calendar.DaysIn(rfcCase.Year, rfcCase.Month), rfcCase.Expected);
  EXPECT_EQ(calendar.WarningCount(), 0) << calendar.WarningSummary();
}

std::string RfcCaseName(const ::testing::TestParamInfo<RfcCase>& row) { return row.param.Name; }

INSTANTIATE_TEST_SUITE_P(Cases, IcsRfc, ::testing::ValuesIn(RfcCases), RfcCaseName);

// RFC 5545 3.6 sets no order among a calendar's components: a VTIMEZONE may follow the events
// written in it. Each row is read with its zone before the event and after it; zones fourteen
// hours east and eleven west of UTC put the event on another day than its wall clock says.
struct ZonePlaceCase {
  const char* Name;
  Lines Zone;
  Lines Properties;  // of one VEVENT
  const char* MachineZone;
  int Month;  // of 2026
  Days Expected;
};

void PrintTo(const ZonePlaceCase& placeCase, std::ostream* out) { *out << placeCase.Name; }

Lines FixedZone(const std::string& tzid, const std::string& offset) {
  return {"BEGIN:VTIMEZONE",        "TZID:" + tzid,         "BEGIN:STANDARD", "DTSTART:19700101T000000",
          "TZOFFSETFROM:" + offset, "TZOFFSETTO:" + offset, "END:STANDARD",   "END:VTIMEZONE"};
}

const Lines PlusFourteen = FixedZone("File/Plus14", "+1400");
const Lines MinusEleven = FixedZone("File/Minus11", "-1100");

const ZonePlaceCase ZonePlaceCases[] = {
    // 05:00 at UTC+14 is 15:00 UTC the day before.
    {"Start", PlusFourteen, {"DTSTART;TZID=File/Plus14:20260310T050000"}, "UTC", 3, {9}},
    {"StartAndEnd",
     PlusFourteen,
     {"DTSTART;TZID=File/Plus14:20260310T050000", "DTEND;TZID=File/Plus14:20260310T060000"},
     "UTC",
     3,
     {9}},
    // 20:00 at UTC-11 is 07:00 UTC the day after.
    {"EndInUtc", MinusEleven, {"DTSTART;TZID=File/Minus11:20260310T200000", "DTEND:20260311T080000Z"}, "UTC", 3, {11}},
    {"SeriesWithExdate",
     PlusFourteen,
     {"DTSTART;TZID=File/Plus14:20260302T050000", "DURATION:PT1H", "RRULE:FREQ=WEEKLY;COUNT=3",
      "EXDATE;TZID=File/Plus14:20260309T050000"},
     "UTC",
     3,
     {1, 15}},
    {"RdatePeriod",
     MinusEleven,
     {"DTSTART;TZID=File/Minus11:20260310T200000", "RDATE;VALUE=PERIOD;TZID=File/Minus11:20260320T200000/PT1H"},
     "UTC",
     3,
     {11, 21}},
    // 08:00 at UTC-11 is 09:00 the next day by a clock fourteen hours east of UTC.
    {"MachineFarEast",
     MinusEleven,
     {"DTSTART;TZID=File/Minus11:20260310T080000", "DTEND;TZID=File/Minus11:20260310T090000"},
     "Pacific/Kiritimati",
     3,
     {11}},
    // The file's zone wins over the system's of the same name (Tokyo is UTC+9) wherever it stands.
    {"FileZoneOfASystemName",
     FixedZone("Asia/Tokyo", "-1000"),
     {"DTSTART;TZID=Asia/Tokyo:20260310T200000", "DTEND;TZID=Asia/Tokyo:20260310T210000"},
     "UTC",
     3,
     {11}},
};

class IcsZonePlace : public ::testing::TestWithParam<ZonePlaceCase> {};

TEST_P(IcsZonePlace, ZoneBeforeOrAfterTheEventGivesTheSameDays) {
  const ZonePlaceCase& placeCase = GetParam();
  const ScopedTimeZone clock(placeCase.MachineZone);
  const Lines event = EventOf(placeCase.Properties);
  for (const bool zoneFirst : {true, false}) {
    SCOPED_TRACE(zoneFirst ? "VTIMEZONE before VEVENT" : "VTIMEZONE after VEVENT");
    const Lines lines = zoneFirst ? Then(placeCase.Zone, event) : Then(event, placeCase.Zone);
    const IcsCalendar calendar = ReadIcsText(IcsCalendarText(lines), 2026, 2026);
    EXPECT_EQ(calendar.DaysIn(2026, placeCase.Month), placeCase.Expected);
    EXPECT_EQ(calendar.WarningCount(), 0) << calendar.WarningSummary();
  }
}

std::string ZonePlaceCaseName(const ::testing::TestParamInfo<ZonePlaceCase>& row) { return row.param.Name; }

INSTANTIATE_TEST_SUITE_P(Cases, IcsZonePlace, ::testing::ValuesIn(ZonePlaceCases), ZonePlaceCaseName);

// RFC 5545 3.3.5 and 3.3.12: second 60 is a positive leap second, read as 59 where leap seconds
// are not kept; so 23:59:60 at the end of a day or a year stays on that day, on any clock and
// as the end of an event too. Every day 2025-2026 marked is compared.
struct LeapCase {
  const char* Name;
  Lines Properties;  // of one VEVENT
  const char* MachineZone;
  std::vector<std::string> Dates;  // "YYYY-MM-DD"
};

void PrintTo(const LeapCase& leapCase, std::ostream* out) { *out << leapCase.Name; }

const LeapCase LeapCases[] = {
    {"UtcEndOfYear", {"DTSTART:20251231T235960Z"}, "UTC", {"2025-12-31"}},
    {"UtcEndOfJune", {"DTSTART:20250630T235960Z"}, "UTC", {"2025-06-30"}},
    {"ZonedEndOfYear", {"DTSTART;TZID=Asia/Tokyo:20251231T235960"}, "Asia/Tokyo", {"2025-12-31"}},
    {"FilesZoneEndOfYear", {"DTSTART;TZID=File/Eastern:20251231T235960"}, "America/New_York", {"2025-12-31"}},
    {"FloatingDailyAtTheLastSecond",
     {"DTSTART:20251230T235960", "RRULE:FREQ=DAILY;COUNT=2"},
     "Asia/Vladivostok",
     {"2025-12-30", "2025-12-31"}},
    // An end is exclusive: even carried to the next midnight it marked no later day. These rows
    // keep it so.
    {"UtcEnd", {"DTSTART:20251231T230000Z", "DTEND:20251231T235960Z"}, "UTC", {"2025-12-31"}},
    {"ZonedEnd",
     {"DTSTART;TZID=Asia/Tokyo:20251231T230000", "DTEND;TZID=Asia/Tokyo:20251231T235960"},
     "Asia/Tokyo",
     {"2025-12-31"}},
    {"FloatingEnd", {"DTSTART:20251231T230000", "DTEND:20251231T235960"}, "Asia/Vladivostok", {"2025-12-31"}},
    {"UntilAtTheLastSecond",
     {"DTSTART:20251229T000000Z", "RRULE:FREQ=DAILY;UNTIL=20251231T235960Z"},
     "UTC",
     {"2025-12-29", "2025-12-30", "2025-12-31"}},
    // The EXDATE's 23:59:60 is the occurrence at 23:59:59.
    {"ExdateAtTheLastSecond",
     {"DTSTART:20251230T235959Z", "RRULE:FREQ=DAILY;COUNT=2", "EXDATE:20251231T235960Z"},
     "UTC",
     {"2025-12-30"}},
    {"RdateAtTheLastSecond",
     {"DTSTART:20250630T120000Z", "RDATE:20251231T235960Z"},
     "UTC",
     {"2025-06-30", "2025-12-31"}},
};

class IcsLeapSecond : public ::testing::TestWithParam<LeapCase> {};

TEST_P(IcsLeapSecond, StaysOnItsDay) {
  const LeapCase& leapCase = GetParam();
  const ScopedTimeZone clock(leapCase.MachineZone);
  const IcsCalendar calendar =
      ReadIcsText(IcsCalendarText(Then(FileEastern, EventOf(leapCase.Properties))), 2025, 2026);
  std::vector<std::string> dates;
  for (int year = 2025; year <= 2026; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (const int day : calendar.DaysIn(year, month)) {
        char date[11];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        dates.emplace_back(date);
      }
    }
  }
  EXPECT_EQ(dates, leapCase.Dates);
  EXPECT_EQ(calendar.WarningCount(), 0) << calendar.WarningSummary();
}

std::string LeapCaseName(const ::testing::TestParamInfo<LeapCase>& row) { return row.param.Name; }

INSTANTIATE_TEST_SUITE_P(Cases, IcsLeapSecond, ::testing::ValuesIn(LeapCases), LeapCaseName);

}  // namespace
}  // namespace tarvin
