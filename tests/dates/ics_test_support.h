// Helpers of the iCalendar tests: calendar text written by hand (CR LF, as RFC 5545 writes it),
// read from a scratch file, under a machine time zone the test sets.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

#include "dates/ics_calendar.h"
#include "support/scratch_folder.h"

namespace tarvin::testing {

// The machine's time zone for one test (TZ and tzset), put back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const std::string& zone) {
    if (const char* old = ::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone.c_str(), 1);
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;
  ~ScopedTimeZone() {
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }

 private:
  std::optional<std::string> old_;
};

// The lines joined with CR LF.
inline std::string IcsLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One VCALENDAR around the lines.
inline std::string IcsCalendarText(const std::vector<std::string>& lines) {
  std::vector<std::string> all = {"BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Tarvin tests//RU"};
  all.insert(all.end(), lines.begin(), lines.end());
  all.push_back("END:VCALENDAR");
  return IcsLines(all);
}

inline IcsCalendar ReadIcsText(const std::string& text, int firstYear, int lastYear, const IcsLimits& limits = {}) {
  const ScratchFolder folder;
  return ReadIcsCalendar(folder.Write("календарь.ics", text), firstYear, lastYear, {}, limits);
}

}  // namespace tarvin::testing
