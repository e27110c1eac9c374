// The program's own Russian month names, the same on every machine whatever its locale says:
// the full name of the calendar's title and the marks file ("Февраль") and the abbreviation of
// the GIF file's name ("фев").
#pragma once

#include <string_view>

namespace tarvin {

// Month 1..12; anything else throws std::out_of_range.
std::string_view MonthName(int month);
std::string_view MonthAbbreviation(int month);

}  // namespace tarvin
