// What reading one iCalendar file found, filled by the reader as it goes: the days its events
// mark in a range of years, and the warnings with the count of events skipped or cut. The
// finished value becomes an IcsCalendar, which only answers questions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvin {

class IcsFindings {
 public:
  IcsFindings() = default;
  // `keptWarnings`: how many reasons are kept for the text; the rest are only counted.
  IcsFindings(int firstYear, int lastYear, int keptWarnings);

  // Days outside the range are left out.
  void MarkDay(int year, int month, int day);
  // A warning; `skippedEvents` of the file's events it skipped or cut.
  void AddWarning(const std::string& reason, int skippedEvents);

  int FirstYear() const { return firstYear_; }
  int LastYear() const { return lastYear_; }
  // Bit d-1 is day d; 0 outside the range.
  std::uint32_t DaysOf(int year, int month) const;
  int SkippedCount() const { return skippedCount_; }
  int WarningCount() const { return warningCount_; }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  int firstYear_ = 0;
  int lastYear_ = -1;
  int keptWarnings_ = 0;
  // Entry 12 * (year - firstYear_) + month - 1.
  std::vector<std::uint32_t> months_;
  int skippedCount_ = 0;
  int warningCount_ = 0;
  std::vector<std::string> warnings_;
};

}  // namespace tarvin
