/*
 * Converts single rows between each raster pixel format and packed blue-green-red byte triples,
 * and answers the format questions (bits per pixel, stride, default table) that the raster code
 * asks. DecodeRow and EncodeRow switch on the format. Indexed formats look up table entries on
 * reading and search for the nearest entry on writing. 15- and 16-bit words are unpacked or packed
 * channel by channel, and 24- and 32-bit pixels are copied byte for byte. EncodeRow zeroes the
 * whole stride before any format writes, and the indexed path depends on that.
 */
#include "gif/pixel_format.h"

#include <array>
#include <cstring>
#include <limits>

#include "gif/color_cube.h"
#include "gif/little_endian.h"

namespace tarvin {
namespace {

inline constexpr std::size_t FullTableEntries = 256;

// 5-5-5 and 5-6-5 words hold blue in their low five bits, then green, then red.
inline constexpr unsigned FiveBits = 0x1F;
inline constexpr unsigned SixBits = 0x3F;
inline constexpr int GreenShift = 5;
inline constexpr int RedShift555 = 10;
inline constexpr int RedShift565 = 11;
inline constexpr int DroppedBits5 = 3;  // of an 8-bit channel kept in five bits
inline constexpr int DroppedBits6 = 2;
inline constexpr unsigned LowNibble = 0x0F;

// The sixteen colours of a 4-bit raster, as red, green, blue.
// clang-format off
inline constexpr std::array<std::array<std::uint8_t, 3>, 16> StandardColors = {{
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255}, {255, 0, 255}, {0, 255, 255}, {255, 255, 255}}};
// clang-format on

// Five- and six-bit channels widen by repeating their top bits, so that full scale stays 255.
inline std::uint8_t Widen5(unsigned value) {
  // Example: 31 becomes 248 | 7 = 255, and 16 becomes 128 | 4 = 132.
  return static_cast<std::uint8_t>((value << DroppedBits5) | (value >> (5 - DroppedBits5)));
}
// Six bits widen the same way: 63 becomes 252 | 3 = 255.
inline std::uint8_t Widen6(unsigned value) {
  return static_cast<std::uint8_t>((value << DroppedBits6) | (value >> (6 - DroppedBits6)));
}

// The nearest table entry of a colour, remembering the last answer since rows repeat colours.
class NearestColor {
 public:
  explicit NearestColor(std::span<const TRGBQuad> table) : table_(table) {}

  unsigned IndexOf(const std::uint8_t* bgr) {
    // Packs the three channels into 24 bits. The starting lastKey_ is above any such key, so the
    // first call always searches.
    const std::uint32_t key = static_cast<std::uint32_t>(bgr[0] | (bgr[1] << 8) | (bgr[2] << 16));
    if (key != lastKey_) {
      lastKey_ = key;
      lastIndex_ = Search(bgr);
    }
    return lastIndex_;
  }

 private:
  // Searches the whole table linearly by squared distance. The strict less-than keeps the lowest
  // index on a tie, and an empty table answers 0.
  unsigned Search(const std::uint8_t* bgr) const {
    unsigned best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < table_.size(); ++i) {
      const int db = table_[i].Blue - bgr[0];
      const int dg = table_[i].Green - bgr[1];
      const int dr = table_[i].Red - bgr[2];
      const int distance = db * db + dg * dg + dr * dr;
      if (distance < bestDistance) {
        bestDistance = distance;
        best = static_cast<unsigned>(i);
      }
    }
    return best;
  }

  std::span<const TRGBQuad> table_;
  std::uint32_t lastKey_ = std::numeric_limits<std::uint32_t>::max();
  unsigned lastIndex_ = 0;
};

unsigned IndexAt(TPixelFormat format, const std::uint8_t* row, int x) {
  const auto column = static_cast<std::size_t>(x);
  // 1-bit pixels run from the high bit of each byte, so column 10 is bit 5 of byte 1. 4-bit pixels
  // take the high nibble at even columns and the low nibble at odd ones.
  switch (format) {
    case pf1bit: return (unsigned{row[column / 8]} >> (7 - column % 8)) & 1u;
    case pf4bit: return (column % 2 == 0) ? (unsigned{row[column / 2]} >> 4) : (unsigned{row[column / 2]} & LowNibble);
    default: return row[column];
  }
}

void DecodeIndexed(TPixelFormat format, const std::uint8_t* row, int width, std::span<const TRGBQuad> table,
                   std::uint8_t* bgr) {
  for (int x = 0; x < width; ++x, bgr += 3) {
    const unsigned index = IndexAt(format, row, x);
    // An index the table lacks, such as 200 against a 16-entry table, reads as black.
    const TRGBQuad entry = index < table.size() ? table[index] : TRGBQuad{};
    bgr[0] = entry.Blue;
    bgr[1] = entry.Green;
    bgr[2] = entry.Red;
  }
}

void EncodeIndexed(TPixelFormat format, const std::uint8_t* bgr, int width, std::span<const TRGBQuad> table,
                   std::uint8_t* row) {
  // One cache per call, so the remembered colour lasts only through this row.
  NearestColor nearest(table);
  for (int x = 0; x < width; ++x, bgr += 3) {
    const unsigned index = nearest.IndexOf(bgr);
    const auto column = static_cast<std::size_t>(x);
    // The indexed cases OR bits into place, which works only because EncodeRow has zeroed the row.
    // The index is not masked to the pixel's width, so the table must have no more entries than
    // the format can index.
    if (format == pf1bit) {
      row[column / 8] = static_cast<std::uint8_t>(row[column / 8] | (index << (7 - column % 8)));
    } else if (format == pf4bit) {
      row[column / 2] = static_cast<std::uint8_t>(row[column / 2] | (column % 2 == 0 ? index << 4 : index));
    } else {
      row[column] = static_cast<std::uint8_t>(index);
    }
  }
}

}  // namespace

// 15-bit pixels are stored in 16-bit words, and pfDevice is held as 32 bits. The final return
// covers values outside the enumeration.
int BitsPerPixel(TPixelFormat format) {
  switch (format) {
    case pf1bit: return 1;
    case pf4bit: return 4;
    case pf8bit: return 8;
    case pf15bit:
    case pf16bit: return 16;
    case pf24bit: return 24;
    case pfDevice:
    case pf32bit: return 32;
  }
  return 32;
}

bool IsIndexedFormat(TPixelFormat format) { return format == pf1bit || format == pf4bit || format == pf8bit; }

// No bit count yields pf15bit: 16 always means 5-6-5.
TPixelFormat FormatOfBits(int bits) {
  switch (bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfDevice;
  }
}

// Rounds the row's bits up to whole 32-bit words: 33 pixels of 1 bit take 33 bits, so 8 bytes.
std::size_t RowStride(int width, int bits) {
  const auto rowBits = static_cast<std::size_t>(width) * static_cast<std::size_t>(bits);
  return (rowBits + 31) / 32 * 4;
}

std::vector<TRGBQuad> DefaultColorTable(TPixelFormat format) {
  // Formats that are not indexed get an empty table.
  std::vector<TRGBQuad> table;
  if (format == pf1bit) {
    table = {TRGBQuad{0, 0, 0, 0}, TRGBQuad{255, 255, 255, 0}};
  } else if (format == pf4bit) {
    for (const auto& [red, green, blue] : StandardColors) table.push_back({blue, green, red, 0});
  } else if (format == pf8bit) {
    for (int entry = 0; entry < CubeColors; ++entry) {
      const TCubeColor color = CubeColor(entry);
      table.push_back({color.Blue, color.Green, color.Red, 0});
    }
    // Pads the cube out to 256 entries with zero entries, which are black.
    table.resize(FullTableEntries);
  }
  return table;
}

void DecodeRow(TPixelFormat format, const std::uint8_t* row, int width, std::span<const TRGBQuad> table,
               std::uint8_t* bgr) {
  const auto count = static_cast<std::size_t>(width);
  switch (format) {
    case pf1bit:
    case pf4bit:
    case pf8bit: DecodeIndexed(format, row, width, table, bgr); return;
    case pf15bit:
    case pf16bit:
      for (std::size_t x = 0; x < count; ++x) {
        // Each pixel is a little-endian word of two bytes. For 5-6-5 the red shift of 11 leaves
        // exactly five bits, so no mask is needed.
        const unsigned word = LoadLittleEndian<std::uint16_t>(row + 2 * x);
        bgr[3 * x] = Widen5(word & FiveBits);
        if (format == pf15bit) {
          bgr[3 * x + 1] = Widen5((word >> GreenShift) & FiveBits);
          bgr[3 * x + 2] = Widen5((word >> RedShift555) & FiveBits);
        } else {
          bgr[3 * x + 1] = Widen6((word >> GreenShift) & SixBits);
          bgr[3 * x + 2] = Widen5(word >> RedShift565);
        }
      }
      return;
    // The raster's 24-bit byte order is already blue, green, red.
    case pf24bit: std::memcpy(bgr, row, 3 * count); return;
    case pfDevice:
    case pf32bit:
      // The fourth byte of each pixel is dropped.
      for (std::size_t x = 0; x < count; ++x) std::memcpy(bgr + 3 * x, row + 4 * x, 3);
      return;
  }
}

void EncodeRow(TPixelFormat format, const std::uint8_t* bgr, int width, std::span<const TRGBQuad> table,
               std::uint8_t* row, std::size_t stride) {
  const auto count = static_cast<std::size_t>(width);
  // Zeroing the full stride gives the padding bytes their zero and gives the indexed packing a
  // clean row to OR into.
  std::memset(row, 0, stride);
  switch (format) {
    case pf1bit:
    case pf4bit:
    case pf8bit: EncodeIndexed(format, bgr, width, table, row); return;
    case pf15bit:
    case pf16bit:
      for (std::size_t x = 0; x < count; ++x) {
        // Channels lose their low bits, and green keeps six of them only for 5-6-5. Example: blue
        // 255, green 128, red 0 in 5-6-5 gives 31 | 32 << 5 | 0 = 1055.
        const unsigned blue = unsigned{bgr[3 * x]} >> DroppedBits5;
        const unsigned green = unsigned{bgr[3 * x + 1]};
        const unsigned red = unsigned{bgr[3 * x + 2]} >> DroppedBits5;
        const unsigned word = format == pf15bit ? (red << RedShift555) | ((green >> DroppedBits5) << GreenShift) | blue
                                                : (red << RedShift565) | ((green >> DroppedBits6) << GreenShift) | blue;
        StoreLittleEndian(row + 2 * x, static_cast<std::uint16_t>(word));
      }
      return;
    case pf24bit: std::memcpy(row, bgr, 3 * count); return;
    case pfDevice:
    case pf32bit:
      // Only three bytes of each four are written; the fourth keeps the zero from the memset.
      for (std::size_t x = 0; x < count; ++x) std::memcpy(row + 4 * x, bgr + 3 * x, 3);
      return;
  }
}

}  // namespace tarvin
