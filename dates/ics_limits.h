// The guards of one iCalendar import: how large a file may be, how deep its components nest,
// how much recurrence work and time one import may take. The defaults keep any file, however
// made, within a few seconds and well under 300 MB; tests pass smaller ones to reach a guard fast.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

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
  // The wall-clock time of one import; what is left when it runs out is cut, with a warning.
  std::chrono::milliseconds TimeBudget{3000};
  // The clock the time budget is measured on; tests pass one that steps, so where the time runs
  // out does not depend on the machine's speed.
  std::function<std::chrono::steady_clock::time_point()> Now = &std::chrono::steady_clock::now;
  // Reasons kept for the warning text; the rest are only counted.
  int KeptWarnings = 5;
};

}  // namespace tarvin
