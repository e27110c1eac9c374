// The colour scheme file (.tvc): the eight role colours in the section "colors", keys "color1"
// (DigitColor) to "color8" (SundayBackColor), each in the colour text form. Which roles show the
// picture behind the calendar is kept in a section "picture" of its own, "roles=color2,color3"
// (the keys of those roles, "" for none), written only where it differs from the start-up
// choice (the calendar's background alone), so that every scheme saved before reads and writes
// byte for byte as it did and an older reader passes the section by.
#pragma once

#include <string>
#include <string_view>

#include "model/calendar_model.h"

namespace tarvin {

// The file's text: nine lines, each ended with CR LF: "[colors]" and "color1=..." to
// "color8=...", then "[picture]" and "roles=..." where the roles showing the picture are not the
// start-up ones.
std::string ColorSchemeText(const ColorScheme& scheme);

// LoadColorScheme over a file's text, whatever bytes it holds.
void LoadColorSchemeText(CalendarModel& model, std::string_view text);

// Replaces the file (UTF-8 path) with ColorSchemeText. Throws EIniFileException "Unable to write to %s"; the old file
// is then untouched.
void SaveColorScheme(const CalendarModel& model, const std::string& path);

// Loads a scheme and keeps the date marks: the same date is shown again, every cell colour that
// equals its role colour takes the loaded colour of that role, the eight roles are set, and the
// weekday-name column and the grid background follow the new roles. A missing key gives the
// start-up colour of its role; no section "picture", the start-up roles showing the picture. A
// colour text that cannot be read throws EConvertError at the point it is needed: what was
// changed before stays changed, the rest is left as it was. A role list naming no role key
// throws std::invalid_argument, in Russian, before anything changes.
void LoadColorScheme(CalendarModel& model, const std::string& path);

// The roles showing the picture as the section "picture" writes them ("color2,color3"), and read
// back; the reading throws std::invalid_argument "«x» — не цвет календаря: …" for any other word.
std::string PictureRolesText(const ColorScheme& scheme);
void ReadPictureRolesText(std::string_view text, ColorScheme& scheme);

}  // namespace tarvin
