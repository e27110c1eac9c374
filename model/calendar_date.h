// Dates of the proleptic Gregorian calendar, years 1..9999: month lengths, weekdays (Monday 1 to
// Sunday 7) and the checked making of a date, which refuses what the calendar cannot hold.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarvin {

inline constexpr int MinYear = 1;
inline constexpr int MaxYear = 9999;
inline constexpr int MonthsInYear = 12;
inline constexpr int DaysInWeek = 7;

struct CalendarDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The twelve month lengths of `year`, January first.
std::array<int, MonthsInYear> DaysInMonth(int year);
int DaysInMonth(int year, int month);

// Monday 1 .. Sunday 7; 1 January of year 1 was a Monday.
int WeekdayOf(int year, int month, int day);
inline int WeekdayOf(const CalendarDate& date) { return WeekdayOf(date.Year, date.Month, date.Day); }

bool IsValidDate(int year, int month, int day);

// Days since 1 January 1970, negative before it, and back: day arithmetic on the proleptic
// Gregorian calendar (std::chrono's civil calendar), which may step a few days past years 1..9999.
std::int64_t DayNumber(int year, int month, int day);
CalendarDate DateOfDayNumber(std::int64_t dayNumber);

// The date of year, month and day; throws EConvertError "Invalid argument to date encode" for
// anything outside the calendar.
CalendarDate EncodeDate(int year, int month, int day);

// The year as the four-digit text of the calendar's title and picture ("0987" for 987).
std::string FourDigitYear(int year);

}  // namespace tarvin
