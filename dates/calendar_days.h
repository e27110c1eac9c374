// The days a calendar file marks, as read so far, year by year: a value that travels in a
// wallpaper's recipe and is copied and compared as one, while the file itself is read once per
// year (in the page, off its thread, by another instance of the core).
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "dates/ics_calendar.h"
#include "model/date_source.h"

namespace tarvin {

// The days of one year that a calendar file marks, month by month, and what its reader said.
struct CalendarYear {
  int Year = 0;
  std::array<std::vector<int>, 12> Days;
  std::string Warnings;  // the reader's summary, "" when none
  friend bool operator==(const CalendarYear&, const CalendarYear&) = default;
};

// The year `year` of a calendar read for a range that holds it.
CalendarYear CalendarYearOf(const IcsCalendar& calendar, int year);

class CalendarDays final : public DateSource {
 public:
  // Years not read give {}.
  std::vector<int> DaysIn(int year, int month) const override;
  bool Has(int year) const { return years_.contains(year); }
  // The year read, replacing what was read of it before.
  void Add(CalendarYear year);
  // The years `other` has read that these have not.
  void Merge(const CalendarDays& other);
  // The reader's summary for a year read, "" when none or not read.
  std::string WarningsOf(int year) const;
  friend bool operator==(const CalendarDays& a, const CalendarDays& b) { return a.years_ == b.years_; }

 private:
  std::map<int, CalendarYear> years_;
};

}  // namespace tarvin
