// The renderer's command line: one month ("2025-02") or a whole year ("2025"), with an optional
// colour scheme, date marks files, date sources, a picture behind the calendar, output format,
// colour reduction and destination.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/color_scheme.h"
#include "picture/calendar_background.h"
#include "picture/gif_export.h"
#include "picture/output_formats.h"
#include "picture/picture_target.h"
#include "tarvin_version.h"

namespace tarvin::cli {

// `-o -` sends the month's file to standard output.
inline constexpr const char* StandardOutputName = "-";

// What --version prints.
inline constexpr const char* VersionText = "tarvin-cli " TARVIN_VERSION;

struct CliOptions {
  int Year = 0;
  int Month = 0;                          // 0 renders all twelve months of Year
  std::optional<std::string> OutputFile;  // -o, one month only; "-" is standard output
  std::optional<std::string> OutputDir;   // --out-dir, a year only
  std::optional<std::string> SchemeFile;
  std::vector<std::string> MarksFiles;
  bool PublicHolidays = false;             // --holidays ru
  std::vector<std::string> CalendarFiles;  // --ics, iCalendar files
  OutputFormat Format = GifFormat;
  // --reduce and --dither, when either is given (the other keeps its default). Without them a
  // GIF gets the window's cube without dithering and a PNG the picture's own colours.
  std::optional<GifReductionOptions> Reduction;
  // --phone or --screen, the T300 when neither is given: the picture's layout, and the display
  // the colour report judges on (a bare --screen has none).
  PictureTarget Target;
  bool AsPhone = false;  // --as-phone: the picture as the display shows the GIF
  // --background: a picture file, or a folder of them taken one a month in name order.
  std::optional<std::string> BackgroundPath;
  // --background-fit, --background-focus, --calendar-at and --calendar-scale; the pictures
  // themselves are read by RecipeOf from BackgroundPath.
  CalendarBackground Background;
  // --picture-roles: the roles that show the picture, in place of the scheme's choice; empty for
  // none.
  std::optional<std::vector<ColorRole>> PictureRoles;
  bool ListPhones = false;  // --phone list
  bool Help = false;
  bool Version = false;

  bool WritesToStandardOutput() const { return OutputFile == StandardOutputName; }
};

// A command line that asks for something impossible; the renderer exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

CliOptions ParseArguments(const std::vector<std::string>& arguments);

std::string UsageText();

// The name --picture-roles gives a role: "digits", "digits-back", "background", "month",
// "weekdays", "weekdays-back", "weekend", "weekend-back".
std::string_view PictureRoleName(ColorRole role);

// What --phone list prints: one preset a line, "Sony Ericsson T300 / T302 / T306  101 × 80  256 цветов (3:3:2)".
std::string PhoneListText();

}  // namespace tarvin::cli
