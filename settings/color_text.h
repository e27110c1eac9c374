// The text form of a TColor in the settings files: a colour with a name is written by its
// identifier ("clRed", "clBtnFace"), any other as "$" and eight hexadecimal digits; reading takes
// an identifier in any letter case or a signed 32-bit integer in decimal or hexadecimal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/color.h"

namespace tarvin {

struct ColorName {
  TColor Value;
  std::string_view Identifier;
};

// 20 plain colours, the 30 named system colours (index 25 has no name), clNone and clDefault.
// No value and no identifier (letter case ignored) occurs twice.
inline constexpr std::size_t ColorNameCount = 52;
extern const std::array<ColorName, ColorNameCount> ColorNameTable;

// The identifier of the colour, or "$" and its 32-bit pattern as eight upper-case hex digits.
std::string ColorToText(TColor color);

// An identifier of ColorNameTable (ASCII letters in either case), else the integer of
// TextToInteger. Throws EConvertError "'%s' is not a valid integer value".
TColor TextToColor(const std::string& text);

// Reads a signed 32-bit integer: leading spaces, an optional sign, then decimal digits within the
// 32-bit range or, behind "$", "x", "X", "0x" or "0X", hexadecimal digits of at most 32
// significant bits (that pattern, negated after "-"). The digits must run to the end.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ParseInteger, or EConvertError "'%s' is not a valid integer value" with the text in it.
std::int32_t TextToInteger(const std::string& text);

}  // namespace tarvin
