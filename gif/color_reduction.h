// ReduceToPalette: turns a raster of any pixel format into an 8-bit raster of indices into a
// colour table of at most 256 colours, as a GIF frame needs. The reduction method chooses the
// palette and the colour lookup, the dither method how the pixels are walked.
#pragma once

#include <array>
#include <memory>

#include "gif/bitmap.h"
#include "gif/dither_kernels.h"

namespace tarvin {

// One byte each, as the image keeps them; a value beyond the last name is answered with an
// empty raster.
enum TColorReduction : std::uint8_t {
  ReduceNone = 0,
  ReduceSystem20 = 1,
  ReduceHalftone = 2,
  ReduceSystemGray = 3,
  ReduceMonochrome = 4,
  ReduceGrayRamp = 5,
  ReduceCube216 = 6,
  ReduceOctree = 7,
  ReduceOctreeSystem = 8,
  ReduceGivenPalette = 9,
};

// The methods a caller may choose by name, as tarvin-cli's --reduce takes them. The given palette
// has none: it needs a palette from its caller.
struct TReductionName {
  TColorReduction Method;
  const char* Name;
  const char* Caption;  // what the table holds, in Russian, for tarvin-cli's help
};
inline constexpr std::array<TReductionName, 9> ReductionNames = {{
    {ReduceNone, "none", "все цвета картинки как есть"},
    {ReduceSystem20, "system20", "20 системных цветов"},
    {ReduceHalftone, "halftone", "полутоновая палитра"},
    {ReduceSystemGray, "gray4", "четыре серых"},
    {ReduceMonochrome, "mono", "чёрный и белый"},
    {ReduceGrayRamp, "gray256", "256 серых"},
    {ReduceCube216, "cube", "куб из 216 цветов"},
    {ReduceOctree, "octree", "до 256 цветов самой картинки"},
    {ReduceOctreeSystem, "octree-system", "236 цветов картинки между 20 системными"},
}};

// Copied into every new image; the window never changes them.
inline constexpr TColorReduction DefaultReductionMethod = ReduceCube216;
inline constexpr int DefaultReductionDepth = 8;
inline constexpr TDitherMode DefaultDitherMethod = DitherNone;

// A still empty result of a larger picture is first made a 1-bit raster.
inline constexpr long long LargePicturePixels = 500000;

// The octree's colour limit is 2^depth, with depth taken within 0..8: a GIF table holds 256.
inline constexpr int LargestReductionDepth = 8;
// ReduceOctreeSystem places this many octree colours between the two halves of the static colours.
inline constexpr int OctreeSystemColors = 236;

// Answers a new raster owned by the caller. source is left in 24-bit format with its colours
// (except for ReduceNone, which copies it). palette is the caller's for ReduceGivenPalette;
// without one that method answers an empty raster, as for any lookup without colours.
std::unique_ptr<TBitmap> ReduceToPalette(TBitmap& source, TColorReduction method, TDitherMode dither, int depth,
                                         const TLogPalette* palette);

}  // namespace tarvin
