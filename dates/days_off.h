// A country's days off as one table: its holidays fixed by date, what a holiday on a weekend
// gives, and the Government's moved days year by year. The functions here answer a month's days
// off and the years the decrees cover from any such table, so the next country is one more table.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace tarvin {

// What a holiday that falls on a Saturday or a Sunday gives by law.
enum class WeekendHoliday {
  // Nothing (a decree may still move it: Russia's 1–8 January).
  Lost,
  // The next working day off, past the holidays and the days already moved.
  NextWorkingDay,
};

// The days FirstDay..LastDay of Month, each a holiday whatever the day of the week.
struct FixedHoliday {
  int Month;
  int FirstDay;
  int LastDay;
  WeekendHoliday OnWeekend;
};

struct MonthDay {
  int Month = 0;
  int Day = 0;
};

inline constexpr std::size_t MaxMovedDays = 8;

// One year's decree: every weekday off that is not a holiday itself, both the days it moves and
// the law's own ones it keeps ({0, 0} fills the row). Where a row stands it replaces the law's
// moves of that year, since a decree may put a holiday's day elsewhere than the law would.
struct DecreeYear {
  int Year;
  std::array<MonthDay, MaxMovedDays> DaysOff;
};

// Holidays month by month; decrees of consecutive years, ascending, at least one.
struct DaysOffTable {
  std::span<const FixedHoliday> Holidays;
  std::span<const DecreeYear> Decrees;
};

constexpr std::chrono::year_month_day CivilDate(int year, int month, int day) {
  return {std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
          std::chrono::day{static_cast<unsigned>(day)}};
}

constexpr bool IsWeekend(std::chrono::sys_days date) {
  const std::chrono::weekday weekday{date};
  return weekday == std::chrono::Saturday || weekday == std::chrono::Sunday;
}

constexpr bool IsHolidayOn(const DaysOffTable& table, int month, int day) {
  for (const FixedHoliday& holiday : table.Holidays) {
    if (holiday.Month == month && day >= holiday.FirstDay && day <= holiday.LastDay) return true;
  }
  return false;
}

// Whether a table keeps the promises above: holidays on dates of a leap year, month by month;
// decrees of consecutive years, at least one, whose days are weekdays of their year and no
// holidays, the filling after them. A table is checked with it where it is written
// (static_assert), so a mistyped row of a new year does not build.
constexpr bool IsWellFormed(const DaysOffTable& table) {
  int month = 0;
  for (const FixedHoliday& holiday : table.Holidays) {
    if (holiday.Month < month || holiday.FirstDay < 1 || holiday.FirstDay > holiday.LastDay) return false;
    if (!CivilDate(2000, holiday.Month, holiday.LastDay).ok()) return false;
    month = holiday.Month;
  }
  if (table.Decrees.empty()) return false;
  for (std::size_t i = 0; i < table.Decrees.size(); ++i) {
    const DecreeYear& decree = table.Decrees[i];
    if (i > 0 && decree.Year != table.Decrees[i - 1].Year + 1) return false;
    bool filling = false;
    for (const MonthDay& day : decree.DaysOff) {
      filling = filling || day.Month == 0;
      if (filling) {
        if (day.Month != 0 || day.Day != 0) return false;
        continue;
      }
      const std::chrono::year_month_day date = CivilDate(decree.Year, day.Month, day.Day);
      if (!date.ok() || IsWeekend(date) || IsHolidayOn(table, day.Month, day.Day)) return false;
    }
  }
  return true;
}

// Where a year stands against the decrees a table holds.
enum class DecreeCoverage { Known, BeforeFirst, AfterLast };

// The days 1..31 of `month` in `year` off by the table, ascending, each once: the holidays and
// the moved days, the decree's where the table has the year, else the law's.
std::vector<int> DaysOffIn(const DaysOffTable& table, int year, int month);

DecreeCoverage CoverageOf(const DaysOffTable& table, int year);

// The holidays in Russian, month by month: "1–8 января, 23 февраля, …".
std::string HolidaysText(const DaysOffTable& table);

}  // namespace tarvin
