// The Latin names of the picture-behind-the-calendar settings, as tarvin-cli takes them and a
// link may spell them: the fits, the calendar's places and the colour roles that can show the
// picture. One table each, so that every front end reads and writes the same words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/color_scheme.h"
#include "picture/calendar_background.h"

namespace tarvin {

std::string_view BackgroundFitName(BackgroundFit fit);  // "cover", "contain"
std::optional<BackgroundFit> FindBackgroundFit(std::string_view name);
std::vector<std::string> BackgroundFitNames();

std::string_view CalendarPlaceName(CalendarPlace place);  // "auto", "top-left", … "bottom-right"
std::optional<CalendarPlace> FindCalendarPlace(std::string_view name);
std::vector<std::string> CalendarPlaceNames();

// "digits", "digits-back", "background", "month", "weekdays", "weekdays-back", "weekend",
// "weekend-back", in the order of the roles (and of a .tvc file's colours).
std::string_view PictureRoleName(ColorRole role);
std::optional<ColorRole> FindPictureRole(std::string_view name);
std::vector<std::string> PictureRoleNames();

}  // namespace tarvin
