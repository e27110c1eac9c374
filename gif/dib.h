// Row access to rasters for the colour reduction. TDIBReader reads an existing raster in a
// chosen pixel format; TDIBWriter builds a new 8 or 24-bit raster as a BMP image in memory,
// row by row, and finally loads the target raster from that image without copying it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gif/bitmap.h"
#include "gif/bmp_image.h"
#include "gif/memory_block.h"

namespace tarvin {

class TDIB {
 public:
  TDIB(TBitmap& raster, TPixelFormat format) : raster_(raster), format_(format) {}
  TDIB(const TDIB&) = delete;
  TDIB& operator=(const TDIB&) = delete;
  virtual ~TDIB() = default;

  // The first byte of picture row y, row 0 being the top.
  virtual std::uint8_t* RowAt(int y) = 0;

 protected:
  TBitmap& raster_;
  TPixelFormat format_;
};

class TDIBReader final : public TDIB {
 public:
  // Switches raster to format in place; its colours stay the same.
  TDIBReader(TBitmap& raster, TPixelFormat format);
  std::uint8_t* RowAt(int y) override { return raster_.ScanLine(y); }
  int Width() const { return raster_.Width(); }
  int Height() const { return raster_.Height(); }
};

// The 8-bit colour table: 256 entries, palette first, black after.
inline constexpr std::size_t DIBTableEntries = 256;
inline constexpr std::size_t DIBInfoSize8 = BmpInfoHeaderSize + DIBTableEntries * BmpQuadSize;  // 1064
inline constexpr std::size_t DIBInfoSize24 = BmpInfoHeaderSize;

class TDIBWriter final : public TDIB {
 public:
  // format must be pf8bit or pf24bit ("Unsupported PixelFormat") and both sizes at least 1
  // ("Invalid image dimensions"); palette fills the 8-bit colour table and is not owned.
  TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height, const TLogPalette* palette);

  // Builds the blocks on first use. After StoreIntoRaster there are none any more ("Image has no
  // DIB"); a row outside the raster throws EInvalidGraphicOperation.
  std::uint8_t* RowAt(int y) override;
  // Hands the image to the target raster, which loads itself from it.
  void StoreIntoRaster();

  std::size_t InfoSize() const { return infoSize_; }
  std::size_t BitsSize() const { return bitsSize_; }

 private:
  void BuildBlocks();
  void ReleaseBlocks();
  std::uint8_t* InfoBlock() { return image_.Data() + BmpFileHeaderSize; }
  std::uint8_t* BitsBlock() { return InfoBlock() + infoSize_; }

  // File header, InfoBlock and BitsBlock in one block, so that the image is whole once the rows
  // are written and the target can take it over as it is.
  TMemoryBlock image_;
  bool built_ = false;
  bool stored_ = false;
  std::size_t infoSize_ = 0;
  std::size_t bitsSize_ = 0;
  std::size_t stride_ = 0;
  const TLogPalette* tablePalette_;
  int rasterHeight_;
  int rasterWidth_;
};

}  // namespace tarvin
