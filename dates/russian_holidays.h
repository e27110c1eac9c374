// The non-working public holidays of Russia that the Labour Code lists: 1–8 January, 23 February,
// 8 March, 1 May, 9 May, 12 June and 4 November. Days off moved by the yearly decree are not
// built in; they come from an iCalendar file.
#pragma once

#include "dates/date_source.h"

namespace tarvin {

class RussianHolidays final : public DateSource {
 public:
  std::vector<int> DaysIn(int year, int month) const override;
};

}  // namespace tarvin
