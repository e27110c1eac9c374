// Russia's days off as a Russian calendar marks them red: the Labour Code's non-working holidays
// (1–8 January, 23 February, 8 March, 1 and 9 May, 12 June, 4 November) and the days off moved
// onto weekdays, from the Government's decree where the program knows it, else by the law's rule.
#pragma once

#include <string>

#include "dates/date_source.h"

namespace tarvin {

class RussianHolidays final : public DateSource {
 public:
  std::vector<int> DaysIn(int year, int month) const override;
};

// Whether the decree of `year` is built in; for other years the moved days are the law's alone.
bool KnowsRussianDecreeOf(int year);

// "" for a year whose decree is built in; else the Russian note that its moves are not known yet
// and the law's were marked (the decree's two January weekend days cannot be known).
std::string RussianDaysOffNote(int year);

}  // namespace tarvin
