/*
 * Titles the window by target: the default keeps ApplicationTitle, any other names its preset or
 * "экрана" and the screen size.
 */
#include "session/window_title.h"

namespace tarvin {

std::string WindowTitle(const PictureTarget& target) {
  if (target.IsDefault()) return ApplicationTitle;
  const std::string named = target.PresetName ? *target.PresetName : "экрана " + ScreenSizeText(target.Screen());
  return "Тарвин для " + named + " v " TARVIN_VERSION;
}

}  // namespace tarvin
