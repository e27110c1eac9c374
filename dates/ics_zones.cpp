#include "dates/ics_zones.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "dates/ics_errors.h"
#include "dates/ics_text.h"
#include "dates/rule_cycles.h"
#include "dates/rule_day_filter.h"
#include "platform/ascii_text.h"

namespace tarvin {
namespace {

constexpr int MaxObservances = 1000;
constexpr int MaxOffsetSeconds = 18 * 3600;
// libical works a zone's changes out up to some twenty years past the year asked for, or past
// the current year when that is later. The cost is counted fifty years further than the range
// instead of asking the clock, so whether a zone is read never depends on the day it is read.
constexpr int ExpansionYearsAhead = 21;
constexpr int YearsInUse = 50;
// libical works a zone's changes out only as far as its rules reach (the year 2582), and asked
// about a later time works them all out afresh on every call. A later time is asked about whole
// 400-year cycles earlier: so far ahead a zone only repeats its last rules, which the calendar
// repeats to the weekday.
constexpr int ZoneLastYear = LibicalLastYear - ExpansionYearsAhead - YearsInUse;
constexpr std::string_view LibicalTzidPrefix = "/freeassociation.sourceforge.net/";

// Names of the system's zone database only: letters, digits and "_+-/", no way up or out.
bool IsSystemZoneName(const std::string& name) {
  if (name.empty() || name.size() > 64 || name.front() == '/' || name.find("..") != std::string::npos) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' ||
           c == '-' || c == '/';
  });
}

icaltimezone* SystemZone(std::string name) {
  if (name.starts_with(LibicalTzidPrefix)) name.erase(0, LibicalTzidPrefix.size());
  if (name.starts_with("Tzfile/")) name.erase(0, 7);
  if (!IsSystemZoneName(name)) return nullptr;
  icalerror_clear_errno();
  return icaltimezone_get_builtin_timezone(name.c_str());
}

template <std::size_t N>
long PartCount(const short (&parts)[N]) {
  long count = 0;
  while (static_cast<std::size_t>(count) < N && parts[count] != ICAL_RECURRENCE_ARRAY_MAX) ++count;
  return std::max(1L, count);
}

// An upper bound of the changes one yearly rule of an observance gives up to `lastYear`.
long RuleChanges(const icalrecurrencetype& rule, int firstYear, int lastYear) {
  long perYear = 1;
  for (const long count :
       {PartCount(rule.by_month), PartCount(rule.by_day), PartCount(rule.by_month_day), PartCount(rule.by_year_day),
        PartCount(rule.by_week_no), PartCount(rule.by_hour), PartCount(rule.by_minute), PartCount(rule.by_second)}) {
    perYear = std::min(perYear * count, 1000000L);
  }
  if (!icaltime_is_null_time(rule.until)) lastYear = std::min(lastYear, rule.until.year);
  const long years = std::max(0, lastYear - firstYear + 1);
  const long interval = std::max<short>(1, rule.interval);
  long changes = (years + interval - 1) / interval * perYear;
  if (rule.count > 0) changes = std::min<long>(changes, rule.count);
  return changes;
}

std::string ObservanceProblem(icalcomponent* observance, int costYear, long& changes) {
  icalproperty* start = icalcomponent_get_first_property(observance, ICAL_DTSTART_PROPERTY);
  if (!start) return "у STANDARD или DAYLIGHT нет DTSTART";
  const icaltimetype startTime = icalproperty_get_dtstart(start);
  if (!IsValidWall(startTime)) return "неверный DTSTART у STANDARD или DAYLIGHT";
  icalproperty* to = icalcomponent_get_first_property(observance, ICAL_TZOFFSETTO_PROPERTY);
  icalproperty* from = icalcomponent_get_first_property(observance, ICAL_TZOFFSETFROM_PROPERTY);
  if (!to || !from) return "у STANDARD или DAYLIGHT нет TZOFFSETFROM или TZOFFSETTO";
  if (std::abs(icalproperty_get_tzoffsetto(to)) > MaxOffsetSeconds ||
      std::abs(icalproperty_get_tzoffsetfrom(from)) > MaxOffsetSeconds) {
    return "смещение от UTC больше 18 часов";
  }
  for (icalproperty* rrule = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); rrule;
       rrule = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
    if (rule.freq != ICAL_YEARLY_RECURRENCE || rule.rscale) return "правило смены времени не ежегодное";
    if (!RuleDayFilter(rule).CanEverOccur()) return "правило смены времени никогда не срабатывает";
    changes += RuleChanges(rule, startTime.year, costYear);
  }
  changes += icalcomponent_count_properties(observance, ICAL_RDATE_PROPERTY) + 1;
  return "";
}

}  // namespace

IcsZones::IcsZones(const IcsLimits& limits, int lastYear)
    : limits_(limits), costYear_(std::min(lastYear, ZoneLastYear) + ExpansionYearsAhead + YearsInUse) {}

int IcsZones::Intern(int calendar, const std::string& tzid) {
  const auto [place, added] = index_.try_emplace({calendar, tzid}, static_cast<int>(zones_.size()));
  if (added) {
    zones_.emplace_back();
    zones_.back().Calendar = calendar;
    zones_.back().Tzid = tzid;
  }
  return place->second;
}

void IcsZones::Define(IcsBlock block) {
  for (const IcsPropertyLine& line : block.Lines) {
    if (line.Name != "TZID") continue;
    std::string tzid(TrimBlanks(LineValue(line.Text)));
    definitions_.try_emplace({block.Calendar, std::move(tzid)}, std::move(block));
    return;
  }
}

std::string IcsZones::CheckFileZone(icalcomponent* component, long& changes) {
  if (icalcomponent_isa(component) != ICAL_VTIMEZONE_COMPONENT) return "libical не прочитал VTIMEZONE";
  int observances = 0;
  for (icalcomponent* child = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); child;
       child = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT)) {
    const icalcomponent_kind kind = icalcomponent_isa(child);
    if (kind != ICAL_XSTANDARD_COMPONENT && kind != ICAL_XDAYLIGHT_COMPONENT) continue;
    if (++observances > MaxObservances)
      return "больше " + std::to_string(MaxObservances) + " частей STANDARD и DAYLIGHT";
    if (std::string problem = ObservanceProblem(child, costYear_, changes); !problem.empty()) return problem;
    if (changes > limits_.MaxZoneChanges) return "больше " + std::to_string(limits_.MaxZoneChanges) + " смен времени";
  }
  if (observances == 0) return "нет ни STANDARD, ни DAYLIGHT";
  return "";
}

icaltimezone* IcsZones::FileZone(Zone& zone, const IcsBlock& block) {
  std::string problem = block.Problem;
  ComponentPtr component;
  long changes = 0;
  if (problem.empty()) {
    component = ParseBlock(block);
    if (!component) problem = "libical не прочитал VTIMEZONE";
  }
  if (problem.empty()) problem = ParseProblemOf(component.get(), block);
  if (problem.empty()) problem = CheckFileZone(component.get(), changes);
  if (problem.empty() && fileZoneChanges_ + changes > limits_.MaxZoneChangesPerFile) {
    problem = "в файле больше " + std::to_string(limits_.MaxZoneChangesPerFile) + " смен времени";
  }
  if (!problem.empty()) {
    zone.Warning = "часовой пояс «" + ShortName(zone.Tzid) + "» из файла " + LineNote(block.FirstLine) +
                   " не прочитан: " + problem;
    return nullptr;
  }
  fileZoneChanges_ += changes;
  zone.Owned.reset(icaltimezone_new());
  icaltimezone_set_component(zone.Owned.get(), component.release());
  return zone.Owned.get();
}

icaltimezone* IcsZones::Resolve(int index) {
  Zone& zone = zones_[static_cast<std::size_t>(index)];
  if (zone.Resolved) return zone.Clock;
  zone.Resolved = true;
  if (const auto definition = definitions_.find({zone.Calendar, zone.Tzid}); definition != definitions_.end()) {
    zone.Clock = FileZone(zone, definition->second);
    if (zone.Clock) return zone.Clock;
  }
  zone.Clock = SystemZone(zone.Tzid);
  if (zone.Warning.empty() && !zone.Clock) {
    zone.Warning = "часовой пояс «" + ShortName(zone.Tzid) + "» неизвестен";
  }
  if (!zone.Warning.empty()) {
    zone.Warning += zone.Clock ? " — взят системный пояс с этим именем" : " — время прочитано как местное";
  }
  return zone.Clock;
}

bool IcsZones::IsAbsolute(const IcsTime& time) {
  if (time.Wall.is_date) return false;
  return time.Zone == UtcZone || (time.Zone >= 0 && Resolve(time.Zone) != nullptr);
}

// RFC 5545 3.3.5: a wall clock time that occurs twice (the clocks go back) is the first of the
// two, and one that never occurs (the clocks go forward) is read with the offset in force before
// the gap, so 02:30 becomes 03:30 of the new time. libical takes the offset after the change in
// both. A zone changes its offset far less often than every two days, so the offsets a day before
// and a day after the wall clock are the two candidates.
std::int64_t IcsZones::UtcSeconds(const IcsTime& time) {
  const std::int64_t written = WallSeconds(time.Wall);
  if (time.Zone == UtcZone) return written;
  const std::int64_t moved = SecondsMovedBack(written);
  const std::int64_t wall = written - moved;
  icaltimezone* clock = Resolve(time.Zone);
  const int before = OffsetAt(clock, wall - SecondsPerDay);
  const int after = OffsetAt(clock, wall + SecondsPerDay);
  if (before == after) {
    icaltimetype local = WallFromSeconds(wall, false);
    int daylight = 0;
    icalerror_clear_errno();
    return written - icaltimezone_get_utc_offset(clock, &local, &daylight);
  }
  if (OffsetAt(clock, wall - before) == before) return written - before;
  if (OffsetAt(clock, wall - after) == after) return written - after;
  return written - before;
}

int IcsZones::OffsetAt(icaltimezone* clock, std::int64_t utcSeconds) {
  icaltimetype utc = WallFromSeconds(utcSeconds, false);
  utc.zone = icaltimezone_get_utc_timezone();
  int daylight = 0;
  icalerror_clear_errno();
  return icaltimezone_get_utc_offset_of_utc_time(clock, &utc, &daylight);
}

std::int64_t IcsZones::SecondsMovedBack(std::int64_t seconds) {
  const int year = DateOfDayNumber(seconds / SecondsPerDay).Year;
  if (year <= ZoneLastYear) return 0;
  return (year - ZoneLastYear + YearsPerCycle - 1) / YearsPerCycle * DaysPerCycle * SecondsPerDay;
}

icaltimetype IcsZones::WallIn(std::int64_t utcSeconds, int zone) {
  if (zone == UtcZone) return WallFromSeconds(utcSeconds, false);
  return WallFromSeconds(utcSeconds + OffsetAt(Resolve(zone), utcSeconds - SecondsMovedBack(utcSeconds)), false);
}

CalendarDate IcsZones::LocalDay(const IcsTime& time, std::int64_t laterSeconds) {
  if (!IsAbsolute(time)) {
    if (laterSeconds == 0) return {time.Wall.year, time.Wall.month, time.Wall.day};
    const icaltimetype later = WallFromSeconds(WallSeconds(time.Wall) + laterSeconds, false);
    return {later.year, later.month, later.day};
  }
  const auto seconds = static_cast<std::time_t>(UtcSeconds(time) + laterSeconds);
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {time.Wall.year, time.Wall.month, time.Wall.day};
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t IcsZones::LocalMidnight(std::int64_t day) {
  const CalendarDate civil = DateOfDayNumber(day);
  std::tm local{};
  local.tm_year = civil.Year - 1900;
  local.tm_mon = civil.Month - 1;
  local.tm_mday = civil.Day;
  local.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&local));
}

std::string IcsZones::TakeWarning(int zone) {
  if (zone < 0) return "";
  Resolve(zone);
  std::string warning;
  warning.swap(zones_[static_cast<std::size_t>(zone)].Warning);
  return warning;
}

}  // namespace tarvin
