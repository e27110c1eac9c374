// ReduceForDisplay: a picture brought down to a GIF table made for a phone's display, which shows
// each channel by its top bits alone. Every table colour is one the display shows, and the error
// is diffused against those colours, so nothing the display would merge or move is spent.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gif/color_map.h"
#include "gif/dither_kernels.h"

namespace tarvin {

// Bits of each channel the display keeps, 1..8; 8:8:8 shows every colour.
struct TDisplayChannels {
  int Red = 8;
  int Green = 8;
  int Blue = 8;
  friend bool operator==(const TDisplayChannels&, const TDisplayChannels&) = default;
};

// A channel as an n-bit display shows it: its top n bits kept, level i of the 2^n levels shown
// as i * 255 / (2^n - 1), rounded.
std::uint8_t DisplayChannelLevel(std::uint8_t channel, int bits);

// How the error of each pixel is spread: a kernel's weights (as the dither table holds them) with
// its own divisor, which a kernel that keeps part of the error back sets above the weights' sum,
// and whether odd rows are walked right to left.
struct TDisplayDiffusion {
  TKernelWeights Weights{};
  int Divisor = 1;
  bool Serpentine = true;
};

// The kernel of a row of the dither table with its own divisor; all zero for DitherNone.
TDisplayDiffusion DiffusionOf(TDitherMode method, bool serpentine = true);
// Atkinson's: six eighths of the error passed on, the rest dropped, which keeps flat areas calm.
TDisplayDiffusion AtkinsonDiffusion(bool serpentine = true);
// The method the program uses unless asked otherwise, chosen by the quality bench, and its kernel.
inline constexpr TDitherMode DefaultDisplayDither = DitherFloydSteinberg;
TDisplayDiffusion DefaultDisplayDiffusion();

struct TDisplayReduction {
  std::vector<TRGBTriple> Palette;    // at most 256 colours, each one the display shows
  std::vector<std::uint8_t> Indices;  // one per pixel, rows from the top
};

// rgb holds width x height pixels of red, green and blue bytes, rows from the top. A display of
// 256 colours or fewer gets the colours of its own that the dithered picture uses; a larger one
// gets at most 256 colours chosen for the picture (median cut refined by k-means in weighted RGB,
// every colour kept on the display's levels). Integer arithmetic only: the same bytes everywhere.
TDisplayReduction ReduceForDisplay(std::span<const std::uint8_t> rgb, int width, int height, TDisplayChannels display,
                                   const TDisplayDiffusion& diffusion = DefaultDisplayDiffusion());

}  // namespace tarvin
