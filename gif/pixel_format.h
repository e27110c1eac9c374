// The pixel formats of our raster TBitmap and the conversion of one row between a format and
// plain blue-green-red byte triples, through which every change of format passes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvin {

// pfDevice is the screen's own format; we hold it like 32-bit pixels (blue, green, red, unused).
// pf15bit and pf16bit are little-endian words: 5-5-5 (bit 15 unused) and 5-6-5, blue lowest.
enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// One colour-table entry of an indexed raster, in the byte order of a BMP file.
struct TRGBQuad {
  std::uint8_t Blue = 0;
  std::uint8_t Green = 0;
  std::uint8_t Red = 0;
  std::uint8_t Reserved = 0;
  friend bool operator==(const TRGBQuad&, const TRGBQuad&) = default;
};

int BitsPerPixel(TPixelFormat format);
bool IsIndexedFormat(TPixelFormat format);
// The format whose pixels have this many bits (1, 4, 8, 16 as 5-6-5, 24, 32); pfDevice otherwise.
TPixelFormat FormatOfBits(int bits);

// Bytes of one row, rounded up to a multiple of 4 as in a BMP file: 101 pixels of 8 bits take 104.
std::size_t RowStride(int width, int bits);

// The table an indexed raster gets when it has none that fits: black and white for 1 bit, the
// sixteen standard colours for 4 bits, the 216-colour cube followed by black for 8 bits.
std::vector<TRGBQuad> DefaultColorTable(TPixelFormat format);

// Reads width pixels of row into bgr (3 bytes a pixel). An index beyond the table reads as black.
void DecodeRow(TPixelFormat format, const std::uint8_t* row, int width, std::span<const TRGBQuad> table,
               std::uint8_t* bgr);

// Writes width pixels from bgr into row, which must not overlap bgr. Indexed formats take the
// nearest table colour (smallest squared distance, the first on a tie); the row's padding
// bytes up to stride become zero.
void EncodeRow(TPixelFormat format, const std::uint8_t* bgr, int width, std::span<const TRGBQuad> table,
               std::uint8_t* row, std::size_t stride);

}  // namespace tarvin
