/*
 * Builds the Russian names the session records its background steps under, the menu's captions for
 * calendar places and scales, and the focus a drag of a cover-fitted picture reaches. DraggedFocus
 * takes the cover scale and hands each axis to DraggedAlong.
 */
#include "session/background_steps.h"

#include <algorithm>
#include <cmath>

#include "model/counted_words.h"

namespace tarvin {
namespace {

inline constexpr NounForms PicturesNoun = {"картинка", "картинки", "картинок"};

// One side of the drag: the focus in per cent of the picture scaled to `scaled` screen pixels, of
// which the screen shows `shown`.
int DraggedAlong(int start, int shift, double scaled, int shown) {
  // A side that fits the screen hides nothing to bring into view.
  if (shift == 0 || scaled <= shown) return start;
  // A focus below edge or above 100 - edge would pull the picture's edge inside the screen; 1080
  // shown of 2160 scaled gives an edge of 25.
  const double edge = 50.0 * shown / scaled;
  const double from = std::clamp(static_cast<double>(start), edge, 100.0 - edge);
  // A positive shift lowers the focus: with 2160 scaled, 50 dragged by 108 reaches 50 - 5 = 45.
  const double reached = std::clamp(from - shift * 100.0 / scaled, edge, 100.0 - edge);
  return static_cast<int>(std::lround(reached));
}

// The menu's words begin a line; in the middle of one their first letter, a capital of the
// Cyrillic alphabet's А..Я, is small: "вверху слева".
std::string WithSmallFirstLetter(std::string words) {
  // In UTF-8, А..П are D0 90..9F with small forms D0 B0..BF, and Р..Я are D0 A0..AF with small
  // forms D1 80..8F.
  if (words.size() < 2 || static_cast<unsigned char>(words[0]) != 0xD0) return words;
  const auto second = static_cast<unsigned char>(words[1]);
  if (second >= 0x90 && second <= 0x9F) {
    words[1] = static_cast<char>(second + 0x20);
  } else if (second >= 0xA0 && second <= 0xAF) {
    words[0] = static_cast<char>(0xD1);
    words[1] = static_cast<char>(second - 0x20);
  }
  return words;
}

}  // namespace

std::string PicturesStepName(const std::vector<std::shared_ptr<const BackgroundPicture>>& pictures) {
  // One picture is named by its file; any other count goes through CountedText.
  if (pictures.size() == 1) return "картинка «" + pictures.front()->Name + "»";
  return CountedText(static_cast<long long>(pictures.size()), PicturesNoun);
}

const char* CalendarPlaceCaption(CalendarPlace place) {
  switch (place) {
    case CalendarPlace::Auto: return "Авто";
    case CalendarPlace::TopLeft: return "Вверху слева";
    case CalendarPlace::Top: return "Вверху";
    case CalendarPlace::TopRight: return "Вверху справа";
    case CalendarPlace::Left: return "Слева";
    case CalendarPlace::Center: return "В центре";
    case CalendarPlace::Right: return "Справа";
    case CalendarPlace::BottomLeft: return "Внизу слева";
    case CalendarPlace::Bottom: return "Внизу";
    case CalendarPlace::BottomRight: return "Внизу справа";
  }
  // Only a value outside the enumerators gets here, and the step name then ends after its colon.
  return "";
}

std::string CalendarPlaceStepName(CalendarPlace place) {
  return "место календаря: " + WithSmallFirstLetter(CalendarPlaceCaption(place));
}

std::string CalendarScaleCaption(int scale) { return std::to_string(scale) + "×"; }

std::string CalendarScaleStepName(int scale) {
  // 0 stands for the largest factor the screen holds, so it is named in words rather than shown as
  // "0×".
  return "размер календаря " + (scale == 0 ? std::string("наибольший") : CalendarScaleCaption(scale));
}

std::string ShowsPictureStepName(ColorRole role, bool shows) {
  const std::string quoted = std::string("«") + RoleCaption(role) + "»";
  return shows ? "картинка вместо цвета " + quoted : "цвет " + quoted + " вместо картинки";
}

FocusPoint DraggedFocus(FocusPoint start, int dx, int dy, const BackgroundPicture& picture, ScreenSize screen) {
  if (picture.Width <= 0 || picture.Height <= 0) return start;
  // The larger ratio makes the picture cover the screen, so one side fits and only the other can
  // move: 1000×500 on 1080×2400 scales by 4.8 to 4800×2400, leaving only X to drag.
  const double scale =
      std::max(static_cast<double>(screen.Width) / picture.Width, static_cast<double>(screen.Height) / picture.Height);
  return {DraggedAlong(start.X, dx, picture.Width * scale, screen.Width),
          DraggedAlong(start.Y, dy, picture.Height * scale, screen.Height)};
}

}  // namespace tarvin
