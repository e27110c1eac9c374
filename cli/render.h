// The renderer's work without the command line around it: the months asked for, each composed in
// the given colour scheme with its date marks and the days of the date sources, and encoded as
// the window would save it (or with the colour reduction asked for).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "model/environment.h"
#include "picture/calendar_picture.h"

namespace tarvin::cli {

struct RenderedFile {
  std::string Path;
  std::vector<std::uint8_t> Bytes;
  // What the GIF's colour reduction does to the month's text/background pairs, one line each,
  // the month's title first: "Февраль 2025: «цифры» на «фон цифр»: ...".
  std::vector<std::string> Warnings;
};

// Everything is rendered before anything is written, so a bad scheme, marks or calendar file
// leaves no half-written batch. Throws UsageError for a scheme, marks or calendar file that is
// missing or no file, a marks file of a month not rendered, or two for one month; the files' own
// errors pass through. What a calendar file's reader skipped, and the note on a year whose
// moved days off are not known, are added to `warnings`.
std::vector<RenderedFile> RenderCalendars(const CliOptions& options, const Clock& clock,
                                          std::vector<std::string>* warnings = nullptr);

// Writes each file whole or not at all; --out-dir is created when missing. With `-o -` the
// month's bytes go to standardOutput instead.
void WriteRenderedFiles(const CliOptions& options, const std::vector<RenderedFile>& files, std::ostream& standardOutput);

// Binary P6: "P6\n101 80\n255\n" and the pixels' RGB triples, rows from the top.
std::vector<std::uint8_t> EncodePpm(const CalendarPicture& picture);

}  // namespace tarvin::cli
