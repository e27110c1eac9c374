#include "dates/rule_day_filter.h"

#include <gtest/gtest.h>

namespace tarvin {
namespace {

struct FeasibilityCase {
  const char* Rule;
  bool CanOccur;
};

void PrintTo(const FeasibilityCase& rule, std::ostream* out) { *out << rule.Rule; }

// Rules libical searches for centuries (or, by the minute, for hours) are the "false" rows; the
// "true" rows are rare but real and must never be refused.
const FeasibilityCase Cases[] = {
    {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=31", false},
    {"FREQ=MONTHLY;BYMONTH=4,6,9,11;BYMONTHDAY=31", false},
    {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=-30", false},
    {"FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", false},
    {"FREQ=MONTHLY;BYDAY=5MO;BYMONTHDAY=1", false},
    {"FREQ=YEARLY;BYDAY=20MO;BYMONTHDAY=1", false},
    {"FREQ=YEARLY;BYMONTH=2;BYDAY=-1MO;BYMONTHDAY=1", false},
    {"FREQ=MONTHLY;BYSETPOS=32", false},
    {"FREQ=YEARLY;BYMONTH=2;BYSETPOS=30", false},
    {"FREQ=MONTHLY;BYDAY=MO;BYMONTHDAY=1;BYSETPOS=2", false},
    {"FREQ=YEARLY;BYYEARDAY=1;BYMONTH=2", false},
    {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", true},
    {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29;BYDAY=MO", true},
    {"FREQ=MONTHLY;BYDAY=5FR;BYMONTH=2", true},
    {"FREQ=YEARLY;BYYEARDAY=366", true},
    {"FREQ=YEARLY;BYYEARDAY=-366;BYDAY=SU", true},
    {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", true},
    {"FREQ=MONTHLY;BYDAY=MO;BYHOUR=9,17;BYSETPOS=3", true},
    {"FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", true},
    {"FREQ=YEARLY;BYWEEKNO=53;BYDAY=TH", true},
    {"FREQ=WEEKLY;BYSETPOS=30;BYDAY=MO", true},
    {"FREQ=DAILY;BYSETPOS=2", true},
    {"FREQ=SECONDLY", true},
};

class RuleFeasibility : public ::testing::TestWithParam<FeasibilityCase> {};

TEST_P(RuleFeasibility, FindsTheRulesThatNeverOccur) {
  const icalrecurrencetype rule = icalrecurrencetype_from_string(GetParam().Rule);
  ASSERT_NE(rule.freq, ICAL_NO_RECURRENCE);
  EXPECT_EQ(RuleDayFilter(rule).CanEverOccur(), GetParam().CanOccur);
}

INSTANTIATE_TEST_SUITE_P(Rules, RuleFeasibility, ::testing::ValuesIn(Cases));

// The rules that can occur, which libical repeats at once (it takes seconds to find nothing).
std::vector<FeasibilityCase> PossibleRules() {
  std::vector<FeasibilityCase> possible;
  for (const FeasibilityCase& rule : Cases) {
    if (rule.CanOccur) possible.push_back(rule);
  }
  return possible;
}

class PossibleRule : public ::testing::TestWithParam<FeasibilityCase> {};

TEST_P(PossibleRule, IsOneLibicalRepeats) {
  const icalrecurrencetype rule = icalrecurrencetype_from_string(GetParam().Rule);
  icalrecur_iterator* iterator = icalrecur_iterator_new(rule, icaltime_from_string("20000101T090000"));
  ASSERT_NE(iterator, nullptr);
  EXPECT_FALSE(icaltime_is_null_time(icalrecur_iterator_next(iterator)));
  icalrecur_iterator_free(iterator);
}

INSTANTIATE_TEST_SUITE_P(Rules, PossibleRule, ::testing::ValuesIn(PossibleRules()));

TEST(RuleDayFilter, AdmitsTheDaysOfItsDayParts) {
  const RuleDayFilter filter(icalrecurrencetype_from_string("FREQ=HOURLY;BYMONTH=3;BYDAY=MO,FR;BYMONTHDAY=-1,2,9"));
  EXPECT_TRUE(filter.HasDayParts());
  EXPECT_TRUE(filter.Admits(2026, 3, 2));    // Monday the 2nd
  EXPECT_TRUE(filter.Admits(2026, 3, 9));    // Monday the 9th
  EXPECT_FALSE(filter.Admits(2026, 3, 16));  // a Monday, not a listed day
  EXPECT_FALSE(filter.Admits(2026, 3, 31));  // the last day, a Tuesday
  EXPECT_FALSE(filter.Admits(2026, 2, 2));   // February
  EXPECT_FALSE(RuleDayFilter(icalrecurrencetype_from_string("FREQ=SECONDLY;BYHOUR=5")).HasDayParts());
}

}  // namespace
}  // namespace tarvin
