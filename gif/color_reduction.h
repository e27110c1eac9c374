// ReduceToPalette: turns a raster of any pixel format into an 8-bit raster of indices into a
// colour table of at most 256 colours, as a GIF frame needs. The reduction method chooses the
// palette and the colour lookup, the dither method how the pixels are walked.
#pragma once

#include <cstdint>
#include <memory>

#include "gif/bitmap.h"
#include "gif/color_lookup.h"
#include "gif/dib.h"

namespace tarvin {

// One byte each, as the image keeps them; a value beyond the last name is answered with an
// empty raster. Of the methods only ReduceNone and ReduceCube216 are built so far, of the
// dither methods only DitherNone: the others throw GIFException ("Reduction method not
// available", "Dither method not available") rather than pass for something they are not.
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

enum TDitherMode : std::uint8_t {
  DitherNone = 0,
  DitherFloydSteinberg = 1,
  DitherStucki = 2,
  DitherSierra = 3,
  DitherJarvisJudiceNinke = 4,
  DitherStevensonArce = 5,
  DitherBurkes = 6,
};

// Copied into every new image; nothing in the program changes them.
inline constexpr TColorReduction DefaultReductionMethod = ReduceCube216;
inline constexpr int DefaultReductionDepth = 8;
inline constexpr TDitherMode DefaultDitherMethod = DitherNone;

// A still empty result of a larger picture is first made a 1-bit raster.
inline constexpr long long LargePicturePixels = 500000;

// Answers a new raster owned by the caller. source is left in 24-bit format with its colours
// (except for ReduceNone, which copies it). palette is the caller's for ReduceGivenPalette.
std::unique_ptr<TBitmap> ReduceToPalette(TBitmap& source, TColorReduction method, TDitherMode dither,
                                         int depth, const TLogPalette* palette);

// The second half of ReduceToPalette, once the palette and its lookup are made: maps the rows
// of reader through lookup into result, an 8-bit raster with palette as its colour table.
// A lookup without colours or an unknown dither method leave result as it is.
void MapRowsThroughLookup(TDIBReader& reader, const TColorLookup& lookup, TDitherMode dither,
                          const TLogPalette& palette, TBitmap& result);

}  // namespace tarvin
