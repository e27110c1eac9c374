#include "picture/text_contrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tarvin {
namespace {

inline constexpr double Units = 1e7;

// Each 8-bit channel's share of linear light, rounded once to whole units: the table is the
// same wherever the power function's last bit differs.
std::array<long long, 256> LinearUnits() {
  std::array<long long, 256> table{};
  for (int channel = 0; channel < 256; ++channel) {
    const double value = channel / 255.0;
    const double linear = value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    table[static_cast<std::size_t>(channel)] = std::llround(linear * Units);
  }
  return table;
}

// Rec. 709's weights in ten-thousandths, as WCAG's relative luminance takes them.
long long LuminanceUnits(Rgb color) {
  static const std::array<long long, 256> linear = LinearUnits();
  return (2126 * linear[color.Red] + 7152 * linear[color.Green] + 722 * linear[color.Blue] + 5000) / 10000;
}

}  // namespace

TextContrast ContrastOf(Rgb first, Rgb second) {
  const long long a = LuminanceUnits(first) + static_cast<long long>(0.05 * Units);
  const long long b = LuminanceUnits(second) + static_cast<long long>(0.05 * Units);
  return {std::max(a, b), std::min(a, b)};
}

}  // namespace tarvin
