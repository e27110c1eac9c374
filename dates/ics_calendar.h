// The dates of one iCalendar file (RFC 5545), read with libical and expanded for a range of
// years: every VEVENT that is not cancelled marks the days it falls on. Reading fails whole or
// succeeds whole; skipped or cut events travel with the result as Russian warnings.
#pragma once

#include <string>
#include <vector>

#include "dates/ics_errors.h"
#include "dates/ics_findings.h"
#include "dates/ics_limits.h"
#include "model/date_source.h"
#include "platform/stop_signal.h"

namespace tarvin {

class IcsCalendar final : public DateSource {
 public:
  IcsCalendar() = default;
  IcsCalendar(std::string path, IcsFindings findings);

  // Years outside the range read give {}.
  std::vector<int> DaysIn(int year, int month) const override;

  int FirstYear() const { return findings_.FirstYear(); }
  int LastYear() const { return findings_.LastYear(); }
  // Events skipped or cut, each with a warning.
  int SkippedCount() const { return findings_.SkippedCount(); }
  // Every warning, also those that skip nothing (a time zone read as local time).
  int WarningCount() const { return findings_.WarningCount(); }
  // The first few reasons, Russian, each naming the event (SUMMARY or UID) and its line.
  const std::vector<std::string>& Warnings() const { return findings_.Warnings(); }
  // "" when there are none; else one Russian text with the counts and the first few reasons.
  std::string WarningSummary() const;

 private:
  std::string path_;
  IcsFindings findings_;
};

// Reads `path` (UTF-8) and expands every occurrence that falls in the years firstYear..lastYear
// (1..9999). Throws IcsError (nothing is returned, so nothing changes for the caller) or
// IcsCancelled when `stop` is requested. Runs within the counts of `limits` whatever the file,
// and never looks at a clock: the same file gives the same result on any machine at any load.
IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, StopSignal stop = {});
IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, StopSignal stop,
                            const IcsLimits& limits);

// The same of a file's bytes already in memory (one the page was handed), its messages naming it
// `name`: the same limits, the same result for the same bytes.
IcsCalendar ReadIcsCalendarBytes(const std::string& name, std::string bytes, int firstYear, int lastYear,
                                 StopSignal stop = {}, const IcsLimits& limits = {});

}  // namespace tarvin
