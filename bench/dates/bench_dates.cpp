// The date sources' share of a year of wallpapers: an iCalendar file of 1,000 yearly birthdays
// (since 1930..1999) read for one year, and the days of its twelve months with the built-in
// holidays, beside the plain year that tarvin-cli renders and writes in one process, and the
// whole year with holidays and birthdays in one tarvin-cli run against its 200 ms budget. Then a
// large export as calendar programs write it (4,778 events, some 1.6 MB) read for a year, beside
// libical parsing the same text whole, and read once more with every count cut to a tenth, to
// show that a real calendar stays far below them. Last, 600 daily series read for the year 2026
// and for 2600, past the last year libical reaches by itself, each against a budget of 1 s.
#include <libical/ical.h>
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

// One event of a work calendar as a mail program exports it: a folded text block and an alarm.
std::string WorkEvent(int i, const std::string& when) {
  return "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "-0f3c9a7e2b@example.com\r\nDTSTAMP:20260110T081500Z\r\n" + when +
         "SUMMARY:Совещание № " + std::to_string(i % 97) +
         "\r\nDESCRIPTION:Итоги\\, планы: https://meet.example.com/a\r\n"
         " bc-defg\r\nSEQUENCE:" +
         std::to_string(i % 3) + "\r\nBEGIN:VALARM\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
}

// 4,778 events over twelve years, as the largest real export tried: mostly single meetings in a
// zone of the file, weekly series ending at a UTC UNTIL with exceptions and moved occurrences,
// daily series with a COUNT, all-day birthdays and holidays.
std::string LargeExport(int& events) {
  std::string text =
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tarvin bench//RU\r\nX-WR-CALNAME:Работа\r\n"
      "BEGIN:VTIMEZONE\r\nTZID:Europe/Moscow\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
      "TZOFFSETFROM:+0300\r\nTZOFFSETTO:+0300\r\nTZNAME:MSK\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n";
  events = 0;
  char when[200];
  for (int i = 0; i < 4000; ++i, ++events) {
    const int year = 2015 + i % 12, month = i / 12 % 12 + 1, day = i % 28 + 1, hour = 9 + i % 9;
    std::snprintf(
        when, sizeof when,
        "DTSTART;TZID=Europe/Moscow:%04d%02d%02dT%02d0000\r\nDTEND;TZID=Europe/Moscow:%04d%02d%02dT%02d3000\r\n", year,
        month, day, hour, year, month, day, hour);
    text += WorkEvent(i, when);
  }
  for (int i = 0; i < 400; ++i, ++events) {
    const int year = 2016 + i % 11, month = i % 12 + 1, day = i % 28 + 1;
    std::snprintf(when, sizeof when,
                  "DTSTART;TZID=Europe/Moscow:%04d%02d%02dT100000\r\nDTEND;TZID=Europe/Moscow:%04d%02d%02dT110000\r\n"
                  "RRULE:FREQ=WEEKLY;UNTIL=%04d%02d%02dT070000Z\r\nEXDATE;TZID=Europe/Moscow:%04d%02d%02dT100000\r\n",
                  year, month, day, year, month, day, year + 1 + i % 3, month, day, year, month, day);
    text += WorkEvent(5000 + i, when);
  }
  for (int i = 0; i < 100; ++i, ++events) {
    const int year = 2016 + i % 11, month = i % 12 + 1, day = i % 28 + 1;
    std::snprintf(
        when, sizeof when,
        "RECURRENCE-ID;TZID=Europe/Moscow:%04d%02d%02dT100000\r\nDTSTART;TZID=Europe/Moscow:%04d%02d%02dT150000\r\n"
        "DTEND;TZID=Europe/Moscow:%04d%02d%02dT160000\r\n",
        year, month, day, year, month, day, year, month, day);
    text += WorkEvent(5000 + i * 4, when);
  }
  for (int i = 0; i < 78; ++i, ++events) {
    std::snprintf(when, sizeof when, "DTSTART;TZID=Europe/Moscow:%04d%02d01T083000\r\nRRULE:FREQ=DAILY;COUNT=%d\r\n",
                  2020 + i % 7, i % 12 + 1, 30 + i * 5);
    text += WorkEvent(6000 + i, when);
  }
  for (int i = 0; i < 200; ++i, ++events) {
    std::snprintf(when, sizeof when,
                  "DTSTART;VALUE=DATE:%04d%02d%02d\r\nDTEND;VALUE=DATE:%04d%02d%02d\r\nRRULE:FREQ=YEARLY\r\n",
                  1950 + i % 60, i % 12 + 1, i % 28 + 1, 1950 + i % 60, i % 12 + 1, i % 28 + 2);
    text += WorkEvent(7000 + i, when);
  }
  return text + "END:VCALENDAR\r\n";
}

// 600 series every day since 1950, as a shared calendar of reminders holds them.
std::string DailySeries() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tarvin bench//RU\r\n";
  for (int i = 0; i < 600; ++i) {
    char start[32];
    std::snprintf(start, sizeof start, "1950%02d%02dT%02d0000Z", i % 12 + 1, i % 28 + 1, i % 24);
    text += "BEGIN:VEVENT\r\nUID:daily-" + std::to_string(i) + "@tarvin\r\nSUMMARY:Напоминание\r\nDTSTART:" + start +
            "\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n";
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
    plainYear.push_back(
        Milliseconds([&] { tarvin::bench::RunCommand("'" + cli + "' 2026 --out-dir '" + folder + "/year'"); }));
  }
  std::vector<double> wholeYear;
  for (int round = 0; round < 11; ++round) {
    wholeYear.push_back(Milliseconds([&] {
      const std::string command =
          "'" + cli + "' 2027 --holidays ru --ics '" + file + "' --out-dir '" + folder + "/full' 2>/dev/null";
      if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
    }));
  }

  int exportEvents = 0;
  const std::string exportText = LargeExport(exportEvents);
  const std::string exportFile = folder + "/работа.ics";
  std::ofstream(exportFile, std::ios::binary) << exportText;
  std::vector<double> exportRead, libicalParse;
  int exportWarnings = 0;
  for (int round = 0; round < 5; ++round) {
    exportRead.push_back(
        Milliseconds([&] { exportWarnings = tarvin::ReadIcsCalendar(exportFile, 2026, 2026).WarningCount(); }));
    libicalParse.push_back(Milliseconds([&] { icalcomponent_free(icalparser_parse_string(exportText.c_str())); }));
  }
  tarvin::IcsLimits tenth;
  tenth.MaxDatesPerEvent /= 10;
  tenth.MaxIterationsPerRule /= 10;
  tenth.MaxIterationsPerFile /= 10;
  tenth.MaxZoneChanges /= 10;
  tenth.MaxZoneChangesPerFile /= 10;
  const int tenthWarnings = tarvin::ReadIcsCalendar(exportFile, 2026, 2026, {}, tenth).WarningCount();

  const std::string dailyFile = folder + "/ежедневно.ics";
  std::ofstream(dailyFile, std::ios::binary) << DailySeries();
  struct DailyRead {
    int Year;
    std::vector<double> Spent;
    int Warnings = 0;
  };
  std::vector<DailyRead> dailyReads = {{2026, {}}, {2600, {}}};
  for (int round = 0; round < 3; ++round) {
    for (DailyRead& read : dailyReads) {
      read.Spent.push_back(Milliseconds(
          [&] { read.Warnings = tarvin::ReadIcsCalendar(dailyFile, read.Year, read.Year).WarningCount(); }));
    }
  }
  std::filesystem::remove_all(folder);

  const double ours = Median(sources);
  const double plain = Median(plainYear);
  std::printf("a year with holidays and 1,000 birthdays (median of 11)\n");
  std::printf("  %-52s %8.2f ms  (%zu day marks)\n", "ours: read the .ics for 2026 + days of 12 months", ours, marked);
  std::printf("  %-52s %8.2f ms\n", "plain year: tarvin-cli 2026, one process, 12 files", plain);
  std::printf("  %-52s %8.2f ms  -> %s\n", "both together against the budget", ours + plain,
              ours + plain < 200.0 ? "met (200 ms)" : "MISSED (200 ms)");
  const double whole = Median(wholeYear);
  std::printf("  %-52s %8.2f ms  -> %s\n", "tarvin-cli 2027 --holidays ru --ics (1,000 birthdays)", whole,
              whole < 200.0 ? "met (200 ms)" : "MISSED (200 ms)");
  std::printf("a large export read for a year (median of 5)\n");
  std::printf("  %-52s %8.2f ms  (%d events, %.2f MB, %d warnings)\n", "ours: read work.ics for 2026",
              Median(exportRead), exportEvents, static_cast<double>(exportText.size()) / 1e6, exportWarnings);
  std::printf("  %-52s %8.2f ms\n", "peer: libical parses the whole text, no expansion", Median(libicalParse));
  std::printf("  %-52s %8d     -> %s\n", "warnings with every count cut to a tenth", tenthWarnings,
              tenthWarnings == 0 ? "far below every count" : "NEAR A COUNT");
  std::printf("600 daily series since 1950 read for a year (median of 3)\n");
  for (const DailyRead& read : dailyReads) {
    const double spent = Median(read.Spent);
    const std::string label = "ours: read for " + std::to_string(read.Year);
    std::printf("  %-52s %8.2f ms  (%d warnings) -> %s\n", label.c_str(), spent, read.Warnings,
                spent < 1000.0 ? "met (1 s)" : "MISSED (1 s)");
  }
  return 0;
}
