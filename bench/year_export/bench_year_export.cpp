// A year of wallpapers with its date sources: the twelve months made in memory by the year export,
// plain and with the public holidays, and a year written by one tarvin-cli process likewise,
// printed beside the 200 ms budget for the year with its sources.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dates/russian_holidays.h"
#include "picture/year_export.h"

namespace {

using Clock = std::chrono::steady_clock;
inline constexpr double BudgetMs = 200.0;

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Median milliseconds of `rounds` runs of work.
double MedianMs(int rounds, const std::function<void()>& work) {
  std::vector<double> spent;
  for (int round = 0; round < rounds; ++round) {
    const auto start = Clock::now();
    work();
    spent.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return Median(spent);
}

void Print(const char* what, double ms, bool budgeted) {
  std::printf("  %-52s %8.2f ms", what, ms);
  if (budgeted) std::printf("  -> %s", ms < BudgetMs ? "met" : "MISSED");
  std::printf("\n");
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tarvin-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  const tarvin::RussianHolidays holidays;
  tarvin::YearExport plain;
  plain.Year = 2027;
  tarvin::YearExport withHolidays = plain;
  withHolidays.Sources = {&holidays};

  std::size_t bytes = 0;
  const double plainInMemory = MedianMs(21, [&] { bytes = tarvin::RenderYear(plain).size(); });
  const double holidaysInMemory = MedianMs(21, [&] { bytes = tarvin::RenderYear(withHolidays).size(); });

  const std::string cli = std::string("'") + TARVIN_CLI_PATH + "' 2027 --out-dir '" + folder + "/year'";
  const auto run = [](const std::string& command) {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
  };
  const double plainCli = MedianMs(11, [&] { run(cli); });
  const double holidaysCli = MedianMs(11, [&] { run(cli + " --holidays ru"); });
  std::filesystem::remove_all(folder);

  std::printf("a year of wallpapers, 12 files (median; tarvin-cli: wall clock incl. process start)\n");
  Print("in memory, plain", plainInMemory, false);
  Print("in memory, public holidays", holidaysInMemory, true);
  Print("tarvin-cli 2027, plain", plainCli, false);
  Print("tarvin-cli 2027 --holidays ru", holidaysCli, true);
  return bytes == 12 ? 0 : 1;
}
