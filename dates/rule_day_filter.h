// The day parts of a recurrence rule (BYMONTH, BYMONTHDAY, BYYEARDAY, BYDAY with its positions,
// BYSETPOS) as a test of single days, never stricter than libical. It finds the rules that can
// never occur before libical is asked, since libical searches centuries for them in one call
// (BYMONTHDAY=31;BYMONTH=2, BYDAY=5MO;BYMONTHDAY=1), and the days on which a rule repeating by
// the hour, minute or second can fall.
#pragma once

#include <libical/ical.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvin {

// The values of one BY-part of a rule, up to libical's end mark.
template <std::size_t N>
std::vector<int> RuleValues(const short (&parts)[N]) {
  std::vector<int> values;
  for (const short value : parts) {
    if (value == ICAL_RECURRENCE_ARRAY_MAX) break;
    values.push_back(value);
  }
  return values;
}

// The weekday of a day number as libical counts it: 1 Sunday .. 7 Saturday.
inline int RuleWeekday(std::int64_t dayNumber) { return static_cast<int>(((dayNumber + 4) % 7 + 7) % 7) + 1; }

class RuleDayFilter {
 public:
  explicit RuleDayFilter(const icalrecurrencetype& rule);

  // Whether the rule picks days at all (else every day of its frequency may hold an occurrence).
  bool HasDayParts() const;
  // Whether the day passes BYMONTH, BYMONTHDAY, BYYEARDAY and the weekdays of BYDAY.
  bool Admits(int year, int month, int day) const;
  // Whether some day of a whole 400-year cycle of the calendar (which then repeats, weekdays too)
  // passes every day part, with BYDAY positions and, for monthly and yearly rules, BYSETPOS.
  bool CanEverOccur() const;

 private:
  struct Weekday {
    int Day = 0;       // 1 Sunday .. 7 Saturday, as libical counts
    int Position = 0;  // 0: every such weekday; else the n-th from the start (n > 0) or end (n < 0)
  };
  struct DayFacts {
    int Month = 0;
    int Day = 0;
    int DaysInMonth = 0;
    int YearDay = 0;
    int DaysInYear = 0;
    int Weekday = 0;
  };

  bool PassesDates(const DayFacts& day) const;
  bool PassesWeekdays(const DayFacts& day, bool withPositions) const;

  icalrecurrencetype_frequency frequency_;
  std::vector<int> months_;
  std::vector<int> monthDays_;
  std::vector<int> yearDays_;
  std::vector<int> setPositions_;
  std::vector<Weekday> weekdays_;
  bool hasWeekNumbers_ = false;
  int timesPerDay_ = 1;
  bool positionsInMonth_ = false;
  bool positionsInYear_ = false;
};

}  // namespace tarvin
