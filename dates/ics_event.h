// One VEVENT as the expansion needs it, read from its block with libical: the start and its
// zone, the length of an all-day event, the rules and dates of its recurrence, and what makes
// it an override or cancels it. Rules are kept as text, since libical's rule is kilobytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dates/ics_blocks.h"
#include "dates/ics_zones.h"

namespace tarvin {

struct IcsEvent {
  int Line = 0;
  std::string Name;  // "Событие «Отпуск» (строка 12)"
  std::string Uid;
  IcsTime Start;
  // Days an all-day event covers, from DTSTART up to, not including, DTEND (DTSTART + DURATION).
  int SpanDays = 1;
  std::vector<std::string> Rules;
  std::vector<std::string> ExceptionRules;
  std::vector<IcsTime> Dates;
  std::vector<IcsTime> ExceptionDates;
  std::optional<IcsTime> RecurrenceId;
  int Sequence = 0;
  bool Cancelled = false;
};

// The event, or nothing with `skipReason` set (Russian, without the event's name).
std::optional<IcsEvent> ReadIcsEvent(const IcsBlock& block, IcsZones& zones, std::string& skipReason);

}  // namespace tarvin
