// The days a file's events mark in a range of years: each event's start, its RRULE occurrences
// (run with icalrecur_iterator here, since libical's own loop gives all-day events a day too
// many, ignores an RDATE's zone, drops RDATE periods and keeps the old date of a moved
// occurrence) and RDATEs, less EXDATEs, EXRULEs and the occurrences that overrides move or cancel.
#pragma once

#include <vector>

#include "dates/ics_event.h"
#include "dates/ics_findings.h"

namespace tarvin {

class ImportBudget;

// `findings` with the days of the events marked and the warnings of the expansion added.
IcsFindings ExpandIcsEvents(const std::vector<IcsEvent>& events, IcsZones& zones, ImportBudget& budget,
                            IcsFindings findings);

}  // namespace tarvin
