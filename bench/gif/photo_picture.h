// A photo-like picture for the benchmarks: smooth colour gradients with a little noise, so the
// cube reduction meets many colours and the LZW coder real work.
#pragma once

#include "gif/bitmap.h"

namespace tarvin::bench {

inline constexpr int PhotoSide = 4096;

// A side x side raster of format (pf24bit or pfDevice).
TBitmap MakePhotoPicture(TPixelFormat format, int side = PhotoSide);

}  // namespace tarvin::bench
