/*
 * Keeps a rule's BY-parts as lists and tests days against them by calendar arithmetic alone.
 * Admits tests one given day without BYDAY positions. CanEverOccur walks each day of one 400-year
 * cycle from 2000 with positions, and for monthly and yearly rules it counts instances per month
 * or per year against BYSETPOS.
 */
#include "dates/rule_day_filter.h"

#include <algorithm>
#include <cstdlib>

#include "dates/ics_time.h"

namespace tarvin {
namespace {

constexpr int DaysInCycle = 146097;  // 400 Gregorian years

// A value counted from the start (n > 0) or from the end (n < 0) of `length` days.
bool Matches(const std::vector<int>& values, int index, int length) {
  // A negative value counts back from the end, so -1 in a 31-day month is day 31 and -2 is day 30.
  // Zero never matches.
  return std::any_of(values.begin(), values.end(),
                     [&](int value) { return value == index || (value < 0 && length + value + 1 == index); });
}

int DaysInYearOf(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 366 : 365; }

}  // namespace

RuleDayFilter::RuleDayFilter(const icalrecurrencetype& rule)
    : frequency_(rule.freq),
      months_(RuleValues(rule.by_month)),
      monthDays_(RuleValues(rule.by_month_day)),
      yearDays_(RuleValues(rule.by_year_day)),
      setPositions_(RuleValues(rule.by_set_pos)) {
  for (const int encoded : RuleValues(rule.by_day)) {
    weekdays_.push_back({static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(encoded))),
                         icalrecurrencetype_day_position(static_cast<short>(encoded))});
  }
  hasWeekNumbers_ = !RuleValues(rule.by_week_no).empty();
  for (const std::size_t count :
       {RuleValues(rule.by_hour).size(), RuleValues(rule.by_minute).size(), RuleValues(rule.by_second).size()}) {
    // Each day that passes holds one instance per combination of BYHOUR, BYMINUTE and BYSECOND:
    // BYHOUR=9,17;BYMINUTE=0,30 gives 4.
    timesPerDay_ *= std::max<int>(1, static_cast<int>(count));
  }
  // Where libical counts a BYDAY position; elsewhere the position is not held against a day.
  positionsInMonth_ =
      frequency_ == ICAL_MONTHLY_RECURRENCE ||
      (frequency_ == ICAL_YEARLY_RECURRENCE && !months_.empty() && !hasWeekNumbers_ && yearDays_.empty());
  positionsInYear_ = frequency_ == ICAL_YEARLY_RECURRENCE && months_.empty() && !hasWeekNumbers_ && yearDays_.empty();
}

bool RuleDayFilter::HasDayParts() const {
  // BYSETPOS and the time parts do not count as day parts.
  return !months_.empty() || !monthDays_.empty() || !yearDays_.empty() || !weekdays_.empty() || hasWeekNumbers_;
}

bool RuleDayFilter::PassesDates(const DayFacts& day) const {
  if (!months_.empty() && std::find(months_.begin(), months_.end(), day.Month) == months_.end()) return false;
  if (!monthDays_.empty() && !Matches(monthDays_, day.Day, day.DaysInMonth)) return false;
  return yearDays_.empty() || Matches(yearDays_, day.YearDay, day.DaysInYear);
}

bool RuleDayFilter::PassesWeekdays(const DayFacts& day, bool withPositions) const {
  if (weekdays_.empty()) return true;
  return std::any_of(weekdays_.begin(), weekdays_.end(), [&](const Weekday& weekday) {
    if (weekday.Day != day.Weekday) return false;
    if (!withPositions || weekday.Position == 0 || (!positionsInMonth_ && !positionsInYear_)) return true;
    const int index = positionsInMonth_ ? day.Day : day.YearDay;
    const int length = positionsInMonth_ ? day.DaysInMonth : day.DaysInYear;
    // The n-th such weekday from either end. Day 15 of a month is the third from the start, and
    // day 25 of 31 days is the last, since (31 - 25) / 7 + 1 = 1 gives -1.
    const int fromStart = (index - 1) / 7 + 1;
    const int fromEnd = -((length - index) / 7 + 1);
    return weekday.Position == fromStart || weekday.Position == fromEnd;
  });
}

bool RuleDayFilter::Admits(int year, int month, int day) const {
  const std::int64_t days = DayNumber(year, month, day);
  DayFacts facts;
  facts.Month = month;
  facts.Day = day;
  facts.DaysInMonth = icaltime_days_in_month(month, year);
  facts.YearDay = static_cast<int>(days - DayNumber(year, 1, 1)) + 1;
  facts.DaysInYear = DaysInYearOf(year);
  facts.Weekday = RuleWeekday(days);
  // BYDAY positions are left out here, so a Tuesday passes 2TU whichever Tuesday of the month it
  // is.
  return PassesDates(facts) && PassesWeekdays(facts, false);
}

bool RuleDayFilter::CanEverOccur() const {
  const bool countsSetPositions =
      !setPositions_.empty() && (frequency_ == ICAL_MONTHLY_RECURRENCE || frequency_ == ICAL_YEARLY_RECURRENCE);
  // The smallest |BYSETPOS| is the fewest instances a period needs before some position names one
  // of them. Both 3 and -3 need three, counted from either end.
  int nearestPosition = 0;
  for (const int position : setPositions_) {
    if (nearestPosition == 0 || std::abs(position) < nearestPosition) nearestPosition = std::abs(position);
  }
  int year = 2000;
  DayFacts day{1, 1, 31, 1, DaysInYearOf(year), 0};
  std::int64_t days = DayNumber(year, 1, 1);
  long inPeriod = 0;
  for (int step = 0; step < DaysInCycle; ++step, ++days) {
    day.Weekday = RuleWeekday(days);
    if (PassesDates(day) && PassesWeekdays(day, true)) {
      if (!countsSetPositions) return true;
      inPeriod += timesPerDay_;
      if (inPeriod >= nearestPosition) return true;
    }
    // The next day, and the end of a month or year for BYSETPOS, which counts within them.
    ++day.YearDay;
    // A month's end clears the count for monthly rules and a year's end clears it for both. The
    // month's length is then looked up again for the new month.
    if (++day.Day <= day.DaysInMonth) continue;
    day.Day = 1;
    if (frequency_ == ICAL_MONTHLY_RECURRENCE) inPeriod = 0;
    if (++day.Month > 12) {
      day.Month = 1;
      day.YearDay = 1;
      day.DaysInYear = DaysInYearOf(++year);
      inPeriod = 0;
    }
    day.DaysInMonth = icaltime_days_in_month(day.Month, year);
  }
  // A whole cycle without a match means none ever, since the next cycle repeats this one day for
  // day and weekday for weekday.
  return false;
}

}  // namespace tarvin
