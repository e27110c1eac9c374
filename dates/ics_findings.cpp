/*
 * Keeps one 32-bit day mask per month of the year range; MarkDay and DaysOf share the index 12 *
 * (year - firstYear_) + month - 1. Every warning is counted, but only the first keptWarnings_
 * reasons are stored.
 */
#include "dates/ics_findings.h"

namespace tarvin {

IcsFindings::IcsFindings(int firstYear, int lastYear, int keptWarnings)
    : firstYear_(firstYear),
      lastYear_(lastYear),
      keptWarnings_(keptWarnings),
      months_(static_cast<std::size_t>(12 * (lastYear - firstYear + 1)), 0) {}

void IcsFindings::MarkDay(int year, int month, int day) {
  if (year < firstYear_ || year > lastYear_ || month < 1 || month > 12 || day < 1 || day > 31) return;
  months_[static_cast<std::size_t>(12 * (year - firstYear_) + month - 1)] |= std::uint32_t{1} << (day - 1);
}

void IcsFindings::AddWarning(const std::string& reason, int skippedEvents) {
  skippedCount_ += skippedEvents;
  ++warningCount_;
  if (static_cast<int>(warnings_.size()) < keptWarnings_) warnings_.push_back(reason);
}

std::uint32_t IcsFindings::DaysOf(int year, int month) const {
  if (year < firstYear_ || year > lastYear_ || month < 1 || month > 12) return 0;
  return months_[static_cast<std::size_t>(12 * (year - firstYear_) + month - 1)];
}

}  // namespace tarvin
