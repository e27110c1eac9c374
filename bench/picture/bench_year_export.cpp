// A year of wallpapers with its date sources: the twelve months made in memory by the year export,
// plain, with the public holidays, and with the holidays and a calendar file of 1,000 yearly
// birthdays read in the same run; then a year written by one tarvin-cli process likewise. The
// year with both sources is printed beside its 200 ms budget.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "dates/ics_calendar.h"
#include "dates/russian_holidays.h"
#include "picture/year_export.h"
#include "support/timing.h"

namespace {

inline constexpr double BudgetMs = 200.0;

// 1,000 birthdays between 1950 and 1999, each repeating yearly, as a calendar program exports them.
void WriteBirthdays(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tarvin bench//RU\r\n";
  for (int i = 0; i < 1000; ++i) {
    char start[16];
    std::snprintf(start, sizeof start, "%04d%02d%02d", 1950 + i % 50, 1 + i % 12, 1 + i * 7 % 28);
    out << "BEGIN:VEVENT\r\nUID:birthday-" << i << "@tarvin.bench\r\nDTSTAMP:20250101T000000Z\r\n"
        << "DTSTART;VALUE=DATE:" << start << "\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:День рождения " << i
        << "\r\nEND:VEVENT\r\n";
  }
  out << "END:VCALENDAR\r\n";
}

void Print(const char* what, double ms, bool budgeted) {
  std::printf("  %-56s %8.2f ms", what, ms);
  if (budgeted) std::printf("  -> %s", ms < BudgetMs ? "met" : "MISSED");
  std::printf("\n");
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tarvin-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  const std::string birthdays = folder + "/birthdays.ics";
  WriteBirthdays(birthdays);
  const tarvin::RussianHolidays holidays;
  tarvin::YearExport plain;
  plain.Year = 2027;
  tarvin::YearExport withHolidays = plain;
  withHolidays.Sources = {&holidays};

  std::size_t bytes = 0;
  const double plainInMemory = tarvin::bench::MedianMilliseconds(21, [&] { bytes = tarvin::RenderYear(plain).size(); });
  const double holidaysInMemory =
      tarvin::bench::MedianMilliseconds(21, [&] { bytes = tarvin::RenderYear(withHolidays).size(); });
  const double bothInMemory = tarvin::bench::MedianMilliseconds(21, [&] {
    const tarvin::IcsCalendar calendar = tarvin::ReadIcsCalendar(birthdays, 2027, 2027);
    tarvin::YearExport withBoth = withHolidays;
    withBoth.Sources.push_back(&calendar);
    bytes = tarvin::RenderYear(withBoth).size();
  });

  const std::string cli = std::string("'") + TARVIN_CLI_PATH + "' 2027 --out-dir '" + folder + "/year'";
  const auto run = tarvin::bench::RunCommand;
  const double plainCli = tarvin::bench::MedianMilliseconds(11, [&] { run(cli); });
  const double holidaysCli = tarvin::bench::MedianMilliseconds(11, [&] { run(cli + " --holidays ru"); });
  const double bothCli =
      tarvin::bench::MedianMilliseconds(11, [&] { run(cli + " --holidays ru --ics '" + birthdays + "'"); });
  std::filesystem::remove_all(folder);

  std::printf("a year of wallpapers, 12 files (median; tarvin-cli: wall clock incl. process start)\n");
  Print("in memory, plain", plainInMemory, false);
  Print("in memory, public holidays", holidaysInMemory, false);
  Print("in memory, holidays + 1,000 birthdays (read included)", bothInMemory, true);
  Print("tarvin-cli 2027, plain", plainCli, false);
  Print("tarvin-cli 2027 --holidays ru", holidaysCli, false);
  Print("tarvin-cli 2027 --holidays ru --ics (1,000 birthdays)", bothCli, true);
  return bytes == 12 ? 0 : 1;
}
