#include "picture/glyph_set.h"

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
  glyph.ink_.resize(static_cast<std::size_t>(width * rows));
  for (int y = 0; y < rows; ++y) {
    const int stored = bottomUp ? rows - 1 - y : y;
    const std::size_t row = bitsAt + stride * static_cast<std::size_t>(stored);
    for (int x = 0; x < width; ++x) {
      const unsigned bit = (bytes[row + static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1u;
      glyph.ink_[static_cast<std::size_t>(y * width + x)] = blackEntry[bit];
    }
  }
  return glyph;
}

bool Glyph::IsInk(int x, int y) const {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return false;
  return ink_[static_cast<std::size_t>(y * width_ + x)];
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

const Glyph& GlyphSet::Find(std::string_view name) const {
  for (const Glyph& glyph : glyphs_) {
    if (glyph.Name() == name) return glyph;
  }
  throw EResNotFound(FormatMessage("Resource %s not found", std::string(name)));
}

const Glyph& GlyphSet::Digit(int digit) const { return Find("C" + std::to_string(digit)); }

const Glyph& GlyphSet::Weekday(int weekday) const { return Find("D" + std::to_string(weekday)); }

}  // namespace tarvin
