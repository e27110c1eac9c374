// Wall-clock arithmetic on libical's times in the proleptic Gregorian calendar, without the C
// library's time zone: seconds counted as if the wall clock were UTC, and whole days.
#pragma once

#include <libical/ical.h>

#include <cstdint>

#include "model/calendar_date.h"

namespace tarvin {

inline constexpr std::int64_t SecondsPerDay = 86400;

inline std::int64_t DaysOf(const icaltimetype& time) { return DayNumber(time.year, time.month, time.day); }

std::int64_t WallSeconds(const icaltimetype& time);
// A floating time (no zone) of those seconds; a date when `isDate`.
icaltimetype WallFromSeconds(std::int64_t seconds, bool isDate);
inline icaltimetype WallFromDays(std::int64_t days) { return WallFromSeconds(days * SecondsPerDay, true); }

// Years 1..9999 and fields in their ranges: what the reader accepts from a file.
bool IsValidWall(const icaltimetype& time);

// RFC 5545 3.3.5 and 3.3.12 allow second 60, a leap second, to be read as 59 where leap seconds
// are not kept, as here: 23:59:60 stays on its day. Each time of an event is read through it.
icaltimetype WithoutLeapSecond(icaltimetype time);

}  // namespace tarvin
