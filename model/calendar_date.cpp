/*
 * Gives month lengths, weekdays and validity for Gregorian dates by counting days from 1 January
 * of year 1, and turns dates into day counts since 1970 and back through std::chrono's civil
 * calendar. EncodeDate checks a date with IsValidDate before building it.
 */
#include "model/calendar_date.h"

#include <chrono>

#include "platform/errors.h"

namespace tarvin {

std::array<int, MonthsInYear> DaysInMonth(int year) {
  return {31, IsLeapYear(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

// The month is used as an index without a check, so it must lie in 1..12.
int DaysInMonth(int year, int month) { return DaysInMonth(year)[static_cast<std::size_t>(month - 1)]; }

namespace {

// Days from 1 January of year 1 (day 1) to the given date.
long SerialDay(int year, int month, int day) {
  const long before = year - 1;
  // Each earlier year adds 365 days plus one for each leap year among them: for year 2, before is
  // 1 and serial starts at 365, so 1 January of year 2 is day 366.
  long serial = before * 365 + before / 4 - before / 100 + before / 400;
  const auto lengths = DaysInMonth(year);
  for (int m = 1; m < month; ++m) serial += lengths[static_cast<std::size_t>(m - 1)];
  return serial + day;
}

}  // namespace

int WeekdayOf(int year, int month, int day) {
  // Day 1 gives 0 % 7 + 1 = 1, Monday; day 366 gives 365 % 7 + 1 = 2, Tuesday.
  return static_cast<int>((SerialDay(year, month, day) - 1) % DaysInWeek) + 1;
}

bool IsValidDate(int year, int month, int day) {
  return year >= MinYear && year <= MaxYear && month >= 1 && month <= MonthsInYear && day >= 1 &&
         day <= DaysInMonth(year, month);
}

std::int64_t DayNumber(int year, int month, int day) {
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                         std::chrono::day{static_cast<unsigned>(day)}};
  // 2 January 1970 gives 1 and 31 December 1969 gives -1.
  return std::chrono::sys_days{date}.time_since_epoch().count();
}

CalendarDate DateOfDayNumber(std::int64_t dayNumber) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{dayNumber}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

CalendarDate EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw EConvertError("Invalid argument to date encode");
  return CalendarDate{year, month, day};
}

std::string FourDigitYear(int year) {
  std::string text = std::to_string(year);
  // Only short years are padded: 5 becomes "0005", while 2024 stays as it is.
  if (text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

}  // namespace tarvin
