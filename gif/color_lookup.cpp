#include "gif/color_lookup.h"

#include <cstddef>

namespace tarvin {
namespace {

// Pixels of a row taken per step of the cube loop: a fixed count lets the compiler replace the
// whole step by vector code even under its cheapest cost model (-O2).
inline constexpr std::size_t CubeStepPixels = 32;

// The blue-green-red triples of a row need byte shuffles that baseline x86-64 lacks, so the
// compiler also builds copies for CPUs with SSSE3 and AVX2 and picks one when the program loads.
#if defined(__x86_64__) && defined(__GNUC__)
#define TARVIN_CUBE_CLONES __attribute__((target_clones("avx2", "ssse3", "default")))
#else
#define TARVIN_CUBE_CLONES
#endif

// The level in 16-bit lanes: the product's high half, as CubeLevel takes it.
inline std::uint16_t Level16(std::uint16_t channel) {
  const std::uint32_t product = static_cast<std::uint32_t>(channel + CubeLevelBias) * CubeLevelMultiplier;
  return static_cast<std::uint16_t>(product >> CubeLevelShift);
}

inline std::uint8_t CubeIndex16(const std::uint8_t* pixel) {
  return static_cast<std::uint8_t>(Level16(pixel[0]) + CubeGreenWeight * Level16(pixel[1]) +
                                   CubeRedWeight * Level16(pixel[2]));
}

TARVIN_CUBE_CLONES
void CubeIndexRow(const std::uint8_t* __restrict bgr, std::uint8_t* __restrict indices, int count) {
  const auto pixels = static_cast<std::size_t>(count);
  std::size_t x = 0;
  for (; x + CubeStepPixels <= pixels; x += CubeStepPixels) {
    const std::uint8_t* step = bgr + 3 * x;
    std::uint8_t* out = indices + x;
    for (std::size_t i = 0; i < CubeStepPixels; ++i) out[i] = CubeIndex16(step + 3 * i);
  }
  for (; x < pixels; ++x) indices[x] = CubeIndex16(bgr + 3 * x);
}

}  // namespace

TLogPalette MakeCubePalette() {
  TLogPalette palette;
  for (int r = 0; r < CubeLevels; ++r) {
    for (int g = 0; g < CubeLevels; ++g) {
      for (int b = 0; b < CubeLevels; ++b) {
        palette.Entries.push_back({static_cast<std::uint8_t>(r * CubeLevelStep),
                                   static_cast<std::uint8_t>(g * CubeLevelStep),
                                   static_cast<std::uint8_t>(b * CubeLevelStep), 0});
      }
    }
  }
  return palette;
}

TColorLookup::TColorLookup(const TLogPalette& palette)
    : paletteSize_(static_cast<int>(palette.Entries.size())) {}

void TColorLookup::LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const {
  for (int x = 0; x < count; ++x, bgr += 3) indices[x] = LookupColor(bgr[2], bgr[1], bgr[0]).Index;
}

TNetscapeColorLookup::TNetscapeColorLookup(const TLogPalette& palette) : TColorLookup(palette) {
  paletteSize_ = CubeColors;
}

TLookupResult TNetscapeColorLookup::LookupColor(std::uint8_t red, std::uint8_t green,
                                                std::uint8_t blue) const {
  const int r = CubeLevel(red);
  const int g = CubeLevel(green);
  const int b = CubeLevel(blue);
  return {static_cast<std::uint8_t>(CubeRedWeight * r + CubeGreenWeight * g + b),
          static_cast<std::uint8_t>(r * CubeLevelStep), static_cast<std::uint8_t>(g * CubeLevelStep),
          static_cast<std::uint8_t>(b * CubeLevelStep)};
}

void TNetscapeColorLookup::LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const {
  CubeIndexRow(bgr, indices, count);
}

}  // namespace tarvin
