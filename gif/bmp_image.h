// The BMP file form of a raster, held in memory: the 14-byte file header, the info header and
// the colour table, then the rows from the bottom up. The colour reduction builds its result in
// this form and TBitmap loads itself from it; the glyphs are the same form without file header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gif/pixel_format.h"

namespace tarvin {

inline constexpr std::size_t BmpFileHeaderSize = 14;
inline constexpr std::size_t BmpInfoHeaderSize = 40;
inline constexpr std::size_t BmpQuadSize = 4;

struct TBmpInfo {
  int Width = 0;
  int Height = 0;  // positive: rows stored bottom-up
  int BitsPerPixel = 0;
  std::uint32_t ColorsUsed = 0;
  std::uint32_t ColorsImportant = 0;
};

// "BM", the file size, two reserved zero words and the offset of the rows.
void WriteBmpFileHeader(std::uint8_t* at, std::uint32_t fileSize, std::uint32_t bitsOffset);
// A 40-byte info header of an uncompressed image with zero resolution and image size.
void WriteBmpInfoHeader(std::uint8_t* at, const TBmpInfo& info);

// Where the parts of a valid BMP image lie and what its pixels are.
struct TBmpLayout {
  int Width = 0;
  int Height = 0;
  bool TopDown = false;
  TPixelFormat Format = pf24bit;
  std::vector<TRGBQuad> ColorTable;
  std::size_t BitsOffset = 0;
  std::size_t Stride = 0;
};

// Checks every size and offset against the bytes at hand. Uncompressed images of 1, 4, 8, 16,
// 24 and 32 bits are taken, and 16 or 32 bits with the usual bit fields; anything else throws
// EInvalidGraphic ("Bitmap image is not valid").
TBmpLayout ParseBmpImage(std::span<const std::uint8_t> image);
// The same for a device-independent bitmap as a resource holds it: the info header first, the
// rows right behind the colour table. Offsets count from the info header.
TBmpLayout ParseDibImage(std::span<const std::uint8_t> dib);

}  // namespace tarvin
