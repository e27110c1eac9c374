/*
 * Works out the occurrences of WEEKLY, DAILY and YEARLY-with-BYWEEKNO rules by its own day
 * arithmetic, one interval at a time, with RuleDayFilter for the other day parts.
 * PickWithinInterval instead rewrites a sub-daily BYSETPOS rule as plain BYMINUTE and BYSECOND for
 * libical to run. A RulePeriods is built from the rule and DTSTART, may be moved forward with
 * SkipTo, and is then asked for Next until it returns false; index_, taken_ and ended_ carry the
 * walk between calls.
 */
#include "dates/rule_periods.h"

#include <algorithm>

#include "dates/ics_time.h"

namespace tarvin {
namespace {

// The values of a time part, else the one of DTSTART.
std::vector<int> TimeValues(std::vector<int> values, int fromStart) {
  if (values.empty()) values.push_back(fromStart);
  return values;
}

// Writes the values into a BY-part of libical's rule.
template <std::size_t N>
void SetRuleValues(short (&parts)[N], const std::vector<int>& values) {
  std::size_t at = 0;
  // At most N - 1 values are written, leaving room for the end mark, and an empty list just clears
  // the part.
  for (; at < values.size() && at + 1 < N; ++at) parts[at] = static_cast<short>(values[at]);
  parts[at] = ICAL_RECURRENCE_ARRAY_MAX;
}

}  // namespace

bool PickWithinInterval(icalrecurrencetype& rule, const icaltimetype& start) {
  const std::vector<int> positions = RuleValues(rule.by_set_pos);
  // Only SECONDLY, MINUTELY and HOURLY rules with BYSETPOS are rewritten. Any other rule is left
  // as it is and counts as able to occur.
  if (positions.empty() || rule.freq < ICAL_SECONDLY_RECURRENCE || rule.freq > ICAL_HOURLY_RECURRENCE) return true;
  const std::vector<int> minutes =
      rule.freq == ICAL_HOURLY_RECURRENCE ? TimeValues(RuleValues(rule.by_minute), start.minute) : std::vector<int>{-1};
  const std::vector<int> seconds = rule.freq == ICAL_SECONDLY_RECURRENCE
                                       ? std::vector<int>{-1}
                                       : TimeValues(RuleValues(rule.by_second), start.second);
  std::vector<std::pair<int, int>> slots;
  for (const int minute : minutes) {
    // These are the slots of one interval: (minute, second) pairs for an hourly rule, seconds
    // alone for a minutely one, and a single slot for a secondly one. -1 marks a part that the
    // interval does not vary.
    for (const int second : seconds) slots.emplace_back(minute, second);
  }
  std::sort(slots.begin(), slots.end());
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  std::vector<int> pickedMinutes;
  std::vector<int> pickedSeconds;
  const auto size = static_cast<int>(slots.size());
  for (const int position : positions) {
    const int at = position > 0 ? position - 1 : size + position;
    // Positions past either end name no slot and are dropped. HOURLY;BYMINUTE=0,30;BYSETPOS=-1
    // with DTSTART at second 0 has the slots (0,0) and (30,0), picks (30,0), and becomes
    // BYMINUTE=30;BYSECOND=0.
    if (at < 0 || at >= size) continue;
    pickedMinutes.push_back(slots[static_cast<std::size_t>(at)].first);
    pickedSeconds.push_back(slots[static_cast<std::size_t>(at)].second);
  }
  if (pickedMinutes.empty()) return false;
  for (std::vector<int>* values : {&pickedMinutes, &pickedSeconds}) {
    std::sort(values->begin(), values->end());
    values->erase(std::unique(values->begin(), values->end()), values->end());
  }
  if (rule.freq == ICAL_HOURLY_RECURRENCE) SetRuleValues(rule.by_minute, pickedMinutes);
  if (rule.freq != ICAL_SECONDLY_RECURRENCE) SetRuleValues(rule.by_second, pickedSeconds);
  SetRuleValues(rule.by_set_pos, {});
  return true;
}

bool RulePeriods::Handles(const icalrecurrencetype& rule) {
  if (rule.freq == ICAL_WEEKLY_RECURRENCE || rule.freq == ICAL_DAILY_RECURRENCE) return true;
  return rule.freq == ICAL_YEARLY_RECURRENCE && !RuleValues(rule.by_week_no).empty();
}

// A DATE UNTIL reaches the last second of its day, and an INTERVAL of 0 or less counts as 1.
RulePeriods::RulePeriods(const icalrecurrencetype& rule, const icaltimetype& start)
    : frequency_(rule.freq),
      filter_(rule),
      start_(start),
      startDay_(DaysOf(start)),
      startSeconds_(WallSeconds(start)),
      untilSeconds_(WallSeconds(rule.until) + (rule.until.is_date ? SecondsPerDay - 1 : 0)),
      interval_(std::max<short>(1, rule.interval)),
      count_(rule.count),
      weekNumbers_(RuleValues(rule.by_week_no)),
      setPositions_(RuleValues(rule.by_set_pos)) {
  if (rule.week_start != ICAL_NO_WEEKDAY) weekStart_ = rule.week_start;
  for (const int encoded : RuleValues(rule.by_day)) {
    weekdays_.push_back(static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(encoded))));
  }
  // Information the rule leaves out comes from DTSTART (RFC 5545 3.3.10): a weekly rule or
  // week numbers without BYDAY, BYMONTHDAY or BYYEARDAY keep DTSTART's weekday.
  const bool picksDays = !RuleValues(rule.by_month_day).empty() || !RuleValues(rule.by_year_day).empty();
  if (weekdays_.empty() && (frequency_ == ICAL_WEEKLY_RECURRENCE || (!picksDays && !weekNumbers_.empty()))) {
    weekdays_.push_back(RuleWeekday(startDay_));
  }
  if (start.is_date) return;
  for (const int hour : TimeValues(RuleValues(rule.by_hour), start.hour)) {
    for (const int minute : TimeValues(RuleValues(rule.by_minute), start.minute)) {
      for (const int second : TimeValues(RuleValues(rule.by_second), start.second)) {
        // Every combination, in seconds of the day, is sorted and deduplicated:
        // BYHOUR=9;BYMINUTE=0,30 at second 0 gives 32400 and 34200.
        times_.push_back(hour * 3600 + minute * 60 + second);
      }
    }
  }
  std::sort(times_.begin(), times_.end());
  times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
}

void RulePeriods::SkipTo(std::int64_t day) {
  std::int64_t index = 0;
  switch (frequency_) {
    case ICAL_DAILY_RECURRENCE: index = (day - startDay_) / interval_; break;
    case ICAL_WEEKLY_RECURRENCE: index = (day - PeriodStartDay(0)) / (7 * interval_); break;
    // The year before may end in a week of its own that reaches into January.
    default: index = (DateOfDayNumber(day).Year - start_.year) / interval_ - 1; break;
  }
  // The index only moves forward. A day in an earlier period, or before the start, gives a smaller
  // index that max discards.
  index_ = std::max(index_, index);
}

std::int64_t RulePeriods::FirstWeekStart(int year) const {
  // Week 1 is the first week, begun on WKST, with at least four days in the year.
  const std::int64_t january1 = DayNumber(year, 1, 1);
  const int intoWeek = (RuleWeekday(january1) - weekStart_ + 7) % 7;
  // When January 1 is at most three days into its week, four or more of that week's days fall in
  // the year, so week 1 starts on or before it; otherwise week 1 starts at the next WKST. With
  // WKST Monday, a Friday January 1 is four days in, so week 1 starts the Monday after.
  return intoWeek <= 3 ? january1 - intoWeek : january1 - intoWeek + 7;
}

bool RulePeriods::PassesWeekday(std::int64_t day) const {
  return weekdays_.empty() || std::find(weekdays_.begin(), weekdays_.end(), RuleWeekday(day)) != weekdays_.end();
}

std::vector<std::int64_t> RulePeriods::DaysOfPeriod(std::int64_t index) const {
  std::vector<std::int64_t> candidates;
  if (frequency_ == ICAL_DAILY_RECURRENCE) {
    candidates.push_back(PeriodStartDay(index));
  } else if (frequency_ == ICAL_WEEKLY_RECURRENCE) {
    for (int i = 0; i < 7; ++i) candidates.push_back(PeriodStartDay(index) + i);
  } else {
    // A week belongs to the year that holds four of its days, wherever its other days fall.
    const std::int64_t year = start_.year + index * interval_;
    if (year > MaxYear) return {};
    const std::int64_t firstWeek = FirstWeekStart(static_cast<int>(year));
    // There are 52 or 53 weeks, the distance from this year's week 1 to the next year's.
    const std::int64_t weeks = (FirstWeekStart(static_cast<int>(year) + 1) - firstWeek) / 7;
    for (const int number : weekNumbers_) {
      // -1 is the last week. Numbers past either end are skipped, and a week named twice, such as
      // 1 and -53 in a 53-week year, is kept once.
      const std::int64_t week = number > 0 ? number - 1 : weeks + number;
      if (week < 0 || week >= weeks) continue;
      for (int i = 0; i < 7; ++i) candidates.push_back(firstWeek + 7 * week + i);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  }
  std::vector<std::int64_t> days;
  for (const std::int64_t day : candidates) {
    const CalendarDate date = DateOfDayNumber(day);
    if (date.Year < MinYear || date.Year > MaxYear) continue;
    // Days outside MinYear..MaxYear are dropped. The rest must have a BYDAY weekday, or DTSTART's,
    // and must pass BYMONTH, BYMONTHDAY and BYYEARDAY.
    if (PassesWeekday(day) && filter_.Admits(date.Year, date.Month, date.Day)) days.push_back(day);
  }
  return days;
}

bool RulePeriods::Next(std::vector<icaltimetype>& occurrences) {
  occurrences.clear();
  // Returns true for every period reached, even one with no occurrences, so callers keep calling
  // until it returns false.
  if (ended_) return false;
  const std::vector<std::int64_t> days = DaysOfPeriod(index_++);
  std::vector<std::int64_t> instances;
  for (const std::int64_t day : days) {
    if (times_.empty()) instances.push_back(day * SecondsPerDay);
    for (const std::int64_t time : times_) instances.push_back(day * SecondsPerDay + time);
  }
  if (!setPositions_.empty()) {
    std::vector<std::int64_t> picked;
    const auto size = static_cast<int>(instances.size());
    for (const int position : setPositions_) {
      const int at = position > 0 ? position - 1 : size + position;
      if (at >= 0 && at < size) picked.push_back(instances[static_cast<std::size_t>(at)]);
    }
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    instances.swap(picked);
  }
  // The whole interval's set is picked from before DTSTART, UNTIL and COUNT cut it.
  for (const std::int64_t at : instances) {
    if (at < startSeconds_) continue;
    // Instances come out ascending, since both days and times are sorted, so the first one past
    // UNTIL or COUNT ends the walk. Instances before DTSTART are never counted.
    if (at > untilSeconds_ || (count_ > 0 && taken_ >= count_)) {
      ended_ = true;
      break;
    }
    ++taken_;
    occurrences.push_back(WallFromSeconds(at, start_.is_date != 0));
  }
  const std::int64_t nextStart = PeriodStartDay(index_);
  // The walk also ends when the next period starts after UNTIL or past MaxYear, so a call that
  // returns true may already be the last.
  if (nextStart * SecondsPerDay > untilSeconds_ || DateOfDayNumber(nextStart).Year > MaxYear) ended_ = true;
  if (count_ > 0 && taken_ >= count_) ended_ = true;
  return true;
}

std::int64_t RulePeriods::PeriodStartDay(std::int64_t index) const {
  switch (frequency_) {
    case ICAL_DAILY_RECURRENCE: return startDay_ + index * interval_;
    case ICAL_WEEKLY_RECURRENCE:
      // The week holding DTSTART begins at the WKST on or before it. A Wednesday start with WKST
      // Monday puts every period two days earlier.
      return startDay_ - (RuleWeekday(startDay_) - weekStart_ + 7) % 7 + 7 * index * interval_;
    default: {
      const std::int64_t year = start_.year + index * interval_;
      // Past MaxYear the day after MaxYear's last day is returned, and its year makes Next end the
      // walk.
      return year > MaxYear ? DayNumber(MaxYear, 12, 31) + 1 : FirstWeekStart(static_cast<int>(year));
    }
  }
}

}  // namespace tarvin
