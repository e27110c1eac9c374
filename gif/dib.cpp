/*
 * TDIBReader switches a raster's pixel format in place and reads its rows directly. TDIBWriter
 * builds, on the first RowAt, one zero-filled block holding the BMP file header, the info header
 * with its colour table and the bottom-up rows. StoreIntoRaster then moves that block into the
 * target raster. The calls must come in that order: after storing, RowAt throws instead of
 * building again.
 */
#include "gif/dib.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "gif/gif_errors.h"

namespace tarvin {
namespace {

// The file header counts the whole image in 32 bits; a larger image cannot be formed.
inline constexpr std::size_t LargestBmpImage = std::numeric_limits<std::uint32_t>::max();

}  // namespace

TDIBReader::TDIBReader(TBitmap& raster, TPixelFormat format) : TDIB(raster, format) { raster.SetPixelFormat(format); }

TDIBWriter::TDIBWriter(TBitmap& target, TPixelFormat format, int width, int height, const TLogPalette* palette)
    : TDIB(target, format), tablePalette_(palette), rasterHeight_(height), rasterWidth_(width) {
  if (format != pf8bit && format != pf24bit) throw GIFException(UnsupportedPixelFormatText);
  if (width <= 0 || height <= 0) throw GIFException(InvalidDimensionsText);
}

std::uint8_t* TDIBWriter::RowAt(int y) {
  // The blocks are built once, and never again after the image has been stored.
  if (!built_ && !stored_) BuildBlocks();
  if (!built_) throw GIFException(NoDIBText);
  if (y < 0 || y >= rasterHeight_) throw EInvalidGraphicOperation(ScanLineRangeText);
  // Rows are stored bottom-up: the top picture row is the last one in the block.
  return BitsBlock() + static_cast<std::size_t>(rasterHeight_ - 1 - y) * stride_;
}

void TDIBWriter::BuildBlocks() {
  ReleaseBlocks();
  const int bits = format_ == pf8bit ? 8 : 24;
  const std::size_t infoSize = format_ == pf8bit ? DIBInfoSize8 : DIBInfoSize24;
  const std::size_t stride = RowStride(rasterWidth_, bits);
  const std::size_t headers = BmpFileHeaderSize + infoSize;
  // This checks the 32-bit limit by division, so stride x height + headers is never computed past
  // the limit.
  if (stride > (LargestBmpImage - headers) / static_cast<std::size_t>(rasterHeight_))
    throw EOutOfMemory(NoDIBMemoryText);
  const std::size_t bitsSize = stride * static_cast<std::size_t>(rasterHeight_);
  try {
    image_ = TMemoryBlock(headers + bitsSize);  // zero-filled: padding and unused table entries
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory(NoDIBMemoryText);
  }
  infoSize_ = infoSize;
  bitsSize_ = bitsSize;
  stride_ = stride;

  // Palette entries beyond 256 are dropped. Table entries past the palette stay zero, which is
  // black.
  const std::size_t paletteEntries =
      tablePalette_ != nullptr ? std::min(tablePalette_->Entries.size(), DIBTableEntries) : 0;
  TBmpInfo info{rasterWidth_, rasterHeight_, bits, 0, 0};
  if (format_ == pf8bit) {
    // The 8-bit header always claims 256 table entries and counts only the palette's entries as
    // important.
    info.ColorsUsed = static_cast<std::uint32_t>(DIBTableEntries);
    info.ColorsImportant = static_cast<std::uint32_t>(paletteEntries);
  }
  WriteBmpInfoHeader(InfoBlock(), info);
  std::uint8_t* quad = InfoBlock() + BmpInfoHeaderSize;
  for (std::size_t i = 0; i < paletteEntries; ++i, quad += BmpQuadSize) {
    const TPaletteEntry& entry = tablePalette_->Entries[i];
    // Quads are stored blue, green, red. The fourth byte keeps the zero from the fill.
    quad[0] = entry.Blue;
    quad[1] = entry.Green;
    quad[2] = entry.Red;
  }
  WriteBmpFileHeader(image_.Data(), static_cast<std::uint32_t>(image_.Size()), static_cast<std::uint32_t>(headers));
  built_ = true;
}

void TDIBWriter::StoreIntoRaster() {
  // With nothing built, stored_ stays false, so a later RowAt can still build the blocks.
  if (!built_) return;
  raster_.LoadFromBmpImage(std::move(image_));
  ReleaseBlocks();
  stored_ = true;
}

void TDIBWriter::ReleaseBlocks() {
  image_.Release();
  built_ = false;
  infoSize_ = 0;
  bitsSize_ = 0;
  stride_ = 0;
}

}  // namespace tarvin
