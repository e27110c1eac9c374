// A source of dates for the calendar: it answers the days of a month on which something falls
// (a public holiday, a birthday). The model marks those days in the weekend colours. The sources
// themselves live in dates/; the interface is here, so a year's export takes them without libical.
#pragma once

#include <vector>

namespace tarvin {

class DateSource {
 public:
  virtual ~DateSource() = default;
  // The days 1..31 of `month` (1..12) in `year` on which something falls, ascending, each once.
  virtual std::vector<int> DaysIn(int year, int month) const = 0;
};

}  // namespace tarvin
