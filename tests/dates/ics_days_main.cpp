// ics_days FILE FIRST_YEAR LAST_YEAR: the days an iCalendar file marks, one YYYY-MM-DD a line,
// and its warnings on standard error; for comparing the reader with other recurrence libraries.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "dates/ics_calendar.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: ics_days FILE FIRST_YEAR LAST_YEAR\n");
    return 2;
  }
  try {
    const int firstYear = std::atoi(argv[2]);
    const int lastYear = std::atoi(argv[3]);
    const tarvin::IcsCalendar calendar = tarvin::ReadIcsCalendar(argv[1], firstYear, lastYear);
    for (int year = firstYear; year <= lastYear; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (const int day : calendar.DaysIn(year, month)) std::printf("%04d-%02d-%02d\n", year, month, day);
      }
    }
    if (calendar.WarningCount() > 0) std::fprintf(stderr, "%s\n", calendar.WarningSummary().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
