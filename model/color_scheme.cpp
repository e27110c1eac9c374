#include "model/color_scheme.h"

namespace tarvin {

ColorScheme::ColorScheme() {
  for (const ColorRole role : AllColorRoles) SetRoleColor(role, DefaultRoleColor(role));
}

}  // namespace tarvin
