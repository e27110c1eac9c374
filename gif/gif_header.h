// TGIFHeader: the start of a GIF file, the signature with its version, the logical screen
// descriptor and the global colour table.
#pragma once

#include <cstdint>

#include "gif/color_map.h"
#include "gif/gif_items.h"

namespace tarvin {

// The logical screen descriptor, 7 bytes in the file in this order, little-endian.
struct TGIFScreenDescriptor {
  std::uint16_t LogicalWidth = 0;
  std::uint16_t LogicalHeight = 0;
  std::uint8_t ScreenPackedFields = 0;
  std::uint8_t BackgroundIndex = 0;
  std::uint8_t AspectByte = 0;
};

// Bits of ScreenPackedFields.
inline constexpr std::uint8_t GlobalTableFlag = 0x80;
inline constexpr std::uint8_t ColorResolutionMask = 0x70;
inline constexpr int ColorResolutionShift = 4;
inline constexpr std::uint8_t GlobalSortFlag = 0x08;
inline constexpr std::uint8_t TableSizeMask = 0x07;

class TGIFHeader final : public TGIFItem {
 public:
  explicit TGIFHeader(TGIFImage& owner) : TGIFItem(owner), globalMap_(*this) {}

  TGIFScreenDescriptor ScreenDescriptor;

  TGIFGlobalColorMap& GlobalMap() { return globalMap_; }
  const TGIFGlobalColorMap& GlobalMap() const { return globalMap_; }

  // 2 for a usage-sorted global table or an aspect byte; the file's version is the frames' choice.
  int RequiredVersion() const override;
  // Global table and sort flags from the global table; colour resolution and table size from
  // the largest table of the whole image.
  void ComputePackedByte();
  // Signature and version, the screen descriptor, and the global table when it has colours.
  // An image without frames has no version: "Unsupported GIF version", nothing written.
  void SaveToStream(OutputStream& stream) override;
  // The screen descriptor and the global table of source.
  void CopyFrom(const TGIFHeader& source);

 private:
  TGIFGlobalColorMap globalMap_;
};

}  // namespace tarvin
