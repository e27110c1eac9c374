#include "dates/ics_event.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "dates/ics_errors.h"
#include "dates/ics_line_repair.h"
#include "dates/ics_time.h"
#include "dates/libical_support.h"

namespace tarvin {
namespace {

using namespace std::string_view_literals;

// Recurrence lines that can be left out alone: the event still has its start.
constexpr std::array DroppableProperties = {"RRULE"sv, "EXRULE"sv, "RDATE"sv, "EXDATE"sv};

std::string DroppedLineNote(const std::string& name, int line, const std::string& problem) {
  return LineText(line) + " (" + name + ") пропущена: " + problem;
}

// How long an all-day event may be: a century is enough for anything a calendar holds, and
// keeps the day arithmetic far from overflow.
constexpr std::int64_t MaxSpanDays = 36525;

std::optional<IcsTime> TimeOf(icalproperty* property, icaltimetype wall, int calendar, IcsZones& zones) {
  if (!IsValidWall(wall)) return std::nullopt;
  wall = WithoutLeapSecond(wall);
  IcsTime time;
  const bool utc = icaltime_is_utc(wall) != 0;
  wall.zone = nullptr;
  wall.is_daylight = 0;
  time.Wall = wall;
  if (utc && !wall.is_date) {
    time.Zone = UtcZone;
  } else if (const std::string tzid = TzidOf(property); !tzid.empty() && !wall.is_date) {
    time.Zone = zones.Intern(calendar, tzid);
  }
  return time;
}

// The length of a DURATION; nothing when it is negative.
std::optional<IcsLength> DurationLength(const icaldurationtype& duration) {
  if (duration.is_neg) return std::nullopt;
  IcsLength length;
  length.NominalDays =
      static_cast<int>(std::min<std::int64_t>(std::int64_t{duration.weeks} * 7 + duration.days, MaxSpanDays));
  length.Seconds = (std::int64_t{length.NominalDays} * 24 + duration.hours) * 3600 +
                   std::int64_t{duration.minutes} * 60 + duration.seconds;
  return length;
}

// Seconds from `start` to `end`, each on its own clock.
std::int64_t SecondsBetween(const IcsTime& start, const IcsTime& end, IcsZones& zones) {
  const bool instants = zones.IsAbsolute(start) && zones.IsAbsolute(end);
  return instants ? zones.UtcSeconds(end) - zones.UtcSeconds(start) : WallSeconds(end.Wall) - WallSeconds(start.Wall);
}

// Up to a century; 0 seconds when the end is not after the start. An end part way into a day
// still covers that day.
IcsLength Clamped(IcsLength length) {
  length.Seconds = std::clamp<std::int64_t>(length.Seconds, 0, MaxSpanDays * SecondsPerDay);
  length.NominalDays = std::clamp(length.NominalDays, 0, static_cast<int>(length.Seconds / SecondsPerDay));
  const std::int64_t days = (length.Seconds + SecondsPerDay - 1) / SecondsPerDay;
  length.SpanDays = static_cast<int>(std::clamp<std::int64_t>(days, 1, MaxSpanDays));
  return length;
}

// From the start to DTEND or for DURATION; nothing without either. A timed DTEND is read on its
// own clock.
IcsLength LengthOf(icalcomponent* event, const IcsTime& start, int calendar, IcsZones& zones) {
  IcsLength length;
  if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    if (const std::optional<IcsTime> endTime = TimeOf(end, icalproperty_get_dtend(end), calendar, zones)) {
      length.Seconds = SecondsBetween(start, *endTime, zones);
    }
  } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    length = DurationLength(icalproperty_get_duration(duration)).value_or(IcsLength{});
  }
  return Clamped(length);
}

// An RDATE's PERIOD: from its start to its end or for its duration, on the start's clock.
IcsLength PeriodLength(icalproperty* property, const icalperiodtype& period, const IcsTime& start, int calendar,
                       IcsZones& zones) {
  IcsLength length;
  if (!icaltime_is_null_time(period.end)) {
    if (const std::optional<IcsTime> end = TimeOf(property, period.end, calendar, zones)) {
      length.Seconds = SecondsBetween(start, *end, zones);
    }
  } else {
    length = DurationLength(period.duration).value_or(IcsLength{});
  }
  return Clamped(length);
}

// The `index`-th line named `name` in the block (libical keeps the properties in file order).
int LineNumberOf(const IcsBlock& block, std::string_view name, int index) {
  for (const IcsPropertyLine& line : block.Lines) {
    if (line.Name == name && index-- == 0) return line.Number;
  }
  return block.FirstLine;
}

// Each rule as text; a rule libical cannot read or run in our calendar is left out alone, with
// a note, as calendar programs do.
void ReadRules(icalcomponent* event, const IcsBlock& block, icalproperty_kind kind, std::vector<std::string>& texts,
               std::vector<std::string>& notes) {
  const std::string_view name = kind == ICAL_RRULE_PROPERTY ? "RRULE" : "EXRULE";
  int index = 0;
  for (icalproperty* property = icalcomponent_get_first_property(event, kind); property;
       property = icalcomponent_get_next_property(event, kind), ++index) {
    icalrecurrencetype rule = icalproperty_get_rrule(property);
    rule.until = WithoutLeapSecond(rule.until);
    const bool otherCalendar = rule.rscale && std::string(rule.rscale) != "GREGORIAN";
    char* text = otherCalendar || rule.freq == ICAL_NO_RECURRENCE ? nullptr : icalrecurrencetype_as_string_r(&rule);
    if (text) {
      texts.emplace_back(text);
      icalmemory_free_buffer(text);
    } else {
      notes.push_back(DroppedLineNote(std::string(name), LineNumberOf(block, name, index),
                                      otherCalendar ? "календарь RSCALE не поддерживается" : NotReadText));
    }
  }
}

// The event's component; a recurrence line libical cannot parse is mended where what is left
// still reads, else left out alone, with a note either way.
ComponentPtr ParseLeniently(const IcsBlock& block, std::vector<std::string>& notes, std::string& problem) {
  ComponentPtr component = ParseBlock(block);
  if (!component || (problem = ParseProblemOf(component.get(), block)).empty()) return component;
  IcsBlock kept = block;
  std::erase_if(kept.Lines, [&](IcsPropertyLine& line) {
    if (std::find(DroppableProperties.begin(), DroppableProperties.end(), line.Name) == DroppableProperties.end() ||
        LineReadsAlone(line))
      return false;
    // The values of one RDATE or EXDATE line come as lines of their own: one note for them all.
    const auto note = [&](std::string text) {
      if (notes.empty() || notes.back() != text) notes.push_back(std::move(text));
    };
    if (std::optional<IcsLineRepair> repair = RepairRecurrenceLine(line)) {
      note(LineText(line.Number) + " (" + line.Name + "): " + repair->Note);
      line = std::move(repair->Line);
      return false;
    }
    note(DroppedLineNote(line.Name, line.Number, NotParsedText));
    return true;
  });
  if (notes.empty()) return component;
  component = ParseBlock(kept);
  problem = component ? ParseProblemOf(component.get(), kept) : "";
  return component;
}

}  // namespace

std::optional<IcsEvent> ReadIcsEvent(const IcsBlock& block, IcsZones& zones, std::string& skipReason) {
  if (!block.Problem.empty()) {
    skipReason = block.Problem;
    return std::nullopt;
  }
  IcsEvent result;
  const ComponentPtr component = ParseLeniently(block, result.Notes, skipReason);
  if (!component || icalcomponent_isa(component.get()) != ICAL_VEVENT_COMPONENT) {
    skipReason = "libical не прочитал событие";
    return std::nullopt;
  }
  if (!skipReason.empty()) return std::nullopt;
  icalcomponent* event = component.get();

  result.Line = block.FirstLine;
  result.Name = EventName(block.Summary, block.Uid, block.FirstLine);
  result.Uid = block.Uid;
  icalproperty* start = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
  if (!start) {
    skipReason = "нет DTSTART";
    return std::nullopt;
  }
  const std::optional<IcsTime> startTime = TimeOf(start, icalproperty_get_dtstart(start), block.Calendar, zones);
  if (!startTime) {
    skipReason = "неверная дата DTSTART";
    return std::nullopt;
  }
  result.Start = *startTime;
  result.Length = LengthOf(event, result.Start, block.Calendar, zones);
  // An all-day event covers whole days, a timed one its seconds.
  if (result.Start.Wall.is_date) {
    result.Length = {result.Length.SpanDays, 0, 0};
  } else {
    result.Length.SpanDays = 1;
  }

  ReadRules(event, block, ICAL_RRULE_PROPERTY, result.Rules, result.Notes);
  ReadRules(event, block, ICAL_EXRULE_PROPERTY, result.ExceptionRules, result.Notes);
  for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); property;
       property = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
    if (!icaltime_is_null_time(value.time)) {
      if (const auto time = TimeOf(property, value.time, block.Calendar, zones)) result.Dates.push_back(*time);
    } else if (const auto periodStart = TimeOf(property, value.period.start, block.Calendar, zones)) {
      IcsLength length = PeriodLength(property, value.period, *periodStart, block.Calendar, zones);
      length.SpanDays = 1;
      result.PeriodDates.push_back({*periodStart, length});
    }
  }
  for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); property;
       property = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY)) {
    if (const auto time = TimeOf(property, icalproperty_get_exdate(property), block.Calendar, zones)) {
      result.ExceptionDates.push_back(*time);
    }
  }
  if (icalproperty* id = icalcomponent_get_first_property(event, ICAL_RECURRENCEID_PROPERTY)) {
    result.RecurrenceId = TimeOf(id, icalproperty_get_recurrenceid(id), block.Calendar, zones);
    if (!result.RecurrenceId) {
      skipReason = "неверная дата RECURRENCE-ID";
      return std::nullopt;
    }
    const icalparameter* range = icalproperty_get_first_parameter(id, ICAL_RANGE_PARAMETER);
    result.ThisAndFuture = range && icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE;
  }
  if (icalproperty* sequence = icalcomponent_get_first_property(event, ICAL_SEQUENCE_PROPERTY)) {
    result.Sequence = icalproperty_get_sequence(sequence);
  }
  if (icalproperty* stamp = icalcomponent_get_first_property(event, ICAL_DTSTAMP_PROPERTY)) {
    if (const icaltimetype time = icalproperty_get_dtstamp(stamp); IsValidWall(time)) {
      result.Stamp = WallSeconds(WithoutLeapSecond(time));
    }
  }
  if (icalproperty* status = icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY)) {
    result.Cancelled = icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
  }
  return result;
}

}  // namespace tarvin
