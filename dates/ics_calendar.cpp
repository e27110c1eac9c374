/*
 * Reads one calendar file into an IcsCalendar. The bytes are fetched within the size limit and
 * their structure is checked. Every VTIMEZONE block is defined before any VEVENT block is read,
 * and the events are then expanded over the year range into day masks month by month. One
 * ImportBudget is shared by all these steps, and the stop signal is checked between them. Skipped
 * events and notes become counted warnings, and a format error becomes a single IcsError naming
 * the file.
 */
#include "dates/ics_calendar.h"

#include "dates/ics_blocks.h"
#include "dates/ics_budget.h"
#include "dates/ics_event.h"
#include "dates/ics_expansion.h"
#include "dates/ics_text.h"
#include "dates/ics_zones.h"
#include "dates/libical_support.h"
#include "model/calendar_date.h"

namespace tarvin {

IcsCalendar::IcsCalendar(std::string path, IcsFindings findings)
    : path_(std::move(path)), findings_(std::move(findings)) {}

std::vector<int> IcsCalendar::DaysIn(int year, int month) const {
  std::vector<int> days;
  // Bit d-1 of the mask marks day d, so a mask of 0b101 gives days 1 and 3.
  const std::uint32_t mask = findings_.DaysOf(year, month);
  for (int day = 1; day <= 31; ++day) {
    if (mask & (std::uint32_t{1} << (day - 1))) days.push_back(day);
  }
  return days;
}

std::string IcsCalendar::WarningSummary() const {
  if (WarningCount() == 0) return "";
  std::string text = "Календарь «" + path_ + "»: ";
  if (SkippedCount() > 0) text += "пропущено или обрезано событий — " + std::to_string(SkippedCount()) + ", ";
  text += "замечаний — " + std::to_string(WarningCount()) + ".";
  for (const std::string& warning : Warnings()) text += "\n• " + warning;
  // Warnings holds only the first few texts, so the count beyond them is reported as a remainder.
  if (const auto more = WarningCount() - static_cast<int>(Warnings().size()); more > 0) {
    text += "\n… и ещё " + std::to_string(more) + ".";
  }
  return text;
}

namespace {

IcsCalendar ReadChecked(const std::string& name, const std::string& bytes, int firstYear, int lastYear,
                        ImportBudget& budget) {
  const IcsLimits& limits = budget.Limits();
  budget.CheckStop();
  const IcsOutline outline = CheckIcsStructure(bytes, limits.MaxNesting);
  budget.CheckStop();

  PrepareLibical();
  IcsFindings findings(firstYear, lastYear, limits.KeptWarnings);
  // An empty text means there is no trailing text, or no repaired bytes, to warn about.
  for (const std::string& warning : {TrailingTextWarning(outline), RepairedTextWarning(outline)}) {
    if (!warning.empty()) findings.AddWarning(warning, 0);
  }
  // RFC 5545 sets no order among a calendar's components: every VTIMEZONE is known before the
  // first event's times are read, since reading an event's length already needs its zone.
  const std::string_view text = std::string_view(bytes).substr(0, outline.Length);
  IcsZones zones(limits, lastYear);
  ForEachIcsBlock(text, limits, IcsBlockKind::TimeZone, [&](IcsBlock& block) {
    budget.CheckStop();
    zones.Define(std::move(block));
    return true;
  });
  std::vector<IcsEvent> events;
  ForEachIcsBlock(text, limits, IcsBlockKind::Event, [&](IcsBlock& block) {
    budget.CheckStop();
    std::string reason;
    if (std::optional<IcsEvent> event = ReadIcsEvent(block, zones, reason)) {
      for (const std::string& note : event->Notes) {
        // Only an event's first note passes 1, and a skipped event also passes 1, so each event
        // adds at most one to that count.
        findings.AddWarning(event->Name + ": " + note, note == event->Notes.front() ? 1 : 0);
      }
      events.push_back(std::move(*event));
    } else {
      // A skipped event has no IcsEvent to name it, so the name is built from the block's SUMMARY,
      // UID and first line.
      findings.AddWarning(EventName(block.Summary, block.Uid, block.FirstLine) + " пропущено: " + reason, 1);
    }
    return true;
  });
  // ExpandIcsEvents takes the findings and returns them, and the calendar is built from what it
  // returns.
  return IcsCalendar(name, ExpandIcsEvents(events, zones, budget, std::move(findings)));
}

}  // namespace

IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, StopSignal stop) {
  return ReadIcsCalendar(path, firstYear, lastYear, std::move(stop), IcsLimits{});
}

namespace {

// The whole read, the file's bytes fetched by `bytes` inside it, so that a failure to fetch them
// is said as any other failure of the file.
template <typename Bytes>
IcsCalendar ReadNamed(const std::string& name, Bytes&& bytes, int firstYear, int lastYear, StopSignal stop,
                      const IcsLimits& limits) {
  // The year range is checked before any bytes are fetched, and outside the try, so the error
  // stays a std::invalid_argument.
  if (firstYear < MinYear || lastYear > MaxYear || firstYear > lastYear) {
    throw std::invalid_argument("ReadIcsCalendar: years must lie within 1..9999, first <= last");
  }
  ImportBudget budget(name, limits, std::move(stop));
  try {
    return ReadChecked(name, bytes(limits.MaxFileBytes), firstYear, lastYear, budget);
  } catch (const IcsFormatError& error) {
    throw IcsError("Не удалось прочитать календарь «" + name + "»: " + error.what() + ".");
  }
}

}  // namespace

IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, StopSignal stop,
                            const IcsLimits& limits) {
  // The lambda captures path by reference; it is called inside ReadNamed, while path is still
  // alive.
  return ReadNamed(
      path, [&](std::uintmax_t maxBytes) { return LoadIcsBytes(path, maxBytes); }, firstYear, lastYear, std::move(stop),
      limits);
}

IcsCalendar ReadIcsCalendarBytes(const std::string& name, std::string bytes, int firstYear, int lastYear,
                                 StopSignal stop, const IcsLimits& limits) {
  // Bytes already in memory face the same MaxFileBytes limit as a file's bytes.
  return ReadNamed(
      name, [&](std::uintmax_t maxBytes) { return CheckedIcsBytes(std::move(bytes), maxBytes); }, firstYear, lastYear,
      std::move(stop), limits);
}

}  // namespace tarvin
