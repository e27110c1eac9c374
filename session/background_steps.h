// The words of the session's steps on the picture behind the calendar, as "Отменить: …" reads
// them and the window's menu names the calendar's places and sizes, and the focus a drag of the
// shown picture reaches.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/color_scheme.h"
#include "model/environment.h"
#include "picture/calendar_background.h"

namespace tarvin {

inline constexpr const char* RemoveBackgroundStepName = "снятие картинки";
inline constexpr const char* CoverFitStepName = "картинка на весь экран";
inline constexpr const char* ContainFitStepName = "картинка целиком";
inline constexpr const char* FocusStepName = "сдвиг картинки";

// "картинка «дача.jpg»" for one picture, "12 картинок" for a month's each.
std::string PicturesStepName(const std::vector<std::shared_ptr<const BackgroundPicture>>& pictures);
// "место календаря: вверху слева".
std::string CalendarPlaceStepName(CalendarPlace place);
// "размер календаря 2×", "размер календаря наибольший" for 0.
std::string CalendarScaleStepName(int scale);
// "картинка вместо цвета «фон цифр»", "цвет «фон цифр» вместо картинки".
std::string ShowsPictureStepName(ColorRole role, bool shows);

// The place as a menu names it: "Авто", "Вверху слева", … "Внизу справа".
const char* CalendarPlaceCaption(CalendarPlace place);
inline constexpr std::array<CalendarPlace, 10> AllCalendarPlaces = {
    CalendarPlace::Auto,   CalendarPlace::TopLeft,    CalendarPlace::Top,   CalendarPlace::TopRight,
    CalendarPlace::Left,   CalendarPlace::Center,     CalendarPlace::Right, CalendarPlace::BottomLeft,
    CalendarPlace::Bottom, CalendarPlace::BottomRight};
// A glyph factor as a menu names it: "2×".
std::string CalendarScaleCaption(int scale);

// The focus after the shown picture, fitted to cover a screen of `screen`, has been dragged by
// (dx, dy) of the screen's pixels from where it stood at `start`: the picture follows the pointer
// and the part kept in view moves the other way. Along a side the picture does not overflow the
// focus stays, and it never goes past the point where the picture's edge meets the screen's, so
// that a drag back moves the picture at once.
FocusPoint DraggedFocus(FocusPoint start, int dx, int dy, const BackgroundPicture& picture, ScreenSize screen);

}  // namespace tarvin
