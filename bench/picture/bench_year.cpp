// A whole year of wallpapers made and written by one tarvin-cli process, beside the same twelve
// months made by twelve processes, and beside the 100 ms budget; and a year for a 240 x 320
// phone in one process, beside the same budget.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/timing.h"

namespace {

using tarvin::bench::Median;

double MillisecondsOf(const std::string& command) {
  return tarvin::bench::Milliseconds([&] { tarvin::bench::RunCommand(command); });
}

}  // namespace

int main() {
  std::string folder = (std::filesystem::temp_directory_path() / "tarvin-bench-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return 1;
  const std::string cli = TARVIN_CLI_PATH;
  std::vector<double> year, months, tall;
  for (int round = 0; round < 11; ++round) {
    year.push_back(MillisecondsOf("'" + cli + "' 2026 --out-dir '" + folder + "/year'"));
    tall.push_back(MillisecondsOf("'" + cli + "' 2026 --screen 240x320 --out-dir '" + folder + "/tall'"));
    double sum = 0;
    for (int month = 1; month <= 12; ++month) {
      char argument[16];
      std::snprintf(argument, sizeof argument, "2026-%02d", month);
      sum += MillisecondsOf("'" + cli + "' " + argument + " -o '" + folder + "/month.gif'");
    }
    months.push_back(sum);
  }
  std::filesystem::remove_all(folder);
  std::printf("a year of wallpapers written by tarvin-cli (median of 11, wall clock incl. process start)\n");
  std::printf("  %-34s %8.2f ms\n", "one process, 12 files", Median(year));
  std::printf("  %-34s %8.2f ms\n", "twelve processes, 1 file each", Median(months));
  std::printf("  %-34s %8.2f ms  -> %s\n", "budget", 100.0, Median(year) < 100.0 ? "met" : "MISSED");
  std::printf("  %-34s %8.2f ms  -> %s\n", "240 x 320, one process, 12 files", Median(tall),
              Median(tall) < 100.0 ? "met" : "MISSED");
  return 0;
}
