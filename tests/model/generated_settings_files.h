// Colour scheme and date marks files made up at random for the random walk, in the many ways a
// person or another program may write them (any letter case, decimal or hexadecimal, blanks,
// LF or CR LF, other sections and keys, repeated keys), some with one value that cannot be read,
// each together with what it says.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model/color_scheme.h"

namespace tarvin::testing {

// The red, green and blue bytes of a TColor; a plain colour has nothing above them.
inline constexpr std::uint32_t PlainColorBits = 0xFFFFFF;

struct GeneratedScheme {
  std::string Bytes;
  // The colour each role's key gives (the start-up colour for a missing key), or nothing for
  // the one key whose text cannot be read.
  std::array<std::optional<TColor>, ColorRoleCount> Colors;
  std::string BrokenText;  // the text of that key
};

struct GeneratedMark {
  int Day = 0;  // 1..31; days the month has not got are ignored by the loader
  std::optional<TColor> Back;
  std::optional<TColor> Text;
};

struct GeneratedMarks {
  std::string Bytes;
  // The month the file records; nothing when it records none (the month shown stays).
  std::optional<int> Month;
  // The message the month is refused with, if it is.
  std::optional<std::string> MonthRefusal;
  std::vector<GeneratedMark> Marks;  // at most one per day
  // A colour text that cannot be read: its day, whether it is the background, and the text.
  std::optional<int> BrokenDay;
  bool BrokenBack = false;
  std::string BrokenText;
};

GeneratedScheme GenerateScheme(std::mt19937_64& random);
GeneratedMarks GenerateMarks(std::mt19937_64& random);

// A colour as a file may name it: named, plain, system, special or any 32 bits.
TColor RandomColor(std::mt19937_64& random);
// A colour as the colour dialog answers it: plain, often one with a name.
TColor RandomPlainColor(std::mt19937_64& random);

}  // namespace tarvin::testing
