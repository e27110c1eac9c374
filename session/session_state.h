// Everything a step of the session can change, as one value that undo puts back whole: the
// calendar (month, cells, marks, scheme with the roles that show the picture behind it), the date
// sources marked in every month shown, the target the picture is made for, and the picture behind
// the calendar with its fit, focus and the calendar's place and size.
#pragma once

#include "model/calendar_model.h"
#include "picture/calendar_background.h"
#include "picture/picture_target.h"
#include "session/wallpaper_recipe.h"

namespace tarvin {

struct SessionState {
  CalendarSnapshot Calendar;
  DateSources Sources;
  PictureTarget Target;
  CalendarBackground Background;
  friend bool operator==(const SessionState&, const SessionState&) = default;
};

// Whether two states differ only in the day selected, or in how much of a calendar file has been
// read so far: neither is a step.
bool SameApartFromSelection(const SessionState& first, const SessionState& second);

}  // namespace tarvin
