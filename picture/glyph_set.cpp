#include "picture/glyph_set.h"

#include <concepts>
#include <string>

#include "platform/errors.h"
#include "resources/embedded_resources.h"

namespace tarvin {
namespace {

inline constexpr std::size_t InfoHeaderSize = 40;
inline constexpr std::size_t ColorTableSize = 2 * 4;
inline constexpr int MaxGlyphSide = 64;

std::uint32_t ReadLittle(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = (value << 8) | bytes[at + i];
  return value;
}

[[noreturn]] void Malformed(std::string_view name) {
  throw EInvalidGraphic("Bitmap image is not valid: " + std::string(name));
}

}  // namespace

Glyph Glyph::FromBitmap(std::string_view name, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < InfoHeaderSize + ColorTableSize) Malformed(name);
  const auto width = static_cast<std::int32_t>(ReadLittle(bytes, 4, 4));
  const auto height = static_cast<std::int32_t>(ReadLittle(bytes, 8, 4));
  const auto bitsPerPixel = ReadLittle(bytes, 14, 2);
  const auto compression = ReadLittle(bytes, 16, 4);
  if (ReadLittle(bytes, 0, 4) != InfoHeaderSize || bitsPerPixel != 1 || compression != 0 || width < 1 ||
      width > MaxGlyphSide || height == 0 || height > MaxGlyphSide || height < -MaxGlyphSide) {
    Malformed(name);
  }
  const bool bottomUp = height > 0;
  const int rows = bottomUp ? height : -height;
  const std::size_t stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
  const std::size_t bitsAt = InfoHeaderSize + ColorTableSize;
  if (bytes.size() < bitsAt + stride * static_cast<std::size_t>(rows)) Malformed(name);

  // Ink is the pixel whose colour-table entry is black, whichever bit value that is.
  auto isBlack = [&](unsigned entry) {
    const std::size_t at = InfoHeaderSize + 4 * entry;
    return bytes[at] == 0 && bytes[at + 1] == 0 && bytes[at + 2] == 0;
  };
  const bool blackEntry[2] = {isBlack(0), isBlack(1)};

  Glyph glyph;
  glyph.name_ = std::string(name);
  glyph.width_ = width;
  glyph.height_ = rows;
  glyph.inkRows_.assign(static_cast<std::size_t>(rows), 0);
  for (int y = 0; y < rows; ++y) {
    const int stored = bottomUp ? rows - 1 - y : y;
    const std::size_t row = bitsAt + stride * static_cast<std::size_t>(stored);
    for (int x = 0; x < width; ++x) {
      const unsigned byte = bytes[row + static_cast<std::size_t>(x / 8)];
      const unsigned bit = (byte >> static_cast<unsigned>(7 - x % 8)) & 1u;
      if (blackEntry[bit]) glyph.inkRows_[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
    }
  }
  return glyph;
}

bool Glyph::IsInk(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return false;
  return ((inkRows_[static_cast<std::size_t>(y)] >> x) & 1u) != 0;
}

const GlyphSet& GlyphSet::BuiltIn() {
  static const GlyphSet set = [] {
    std::vector<Glyph> glyphs;
    for (const EmbeddedResource& resource : EmbeddedGlyphResources()) {
      glyphs.push_back(Glyph::FromBitmap(resource.Name, resource.Bytes));
    }
    return GlyphSet(std::move(glyphs));
  }();
  return set;
}

namespace {

// "C7", "D3": a letter and a number, appended rather than concatenated with operator+ (which
// GCC 12 at -O2 misreads as an overlapping copy and warns about).
std::string GlyphName(char letter, std::integral auto number) {
  std::string name(1, letter);
  name += std::to_string(number);
  return name;
}

}  // namespace

GlyphSet::GlyphSet(std::vector<Glyph> glyphs) : glyphs_(std::move(glyphs)) {
  auto named = [this](const std::string& name) -> const Glyph* {
    for (const Glyph& glyph : glyphs_) {
      if (glyph.Name() == name) return &glyph;
    }
    return nullptr;
  };
  for (std::size_t d = 0; d < digits_.size(); ++d) digits_[d] = named(GlyphName('C', d));
  for (std::size_t w = 1; w < weekdays_.size(); ++w) weekdays_[w] = named(GlyphName('D', w));
}

const Glyph& GlyphSet::Find(std::string_view name) const {
  for (const Glyph& glyph : glyphs_) {
    if (glyph.Name() == name) return glyph;
  }
  throw EResNotFound(FormatMessage("Resource %s not found", std::string(name)));
}

// A name outside the set fails in Find, with its message.
const Glyph& GlyphSet::Digit(int digit) const {
  const bool known = digit >= 0 && digit < static_cast<int>(digits_.size()) && digits_[static_cast<std::size_t>(digit)];
  return known ? *digits_[static_cast<std::size_t>(digit)] : Find(GlyphName('C', digit));
}

const Glyph& GlyphSet::Weekday(int weekday) const {
  const bool known =
      weekday >= 1 && weekday < static_cast<int>(weekdays_.size()) && weekdays_[static_cast<std::size_t>(weekday)];
  return known ? *weekdays_[static_cast<std::size_t>(weekday)] : Find(GlyphName('D', weekday));
}

}  // namespace tarvin
