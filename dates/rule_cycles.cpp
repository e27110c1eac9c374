/*
 * Does the 400-year arithmetic that lets a rule run where libical can: how many cycles a run is
 * moved back, and how far a start may be moved forward while staying on its grid.
 */
#include "dates/rule_cycles.h"

#include <algorithm>
#include <numeric>

#include "dates/ics_time.h"

namespace tarvin {
namespace {

// Intervals of the rule's frequency in one cycle.
std::int64_t IntervalsPerCycle(icalrecurrencetype_frequency frequency) {
  switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE: return DaysPerCycle * SecondsPerDay;
    case ICAL_MINUTELY_RECURRENCE: return DaysPerCycle * 1440;
    case ICAL_HOURLY_RECURRENCE: return DaysPerCycle * 24;
    case ICAL_DAILY_RECURRENCE: return DaysPerCycle;
    case ICAL_WEEKLY_RECURRENCE: return DaysPerCycle / 7;
    case ICAL_MONTHLY_RECURRENCE: return 12 * YearsPerCycle;
    default: return YearsPerCycle;
  }
}

}  // namespace

icaltimetype MovedCycles(icaltimetype time, int cycles) {
  time.year += cycles * YearsPerCycle;
  return time;
}

int CyclesBack(std::int64_t lastDay) {
  const int lastYear = DateOfDayNumber(lastDay).Year;
  if (lastYear <= LibicalLastYear) return 0;
  // Rounded up: a last year of 2583 gives one cycle, and 2983 gives two.
  return (lastYear - LibicalLastYear + YearsPerCycle - 1) / YearsPerCycle;
}

icaltimetype AdvancedStart(const icalrecurrencetype& rule, icaltimetype start, std::int64_t firstDay) {
  const std::int64_t interval = std::max<short>(1, rule.interval);
  // The fewest cycles that hold a whole number of intervals. DAILY with INTERVAL=2 gives 2, since
  // 146,097 is odd, and MONTHLY with INTERVAL=5 gives 1, since 4,800 months divide by 5.
  const std::int64_t step = interval / std::gcd(IntervalsPerCycle(rule.freq), interval);
  const std::int64_t steps = (firstDay - DaysOf(start)) / (step * DaysPerCycle);
  // A firstDay before the start, or less than one step of cycles after it, leaves the start as it
  // is.
  if (steps <= 0) return start;
  return MovedCycles(start, static_cast<int>(steps * step));
}

}  // namespace tarvin
