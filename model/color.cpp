/*
 * Turns a TColor into the RGB it is drawn in.
 */
#include "model/color.h"

#include "model/system_colors.h"

namespace tarvin {

Rgb ColorToRgb(TColor color) {
  const auto bits = static_cast<std::uint32_t>(color);
  // A system colour's low byte is its window-system index, so 0xFF000005 looks up index 5.
  if (IsSystemColor(color)) return SystemColor(static_cast<int>(bits & 0xFFu));
  return Rgb{static_cast<std::uint8_t>(bits & 0xFFu), static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
             static_cast<std::uint8_t>((bits >> 16) & 0xFFu)};
}

}  // namespace tarvin
