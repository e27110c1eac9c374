// The renderer's work without the command line around it: the months asked for, each composed in
// the given colour scheme with its date marks and the days of the date sources, and encoded as
// the window would save it (or in the format and with the colour reduction asked for), all along
// the year export's road.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "model/environment.h"
#include "picture/year_export.h"
#include "session/wallpaper_recipe.h"

namespace tarvin::cli {

// The recipe the command line asks for: the files it names read (the scheme, each month's marks
// as that month records them, each calendar file for the year), the month or year, the date
// sources, the target and the output. Throws as RenderCalendars does.
WallpaperRecipe RecipeOf(const CliOptions& options, const Clock& clock);

// Everything is rendered before anything is written, so a bad scheme, marks or calendar file
// leaves no half-written batch. Throws UsageError for a scheme, marks or calendar file that is
// missing or no file, a marks file of a month not rendered, or two for one month; the files' own
// errors pass through. What a calendar file's reader skipped, and the note on a year whose
// moved days off are not known, are added to `warnings`. A file's Name is the -o path for a
// month, the suggested name (inside --out-dir) for each month of a year; its Warnings say what a
// colour table does to the month's text/background pairs.
std::vector<ExportedFile> RenderCalendars(const CliOptions& options, const Clock& clock,
                                          std::vector<std::string>* warnings = nullptr);

// Writes each file whole or not at all; a year as the window's year dialog writes it, into
// --out-dir, created when missing. With `-o -` the month's bytes go to standardOutput instead.
void WriteRenderedFiles(const CliOptions& options, const std::vector<ExportedFile>& files,
                        std::ostream& standardOutput);

}  // namespace tarvin::cli
