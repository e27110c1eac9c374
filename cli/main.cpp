// tarvin-cli: renders calendar wallpapers without the window, byte for byte as it saves them.
// Silent on success; a usage error says what is wrong in one line and where help is.
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/render.h"
#include "model/system_clock.h"

int main(int argc, char** argv) {
  using namespace tarvin;
  using namespace tarvin::cli;
  constexpr int ExitFailure = 1;
  constexpr int ExitUsage = 2;
  try {
    const CliOptions options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (options.Help) {
      std::cout << UsageText();
      return 0;
    }
    if (options.ListPhones) {
      std::cout << PhoneListText();
      return 0;
    }
    if (options.Version) {
      std::cout << VersionText << "\n";
      return 0;
    }
    const SystemClock clock;
    std::vector<std::string> warnings;
    const std::vector<ExportedFile> files = RenderCalendars(options, clock, &warnings);
    // Standard output may carry the GIF itself (-o -), so warnings go to standard error only.
    for (const ExportedFile& file : files) warnings.insert(warnings.end(), file.Warnings.begin(), file.Warnings.end());
    // One line each, every line marked, also where a warning runs over several.
    for (const std::string& warning : warnings) {
      std::istringstream lines(warning);
      for (std::string line; std::getline(lines, line);) std::cerr << "предупреждение: " << line << "\n";
    }
    WriteRenderedFiles(options, files, std::cout);
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "tarvin-cli: " << error.what() << "\n"
              << "Подробнее: tarvin-cli --help\n";
    return ExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "tarvin-cli: " << error.what() << "\n";
    return ExitFailure;
  }
}
