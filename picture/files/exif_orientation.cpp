/*
 * Reads the orientation tag from a JPEG APP1 Exif segment and turns a picture upright by it.
 * ExifOrientation checks the signature and the TIFF byte order, then scans the first directory for
 * tag 0x0112 through bounds-checked reads. Any malformed or missing part gives 1, meaning already
 * upright. Oriented builds a new picture, taking each upright pixel from SourceOf's position in
 * the stored one and swapping the sides for orientations 5 to 8.
 */
#include "picture/files/exif_orientation.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace tarvin {
namespace {

inline constexpr std::string_view ExifSignature{"Exif\0\0", 6};
inline constexpr std::uint16_t OrientationTag = 0x0112;
inline constexpr std::uint16_t ShortType = 3;
inline constexpr std::size_t EntrySize = 12;

// The TIFF structure behind the signature, in its own byte order; every read is checked.
class TiffReader {
 public:
  explicit TiffReader(std::span<const std::uint8_t> tiff) : tiff_(tiff) {}

  bool ReadOrder() {
    // Eight bytes cover the byte-order mark, the number 42 and the first directory's offset. "II"
    // means little-endian and "MM" big-endian.
    if (tiff_.size() < 8) return false;
    if (tiff_[0] == 'I' && tiff_[1] == 'I' && tiff_[2] == 42 && tiff_[3] == 0) {
      bigEndian_ = false;
    } else if (tiff_[0] == 'M' && tiff_[1] == 'M' && tiff_[2] == 0 && tiff_[3] == 42) {
      bigEndian_ = true;
    } else {
      return false;
    }
    return true;
  }
  // Written as count <= size - at, so that a huge offset cannot overflow at + count.
  bool Has(std::size_t at, std::size_t count) const { return at <= tiff_.size() && count <= tiff_.size() - at; }
  std::uint32_t U16(std::size_t at) const {
    const std::uint32_t a = tiff_[at], b = tiff_[at + 1];
    return bigEndian_ ? (a << 8 | b) : (b << 8 | a);
  }
  std::uint32_t U32(std::size_t at) const {
    // Joins two 16-bit halves in the order the byte order sets.
    return bigEndian_ ? (U16(at) << 16 | U16(at + 2)) : (U16(at + 2) << 16 | U16(at));
  }

 private:
  std::span<const std::uint8_t> tiff_;
  bool bigEndian_ = false;
};

// Where the pixel at (x, y) of the upright picture comes from in the stored one.
std::pair<int, int> SourceOf(int x, int y, int width, int height, int orientation) {
  switch (orientation) {
    // With orientation 6, upright (0, 0) comes from stored (0, height - 1), where the upright
    // width is the stored height.
    case 2: return {width - 1 - x, y};
    case 3: return {width - 1 - x, height - 1 - y};
    case 4: return {x, height - 1 - y};
    case 5: return {y, x};
    case 6: return {y, height - 1 - x};
    case 7: return {width - 1 - y, height - 1 - x};
    case 8: return {width - 1 - y, x};
    default: return {x, y};
  }
}

}  // namespace

int ExifOrientation(std::span<const std::uint8_t> app1) {
  if (app1.size() < ExifSignature.size() || std::memcmp(app1.data(), ExifSignature.data(), ExifSignature.size()) != 0) {
    return 1;
  }
  TiffReader reader(app1.subspan(ExifSignature.size()));
  if (!reader.ReadOrder()) return 1;
  // The first directory's offset, counted from the start of the TIFF data.
  const std::size_t directory = reader.U32(4);
  if (!reader.Has(directory, 2)) return 1;
  const std::size_t entries = reader.U16(directory);
  for (std::size_t entry = 0; entry < entries; ++entry) {
    // A directory is a 2-byte entry count followed by 12-byte entries.
    const std::size_t at = directory + 2 + entry * EntrySize;
    if (!reader.Has(at, EntrySize)) return 1;
    if (reader.U16(at) != OrientationTag) continue;
    // An orientation entry of the wrong type or count ends the search with 1; later entries are
    // not tried.
    if (reader.U16(at + 2) != ShortType || reader.U32(at + 4) != 1) return 1;
    // A single short sits in the first two bytes of the entry's value field; values outside 1..8
    // count as upright.
    const std::uint32_t value = reader.U16(at + 8);
    return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
  }
  return 1;
}

BackgroundPicture Oriented(BackgroundPicture picture, int orientation) {
  if (orientation < 2 || orientation > 8) return picture;
  BackgroundPicture upright;
  upright.Name = picture.Name;
  const bool swaps = orientation >= 5;
  upright.Width = swaps ? picture.Height : picture.Width;
  upright.Height = swaps ? picture.Width : picture.Height;
  // Only the sides swap, so the byte count stays the same: 4 bytes per pixel.
  upright.Rgba.resize(picture.Rgba.size());
  for (int y = 0; y < upright.Height; ++y) {
    for (int x = 0; x < upright.Width; ++x) {
      const auto [sx, sy] = SourceOf(x, y, picture.Width, picture.Height, orientation);
      std::memcpy(&upright.Rgba[upright.Index(x, y)], &picture.Rgba[picture.Index(sx, sy)], 4);
    }
  }
  return upright;
}

}  // namespace tarvin
