// What a wallpaper, or a year of them, is made of, as one value: the month or the year, the
// colour scheme, each month's own marks, the date sources with what was read from them, the
// target and how the files are made, and the picture behind the calendar. Every front end builds or edits a recipe; the
// one road (session/recipe_road.h) renders it, and its text form (session/recipe_text.h) is the page's link.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dates/calendar_days.h"
#include "model/color_scheme.h"
#include "picture/calendar_background.h"
#include "picture/year_export.h"

namespace tarvin {

// A calendar file whose dates take the weekend colours: its name as messages show it, where it
// is read from ("" where the front end reads it by its own means), and the years read of it.
struct CalendarFileSource {
  std::string Name;
  std::string Path;
  CalendarDays Days;
  friend bool operator==(const CalendarFileSource&, const CalendarFileSource&) = default;
};

// The sources whose days are marked in every month, after the month's own marks: a day marked
// by hand keeps its mark.
struct DateSources {
  bool RussianDaysOff = false;
  std::vector<CalendarFileSource> Calendars;
  bool Empty() const { return !RussianDaysOff && Calendars.empty(); }
  friend bool operator==(const DateSources&, const DateSources&) = default;
};

struct WallpaperRecipe {
  int Year = 0;
  int Month = 0;  // 1..12, or 0 for the twelve months of Year
  ColorScheme Scheme;
  // By month 1..12, for the months that have marks of their own: the colours of the 42 cells.
  std::map<int, MonthMarks> Marks;
  DateSources Sources;
  // The target, the format, the reduction and what each file reports.
  ExportSettings Settings;
  // The picture behind the calendar, if any, with its fit and the calendar's place and size.
  CalendarBackground Background;
  friend bool operator==(const WallpaperRecipe&, const WallpaperRecipe&) = default;
};

}  // namespace tarvin
