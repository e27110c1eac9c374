// The colour scheme file (.tvc): the eight role colours in the section "colors", keys "color1"
// (DigitColor) to "color8" (SundayBackColor), each in the colour text form.
#pragma once

#include <string>
#include <string_view>

#include "model/calendar_model.h"

namespace tarvin {

// The file's text: exactly nine lines, each ended with CR LF: "[colors]" and "color1=..." to
// "color8=...".
std::string ColorSchemeText(const ColorScheme& scheme);

// LoadColorScheme over a file's text, whatever bytes it holds.
void LoadColorSchemeText(CalendarModel& model, std::string_view text);

// Replaces the file (UTF-8 path) with exactly nine lines, each ended with CR LF: "[colors]" and
// "color1=..." to "color8=...". Throws EIniFileException "Unable to write to %s"; the old file is
// then untouched.
void SaveColorScheme(const CalendarModel& model, const std::string& path);

// Loads a scheme and keeps the date marks: the same date is shown again, every cell colour that
// equals its role colour takes the loaded colour of that role, the eight roles are set, and the
// weekday-name column and the grid background follow the new roles. A missing key gives the
// start-up colour of its role. A colour text that cannot be read throws EConvertError at the
// point it is needed: what was changed before stays changed, the rest is left as it was.
void LoadColorScheme(CalendarModel& model, const std::string& path);

}  // namespace tarvin
