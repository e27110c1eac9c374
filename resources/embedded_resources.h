// The glyph bitmaps of resources/glyphs/, compiled into the program at build time: nothing is
// read from disk when the program runs.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarvin {

struct EmbeddedResource {
  std::string_view Name;  // the file name without extension: "C0" .. "D7"
  std::span<const std::uint8_t> Bytes;
};

std::span<const EmbeddedResource> EmbeddedGlyphResources();

}  // namespace tarvin
