// The dates of one iCalendar file (RFC 5545), read with libical and expanded for a range of
// years: every VEVENT that is not cancelled marks the days it falls on. Reading fails whole or
// succeeds whole; skipped or cut events travel with the result as Russian warnings.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <vector>

#include "dates/date_source.h"
#include "dates/ics_errors.h"
#include "dates/ics_limits.h"

namespace tarvin {

class IcsCalendar final : public DateSource {
 public:
  IcsCalendar() = default;
  IcsCalendar(std::string path, int firstYear, int lastYear);

  // Years outside the range read give {}.
  std::vector<int> DaysIn(int year, int month) const override;

  int FirstYear() const { return first_year_; }
  int LastYear() const { return last_year_; }
  // Events skipped or cut, each with a warning.
  int SkippedCount() const { return skipped_count_; }
  // Every warning, also those that skip nothing (a time zone read as local time).
  int WarningCount() const { return warning_count_; }
  // The first few reasons, Russian, each naming the event (SUMMARY or UID) and its line.
  const std::vector<std::string>& Warnings() const { return warnings_; }
  // "" when there are none; else one Russian text with the counts and the first few reasons.
  std::string WarningSummary() const;

  // Filling, for the reader.
  void MarkDay(int year, int month, int day);
  // A warning; `skippedEvents` of the file's events it skipped or cut.
  void AddWarning(const std::string& reason, int skippedEvents, int keptWarnings);

 private:
  std::string path_;
  int first_year_ = 0;
  int last_year_ = -1;
  // Bit d-1 of entry 12 * (year - first_year_) + month - 1 is day d.
  std::vector<std::uint32_t> months_;
  int skipped_count_ = 0;
  int warning_count_ = 0;
  std::vector<std::string> warnings_;
};

// Reads `path` (UTF-8) and expands every occurrence that falls in the years firstYear..lastYear
// (1..9999). Throws IcsError (nothing is returned, so nothing changes for the caller) or
// IcsCancelled when `stop` is requested. Runs within the time and memory budgets of `limits`
// whatever the file.
IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, std::stop_token stop = {});
IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, std::stop_token stop,
                            const IcsLimits& limits);

}  // namespace tarvin
