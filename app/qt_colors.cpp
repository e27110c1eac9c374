/*
 * Converts between TColor and QColor through the core's Rgb triple.
 */
#include "app/qt_colors.h"

namespace tarvin {

QColor ToQColor(TColor color) {
  const Rgb rgb = ColorToRgb(color);
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

TColor FromQColor(const QColor& color) {
  // Made RGB first, so a colour in another spec still gives its red, green and blue.
  const QColor rgb = color.toRgb();
  return MakeColor(static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
                   static_cast<std::uint8_t>(rgb.blue()));
}

}  // namespace tarvin
