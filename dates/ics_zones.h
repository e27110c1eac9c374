// The time zones a calendar's times are written in, and the day each time falls on by the
// machine's clock. A TZID names the VTIMEZONE of that name in the same VCALENDAR, before or
// after the event, or, where it has none, the system's zone of that name; an unknown one is read as local time, with a
// warning. A file's VTIMEZONE is checked before libical works out its changes of offset, since
// a hostile one (a rule by the minute, centuries of rules) takes minutes and gigabytes.
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dates/ics_blocks.h"
#include "dates/ics_limits.h"
#include "dates/ics_time.h"
#include "dates/libical_support.h"

namespace tarvin {

inline constexpr int FloatingZone = -1;  // floating times and dates: the day as written
inline constexpr int UtcZone = -2;

// A time as written in the file: the wall clock and the zone it is read in.
struct IcsTime {
  icaltimetype Wall = icaltime_null_time();
  int Zone = FloatingZone;
};

class IcsZones {
 public:
  // `lastYear`: the last year any time will be asked about, for costing a zone's changes.
  IcsZones(const IcsLimits& limits, int lastYear);

  // The zone `tzid` names in the file's `calendar`-th VCALENDAR.
  int Intern(int calendar, const std::string& tzid);
  // A VTIMEZONE of the file; the first of a name in a calendar counts. Every one is defined
  // before any time is asked about, since a zone is looked up once.
  void Define(IcsBlock block);

  // Whether the time is on a clock that can be converted (UTC or a zone that was found).
  bool IsAbsolute(const IcsTime& time);
  // Seconds since 1970 UTC of an absolute time; a time the clocks skip or repeat as RFC 5545 reads it.
  std::int64_t UtcSeconds(const IcsTime& time);
  // The wall clock of `zone` (absolute) at those seconds.
  icaltimetype WallIn(std::int64_t utcSeconds, int zone);
  // The day the time falls on by the machine's clock (as written for dates and floating times),
  // or the day `laterSeconds` after it.
  CalendarDate LocalDay(const IcsTime& time, std::int64_t laterSeconds = 0);
  // The UTC seconds of the machine's midnight at the start of `day`.
  static std::int64_t LocalMidnight(std::int64_t day);

  // What to tell about the zone the first time an event uses it ("" when nothing or told already).
  std::string TakeWarning(int zone);

 private:
  struct Zone {
    int Calendar = 0;
    std::string Tzid;
    bool Resolved = false;
    icaltimezone* Clock = nullptr;  // null: read as local time
    TimeZonePtr Owned;              // the file's own zones
    std::string Warning;
  };

  icaltimezone* Resolve(int index);
  // The zone's UTC offset in seconds at an instant (within libical's years).
  static int OffsetAt(icaltimezone* clock, std::int64_t utcSeconds);
  // How far a time is moved back, by whole 400-year cycles, to ask libical about its zone.
  static std::int64_t SecondsMovedBack(std::int64_t seconds);
  icaltimezone* FileZone(Zone& zone, const IcsBlock& block);
  std::string CheckFileZone(icalcomponent* component, long& changes);

  IcsLimits limits_;
  int costYear_;
  long fileZoneChanges_ = 0;
  std::vector<Zone> zones_;
  std::map<std::pair<int, std::string>, int> index_;
  std::map<std::pair<int, std::string>, IcsBlock> definitions_;
};

}  // namespace tarvin
