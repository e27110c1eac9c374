#include "gif/color_reduction.h"

#include <optional>

#include "gif/dither.h"
#include "gif/gif_errors.h"

namespace tarvin {
namespace {

inline constexpr const char* NoReductionText = "Reduction method not available";
inline constexpr const char* NoDitherText = "Dither method not available";

// The palette of a method, or nothing for a value beyond the known methods.
// depth (the octree's colour limit) and given (the caller's palette) wait for the methods that
// use them.
std::optional<TLogPalette> MakeMethodPalette(TColorReduction method, [[maybe_unused]] int depth,
                                             [[maybe_unused]] const TLogPalette* given) {
  switch (method) {
    case ReduceCube216:
      return MakeCubePalette();
    case ReduceSystem20:
    case ReduceHalftone:
    case ReduceSystemGray:
    case ReduceMonochrome:
    case ReduceGrayRamp:
    case ReduceOctree:
    case ReduceOctreeSystem:
    case ReduceGivenPalette:
      throw GIFException(NoReductionText);
    case ReduceNone:  // answered before any palette is needed
      break;
  }
  return std::nullopt;
}

std::unique_ptr<TColorLookup> CreateColorLookup(TColorReduction method, const TLogPalette& palette) {
  if (method == ReduceCube216) return std::make_unique<TNetscapeColorLookup>(palette);
  throw GIFException(NoReductionText);
}

// The ditherer of a dither method, or nothing for a value beyond the known ones.
std::unique_ptr<TDitherEngine> CreateDitherer(TDitherMode dither, int rowWidth, const TColorLookup& lookup) {
  switch (dither) {
    case DitherNone:
      return std::make_unique<TDitherEngine>(rowWidth, lookup);
    case DitherFloydSteinberg:
    case DitherStucki:
    case DitherSierra:
    case DitherJarvisJudiceNinke:
    case DitherStevensonArce:
    case DitherBurkes:
      throw GIFException(NoDitherText);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<TBitmap> ReduceToPalette(TBitmap& source, TColorReduction method, TDitherMode dither,
                                         int depth, const TLogPalette* palette) {
  auto result = std::make_unique<TBitmap>();
  if (method == ReduceNone) {
    *result = source;
    result->SetPixelFormat(pf24bit);
    return result;
  }
  if (static_cast<long long>(source.Width()) * source.Height() > LargePicturePixels) {
    result->SetPixelFormat(pf1bit);
  }
  TDIBReader reader(source, pf24bit);
  const std::optional<TLogPalette> methodPalette = MakeMethodPalette(method, depth, palette);
  if (!methodPalette) return result;
  const std::unique_ptr<TColorLookup> lookup = CreateColorLookup(method, *methodPalette);
  MapRowsThroughLookup(reader, *lookup, dither, *methodPalette, *result);
  return result;
}

void MapRowsThroughLookup(TDIBReader& reader, const TColorLookup& lookup, TDitherMode dither,
                          const TLogPalette& palette, TBitmap& result) {
  if (lookup.PaletteSize() == 0) return;
  const std::unique_ptr<TDitherEngine> ditherer = CreateDitherer(dither, reader.Width(), lookup);
  if (!ditherer) return;
  TDIBWriter writer(result, pf8bit, reader.Width(), reader.Height(), &palette);
  const int height = reader.Height();
  // Without dithering no error passes between pixels or rows, so the rows may go in the order
  // they lie in memory, the bottom row first in both rasters; walking the addresses upwards
  // lets the processor fetch ahead and doubles the speed on large pictures.
  const bool memoryOrder = dither == DitherNone;
  for (int step = 0; step < height; ++step) {
    const int y = memoryOrder ? height - 1 - step : step;
    ditherer->DitherRow(reader.RowAt(y), writer.RowAt(y));
    ditherer->NextRow();
  }
  writer.StoreIntoRaster();
}

}  // namespace tarvin
