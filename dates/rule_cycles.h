// libical gives no occurrence after the year 2582. The Gregorian calendar repeats itself every
// 400 years to the weekday, so a rule that must reach later years is run whole cycles earlier,
// where libical can, and its dates moved forward by as many cycles again.
#pragma once

#include <libical/ical.h>

#include <cstdint>

namespace tarvin {

inline constexpr int LibicalLastYear = 2582;
inline constexpr int YearsPerCycle = 400;
inline constexpr std::int64_t DaysPerCycle = 146097;

// The time `cycles` whole 400-year cycles later (earlier when negative): the same date and
// weekday, which 29 February keeps too.
icaltimetype MovedCycles(icaltimetype time, int cycles);

// How many cycles a run up to the day `lastDay` is moved back to end within libical's years.
int CyclesBack(std::int64_t lastDay);

// For a rule without COUNT: the start moved forward by whole cycles that keep the rule's grid of
// intervals (a DAILY rule with INTERVAL=3 every third cycle, since a cycle is 146,097 days), no
// later than the day `firstDay`. The rule gives the same dates from there on as from the start.
icaltimetype AdvancedStart(const icalrecurrencetype& rule, icaltimetype start, std::int64_t firstDay);

}  // namespace tarvin
