#include "dates/ics_time.h"

namespace tarvin {

std::int64_t WallSeconds(const icaltimetype& time) {
  // Dates carry no clock, so a date counts from its midnight.
  const std::int64_t seconds = time.is_date ? 0 : time.hour * 3600 + time.minute * 60 + time.second;
  return DaysOf(time) * SecondsPerDay + seconds;
}

icaltimetype WallFromSeconds(std::int64_t seconds, bool isDate) {
  // Division truncates toward zero, so negative counts are floored by hand: -1 second gives day -1
  // with 86399 left, which is 23:59:59 of the day before.
  std::int64_t days = seconds / SecondsPerDay;
  std::int64_t rest = seconds % SecondsPerDay;
  if (rest < 0) {
    rest += SecondsPerDay;
    --days;
  }
  const CalendarDate day = DateOfDayNumber(days);
  icaltimetype time = icaltime_null_time();
  time.year = day.Year;
  time.month = day.Month;
  time.day = day.Day;
  time.is_date = isDate ? 1 : 0;
  if (!isDate) {
    time.hour = static_cast<int>(rest / 3600);
    time.minute = static_cast<int>(rest / 60 % 60);
    time.second = static_cast<int>(rest % 60);
  }
  return time;
}

bool IsValidWall(const icaltimetype& time) {
  if (!IsValidDate(time.year, time.month, time.day)) return false;
  if (time.is_date) return true;
  return time.hour >= 0 && time.hour <= 23 && time.minute >= 0 && time.minute <= 59 && time.second >= 0 &&
         time.second <= 60;
}

icaltimetype WithoutLeapSecond(icaltimetype time) {
  if (!time.is_date && time.second == 60) time.second = 59;
  return time;
}

}  // namespace tarvin
