// Fuzz target for TextToColor: any text either gives a colour that survives ColorToText and
// TextToColor again, or fails with "'%s' is not a valid integer value" naming the text. A small
// reference reader of the integer form checks every answer from the other side.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "settings/color_text.h"

namespace tarvin {
namespace {

[[noreturn]] void Fail(const std::string& text, const std::string& what) {
  const std::string report = "TextToColor(\"" + text + "\"): " + what + "\n";
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::abort();
}

// A message reaches the person as a C string, so a NUL in the text ends it there.
std::string AsShown(const std::string& message) { return message.substr(0, message.find('\0')); }

std::optional<TColor> NamedColor(std::string_view text) {
  for (const ColorName& entry : ColorNameTable) {
    if (EqualIgnoringAsciiCase(entry.Identifier, text)) return entry.Value;
  }
  return std::nullopt;
}

bool AllDigits(std::string_view digits, int base) {
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [base](char c) {
    return (c >= '0' && c <= '9') || (base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
  });
}

// The integer form read the plain way: blanks, sign, prefix, then digits whose value is
// checked with 64 bits (leading zeros stripped first, so their number does not matter).
std::optional<TColor> ReferenceInteger(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    base = 16;
    text.remove_prefix(1);
  }
  if (!AllDigits(text, base)) return std::nullopt;
  text.remove_prefix(std::min(text.find_first_not_of('0'), text.size() - 1));
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  constexpr std::uint64_t Largest32 = std::numeric_limits<std::uint32_t>::max();
  constexpr std::uint64_t LargestPositive = std::numeric_limits<std::int32_t>::max();
  if (base == 16) {
    if (magnitude > Largest32) return std::nullopt;
    const auto pattern = static_cast<std::uint32_t>(magnitude);
    return static_cast<TColor>(negative ? 0u - pattern : pattern);
  }
  if (magnitude > LargestPositive + (negative ? 1 : 0)) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<TColor>(negative ? -value : value);
}

void CheckText(const std::string& text) {
  const std::optional<TColor> expected = NamedColor(text) ? NamedColor(text) : ReferenceInteger(text);
  TColor color = 0;
  try {
    color = TextToColor(text);
  } catch (const EConvertError& error) {
    if (error.what() != AsShown("'" + text + "' is not a valid integer value")) {
      Fail(text, std::string("message ") + error.what());
    }
    if (expected) Fail(text, "refused, the reference reads " + std::to_string(*expected));
    return;
  }
  if (!expected) Fail(text, "accepted as " + std::to_string(color) + ", the reference refuses it");
  if (color != *expected) Fail(text, std::to_string(color) + ", the reference reads " + std::to_string(*expected));
  const std::string written = ColorToText(color);
  if (TextToColor(written) != color) Fail(text, "does not survive ColorToText as \"" + written + "\"");
}

}  // namespace
}  // namespace tarvin

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tarvin::CheckText(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
