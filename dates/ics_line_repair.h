// Recurrence lines libical cannot read, mended where what is left still says something: a rule
// with one unreadable or contradictory part (COUNT=-1 beside UNTIL, an unknown weekday in BYDAY)
// keeps its other parts, and an RDATE;VALUE=PERIOD written with plain dates keeps the dates.
#pragma once

#include <optional>
#include <string>

#include "dates/ics_blocks.h"

namespace tarvin {

struct IcsLineRepair {
  IcsPropertyLine Line;
  // What was dropped or read otherwise, Russian, without the line's number and name.
  std::string Note;
};

// The mended line when it reads, else nothing.
std::optional<IcsLineRepair> RepairRecurrenceLine(const IcsPropertyLine& line);

}  // namespace tarvin
