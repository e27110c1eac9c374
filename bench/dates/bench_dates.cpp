// The date sources' share of a year of wallpapers: an iCalendar file of 1,000 yearly birthdays
// (since 1930..1999) read for one year, and the days of its twelve months with the built-in
// holidays, beside the plain year that tarvin-cli renders and writes in one process, and
// beside the 200 ms budget of the whole year with holidays and birthdays.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dates/ics_calendar.h"
#include "dates/russian_holidays.h"
#include "support/timing.h"

namespace {

using tarvin::bench::Median;
using tarvin::bench::Milliseconds;

// 1,000 all-day yearly events on days spread over the year, one on 29 February, as a phone's
// or a mail program's contacts export writes them.
std::string Birthdays() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tarvin bench//RU\r\n";
  for (int i = 0; i < 1000; ++i) {
    const int month = i % 12 + 1;
    const int day = month == 2 && i == 1 ? 29 : (i * 7) % 28 + 1;
    char start[16];
    std::snprintf(start, sizeof start, "%04d%02d%02d", month == 2 && day == 29 ? 1952 : 1930 + i % 70, month, day);
    text += "BEGIN:VEVENT\r\nUID:birthday-" + std::to_string(i) + "@tarvin\r\nSUMMARY:День рождения № " +
            std::to_string(i) + "\r\nDTSTART;VALUE=DATE:" + start +
            "\r\nDURATION:P1D\r\nRRULE:FREQ=YEARLY\r\nTRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tarvin-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  const std::string file = folder + "/дни рождения.ics";
  std::ofstream(file, std::ios::binary) << Birthdays();
  const std::string cli = TARVIN_CLI_PATH;

  std::vector<double> sources, plainYear;
  std::size_t marked = 0;
  for (int round = 0; round < 11; ++round) {
    sources.push_back(Milliseconds([&] {
      const tarvin::IcsCalendar birthdays = tarvin::ReadIcsCalendar(file, 2026, 2026);
      const tarvin::RussianHolidays holidays;
      marked = 0;
      for (int month = 1; month <= 12; ++month) {
        marked += birthdays.DaysIn(2026, month).size() + holidays.DaysIn(2026, month).size();
      }
    }));
    plainYear.push_back(Milliseconds([&] { tarvin::bench::RunCommand("'" + cli + "' 2026 --out-dir '" + folder + "/year'"); }));
  }
  std::filesystem::remove_all(folder);

  const double ours = Median(sources);
  const double plain = Median(plainYear);
  std::printf("a year with holidays and 1,000 birthdays (median of 11)\n");
  std::printf("  %-52s %8.2f ms  (%zu day marks)\n", "ours: read the .ics for 2026 + days of 12 months", ours, marked);
  std::printf("  %-52s %8.2f ms\n", "plain year: tarvin-cli 2026, one process, 12 files", plain);
  std::printf("  %-52s %8.2f ms  -> %s\n", "both together against the budget", ours + plain,
              ours + plain < 200.0 ? "met (200 ms)" : "MISSED (200 ms)");
  return 0;
}
