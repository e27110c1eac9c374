/*
 * Tests the date arithmetic behind the calendar. It covers Gregorian leap years, weekdays numbered
 * Monday 1 to Sunday 7, the validation done by EncodeDate, and conversion both ways between dates
 * and day numbers counted from 1 January 1970. It also checks years written with four digits.
 * Dates run from year 1 to 9999, with the Gregorian rule applied back to year 1.
 */
#include "model/calendar_date.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

// Years 1900 and 2100 are divisible by 100 but not by 400, so February has 28 days; 2000 is
// divisible by 400, so it has 29. The one-argument DaysInMonth returns all twelve lengths of a
// year.
TEST(CalendarDate, LeapYearsFollowTheGregorianRule) {
  struct Case {
    int year;
    int february;
  } const cases[] = {{1900, 28}, {2000, 29}, {2100, 28}, {2024, 29}, {2025, 28}, {1, 28}, {4, 29}, {9996, 29}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(DaysInMonth(c.year, 2), c.february);
  }
  EXPECT_EQ(DaysInMonth(2025), (std::array<int, 12>{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}));
}

TEST(CalendarDate, WeekdaysRunMondayOneToSundaySeven) {
  struct Case {
    const char* name;
    CalendarDate date;
    int weekday;
  } const cases[] = {
      {"first day of the calendar", {1, 1, 1}, 1},
      {"February 2025 starts on a Saturday", {2025, 2, 1}, 6},
      {"September 2025 starts on a Monday", {2025, 9, 1}, 1},
      {"June 2025 starts on a Sunday", {2025, 6, 1}, 7},
      {"leap day 2000", {2000, 2, 29}, 2},
      {"1 January 1900", {1900, 1, 1}, 1},
      {"last day of the calendar", {9999, 12, 31}, 5},
      {"15 October 1582", {1582, 10, 15}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WeekdayOf(c.date), c.weekday);
  }
}

// Each bad case throws EConvertError with the same message: a year outside 1..9999, a month
// outside 1..12, day 0, or a day past the month's end such as 29 February 2025 or 31 April.
TEST(CalendarDate, EncodeDateRefusesWhatTheCalendarCannotHold) {
  EXPECT_EQ(EncodeDate(2024, 2, 29), (CalendarDate{2024, 2, 29}));
  struct Case {
    int year, month, day;
  } const bad[] = {{0, 1, 1}, {10000, 1, 1}, {2025, 0, 1}, {2025, 13, 1}, {2025, 2, 29}, {2025, 4, 31}, {2025, 1, 0}};
  for (const auto& c : bad) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { EncodeDate(c.year, c.month, c.day); }),
              "Invalid argument to date encode");
  }
}

// For example, 1 March 2000 is 11017: thirty years give 30 * 365 + 7 leap days = 10957, and
// January plus a leap February add 60 more.
TEST(CalendarDate, DayNumbersCountFromTheFirstOfJanuary1970) {
  struct Row {
    CalendarDate Date;
    std::int64_t Number;
  } const rows[] = {
      {{1970, 1, 1}, 0},       {{1969, 12, 31}, -1}, {{2000, 3, 1}, 11017},
      {{2026, 12, 15}, 20802}, {{1, 1, 1}, -719162}, {{9999, 12, 31}, 2932896},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(FourDigitYear(row.Date.Year));
    EXPECT_EQ(DayNumber(row.Date.Year, row.Date.Month, row.Date.Day), row.Number);
    EXPECT_EQ(DateOfDayNumber(row.Number), row.Date);
  }
  // Day numbers and weekdays agree day by day across the end of February 1900, not a leap day.
  for (std::int64_t number = DayNumber(1899, 12, 25); number <= DayNumber(1900, 3, 5); ++number) {
    const CalendarDate date = DateOfDayNumber(number);
    EXPECT_EQ(DayNumber(date.Year, date.Month, date.Day), number);
    // The remainder is made non-negative before shifting by 3. Day 0 gives (0 + 3) % 7 + 1 = 4, a
    // Thursday, and day -1 gives (6 + 3) % 7 + 1 = 3, a Wednesday.
    EXPECT_EQ(WeekdayOf(date), ((number % 7 + 7) % 7 + 3) % 7 + 1);  // 1 January 1970 was a Thursday
  }
}

// Years shorter than four digits are padded on the left with zeros.
TEST(CalendarDate, YearsAreWrittenWithFourDigits) {
  EXPECT_EQ(FourDigitYear(2025), "2025");
  EXPECT_EQ(FourDigitYear(987), "0987");
  EXPECT_EQ(FourDigitYear(1), "0001");
  EXPECT_EQ(FourDigitYear(9999), "9999");
}

}  // namespace
}  // namespace tarvin
