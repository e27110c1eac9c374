// The days a file's events mark in a range of years: each event's start, its RRULE occurrences
// (daily, weekly and week-number rules interval by interval here, the others with
// icalrecur_iterator, since libical's own loop gives all-day events a day too many, ignores an
// RDATE's zone, drops RDATE periods and keeps the old date of a moved occurrence) and RDATEs with
// their periods, less EXDATEs, EXRULEs and the occurrences that overrides move or cancel.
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
