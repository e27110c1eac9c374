#include "picture/glyph_set.h"

#include <concepts>
#include <string>

#include "gif/bmp_image.h"
#include "gif/gif_errors.h"
#include "gif/pixel_format.h"
#include "platform/errors.h"
#include "resources/embedded_resources.h"

namespace tarvin {
namespace {

// Ink rows are kept as 64-bit masks.
inline constexpr int MaxGlyphSide = 64;

[[noreturn]] void Malformed(std::string_view name) {
  throw EInvalidGraphic(std::string(InvalidBitmapText) + ": " + std::string(name));
}

// A one-bit bitmap of at most 64 x 64 pixels, or the error that names the glyph.
TBmpLayout GlyphLayout(std::string_view name, std::span<const std::uint8_t> bytes) {
  TBmpLayout layout;
  try {
    layout = ParseDibImage(bytes);
  } catch (const EInvalidGraphic&) {
    Malformed(name);
  }
  if (layout.Format != pf1bit || layout.Width > MaxGlyphSide || layout.Height > MaxGlyphSide) Malformed(name);
  return layout;
}

}  // namespace

// Ink is the pixel whose colour-table entry is black, whichever bit value that is.
Glyph Glyph::FromBitmap(std::string_view name, std::span<const std::uint8_t> bytes) {
  const TBmpLayout layout = GlyphLayout(name, bytes);
  Glyph glyph;
  glyph.name_ = std::string(name);
  glyph.width_ = layout.Width;
  glyph.height_ = layout.Height;
  glyph.inkRows_.assign(static_cast<std::size_t>(layout.Height), 0);
  std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(layout.Width));
  for (int y = 0; y < layout.Height; ++y) {
    const int stored = layout.TopDown ? y : layout.Height - 1 - y;
    const std::uint8_t* row = bytes.data() + layout.BitsOffset + layout.Stride * static_cast<std::size_t>(stored);
    DecodeRow(layout.Format, row, layout.Width, layout.ColorTable, bgr.data());
    for (int x = 0; x < layout.Width; ++x) {
      const std::uint8_t* pixel = bgr.data() + 3 * static_cast<std::size_t>(x);
      if ((pixel[0] | pixel[1] | pixel[2]) == 0) glyph.inkRows_[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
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
