/*
 * These tests cover converting colours to and from text. ColorToText writes a colour as its
 * identifier from ColorNameTable when one matches, and otherwise as '$' with eight upper-case hex
 * digits of the 32-bit pattern. TextToColor accepts identifiers in any ASCII case, or integers in
 * decimal or with a $, 0x or x prefix, with an optional sign and leading spaces. Anything else
 * throws EConvertError quoting the text. TextToInteger and ParseInteger are the integer step
 * alone, and a round trip over many colours ties the two directions together.
 */
#include "settings/color_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "platform/ascii_text.h"
#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

// Reinterpreting an unsigned pattern lets values with the top bit set, such as system colours, be
// written in hex.
constexpr TColor Bits(std::uint32_t pattern) { return std::bit_cast<TColor>(pattern); }

struct ToTextCase {
  const char* Name;
  TColor Color;
  const char* Text;
};

// A high byte of 0 is a plain colour and 0xFF a system colour with its index in the low byte.
// Patterns without a table entry, such as system index 25 or 31, fall back to hex.
TEST(ColorText, ColorToTextNamesTableColoursAndWritesOthersAsEightHexDigits) {
  const ToTextCase cases[] = {
      {"plain red", Bits(0x000000FF), "clRed"},
      {"fuchsia", Bits(0x00FF00FF), "clFuchsia"},
      {"money green", Bits(0x00C0DCC0), "clMoneyGreen"},
      {"sky blue", Bits(0x00F0CAA6), "clSkyBlue"},
      {"cream", Bits(0x00F0FBFF), "clCream"},
      {"medium grey", Bits(0x00A4A0A0), "clMedGray"},
      {"unnamed plain", Bits(0x005959FF), "$005959FF"},
      {"unnamed plain, upper-case digits", Bits(0x00C08040), "$00C08040"},
      {"button face", Bits(0xFF00000F), "clBtnFace"},
      {"scroll bar, system index 0", Bits(0xFF000000), "clScrollBar"},
      {"system index 25 has no name", Bits(0xFF000019), "$FF000019"},
      {"menu bar, system index 30", Bits(0xFF00001E), "clMenuBar"},
      {"past the system colours", Bits(0xFF00001F), "$FF00001F"},
      {"none", Bits(0x1FFFFFFF), "clNone"},
      {"default", Bits(0x20000000), "clDefault"},
      {"all bits set", Bits(0xFFFFFFFF), "$FFFFFFFF"},
      {"smallest 32-bit value", Bits(0x80000000), "$80000000"},
      {"one", 1, "$00000001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(ColorToText(c.Color), c.Text);
  }
}

struct FromTextCase {
  const char* Name;
  const char* Text;
  TColor Color;
};

// Hex may run past 32 bits only through leading zeros. The sign negates the 32-bit pattern, so
// -$FFFFFFFF negates -1 to give 1 and -0x80000000 wraps to the minimum. Decimal values must fit in
// 32 bits, as the rejected cases show.
TEST(ColorText, TextToColorReadsIdentifiersInAnyAsciiCaseAndIntegers) {
  const FromTextCase cases[] = {
      {"identifier in lower case", "clyellow", Bits(0x0000FFFF)},
      {"identifier with a capital C", "ClYellow", Bits(0x0000FFFF)},
      {"identifier in capitals", "CLYELLOW", Bits(0x0000FFFF)},
      {"identifier with digits", "CL3DDKSHADOW", Bits(0xFF000015)},
      {"special value", "clnone", Bits(0x1FFFFFFF)},
      {"dollar hex, lower case", "$ff", 255},
      {"dollar hex, upper case", "$FF", 255},
      {"0x hex", "0xff", 255},
      {"0X hex", "0XfF", 255},
      {"x hex", "x00FF", 255},
      {"X hex", "X1f", 31},
      {"decimal", "255", 255},
      {"minus one", "-1", Bits(0xFFFFFFFF)},
      {"all bits in hex", "$FFFFFFFF", Bits(0xFFFFFFFF)},
      {"leading zeros beyond 32 bits are free", "$00000000FFFFFFFF", Bits(0xFFFFFFFF)},
      {"two leading blanks", "  42", 42},
      {"plus sign", "+7", 7},
      {"blanks before a sign", "   -7", -7},
      {"negated hex", "-$1", -1},
      {"negated pattern of the smallest value", "-0x80000000", std::numeric_limits<std::int32_t>::min()},
      {"negated all-ones pattern", "-$FFFFFFFF", 1},
      {"largest 32-bit value", "2147483647", std::numeric_limits<std::int32_t>::max()},
      {"smallest 32-bit value", "-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"zero", "0", 0},
      {"minus zero", "-0", 0},
      {"leading zeros in decimal", "007", 7},
      {"many leading zeros in decimal", "000000000000000000000000000000000000012", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TextToColor(c.Text), c.Color);
  }
}

struct RejectedCase {
  const char* Name;
  std::string Text;
};

// Only leading spaces are allowed: no tab, no trailing blank, and no blank around an identifier.
// Signs and prefixes have a fixed order, and the multi-byte cases are neither case-folded nor read
// as digits.
TEST(ColorText, TextToColorRefusesAnythingElseWithTheTextInTheMessage) {
  const RejectedCase cases[] = {
      {"empty", ""},
      {"dollar alone", "$"},
      {"minus alone", "-"},
      {"plus alone", "+"},
      {"0x alone", "0x"},
      {"x alone", "x"},
      {"trailing blank", "12 "},
      {"unknown identifier", "clPink"},
      {"exponent", "1e3"},
      {"33 significant hex bits", "$100000000"},
      {"one above the largest value", "2147483648"},
      {"one below the smallest value", "-2147483649"},
      {"very long decimal", "99999999999999999999999999999999"},
      {"identifier behind a blank", " clBlack"},
      {"identifier with a trailing blank", "clBlack "},
      {"tab is no leading blank", "\t5"},
      {"blank after the sign", "- 5"},
      {"sign after the prefix", "$-5"},
      {"two signs", "--5"},
      {"sign at the end", "5-"},
      {"blank after the prefix", "0x 5"},
      {"hex digit in decimal", "12a"},
      {"non-hex letter", "$1G"},
      {"decimal point", "1.0"},
      {"Kelvin sign is not folded to k", "clBlac\xE2\x84\xAA"},
      {"Latin-1 capital is not folded",
       "clBl\xC3\x84"
       "ck"},
      {"full-width digit", "\xEF\xBC\x91"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { TextToColor(c.Text); }),
              "'" + c.Text + "' is not a valid integer value");
  }
}

// TextToInteger throws where ParseInteger returns nullopt, and neither accepts identifiers.
TEST(ColorText, TextToIntegerIsTheIntegerStepAlone) {
  EXPECT_EQ(TextToInteger("$5"), 5);
  EXPECT_EQ(TextToInteger(" 5"), 5);
  EXPECT_FALSE(ParseInteger("clRed").has_value());
  EXPECT_THROW(TextToInteger("clRed"), EConvertError);
  // A NUL byte is a character like any other, not the end of the text.
  EXPECT_FALSE(ParseInteger(std::string("12\0", 3)).has_value());
}

// Distinct case-folded identifiers keep reading in any case unambiguous. Twenty plain and thirty
// system entries leave two that are neither, whose high bytes are 0x1F and 0x20, as for clNone and
// clDefault.
TEST(ColorText, NameTableHoldsTheDocumentedColoursWithoutRepeats) {
  ASSERT_EQ(ColorNameTable.size(), 52u);
  std::set<TColor> values;
  std::set<std::string> folded;
  int plain = 0;
  int system = 0;
  for (const ColorName& entry : ColorNameTable) {
    SCOPED_TRACE(std::string(entry.Identifier));
    EXPECT_EQ(entry.Identifier.substr(0, 2), "cl");
    values.insert(entry.Value);
    std::string lower;
    for (const char c : entry.Identifier) lower.push_back(AsciiLower(c));
    folded.insert(lower);
    const auto highByte = std::bit_cast<std::uint32_t>(entry.Value) >> 24;
    if (highByte == 0) ++plain;
    if (highByte == 0xFF) ++system;
  }
  EXPECT_EQ(values.size(), 52u);
  EXPECT_EQ(folded.size(), 52u);
  EXPECT_EQ(plain, 20);
  EXPECT_EQ(system, 30);
}

// The round trip covers special and extreme values, every table entry, every system index, 2000
// random RGB colours and 20000 random 32-bit patterns. Fixed seeds make the run repeatable.
TEST(ColorText, EveryKindOfColourReadsBackUnchanged) {
  std::vector<TColor> colors = {
      clNone, clDefault, 0, 1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), -1};
  for (const ColorName& entry : ColorNameTable) colors.push_back(entry.Value);
  for (int index = 0; index < SystemColorCount; ++index) colors.push_back(SystemColorBase + index);
  std::mt19937 random(20250214);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int i = 0; i < 2000; ++i) {
    colors.push_back(MakeColor(static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                               static_cast<std::uint8_t>(byte(random))));
  }
  for (int i = 0; i < 20000; ++i) colors.push_back(std::bit_cast<TColor>(static_cast<std::uint32_t>(random())));
  for (const TColor color : colors) {
    const std::string text = ColorToText(color);
    ASSERT_EQ(TextToColor(text), color) << text;
  }
}

}  // namespace
}  // namespace tarvin
