// TBitmap: our own raster, standing where the platform's bitmap stood. Rows are kept like a
// device-independent bitmap (bottom row first, each padded to 4 bytes), but ScanLine(0) is the
// top row. The pixel format can be switched in place and the colours stay the same.
//
// Filling a raster from RGB pixels: TBitmap picture(width, height, pf24bit); then for each y
// std::uint8_t* row = picture.ScanLine(y), and pixel x is row[3x] = blue, row[3x+1] = green,
// row[3x+2] = red. For pfDevice and pf32bit a pixel is 4 bytes: blue, green, red, unused (0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "gif/memory_block.h"
#include "gif/pixel_format.h"

namespace tarvin {

// One entry of a logical palette; Flags tell the display how to treat it.
struct TPaletteEntry {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  std::uint8_t Flags = 0;
  friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

inline constexpr std::uint16_t LogPaletteVersion = 0x300;

// A logical palette: the colours a raster is shown with, as the display takes them.
struct TLogPalette {
  std::uint16_t Version = LogPaletteVersion;
  std::vector<TPaletteEntry> Entries;
};

class TBitmap {
 public:
  TBitmap() = default;  // empty, in the device format
  // width x height pixels of format, all zero: black, or index 0 of the format's default table.
  TBitmap(int width, int height, TPixelFormat format);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  TPixelFormat PixelFormat() const { return format_; }
  std::size_t RowBytes() const { return RowStride(width_, BitsPerPixel(format_)); }

  // Converts every pixel to format, keeping its colour as far as the format can hold it.
  // Indexed formats keep the colour table when it fits, else take their default table and the
  // nearest colours. Shrinking formats work inside the raster's own memory.
  void SetPixelFormat(TPixelFormat format);
  // Throws away the pixels; the new ones are all zero. Negative sizes throw GIFException
  // ("Invalid image dimensions").
  void SetSize(int width, int height);

  // Row y, counted from the top; EInvalidGraphicOperation "Scan line index out of range" for a
  // row the raster does not have.
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;

  // The colour table of an indexed raster (empty for the other formats).
  const std::vector<TRGBQuad>& ColorTable() const { return table_; }
  // Takes at most as many entries as the format can index, as a device-independent bitmap does.
  void SetColorTable(std::vector<TRGBQuad> table);
  // The colour table as a logical palette with no flags (no entries for the other formats).
  TLogPalette Palette() const;

  // Replaces the raster with a BMP file image. A malformed image throws EInvalidGraphic
  // ("Bitmap image is not valid") and leaves the raster as it was.
  void LoadFromBmpImage(std::span<const std::uint8_t> image);
  // The same, taking over the block itself when its rows are stored bottom-up, so that a large
  // image is never copied.
  void LoadFromBmpImage(TMemoryBlock&& image);

 private:
  std::uint8_t* StoredRow(std::size_t row) { return storage_.Data() + bitsOffset_ + row * RowBytes(); }
  const std::uint8_t* StoredRow(std::size_t row) const { return storage_.Data() + bitsOffset_ + row * RowBytes(); }
  void ConvertInPlace(TPixelFormat format, const std::vector<TRGBQuad>& table);
  void ConvertIntoNewBlock(TPixelFormat format, const std::vector<TRGBQuad>& table);

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pfDevice;
  std::vector<TRGBQuad> table_;
  // The rows, bottom row first, starting bitsOffset_ bytes into storage_: a raster loaded from a
  // BMP image keeps the whole image and skips its headers.
  TMemoryBlock storage_;
  std::size_t bitsOffset_ = 0;
};

}  // namespace tarvin
