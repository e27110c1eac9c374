// The calendar picture's pixel font: ten 3x5 digit glyphs "C0".."C9" and seven 11x5 weekday
// glyphs "D1".."D7" (Monday to Sunday), each read from its built-in one-bit bitmap.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvin {

class Glyph {
 public:
  // Reads a glyph from its bitmap: a 40-byte info header, a two-entry colour table and
  // bottom-up rows of one bit per pixel padded to four bytes. Throws EInvalidGraphic when the
  // bytes are not such a bitmap.
  static Glyph FromBitmap(std::string_view name, std::span<const std::uint8_t> bytes);

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Column x, row y, both from 0 with row 0 at the top: ink is a pixel whose colour is black.
  bool IsInk(int x, int y) const;

 private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint64_t> inkRows_;  // top row first; bit x is column x
};

class GlyphSet {
 public:
  // The seventeen built-in glyphs.
  static const GlyphSet& BuiltIn();

  explicit GlyphSet(std::vector<Glyph> glyphs);

  // Throws EResNotFound "Resource %s not found" for a name outside the set.
  const Glyph& Find(std::string_view name) const;
  const Glyph& Digit(int digit) const;      // "C0".."C9"
  const Glyph& Weekday(int weekday) const;  // "D1".."D7", Monday 1

 private:
  std::vector<Glyph> glyphs_;
  // The digits and weekdays found once, as the composer asks for them for every number it draws.
  std::array<const Glyph*, 10> digits_{};
  std::array<const Glyph*, 8> weekdays_{};  // index 0 unused
};

}  // namespace tarvin
