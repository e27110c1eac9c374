// TGIFSubImage: one frame of a GIF image, its image descriptor, local colour table, one colour
// index per pixel and the extension blocks in front of it. Assigning a raster converts it into
// the frame: indexed rasters keep their indices and table, others pass through the colour
// reduction first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "gif/bitmap.h"
#include "gif/color_map.h"
#include "gif/gif_extension.h"
#include "gif/gif_items.h"
#include "gif/memory_block.h"

namespace tarvin {

inline constexpr std::uint8_t ImageSeparatorByte = 0x2C;

// The image descriptor, 10 bytes in the file in this order, little-endian.
struct TGIFImageDescriptor {
  std::uint8_t ImageSeparator = ImageSeparatorByte;
  std::uint16_t ImageLeft = 0;
  std::uint16_t ImageTop = 0;
  std::uint16_t ImageWidth = 0;
  std::uint16_t ImageHeight = 0;
  std::uint8_t ImagePackedFields = 0;
};

// Bits of ImagePackedFields.
inline constexpr std::uint8_t LocalTableFlag = 0x80;
inline constexpr std::uint8_t InterlaceFlag = 0x40;
inline constexpr std::uint8_t LocalSortFlag = 0x20;
inline constexpr std::uint8_t LocalTableSizeMask = 0x07;

// The largest value a descriptor or the logical screen can hold.
inline constexpr int LargestGIFDimension = 0xFFFF;

class TGIFSubImage final : public TGIFItem {
 public:
  explicit TGIFSubImage(TGIFImage& owner);
  ~TGIFSubImage() override;

  const TGIFImageDescriptor& Descriptor() const { return descriptor_; }
  int Left() const { return descriptor_.ImageLeft; }
  int Top() const { return descriptor_.ImageTop; }
  int Width() const { return descriptor_.ImageWidth; }
  int Height() const { return descriptor_.ImageHeight; }

  // ImageWidth * ImageHeight indices, row by row from the top, no padding; none when empty.
  std::uint8_t* Pixels() { return pixels_.Data(); }
  const std::uint8_t* Pixels() const { return pixels_.Data(); }
  std::size_t PixelsSize() const { return pixels_.Size(); }

  TGIFLocalColorMap& ColorMap() { return colorMap_; }
  const TGIFLocalColorMap& ColorMap() const { return colorMap_; }
  TGIFExtensionList& Extensions() { return extensions_; }
  const TGIFExtensionList& Extensions() const { return extensions_; }
  bool IsTransparent() const { return transparent_; }
  // The first graphic control extension among the frame's extensions, or none.
  TGIFGraphicControlExtension* ControlExtension() const;
  // The raster the frame was made from (the reduced one when the colours were reduced).
  const TBitmap* CachedRaster() const { return cachedRaster_.get(); }

  // The frame's assignments: none empties it, a frame is copied, a raster converted.
  void AssignSource(std::nullptr_t);
  void AssignSource(const TGIFSubImage& source);
  void AssignSource(TBitmap& source);
  // The same with a raster the caller gives up: an indexed one becomes the cached raster
  // without a copy, another is released once reduced, before the indices are allocated.
  void AssignSource(TBitmap&& source);
  // Makes the frame width x height indices into table (at most 256 entries are kept) with no
  // raster behind it: fill is handed the frame's pixels, zero-filled, and writes the indices,
  // rows from the top. For a caller that computes them from a picture of its own, so that they
  // are written once, where the encoder reads them, and never copied.
  void AssignIndices(int width, int height, std::span<const TRGBQuad> table,
                     const std::function<void(std::span<std::uint8_t>)>& fill);

  void ResetFrame();
  // Stores the bounds; a new size reallocates the pixels zero-filled and grows the logical
  // screen when the frame sticks out, with warnings. Values beyond 0..65535 throw
  // GIFException ("Invalid image dimensions").
  void SetFrameBounds(int left, int top, int width, int height);
  void SetLeft(int left) { SetFrameBounds(left, Top(), Width(), Height()); }
  void SetWidth(int width) { SetFrameBounds(Left(), Top(), width, Height()); }
  void SetInterlaced(bool interlaced);

  void AllocatePixels();
  void ReleasePixels();
  bool IsBlank() const;

  // 2 for a usage-sorted local table or any extension block.
  int RequiredVersion() const override;
  void ComputePackedByte();
  // Extensions, then (unless blank) descriptor, local table and image data.
  void SaveToStream(OutputStream& stream) override;

  // For the colour-table optimiser: the use of each index, counted into counts (the
  // transparent index included), and the rewriting of every index through map.
  void CountIndexUsage(TGIFColorMap::UsageCounts& counts) const;
  void RemapIndices(const TGIFColorMap::IndexMap& map);

 private:
  void ConvertRaster(TBitmap& source, bool releaseSource);
  void ImportRows(TBitmap& raster, TPixelFormat format);
  void ImportIndexedRows8(const TBitmap& raster);
  void ImportIndexedRows4(const TBitmap& raster);
  void ImportIndexedRows1(const TBitmap& raster);
  template <unsigned BitsPerPixel>
  void ImportPackedRows(const TBitmap& raster);
  void ImportTrueColorRows(const TBitmap& raster);
  void ReportRow(int y);
  void Progress(TProgressStage stage, int percent, bool redrawNow);

  TGIFImageDescriptor descriptor_;
  std::unique_ptr<TBitmap> cachedRaster_;
  // From calloc: a large frame's indices arrive as fresh zero pages, with no fill pass.
  TMemoryBlock pixels_;
  TGIFLocalColorMap colorMap_;
  TGIFExtensionList extensions_;
  bool transparent_ = false;
};

}  // namespace tarvin
