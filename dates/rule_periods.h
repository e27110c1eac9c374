// Rules expanded here interval by interval as RFC 5545 3.3.10 builds them, not by libical:
// WEEKLY and DAILY rules (libical ignores their BYSETPOS, and spends some twenty thousand
// instructions on each day), and BYWEEKNO (libical drops the days of a year's last week that
// fall in the next January, and without BYDAY takes every day of the week instead of DTSTART's
// weekday). A rule by the hour, minute or second
// keeps libical: its BYSETPOS is written into its minutes and seconds instead.
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <vector>

#include "dates/rule_day_filter.h"

namespace tarvin {

// For a rule by the hour, minute or second with BYSETPOS: every interval holds the same minutes
// and seconds, so the positions pick the same ones each time; they are written into BYMINUTE and
// BYSECOND and BYSETPOS is dropped (where the picked pairs are no full grid, the minutes and
// seconds that occur in them, which fall within the same hour). False when they pick nothing.
bool PickWithinInterval(icalrecurrencetype& rule, const icaltimetype& start);

class RulePeriods {
 public:
  // Whether the rule is one of those.
  static bool Handles(const icalrecurrencetype& rule);

  // `rule` with its UNTIL set (a wall clock or a date), started at DTSTART's wall clock.
  RulePeriods(const icalrecurrencetype& rule, const icaltimetype& start);

  // For a rule without COUNT: goes on from the interval that holds the day `day` (for week
  // numbers, from the year before), skipping those that end before it.
  void SkipTo(std::int64_t day);

  // The occurrences of the next interval, in order: its set of instances with BYSETPOS applied,
  // less those before DTSTART or after UNTIL, and up to COUNT (often none). False once the rule
  // has ended.
  bool Next(std::vector<icaltimetype>& occurrences);

 private:
  // The first day interval `index` may hold (for week numbers, the start of the year's week 1).
  std::int64_t PeriodStartDay(std::int64_t index) const;
  std::vector<std::int64_t> DaysOfPeriod(std::int64_t index) const;
  std::int64_t FirstWeekStart(int year) const;
  bool PassesWeekday(std::int64_t day) const;

  icalrecurrencetype_frequency frequency_;
  RuleDayFilter filter_;
  icaltimetype start_;
  std::int64_t startDay_ = 0;
  std::int64_t startSeconds_ = 0;
  std::int64_t untilSeconds_ = 0;
  std::int64_t interval_ = 1;
  int count_ = 0;
  int taken_ = 0;
  int weekStart_ = ICAL_MONDAY_WEEKDAY;  // 1 Sunday .. 7 Saturday
  std::vector<int> weekdays_;            // BYDAY, else DTSTART's weekday
  std::vector<int> weekNumbers_;
  std::vector<int> setPositions_;
  std::vector<std::int64_t> times_;  // seconds into the day of each instance; empty for dates
  std::int64_t index_ = 0;
  bool ended_ = false;
};

}  // namespace tarvin
