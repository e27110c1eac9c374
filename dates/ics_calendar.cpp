#include "dates/ics_calendar.h"

#include "dates/ics_blocks.h"
#include "dates/ics_budget.h"
#include "dates/ics_event.h"
#include "dates/ics_expansion.h"
#include "dates/ics_text.h"
#include "dates/ics_zones.h"
#include "dates/libical_support.h"

namespace tarvin {

IcsCalendar::IcsCalendar(std::string path, int firstYear, int lastYear)
    : path_(std::move(path)),
      first_year_(firstYear),
      last_year_(lastYear),
      months_(static_cast<std::size_t>(12 * (lastYear - firstYear + 1)), 0) {}

std::vector<int> IcsCalendar::DaysIn(int year, int month) const {
  std::vector<int> days;
  if (year < first_year_ || year > last_year_ || month < 1 || month > 12) return days;
  const std::uint32_t mask = months_[static_cast<std::size_t>(12 * (year - first_year_) + month - 1)];
  for (int day = 1; day <= 31; ++day) {
    if (mask & (std::uint32_t{1} << (day - 1))) days.push_back(day);
  }
  return days;
}

void IcsCalendar::MarkDay(int year, int month, int day) {
  if (year < first_year_ || year > last_year_ || month < 1 || month > 12 || day < 1 || day > 31) return;
  months_[static_cast<std::size_t>(12 * (year - first_year_) + month - 1)] |= std::uint32_t{1} << (day - 1);
}

void IcsCalendar::AddWarning(const std::string& reason, int skippedEvents, int keptWarnings) {
  skipped_count_ += skippedEvents;
  ++warning_count_;
  if (static_cast<int>(warnings_.size()) < keptWarnings) warnings_.push_back(reason);
}

std::string IcsCalendar::WarningSummary() const {
  if (warning_count_ == 0) return "";
  std::string text = "Календарь «" + path_ + "»: ";
  if (skipped_count_ > 0) text += "пропущено или обрезано событий — " + std::to_string(skipped_count_) + ", ";
  text += "замечаний — " + std::to_string(warning_count_) + ".";
  for (const std::string& warning : warnings_) text += "\n• " + warning;
  if (const auto more = warning_count_ - static_cast<int>(warnings_.size()); more > 0) {
    text += "\n… и ещё " + std::to_string(more) + ".";
  }
  return text;
}

namespace {

IcsCalendar ReadChecked(const std::string& path, int firstYear, int lastYear, ImportBudget& budget) {
  const IcsLimits& limits = budget.Limits();
  const std::string bytes = LoadIcsBytes(path, limits.MaxFileBytes);
  budget.CheckStop();
  const IcsOutline outline = CheckIcsStructure(bytes, limits.MaxNesting);
  budget.CheckStop();

  PrepareLibical();
  IcsCalendar calendar(path, firstYear, lastYear);
  for (const std::string& warning : {TrailingTextWarning(outline), RepairedTextWarning(outline)}) {
    if (!warning.empty()) calendar.AddWarning(warning, 0, limits.KeptWarnings);
  }
  IcsZones zones(limits, lastYear);
  std::vector<IcsEvent> events;
  ForEachIcsBlock(std::string_view(bytes).substr(0, outline.Length), limits, [&](IcsBlock& block) {
    budget.CheckStop();
    if (block.Kind == IcsBlockKind::TimeZone) {
      zones.Define(std::move(block));
      return true;
    }
    std::string reason;
    if (std::optional<IcsEvent> event = ReadIcsEvent(block, zones, reason)) {
      for (const std::string& note : event->Notes) {
        calendar.AddWarning(event->Name + ": " + note, note == event->Notes.front() ? 1 : 0, limits.KeptWarnings);
      }
      events.push_back(std::move(*event));
    } else {
      calendar.AddWarning(EventName(block.Summary, block.Uid, block.FirstLine) + " пропущено: " + reason, 1,
                          limits.KeptWarnings);
    }
    return true;
  });
  ExpandIcsEvents(events, zones, budget, calendar);
  return calendar;
}

}  // namespace

IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, std::stop_token stop) {
  return ReadIcsCalendar(path, firstYear, lastYear, std::move(stop), IcsLimits{});
}

IcsCalendar ReadIcsCalendar(const std::string& path, int firstYear, int lastYear, std::stop_token stop,
                            const IcsLimits& limits) {
  if (firstYear < 1 || lastYear > 9999 || firstYear > lastYear) {
    throw std::invalid_argument("ReadIcsCalendar: years must lie within 1..9999, first <= last");
  }
  ImportBudget budget(path, limits, std::move(stop));
  try {
    return ReadChecked(path, firstYear, lastYear, budget);
  } catch (const IcsFormatError& error) {
    throw IcsError("Не удалось прочитать календарь «" + path + "»: " + error.what() + ".");
  }
}

}  // namespace tarvin
