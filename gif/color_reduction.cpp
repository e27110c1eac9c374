#include "gif/color_reduction.h"

#include <algorithm>
#include <optional>

#include "gif/color_lookup.h"
#include "gif/color_quantizer.h"
#include "gif/dib.h"
#include "gif/dither.h"
#include "gif/system_palettes.h"

namespace tarvin {
namespace {

// The picture's colours, read top row first and left to right, quantized to maxColors at most.
TLogPalette QuantizeRows(TDIBReader& reader, int maxColors) {
  TColorQuantizer quantizer(maxColors);
  for (int y = 0; y < reader.Height(); ++y) quantizer.AddRow(reader.RowAt(y), reader.Width());
  return quantizer.Palette();
}

int OctreeColorLimit(int depth) { return 1 << std::clamp(depth, 0, LargestReductionDepth); }

// The palette of a method, or nothing for a value beyond the known methods.
std::optional<TLogPalette> MakeMethodPalette(TColorReduction method, TDIBReader& reader, int depth,
                                             const TLogPalette* given) {
  switch (method) {
    case ReduceSystem20: return MakeSystem20Palette();
    case ReduceHalftone: return MakeHalftonePalette();
    case ReduceSystemGray: return MakeSystemGrayPalette();
    case ReduceMonochrome: return MakeMonochromePalette();
    case ReduceGrayRamp: return MakeGrayRampPalette();
    case ReduceCube216: return MakeCubePalette();
    case ReduceOctree: return QuantizeRows(reader, OctreeColorLimit(depth));
    case ReduceOctreeSystem: {
      TLogPalette middle = QuantizeRows(reader, OctreeSystemColors);
      // A picture of fewer colours leaves black places, so the last ten static colours always
      // end the table; the lookup answers the first black, entry 0, before any of them.
      middle.Entries.resize(OctreeSystemColors);
      return MakeBetweenStaticPalette(middle);
    }
    case ReduceGivenPalette: return given != nullptr ? *given : TLogPalette{};
    case ReduceNone:  // answered before any palette is needed
      break;
  }
  return std::nullopt;
}

std::unique_ptr<TColorLookup> CreateColorLookup(TColorReduction method, const TLogPalette& palette) {
  switch (method) {
    case ReduceCube216: return std::make_unique<TNetscapeColorLookup>(palette);
    case ReduceMonochrome: return std::make_unique<TMonochromeLookup>(palette);
    case ReduceGrayRamp: return std::make_unique<TGrayScaleLookup>(palette);
    default: return std::make_unique<TFastColorLookup>(palette);
  }
}

// The rows of reader mapped through lookup into result, an 8-bit raster with palette as its colour
// table. A lookup without colours or an unknown dither method leave result as it is.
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

}  // namespace

std::unique_ptr<TBitmap> ReduceToPalette(TBitmap& source, TColorReduction method, TDitherMode dither, int depth,
                                         const TLogPalette* palette) {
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
  const std::optional<TLogPalette> methodPalette = MakeMethodPalette(method, reader, depth, palette);
  if (!methodPalette) return result;
  const std::unique_ptr<TColorLookup> lookup = CreateColorLookup(method, *methodPalette);
  MapRowsThroughLookup(reader, *lookup, dither, *methodPalette, *result);
  return result;
}

}  // namespace tarvin
