#include "gif/color_lookup.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>

namespace tarvin {
namespace {

// Brightness 77 red + 150 green + 29 blue: the weights add up to 256, so that div 256 is a grey.
inline constexpr int RedBrightness = 77;
inline constexpr int GreenBrightness = 150;
inline constexpr int BlueBrightness = 29;
inline constexpr int BrightnessShift = 8;
// Greys up to 127 (brightness 127 * 256 = 32512) are dark.
inline constexpr int MonochromeThreshold = 32513;
inline constexpr std::uint8_t FullChannel = 255;

int Brightness(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return RedBrightness * red + GreenBrightness * green + BlueBrightness * blue;
}

// The fast lookup's cells: the top five bits of each channel, red in the highest bits.
inline constexpr int CellBits = 5;
inline constexpr int CellShift = 8 - CellBits;
inline constexpr int CellSide = 1 << CellShift;  // channel values per cell and channel
inline constexpr std::size_t CellCount = std::size_t{1} << (3 * CellBits);
inline constexpr unsigned CellMask = (1u << CellBits) - 1;
// An index is a byte: a longer palette is answered from its first 256 entries.
inline constexpr std::size_t LargestLookupPalette = 256;

std::size_t CellOf(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return ((std::size_t{red} >> CellShift) << (2 * CellBits)) | ((std::size_t{green} >> CellShift) << CellBits) |
         (std::size_t{blue} >> CellShift);
}

int Distance(const TPaletteEntry& entry, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return std::abs(entry.Red - red) + std::abs(entry.Green - green) + std::abs(entry.Blue - blue);
}

// Along one channel, the nearest and the farthest a value lies from the values low..low + 7.
int ClosestOnChannel(int value, int low) {
  if (value < low) return low - value;
  return std::max(0, value - (low + CellSide - 1));
}
int FarthestOnChannel(int value, int low) {
  return std::max(std::abs(value - low), std::abs(value - (low + CellSide - 1)));
}

// Pixels of a row taken per step of the cube loop: a fixed count lets the compiler replace the
// whole step by vector code even under its cheapest cost model (-O2).
inline constexpr std::size_t CubeStepPixels = 32;

// A row's byte triples need byte shuffles that baseline x86-64 lacks, so the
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

// A pixel's cube index, its red byte at RedAt and its blue byte at 2 - RedAt.
template <int RedAt>
[[gnu::always_inline]] inline std::uint8_t CubeIndex16(const std::uint8_t* pixel) {
  return static_cast<std::uint8_t>(Level16(pixel[2 - RedAt]) + CubeGreenWeight * Level16(pixel[1]) +
                                   CubeRedWeight * Level16(pixel[RedAt]));
}

// Inlined into each copy, so that each is vectorised for its own CPU.
template <int RedAt>
[[gnu::always_inline]] inline void CubeIndices(const std::uint8_t* __restrict pixels, std::uint8_t* __restrict indices,
                                               std::size_t count) {
  std::size_t x = 0;
  for (; x + CubeStepPixels <= count; x += CubeStepPixels) {
    const std::uint8_t* step = pixels + 3 * x;
    std::uint8_t* out = indices + x;
    for (std::size_t i = 0; i < CubeStepPixels; ++i) out[i] = CubeIndex16<RedAt>(step + 3 * i);
  }
  for (; x < count; ++x) indices[x] = CubeIndex16<RedAt>(pixels + 3 * x);
}

TARVIN_CUBE_CLONES
void CubeIndexRow(const std::uint8_t* __restrict bgr, std::uint8_t* __restrict indices, int count) {
  CubeIndices<2>(bgr, indices, static_cast<std::size_t>(count));
}

TARVIN_CUBE_CLONES
void CubeIndexRgb(const std::uint8_t* __restrict rgb, std::uint8_t* __restrict indices, std::size_t count) {
  CubeIndices<0>(rgb, indices, count);
}

}  // namespace

void CubeIndicesOfRgb(const std::uint8_t* rgb, std::uint8_t* indices, std::size_t count) {
  CubeIndexRgb(rgb, indices, count);
}

TLogPalette MakeCubePalette() {
  TLogPalette palette;
  for (int entry = 0; entry < CubeColors; ++entry) {
    const TCubeColor color = CubeColor(entry);
    palette.Entries.push_back({color.Red, color.Green, color.Blue, 0});
  }
  return palette;
}

TColorLookup::TColorLookup(const TLogPalette& palette) : paletteSize_(static_cast<int>(palette.Entries.size())) {}

void TColorLookup::LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const {
  for (int x = 0; x < count; ++x, bgr += 3) indices[x] = LookupColor(bgr[2], bgr[1], bgr[0]).Index;
}

TNetscapeColorLookup::TNetscapeColorLookup(const TLogPalette& palette) : TColorLookup(palette) {
  paletteSize_ = CubeColors;
}

TLookupResult TNetscapeColorLookup::LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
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

TFastColorLookup::TFastColorLookup(const TLogPalette& palette)
    : TColorLookup(palette),
      entries_(palette.Entries.begin(), palette.Entries.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                      palette.Entries.size(), LargestLookupPalette))),
      cells_(entries_.empty() ? 0 : CellCount) {
  paletteSize_ = static_cast<int>(entries_.size());
}

TLookupResult TFastColorLookup::LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  if (entries_.empty()) return {};
  const std::uint8_t index = Nearest(red, green, blue);
  const TPaletteEntry& entry = entries_[index];
  return {index, entry.Red, entry.Green, entry.Blue};
}

void TFastColorLookup::LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const {
  if (entries_.empty()) return;
  for (int x = 0; x < count; ++x, bgr += 3) indices[x] = Nearest(bgr[2], bgr[1], bgr[0]);
}

// The candidates come nearest to the cell first: once one cannot come nearer than the best found
// so far, neither can any after it. An equally near entry still counts if it comes earlier in
// the palette.
std::uint8_t TFastColorLookup::Nearest(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  const std::size_t cell = CellOf(red, green, blue);
  if (cells_[cell].Count == 0) cells_[cell] = BuildCell(cell);
  const CellCandidates range = cells_[cell];
  std::uint8_t best = 0;
  int bestDistance = std::numeric_limits<int>::max();
  for (std::size_t k = range.First; k < range.First + range.Count; ++k) {
    const Candidate candidate = candidates_[k];
    if (candidate.CellDistance > bestDistance) break;
    const int distance = Distance(entries_[candidate.Index], red, green, blue);
    if (distance < bestDistance || (distance == bestDistance && candidate.Index < best)) {
      bestDistance = distance;
      best = candidate.Index;
    }
  }
  return best;
}

// Every colour of the cell lies within `bound` of the entry that is farthest from the cell at
// worst, so an entry whose nearest point of the cell lies beyond `bound` is never the nearest
// (nor the first of equally near ones) for any colour of the cell. The distance adds up channel
// by channel, so the nearest and farthest points are found one channel at a time.
TFastColorLookup::CellCandidates TFastColorLookup::BuildCell(std::size_t cell) const {
  const int lowRed = static_cast<int>((cell >> (2 * CellBits)) & CellMask) << CellShift;
  const int lowGreen = static_cast<int>((cell >> CellBits) & CellMask) << CellShift;
  const int lowBlue = static_cast<int>(cell & CellMask) << CellShift;
  int bound = std::numeric_limits<int>::max();
  for (const TPaletteEntry& e : entries_) {
    bound = std::min(bound, FarthestOnChannel(e.Red, lowRed) + FarthestOnChannel(e.Green, lowGreen) +
                                FarthestOnChannel(e.Blue, lowBlue));
  }
  const auto first = candidates_.size();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const TPaletteEntry& e = entries_[i];
    const int closest =
        ClosestOnChannel(e.Red, lowRed) + ClosestOnChannel(e.Green, lowGreen) + ClosestOnChannel(e.Blue, lowBlue);
    if (closest <= bound) candidates_.push_back({static_cast<std::uint16_t>(closest), static_cast<std::uint8_t>(i)});
  }
  const auto begin = candidates_.begin() + static_cast<std::ptrdiff_t>(first);
  std::stable_sort(begin, candidates_.end(),
                   [](const Candidate& a, const Candidate& b) { return a.CellDistance < b.CellDistance; });
  return {static_cast<std::uint32_t>(first), static_cast<std::uint16_t>(candidates_.size() - first)};
}

TLookupResult TGrayScaleLookup::LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  const auto level = static_cast<std::uint8_t>(Brightness(red, green, blue) >> BrightnessShift);
  return {level, level, level, level};
}

TLookupResult TMonochromeLookup::LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const {
  if (Brightness(red, green, blue) < MonochromeThreshold) return {0, 0, 0, 0};
  return {1, FullChannel, FullChannel, FullChannel};
}

}  // namespace tarvin
