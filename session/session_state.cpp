#include "session/session_state.h"

#include "model/edit_history.h"

namespace tarvin {
namespace {

// A calendar file is the same source however many of its years have been read.
DateSources WithoutReadYears(DateSources sources) {
  for (CalendarFileSource& calendar : sources.Calendars) calendar.Days = CalendarDays();
  return sources;
}

}  // namespace

bool SameApartFromSelection(const SessionState& first, const SessionState& second) {
  return first.Target == second.Target && first.Background == second.Background &&
         WithoutReadYears(first.Sources) == WithoutReadYears(second.Sources) &&
         SameApartFromSelection(first.Calendar, second.Calendar);
}

}  // namespace tarvin
