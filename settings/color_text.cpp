/*
 * Converts colours to and from text. ColorToText gives the table's name where the value has one,
 * and otherwise "$" and eight upper-case hex digits of the 32-bit pattern. TextToColor matches
 * names in any ASCII case and otherwise reads an integer through ParseInteger, and TextToInteger
 * turns a failure into EConvertError. ParseInteger takes leading spaces, an optional sign, and
 * decimal or hex digits, keeping the result within 32 bits. The static_assert checks at compile
 * time that the name table repeats no value or name.
 */
#include "settings/color_text.h"

#include <limits>

#include "platform/ascii_text.h"
#include "platform/errors.h"

namespace tarvin {
namespace {

constexpr TColor SystemColor(int index) { return SystemColorBase + index; }

inline constexpr char HexPrefix = '$';
inline constexpr std::size_t HexDigitsOfColor = 8;
inline constexpr std::string_view UpperHexDigits = "0123456789ABCDEF";
// The limits are held in 64 bits, so a running value may pass them by one digit before the check
// catches it.
inline constexpr std::uint64_t LargestPattern = std::numeric_limits<std::uint32_t>::max();
inline constexpr std::uint64_t LargestPositive = std::numeric_limits<std::int32_t>::max();
// The magnitude of the smallest 32-bit value, which only a "-" may reach.
inline constexpr std::uint64_t LargestNegative = LargestPositive + 1;

// Compares every pair; names are compared without regard to ASCII case, the same way TextToColor
// matches them, so no text could match two entries.
constexpr bool HasUniqueEntries(const std::array<ColorName, ColorNameCount>& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    for (std::size_t j = i + 1; j < table.size(); ++j) {
      if (table[i].Value == table[j].Value) return false;
      if (EqualIgnoringAsciiCase(table[i].Identifier, table[j].Identifier)) return false;
    }
  }
  return true;
}

std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// One or more hexadecimal digits to the end; leading zeros are free, 33 significant bits are not.
std::optional<std::uint32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    const auto digit = HexDigitValue(c);
    if (!digit) return std::nullopt;
    value = value * 16 + static_cast<std::uint64_t>(*digit);
    // Checked after each digit: "$000000FF" passes because leading zeros keep the value small,
    // while "$100000000" fails at its ninth digit.
    if (value > LargestPattern) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

// One or more decimal digits to the end, giving a magnitude no larger than `limit`.
std::optional<std::uint64_t> ParseDecimalDigits(std::string_view digits, std::uint64_t limit) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > limit) return std::nullopt;
  }
  return value;
}

// Strips "$", "x", "X", "0x" or "0X"; false when the text opens with none of them.
bool StripHexPrefix(std::string_view& text) {
  // A lone "x" or "X" counts as a prefix, so "xFF" reads as 255; "0x" is tested second because a
  // "0" alone is a decimal digit.
  if (!text.empty() && (text.front() == HexPrefix || text.front() == 'x' || text.front() == 'X')) {
    text.remove_prefix(1);
    return true;
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    return true;
  }
  return false;
}

}  // namespace

constexpr std::array<ColorName, ColorNameCount> ColorNameTable = {{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {MakeColor(192, 220, 192), "clMoneyGreen"},
    {MakeColor(166, 202, 240), "clSkyBlue"},
    {MakeColor(255, 251, 240), "clCream"},
    {MakeColor(160, 160, 164), "clMedGray"},
    {SystemColor(0), "clScrollBar"},
    {SystemColor(1), "clBackground"},
    {SystemColor(2), "clActiveCaption"},
    {SystemColor(3), "clInactiveCaption"},
    {SystemColor(4), "clMenu"},
    {SystemColor(5), "clWindow"},
    {SystemColor(6), "clWindowFrame"},
    {SystemColor(7), "clMenuText"},
    {SystemColor(8), "clWindowText"},
    {SystemColor(9), "clCaptionText"},
    {SystemColor(10), "clActiveBorder"},
    {SystemColor(11), "clInactiveBorder"},
    {SystemColor(12), "clAppWorkSpace"},
    {SystemColor(13), "clHighlight"},
    {SystemColor(14), "clHighlightText"},
    {SystemColor(15), "clBtnFace"},
    {SystemColor(16), "clBtnShadow"},
    {SystemColor(17), "clGrayText"},
    {SystemColor(18), "clBtnText"},
    {SystemColor(19), "clInactiveCaptionText"},
    {SystemColor(20), "clBtnHighlight"},
    {SystemColor(21), "cl3DDkShadow"},
    {SystemColor(22), "cl3DLight"},
    {SystemColor(23), "clInfoText"},
    {SystemColor(24), "clInfoBk"},
    {SystemColor(26), "clHotLight"},
    {SystemColor(27), "clGradientActiveCaption"},
    {SystemColor(28), "clGradientInactiveCaption"},
    {SystemColor(29), "clMenuHighlight"},
    {SystemColor(30), "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

static_assert(HasUniqueEntries(ColorNameTable), "a colour name or value occurs twice");

std::string ColorToText(TColor color) {
  for (const ColorName& entry : ColorNameTable) {
    if (entry.Value == color) return std::string(entry.Identifier);
  }
  auto pattern = static_cast<std::uint32_t>(color);
  // The text starts as nine "$" signs and digits are written from position 8 back to 1, so
  // position 0 keeps the prefix: 0x00C08040 gives "$00C08040".
  std::string text(1 + HexDigitsOfColor, HexPrefix);
  for (std::size_t position = HexDigitsOfColor; position >= 1; --position) {
    text[position] = UpperHexDigits[pattern % 16];
    pattern /= 16;
  }
  return text;
}

TColor TextToColor(const std::string& text) {
  for (const ColorName& entry : ColorNameTable) {
    // Names come first, in any ASCII case, so "CLRED" reads as clRed; any other text must be an
    // integer.
    if (EqualIgnoringAsciiCase(entry.Identifier, text)) return entry.Value;
  }
  return TextToInteger(text);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // The hex prefix is looked for after the sign, so "-$10" gives -16, and "$FFFFFFFF" wraps to -1
  // as a 32-bit value.
  if (StripHexPrefix(text)) {
    const auto pattern = ParseHexDigits(text);
    if (!pattern) return std::nullopt;
    // The pattern is negated as a 32-bit pattern: "-$80000000" is the smallest value again.
    return static_cast<std::int32_t>(negative ? 0u - *pattern : *pattern);
  }
  // With the limit 2147483648 for a negative, "-2147483648" passes while "2147483648" fails on its
  // last digit.
  const auto magnitude = ParseDecimalDigits(text, negative ? LargestNegative : LargestPositive);
  if (!magnitude) return std::nullopt;
  // Widened to 64 bits, so negating 2147483648 cannot overflow before the cast gives the smallest
  // 32-bit value.
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t TextToInteger(const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value) throw EConvertError(FormatMessage("'%s' is not a valid integer value", text));
  return *value;
}

}  // namespace tarvin
