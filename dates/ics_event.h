// One VEVENT as the expansion needs it, read from its block with libical: the start and its
// zone, its length, the rules and dates of its recurrence, and what makes
// it an override or cancels it. Rules are kept as text, since libical's rule is kilobytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dates/ics_blocks.h"
#include "dates/ics_zones.h"

namespace tarvin {

// How long one occurrence lasts.
struct IcsLength {
  // Days an all-day occurrence covers, from its start up to, not including, its end.
  int SpanDays = 1;
  // How long a timed occurrence lasts, from DTSTART to DTEND (each on its own clock) or for its
  // DURATION; 0 without either.
  std::int64_t Seconds = 0;
  // Of those seconds, the whole days and weeks of a DURATION counted as 86,400 each: RFC 5545
  // 3.3.6 makes them calendar days on the occurrence's own clock, which last 23 or 25 hours
  // where the clocks change.
  int NominalDays = 0;
};

// An RDATE given as a PERIOD: the occurrence lasts as the period says (RFC 5545 3.8.5.2).
struct IcsPeriodDate {
  IcsTime Start;
  IcsLength Length;
};

struct IcsEvent {
  int Line = 0;
  std::string Name;  // "Событие «Отпуск» (строка 12)"
  std::string Uid;
  IcsTime Start;
  IcsLength Length;
  std::vector<std::string> Rules;
  std::vector<std::string> ExceptionRules;
  std::vector<IcsTime> Dates;
  std::vector<IcsPeriodDate> PeriodDates;
  std::vector<IcsTime> ExceptionDates;
  std::optional<IcsTime> RecurrenceId;
  // RANGE=THISANDFUTURE: the override's shift and length hold for every later occurrence too.
  bool ThisAndFuture = false;
  int Sequence = 0;
  // DTSTAMP in seconds (UTC as written), 0 without one: which of two versions is newer.
  std::int64_t Stamp = 0;
  // Lines left out of the event, each a Russian note without the event's name.
  std::vector<std::string> Notes;
  bool Cancelled = false;
};

// The event, or nothing with `skipReason` set (Russian, without the event's name).
std::optional<IcsEvent> ReadIcsEvent(const IcsBlock& block, IcsZones& zones, std::string& skipReason);

}  // namespace tarvin
