/*
 * Writes random colour-scheme and date-mark files in INI form, together with what each should load
 * as, for the random walk. Every choice comes from the caller's mt19937_64, so one seed gives the
 * same bytes and the same expectations again. IniText collects the lines, using one line end per
 * file plus random blanks, letter case and noise. GenerateScheme and GenerateMarks drive it,
 * record the expected colours, the month and the one unreadable value, and add decoy sections and
 * keys that the loader is expected to pass over.
 */
#include "generated_settings_files.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>

#include "settings/color_text.h"

namespace tarvin::testing {
namespace {

// Texts that are no colour and stay so when an INI reader trims the blanks around them.
const std::vector<std::string> BrokenColorTexts = {"clPink",     "1e3",        "$",           "-",   "0x", "x",
                                                   "$100000000", "2147483648", "-2147483649", "12a", "",   "cl Red",
                                                   "$ff ff",     "--1",        "+-1",         "0x$1"};

// Prefixes the hexadecimal colour form may carry. ColorText adds leading zeros after them and may
// flip their case.
const std::vector<std::string> HexPrefixes = {"$", "x", "0x"};

// A month text with either the month it gives or the message its load is refused with. Texts that
// are not integers and integers outside 1..12 get different messages.
struct MonthText {
  const char* Text;
  std::optional<int> Month;
  const char* Refusal;  // nullptr when the month is accepted
};

// Hexadecimal and signed forms are accepted when the value is within 1..12, as $C giving 12 shows.
const std::vector<MonthText> MonthTexts = {
    {"5", 5, nullptr},
    {"05", 5, nullptr},
    {"$C", 12, nullptr},
    {"0x1", 1, nullptr},
    {"+2", 2, nullptr},
    {"x0009", 9, nullptr},
    {"11", 11, nullptr},
    {"May", {}, "'May' is not a valid integer value"},
    {"", {}, "'' is not a valid integer value"},
    {"5.0", {}, "'5.0' is not a valid integer value"},
    {"0", {}, "Invalid argument to date encode"},
    {"13", {}, "Invalid argument to date encode"},
    {"-1", {}, "Invalid argument to date encode"},
    {"$FFFFFFFF", {}, "Invalid argument to date encode"},
    {"2147483647", {}, "Invalid argument to date encode"},
};

// Both bounds are inclusive.
int Uniform(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}
// A percent of 0 never holds and 100 always does.
bool Chance(std::mt19937_64& random, int percent) { return Uniform(random, 1, 100) <= percent; }

// items must not be empty, since the upper bound would then be -1.
template <typename T>
const T& Pick(std::mt19937_64& random, const std::vector<T>& items) {
  return items[static_cast<std::size_t>(Uniform(random, 0, static_cast<int>(items.size()) - 1))];
}

// Each ASCII letter flips case with even odds. Every other byte, UTF-8 included, stays as it is.
std::string RandomCase(std::mt19937_64& random, std::string text) {
  for (char& c : text) {
    if (Chance(random, 50))
      c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return text;
}

// Uppercase hexadecimal without leading zeros. Nine bytes hold the eight digits of 32 bits plus
// the terminator.
std::string Hex(std::uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%X", value);
  return digits;
}

// Any of the texts that read back as color.
std::string ColorText(std::mt19937_64& random, TColor color) {
  // The 32-bit pattern lets negative colours print in hexadecimal as two's complement.
  const auto pattern = std::bit_cast<std::uint32_t>(color);
  switch (Uniform(random, 0, 5)) {
    case 0: return ColorToText(color);
    case 1: return RandomCase(random, ColorToText(color));
    case 2: return std::to_string(color);
    // A plus sign is added only to non-negative values, since negative ones already carry a sign:
    // 255 gives +255.
    case 3: return (color >= 0 ? "+" : "") + std::to_string(color);
    // For example, 255 may come out as 0x000FF or X000ff.
    case 4: return RandomCase(random, Pick(random, HexPrefixes) + "000" + Hex(pattern));
    // A negative colour is written as minus its magnitude: -1 has the pattern FFFFFFFF, and 0u
    // minus that is 1, giving -$1.
    default: return color < 0 ? "-$" + Hex(0u - pattern) : "$" + Hex(pattern);
  }
}

// Lines with their ends, which may be CR LF or LF, and blanks around names and values.
class IniText {
 public:
  // One line end is chosen for the whole file. random_ is a reference, so the generator must
  // outlive the text, and its draws interleave with the caller's.
  explicit IniText(std::mt19937_64& random) : random_(random), end_(Chance(random, 50) ? "\r\n" : "\n") {}
  // Sometimes written with blanks inside the brackets, and the name in random case.
  void Section(const std::string& name) { Line((Chance(random_, 20) ? " [ " : "[") + RandomCase(random_, name) + "]"); }
  void Key(const std::string& key, const std::string& value) {
    const bool blanks = Chance(random_, 20);
    // Only the key's case changes. The value is written exactly as given, so broken texts and
    // decoys stay exact.
    Line(RandomCase(random_, key) + (blanks ? " = " : "=") + value + (blanks ? "\t" : ""));
  }
  // Blank and comment lines that the loader is expected to skip.
  void Noise() {
    if (Chance(random_, 10)) Line("");
    if (Chance(random_, 10)) Line("; written by hand");
  }
  std::string Bytes() const { return bytes_; }

 private:
  void Line(const std::string& line) { bytes_ += line + end_; }
  std::mt19937_64& random_;
  std::string end_;
  std::string bytes_;
};

}  // namespace

// Six equal outcomes: a named colour, a system colour, any 32 bits, or, for the other three, a
// plain 24-bit colour.
TColor RandomColor(std::mt19937_64& random) {
  switch (Uniform(random, 0, 5)) {
    case 0: return ColorNameTable[static_cast<std::size_t>(Uniform(random, 0, ColorNameCount - 1))].Value;
    case 1: return SystemColorBase + Uniform(random, 0, SystemColorCount - 1);
    case 2: return std::bit_cast<TColor>(static_cast<std::uint32_t>(random()));
    default: return static_cast<TColor>(random() & PlainColorBits);
  }
}

// Masking to the low 24 bits turns system and special colours into plain ones too.
TColor RandomPlainColor(std::mt19937_64& random) {
  return static_cast<TColor>(static_cast<std::uint32_t>(RandomColor(random)) & PlainColorBits);
}

GeneratedScheme GenerateScheme(std::mt19937_64& random) {
  // The keys are in the order of AllColorRoles.
  static const std::array<const char*, ColorRoleCount> keys = {"color1", "color2", "color3", "color4",
                                                               "color5", "color6", "color7", "color8"};
  GeneratedScheme scheme;
  // In three files out of ten, one role chosen evenly gets an unreadable text. -1 means no role
  // does.
  const int broken = Chance(random, 30) ? Uniform(random, 0, ColorRoleCount - 1) : -1;
  IniText text(random);
  // A decoy section before the colours, holding a value that is not a colour.
  if (Chance(random, 20)) {
    text.Section("other");
    text.Key("color1", "clPink");
  }
  text.Section("colors");
  std::vector<const char*> written;
  for (std::size_t i = 0; i < ColorRoleCount; ++i) {
    text.Noise();
    // The broken role's expected colour stays empty, and the keys after it are still written.
    if (static_cast<int>(i) == broken) {
      scheme.BrokenText = Pick(random, BrokenColorTexts);
      text.Key(keys[i], scheme.BrokenText);
      continue;
    }
    scheme.Colors[i] = DefaultRoleColor(AllColorRoles[i]);
    // A missing key is expected to give the role's start-up colour.
    if (Chance(random, 25)) continue;  // missing: the start-up colour
    scheme.Colors[i] = RandomColor(random);
    text.Key(keys[i], ColorText(random, *scheme.Colors[i]));
    // Only keys actually written can be repeated below, so a repeat never supplies a missing role.
    written.push_back(keys[i]);
  }
  // Only the first key of a name and the first section of a name count.
  if (!written.empty() && Chance(random, 20)) text.Key(Pick(random, written), "clPink");
  // A key beyond the eight roles.
  if (Chance(random, 20)) text.Key("color9", "clRed");
  // A second colours section whose value is not a colour, to be ignored.
  if (Chance(random, 20)) {
    text.Section("colors");
    text.Key("color1", "1e3");
  }
  scheme.Bytes = text.Bytes();
  return scheme;
}

GeneratedMarks GenerateMarks(std::mt19937_64& random) {
  GeneratedMarks marks;
  IniText text(random);
  // Writes a date section with one month text and records its month and any refusal.
  const auto writeMonth = [&] {
    if (Chance(random, 10)) return;  // no month: the month shown stays
    const MonthText& month = Pick(random, MonthTexts);
    text.Section("date");
    text.Key("month", month.Text);
    marks.Month = month.Month;
    if (month.Refusal != nullptr) marks.MonthRefusal = month.Refusal;
  };
  // Seven files in ten put the month before the day sections; the rest put it after.
  const bool monthFirst = Chance(random, 70);
  if (monthFirst) writeMonth();

  // Shuffling 1..31 and taking the first count days gives distinct days. The broken day is the
  // next entry, at most index 6, so it is never a marked day.
  std::vector<int> days(31);
  for (int day = 1; day <= 31; ++day) days[static_cast<std::size_t>(day - 1)] = day;
  std::shuffle(days.begin(), days.end(), random);
  const int count = Uniform(random, 0, 6);
  for (int i = 0; i < count; ++i) {
    GeneratedMark mark{days[static_cast<std::size_t>(i)], std::nullopt, std::nullopt};
    if (Chance(random, 70)) mark.Back = RandomColor(random);
    // Every mark has at least one colour, because the text colour is always set when there is no
    // background.
    if (!mark.Back || Chance(random, 50)) mark.Text = RandomColor(random);
    marks.Marks.push_back(mark);
  }
  if (Chance(random, 25)) {
    marks.BrokenDay = days[static_cast<std::size_t>(count)];
    marks.BrokenBack = Chance(random, 50);
    marks.BrokenText = Pick(random, BrokenColorTexts);
  }

  // The background section comes first, then the text section. Keys are named by prefix and day
  // without leading zeros, and a mark that lacks one of the colours writes no key for it.
  for (const bool back : {true, false}) {
    text.Section(back ? "backcolors" : "fontcolors");
    const std::string prefix = back ? "bcolorDAY" : "fcolorDAY";
    for (const GeneratedMark& mark : marks.Marks) {
      text.Noise();
      if (const auto color = back ? mark.Back : mark.Text)
        text.Key(prefix + std::to_string(mark.Day), ColorText(random, *color));
    }
    // The unreadable value goes into the section it belongs to, after the marks.
    if (marks.BrokenDay && marks.BrokenBack == back)
      text.Key(prefix + std::to_string(*marks.BrokenDay), marks.BrokenText);
    // Keys the loader never asks for: a leading zero, a day no month has, another name.
    if (Chance(random, 30)) text.Key(prefix + "05", "1e3");
    if (Chance(random, 30)) text.Key(prefix + "32", "1e3");
    if (Chance(random, 30)) text.Key("colorDAY7", "1e3");
  }
  if (!monthFirst) writeMonth();
  marks.Bytes = text.Bytes();
  return marks;
}

}  // namespace tarvin::testing
