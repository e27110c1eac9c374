// tarvin-cli: renders calendar wallpapers without the window, byte for byte as it saves them.
#include <exception>
#include <iostream>

#include "cli/cli_options.h"
#include "cli/render.h"
#include "model/system_date_locale.h"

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
    const SystemDateLocale locale;
    WriteRenderedFiles(options, RenderCalendars(options, locale));
    return 0;
  } catch (const UsageError& error) {
    std::cerr << "tarvin-cli: " << error.what() << "\n\n" << UsageText();
    return ExitUsage;
  } catch (const std::exception& error) {
    std::cerr << "tarvin-cli: " << error.what() << "\n";
    return ExitFailure;
  }
}
