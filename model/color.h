// TColor, the colour value of the whole program: a plain colour is red + 256*green + 65536*blue
// with a zero high byte; a high byte of FF names a window-system colour by its index; clNone and
// clDefault are two special values that only the colour text form knows.
#pragma once

#include <cstdint>

#include "platform/color_value.h"

namespace tarvin {

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours are this base plus the window system's colour index (0..30).
inline constexpr TColor SystemColorBase = static_cast<TColor>(0xFF000000u);
inline constexpr int SystemColorCount = 31;

struct Rgb {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr TColor MakeColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor{red} | (TColor{green} << 8) | (TColor{blue} << 16);
}

constexpr bool IsSystemColor(TColor color) { return (static_cast<std::uint32_t>(color) >> 24) == 0xFFu; }

// The RGB value a colour is drawn in: a system colour resolves to its current value (see
// system_colors.h), any other value to its low three bytes.
Rgb ColorToRgb(TColor color);

}  // namespace tarvin
