/*
 * Stores each year's marked days from a calendar in a map keyed by year. CalendarYearOf copies one
 * year out of an IcsCalendar, Add and Merge store such copies, and DaysIn and WarningsOf query
 * them.
 */
#include "dates/calendar_days.h"

#include <utility>

namespace tarvin {

CalendarYear CalendarYearOf(const IcsCalendar& calendar, int year) {
  // The summary is the calendar's whole one, so every year taken from one read carries the same
  // text.
  CalendarYear read{year, {}, calendar.WarningSummary()};
  for (int month = 1; month <= 12; ++month)
    read.Days[static_cast<std::size_t>(month - 1)] = calendar.DaysIn(year, month);
  return read;
}

std::vector<int> CalendarDays::DaysIn(int year, int month) const {
  const auto found = years_.find(year);
  if (found == years_.end() || month < 1 || month > 12) return {};
  return found->second.Days[static_cast<std::size_t>(month - 1)];
}

void CalendarDays::Add(CalendarYear year) {
  const int key = year.Year;
  years_[key] = std::move(year);
}

void CalendarDays::Merge(const CalendarDays& other) {
  // try_emplace leaves a year already held untouched, so here, unlike Add, this object's own read
  // wins a clash.
  for (const auto& [year, read] : other.years_) years_.try_emplace(year, read);
}

std::string CalendarDays::WarningsOf(int year) const {
  const auto found = years_.find(year);
  return found == years_.end() ? std::string() : found->second.Warnings;
}

}  // namespace tarvin
