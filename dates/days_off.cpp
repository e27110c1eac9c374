/*
 * Works out a month's days off from a DaysOffTable: that month's fixed holidays plus the year's
 * moved days. The moved days come from the year's decree when the table has one, and otherwise
 * from the weekend rule of each holiday. The file also tells where a year stands against the
 * decrees and writes the holidays as Russian text. Dates are built with std::chrono, so weekdays
 * and month ends follow the civil calendar.
 */
#include "dates/days_off.h"

#include <algorithm>

namespace tarvin {
namespace {

// "1 января": the month a day of it is named with.
constexpr std::array<const char*, 12> MonthsGenitive = {"января",   "февраля", "марта",  "апреля",
                                                        "мая",      "июня",    "июля",   "августа",
                                                        "сентября", "октября", "ноября", "декабря"};

using std::chrono::sys_days;

sys_days DateOf(int year, int month, int day) { return CivilDate(year, month, day); }

MonthDay MonthDayOf(sys_days date) {
  const std::chrono::year_month_day civil{date};
  return {static_cast<int>(static_cast<unsigned>(civil.month())), static_cast<int>(static_cast<unsigned>(civil.day()))};
}

bool IsHoliday(const DaysOffTable& table, sys_days date) {
  const MonthDay day = MonthDayOf(date);
  return IsHolidayOn(table, day.Month, day.Day);
}

// Each holiday that carries over and falls on a Saturday or a Sunday gives the next working day
// off, past other holidays and the days already moved.
std::vector<MonthDay> LawsDaysOff(const DaysOffTable& table, int year) {
  // Moved dates are kept as sys_days rather than MonthDay, so stepping one day at a time crosses
  // month ends correctly and the duplicate check compares whole dates.
  std::vector<sys_days> moved;
  for (const FixedHoliday& holiday : table.Holidays) {
    if (holiday.OnWeekend != WeekendHoliday::NextWorkingDay) continue;
    for (int day = holiday.FirstDay; day <= holiday.LastDay; ++day) {
      const sys_days date = DateOf(year, holiday.Month, day);
      if (!IsWeekend(date)) continue;
      sys_days next = date + std::chrono::days{1};
      // For example, a holiday on a Saturday steps to Sunday and then to Monday; if Monday is a
      // holiday, or an earlier holiday's move already took it, the search goes on to Tuesday.
      while (IsWeekend(next) || IsHoliday(table, next) || std::find(moved.begin(), moved.end(), next) != moved.end()) {
        next += std::chrono::days{1};
      }
      moved.push_back(next);
    }
  }
  std::vector<MonthDay> days;
  for (const sys_days date : moved) days.push_back(MonthDayOf(date));
  return days;
}

const DecreeYear* FindDecree(const DaysOffTable& table, int year) {
  const auto found = std::find_if(table.Decrees.begin(), table.Decrees.end(),
                                  [year](const DecreeYear& decree) { return decree.Year == year; });
  return found == table.Decrees.end() ? nullptr : &*found;
}

std::vector<MonthDay> MovedDaysOff(const DaysOffTable& table, int year) {
  const DecreeYear* decree = FindDecree(table, year);
  if (!decree) return LawsDaysOff(table, year);
  std::vector<MonthDay> days;
  for (const MonthDay& day : decree->DaysOff) {
    // Month 0 marks the {0, 0} filling that follows the decree's real days.
    if (day.Month != 0) days.push_back(day);
  }
  return days;
}

}  // namespace

std::vector<int> DaysOffIn(const DaysOffTable& table, int year, int month) {
  std::vector<int> days;
  for (const FixedHoliday& holiday : table.Holidays) {
    if (holiday.Month != month) continue;
    for (int day = holiday.FirstDay; day <= holiday.LastDay; ++day) days.push_back(day);
  }
  for (const MonthDay& moved : MovedDaysOff(table, year)) {
    if (moved.Month == month) days.push_back(moved.Day);
  }
  // Sorting and then unique remove a day that is both a holiday and a moved day, or that two
  // holiday rows share.
  std::sort(days.begin(), days.end());
  days.erase(std::unique(days.begin(), days.end()), days.end());
  return days;
}

DecreeCoverage CoverageOf(const DaysOffTable& table, int year) {
  if (FindDecree(table, year)) return DecreeCoverage::Known;
  // A year with no decree lies outside the consecutive run, so one comparison with the first
  // decree's year tells which side it is on. front() relies on the table holding at least one
  // decree.
  return year < table.Decrees.front().Year ? DecreeCoverage::BeforeFirst : DecreeCoverage::AfterLast;
}

std::string HolidaysText(const DaysOffTable& table) {
  const std::span<const FixedHoliday> holidays = table.Holidays;
  std::string text;
  for (std::size_t i = 0; i < holidays.size(); ++i) {
    const FixedHoliday& holiday = holidays[i];
    // Holidays of the same month are joined with " и ", and the month name is written once, after
    // the last of them: two January rows give "1–8 и 15 января".
    const bool monthGoesOn = i + 1 < holidays.size() && holidays[i + 1].Month == holiday.Month;
    text += std::to_string(holiday.FirstDay);
    if (holiday.LastDay != holiday.FirstDay) text += "–" + std::to_string(holiday.LastDay);
    if (monthGoesOn) {
      text += " и ";
      continue;
    }
    text += " ";
    text += MonthsGenitive[static_cast<std::size_t>(holiday.Month - 1)];
    // The ", " separator comes only between months, never after the last one.
    if (i + 1 < holidays.size()) text += ", ";
  }
  return text;
}

}  // namespace tarvin
