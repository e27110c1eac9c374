// tarvin-cli: renders calendar wallpapers without the window, byte for byte as it saves them.
// Silent on success; a usage error says what is wrong in one line and where help is.
#include <exception>
#include <iostream>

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
    if (options.Version) {
      std::cout << VersionText << "\n";
      return 0;
    }
    const SystemClock clock;
    const std::vector<RenderedFile> files = RenderCalendars(options, clock);
    // Standard output may carry the GIF itself (-o -), so warnings go to standard error only.
    for (const RenderedFile& file : files) {
      for (const std::string& warning : file.Warnings) std::cerr << "предупреждение: " << warning << "\n";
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
