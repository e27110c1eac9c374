// The dither methods as data: one row per method with its value, its name (as tarvin-cli's
// --dither takes it) and the weights of its error-diffusion kernel. The ditherer engine, the
// colour reduction and the renderer's command line all read this one table; a new kernel is
// one more row.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tarvin {

// One byte, as the image keeps it; a value without a row is answered with an empty raster.
enum TDitherMode : std::uint8_t {
  DitherNone = 0,
  DitherFloydSteinberg = 1,
  DitherStucki = 2,
  DitherSierra = 3,
  DitherJarvisJudiceNinke = 4,
  DitherStevensonArce = 5,
  DitherBurkes = 6,
};

// A kernel reaches at most three columns to either side and three rows down.
inline constexpr int KernelReach = 3;
inline constexpr int KernelRows = 4;
// Weights[dy][KernelReach + dx] of a pixel's error go to the pixel dx columns further on in the
// walk's direction (behind it for a negative dx) and dy rows below; row 0 holds only the pixels
// ahead. The divisor is the sum of the weights, as in every published kernel.
using TKernelWeights = std::array<std::array<std::uint8_t, 2 * KernelReach + 1>, KernelRows>;

struct TDitherKernel {
  TDitherMode Method;
  const char* Name;
  TKernelWeights Weights;  // all zero: the nearest colour per pixel, no error carried
};

// In the pictures, * is the pixel walked; each row spans the columns -3..3.
// clang-format off
inline constexpr std::array<TDitherKernel, 7> DitherKernels = {{
    {DitherNone, "none", {}},
    {DitherFloydSteinberg, "floyd-steinberg", {{{0, 0, 0, /*  *  */ 0, 7, 0, 0},         // / 16
                                                {0, 0, 3,          5, 1, 0, 0}}}},
    {DitherStucki, "stucki", {{{0, 0, 0, /*  *  */ 0, 8, 4, 0},                         // / 42
                               {0, 2, 4,          8, 4, 2, 0},
                               {0, 1, 2,          4, 2, 1, 0}}}},
    {DitherSierra, "sierra", {{{0, 0, 0, /*  *  */ 0, 5, 3, 0},                         // / 32
                               {0, 2, 4,          5, 4, 2, 0},
                               {0, 0, 2,          3, 2, 0, 0}}}},
    {DitherJarvisJudiceNinke, "jarvis-judice-ninke", {{{0, 0, 0, /*  *  */ 0, 7, 5, 0},  // / 48
                                                       {0, 3, 5,          7, 5, 3, 0},
                                                       {0, 1, 3,          5, 3, 1, 0}}}},
    {DitherStevensonArce, "stevenson-arce", {{{ 0,  0,  0, /*  *  */  0,  0, 32,  0},    // / 200
                                              {12,  0, 26,            0, 30,  0, 16},
                                              { 0, 12,  0,           26,  0, 12,  0},
                                              { 5,  0, 12,            0, 12,  0,  5}}}},
    {DitherBurkes, "burkes", {{{0, 0, 0, /*  *  */ 0, 8, 4, 0},                         // / 32
                               {0, 2, 4,          8, 4, 2, 0}}}},
}};
// clang-format on

// The row of a method, or none for a value without one.
constexpr const TDitherKernel* FindDitherKernel(TDitherMode method) {
  for (const TDitherKernel& kernel : DitherKernels) {
    if (kernel.Method == method) return &kernel;
  }
  return nullptr;
}

constexpr int KernelDivisor(const TDitherKernel& kernel) {
  int sum = 0;
  for (const auto& row : kernel.Weights) {
    for (const std::uint8_t weight : row) sum += weight;
  }
  return sum;
}

// Whether the method has a row with weights.
constexpr bool DiffusesError(TDitherMode method) {
  for (const TDitherKernel& kernel : DitherKernels) {
    if (kernel.Method == method) return KernelDivisor(kernel) > 0;
  }
  return false;
}

}  // namespace tarvin
