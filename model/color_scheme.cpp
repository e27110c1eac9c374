/*
 * Builds the start-up scheme: each role gets its default colour and its first picture setting.
 */
#include "model/color_scheme.h"

namespace tarvin {

ColorScheme::ColorScheme() {
  for (const ColorRole role : AllColorRoles) {
    SetRoleColor(role, DefaultRoleColor(role));
    SetShowsPicture(role, ShowsPictureAtFirst(role));
  }
}

}  // namespace tarvin
