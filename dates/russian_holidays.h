// Russia's days off as a Russian calendar marks them red: the Labour Code's non-working holidays
// (1–8 January, 23 February, 8 March, 1 and 9 May, 12 June, 4 November) and the days off moved
// onto weekdays, from the Government's decree where the program knows it, else by the law's rule.
#pragma once

#include <string>

#include "model/date_source.h"

namespace tarvin {

class RussianHolidays final : public DateSource {
 public:
  std::vector<int> DaysIn(int year, int month) const override;
};

// Whether the decree of `year` is built in; for other years the moved days are the law's alone.
bool KnowsRussianDecreeOf(int year);

// The first and the last year whose decree is built in; the years between have theirs too.
int FirstRussianDecreeYear();
int LastRussianDecreeYear();

// "" for a year whose decree is built in; else the Russian note that the law's moves were marked
// instead: for a later year the decree is not known yet (its two January weekend days cannot be
// known), for an earlier one it is not built in.
std::string RussianDaysOffNote(int year);

// The Labour Code's holidays in Russian, month by month: "1–8 января, 23 февраля, …, 4 ноября".
std::string RussianHolidaysText();

}  // namespace tarvin
