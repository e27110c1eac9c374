// The guards of one iCalendar import: how large a file may be, how deep its components nest,
// how much recurrence work one import may do. Every guard is a count, never a clock, so a file
// reads the same on any machine at any load. The defaults keep any file, however made, within a
// few seconds and well under 300 MB, and leave the largest real calendars far below each count;
// tests pass smaller ones to reach a guard fast.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvin {

struct IcsLimits {
  // Larger files are refused before they are read.
  std::uintmax_t MaxFileBytes = 10 * 1024 * 1024;
  // BEGIN lines open at once; real calendars need three (VCALENDAR, VEVENT, VALARM).
  int MaxNesting = 16;
  // A property line handed to libical after unfolding; longer lines of the properties we read
  // cut their event (libical's parser grows slower than linearly with the line).
  std::size_t MaxPropertyBytes = 8 * 1024;
  // Values of one RDATE or EXDATE line, and RDATEs of one time zone.
  int MaxDatesPerEvent = 5000;
  // Occurrences taken from one rule, and from all rules of the file.
  int MaxIterationsPerRule = 20000;
  long MaxIterationsPerFile = 1000000;
  // Changes of UTC offset libical may work out for one time zone of the file, and for all of them.
  long MaxZoneChanges = 20000;
  long MaxZoneChangesPerFile = 60000;
  // Reasons kept for the warning text; the rest are only counted.
  int KeptWarnings = 5;
};

}  // namespace tarvin
