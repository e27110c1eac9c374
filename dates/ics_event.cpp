#include "dates/ics_event.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cstdlib>

#include "dates/ics_errors.h"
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

// Seconds from the start to DTEND or for DURATION, up to a century; 0 without either or when
// the end is not after the start. A timed DTEND is read on its own clock.
std::int64_t LengthOf(icalcomponent* event, const IcsTime& start, int calendar, IcsZones& zones) {
  std::int64_t seconds = 0;
  if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
    const std::optional<IcsTime> endTime = TimeOf(end, icalproperty_get_dtend(end), calendar, zones);
    if (!endTime) return 0;
    const bool instants = zones.IsAbsolute(start) && zones.IsAbsolute(*endTime);
    seconds = instants ? zones.UtcSeconds(*endTime) - zones.UtcSeconds(start)
                       : WallSeconds(endTime->Wall) - WallSeconds(start.Wall);
  } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
    const icaldurationtype length = icalproperty_get_duration(duration);
    if (length.is_neg) return 0;
    seconds = ((std::int64_t{length.weeks} * 7 + length.days) * 24 + length.hours) * 3600 +
              std::int64_t{length.minutes} * 60 + length.seconds;
  }
  return std::clamp<std::int64_t>(seconds, 0, MaxSpanDays * SecondsPerDay);
}

// An end part way into a day still covers that day.
int SpanDaysOf(std::int64_t lengthSeconds) {
  const std::int64_t days = (lengthSeconds + SecondsPerDay - 1) / SecondsPerDay;
  return static_cast<int>(std::clamp<std::int64_t>(days, 1, MaxSpanDays));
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

// Whether libical reads the line in an event of its own.
bool ReadsAlone(const IcsPropertyLine& line) {
  IcsBlock alone;
  alone.Lines = {{"BEGIN", "BEGIN:VEVENT", line.Number}, line, {"END", "END:VEVENT", line.Number}};
  const ComponentPtr component = ParseBlock(alone);
  return component && ParseProblemOf(component.get(), alone).empty();
}

// The event's component; a recurrence line libical cannot parse is left out alone, with a note.
ComponentPtr ParseLeniently(const IcsBlock& block, std::vector<std::string>& notes, std::string& problem) {
  ComponentPtr component = ParseBlock(block);
  if (!component || (problem = ParseProblemOf(component.get(), block)).empty()) return component;
  IcsBlock kept = block;
  std::erase_if(kept.Lines, [&](const IcsPropertyLine& line) {
    if (std::find(DroppableProperties.begin(), DroppableProperties.end(), line.Name) == DroppableProperties.end() || ReadsAlone(line)) return false;
    notes.push_back(DroppedLineNote(line.Name, line.Number, NotParsedText));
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
  const std::int64_t length = LengthOf(event, result.Start, block.Calendar, zones);
  if (result.Start.Wall.is_date) {
    result.SpanDays = SpanDaysOf(length);
  } else {
    result.LengthSeconds = length;
  }

  ReadRules(event, block, ICAL_RRULE_PROPERTY, result.Rules, result.Notes);
  ReadRules(event, block, ICAL_EXRULE_PROPERTY, result.ExceptionRules, result.Notes);
  for (icalproperty* property = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); property;
       property = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
    const icaltimetype wall = icaltime_is_null_time(value.time) ? value.period.start : value.time;
    if (const auto time = TimeOf(property, wall, block.Calendar, zones)) result.Dates.push_back(*time);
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
    if (const icaltimetype time = icalproperty_get_dtstamp(stamp); IsValidWall(time)) result.Stamp = WallSeconds(time);
  }
  if (icalproperty* status = icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY)) {
    result.Cancelled = icalproperty_get_status(status) == ICAL_STATUS_CANCELLED;
  }
  return result;
}

}  // namespace tarvin
