/*
 * Keeps a raster's rows bottom-up in one memory block, starting bitsOffset_ bytes in, with a
 * colour table only for indexed formats. A format change decodes each row to blue-green-red
 * triples with the old format and table, then encodes them with the new ones. It works inside the
 * same block when the new rows are no wider, and in a fresh block otherwise. ScanLine turns a row
 * counted from the top into a stored row. Loading a BMP image either copies its rows or takes over
 * its whole block.
 */
#include "gif/bitmap.h"

#include <cstring>
#include <utility>

#include "gif/bmp_image.h"
#include "gif/gif_errors.h"

namespace tarvin {
namespace {

// 2 to the power of the bits per pixel: 256 entries for 8 bits, 16 for 4. Zero for other formats,
// so SetColorTable empties their table.
std::size_t TableCapacity(TPixelFormat format) {
  return IsIndexedFormat(format) ? std::size_t{1} << BitsPerPixel(format) : 0;
}

// The table a raster takes into format: its own when that still fits, else the format's default.
std::vector<TRGBQuad> TableForFormat(TPixelFormat format, const std::vector<TRGBQuad>& current) {
  if (!IsIndexedFormat(format)) return {};
  // A 256-entry table moved to a 4-bit format (capacity 16) falls back to the default table.
  if (!current.empty() && current.size() <= TableCapacity(format)) return current;
  return DefaultColorTable(format);
}

}  // namespace

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format), table_(TableForFormat(format, {})) {
  SetSize(width, height);
}

void TBitmap::SetSize(int width, int height) {
  // Throws before any member changes, so the raster keeps its old pixels.
  if (width < 0 || height < 0) throw GIFException(InvalidDimensionsText);
  TMemoryBlock fresh(RowStride(width, BitsPerPixel(format_)) * static_cast<std::size_t>(height));
  storage_ = std::move(fresh);
  // The new block holds no headers in front of the rows.
  bitsOffset_ = 0;
  width_ = width;
  height_ = height;
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  // Built from the old table before conversion, which still decodes with format_ and table_.
  std::vector<TRGBQuad> table = TableForFormat(format, table_);
  if (Empty()) {
    storage_.Release();
    bitsOffset_ = 0;
  } else if (RowStride(width_, BitsPerPixel(format)) <= RowBytes()) {
    ConvertInPlace(format, table);
  } else {
    ConvertIntoNewBlock(format, table);
  }
  // Set only after conversion, because DecodeRow, RowBytes and StoredRow read the old format and
  // table.
  format_ = format;
  table_ = std::move(table);
}

// Row r of the new format never reaches beyond row r of the old one, and each row passes
// through a separate buffer, so the rows can be rewritten from the first stored to the last.
void TBitmap::ConvertInPlace(TPixelFormat format, const std::vector<TRGBQuad>& table) {
  // Taken while format_ is still the old one.
  const std::size_t oldStride = RowBytes();
  const std::size_t newStride = RowStride(width_, BitsPerPixel(format));
  std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(width_));
  std::uint8_t* bits = storage_.Data() + bitsOffset_;
  for (std::size_t row = 0; row < static_cast<std::size_t>(height_); ++row) {
    DecodeRow(format_, bits + row * oldStride, width_, table_, bgr.data());
    EncodeRow(format, bgr.data(), width_, table, bits + row * newStride, newStride);
  }
  // Keeps any header bytes in front of the rows, and drops the space the narrower rows freed.
  storage_.Shrink(bitsOffset_ + newStride * static_cast<std::size_t>(height_));
}

void TBitmap::ConvertIntoNewBlock(TPixelFormat format, const std::vector<TRGBQuad>& table) {
  const std::size_t newStride = RowStride(width_, BitsPerPixel(format));
  TMemoryBlock fresh(newStride * static_cast<std::size_t>(height_));
  std::vector<std::uint8_t> bgr(3 * static_cast<std::size_t>(width_));
  for (std::size_t row = 0; row < static_cast<std::size_t>(height_); ++row) {
    // StoredRow still walks the old block with the old stride.
    DecodeRow(format_, StoredRow(row), width_, table_, bgr.data());
    EncodeRow(format, bgr.data(), width_, table, fresh.Data() + row * newStride, newStride);
  }
  storage_ = std::move(fresh);
  bitsOffset_ = 0;
}

// Shares the const version's range check.
std::uint8_t* TBitmap::ScanLine(int y) { return const_cast<std::uint8_t*>(std::as_const(*this).ScanLine(y)); }

const std::uint8_t* TBitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) throw EInvalidGraphicOperation(ScanLineRangeText);
  // With height 10, y 0 is stored row 9.
  return StoredRow(static_cast<std::size_t>(height_ - 1 - y));
}

void TBitmap::SetColorTable(std::vector<TRGBQuad> table) {
  // For example, 300 entries on an 8-bit raster keep the first 256.
  if (table.size() > TableCapacity(format_)) table.resize(TableCapacity(format_));
  table_ = std::move(table);
}

TLogPalette TBitmap::Palette() const {
  TLogPalette palette;
  for (const TRGBQuad& quad : table_) palette.Entries.push_back({quad.Red, quad.Green, quad.Blue, 0});
  return palette;
}

void TBitmap::LoadFromBmpImage(std::span<const std::uint8_t> image) {
  // Parsing throws before anything is assigned, so a bad image leaves the raster unchanged.
  TBmpLayout layout = ParseBmpImage(image);
  const std::size_t rows = static_cast<std::size_t>(layout.Height);
  TMemoryBlock fresh(layout.Stride * rows);
  for (std::size_t row = 0; row < rows; ++row) {
    // A top-down file with 3 rows puts file row 2 into stored row 0.
    const std::size_t fileRow = layout.TopDown ? rows - 1 - row : row;
    std::memcpy(fresh.Data() + row * layout.Stride, image.data() + layout.BitsOffset + fileRow * layout.Stride,
                layout.Stride);
  }
  width_ = layout.Width;
  height_ = layout.Height;
  format_ = layout.Format;
  table_ = std::move(layout.ColorTable);
  storage_ = std::move(fresh);
  bitsOffset_ = 0;
}

void TBitmap::LoadFromBmpImage(TMemoryBlock&& image) {
  TBmpLayout layout = ParseBmpImage({image.Data(), image.Size()});
  // Top-down rows cannot be kept as they lie, so they are copied flipped and the block is freed.
  if (layout.TopDown) {
    LoadFromBmpImage(std::span<const std::uint8_t>(image.Data(), image.Size()));
    image.Release();
    return;
  }
  width_ = layout.Width;
  height_ = layout.Height;
  format_ = layout.Format;
  table_ = std::move(layout.ColorTable);
  // The block keeps its headers, and bitsOffset_ makes StoredRow skip them.
  storage_ = std::move(image);
  bitsOffset_ = layout.BitsOffset;
}

}  // namespace tarvin
