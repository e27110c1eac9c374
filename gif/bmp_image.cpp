/*
 * Writes and reads BMP headers in memory. Each read while parsing goes through ByteReader, which
 * checks it against the span's length and throws EInvalidGraphic when it would pass the end.
 * ParseBmpImage checks the signature and takes the file header's row offset. ParseDibImage starts
 * at the info header and places the rows itself. Both then share ParseInfoAndRows, which reads the
 * info header, picks the pixel format, reads any colour table or masks, and checks that every row
 * lies inside the bytes. The writers store their fixed fields little-endian into room the caller
 * provides.
 */
#include "gif/bmp_image.h"

#include <limits>
#include <optional>

#include "gif/gif_errors.h"
#include "gif/little_endian.h"

namespace tarvin {
namespace {

inline constexpr std::uint8_t SignatureFirst = 'B';
inline constexpr std::uint8_t SignatureSecond = 'M';
inline constexpr std::uint16_t SinglePlane = 1;
inline constexpr std::uint32_t CompressionNone = 0;
// The compression value for 16- or 32-bit pixels described by three colour masks, which take
// BitFieldsSize bytes (three 32-bit values).
inline constexpr std::uint32_t CompressionBitFields = 3;
inline constexpr std::size_t BitFieldsSize = 12;

// Offsets of the file header's fields.
inline constexpr std::size_t FileSizeAt = 2;
// The two reserved 16-bit words, written together as one 32-bit zero.
inline constexpr std::size_t ReservedAt = 6;
inline constexpr std::size_t BitsOffsetAt = 10;
// Offsets of the info header's fields, from the start of the info header.
inline constexpr std::size_t InfoWidth = 4;
inline constexpr std::size_t InfoHeight = 8;
inline constexpr std::size_t InfoPlanes = 12;
inline constexpr std::size_t InfoBitCount = 14;
inline constexpr std::size_t InfoCompression = 16;
// The horizontal and vertical resolutions follow at 24 and 28.
inline constexpr std::size_t InfoImageSize = 20;  // then the two resolutions
inline constexpr std::size_t InfoColorsUsed = 32;
inline constexpr std::size_t InfoColorsImportant = 36;

// The info header directly follows the 14-byte file header.
inline constexpr std::size_t FileInfoAt = BmpFileHeaderSize;

struct BitMasks {
  std::uint32_t Red, Green, Blue;
  friend bool operator==(const BitMasks&, const BitMasks&) = default;
};
// Five bits per channel, red in bits 10 to 14.
inline constexpr BitMasks Masks555 = {0x7C00, 0x03E0, 0x001F};
inline constexpr BitMasks Masks565 = {0xF800, 0x07E0, 0x001F};
inline constexpr BitMasks Masks888 = {0xFF0000, 0x00FF00, 0x0000FF};

[[noreturn]] void Invalid() { throw EInvalidGraphic(InvalidBitmapText); }

// Little-endian reads that refuse to look past the end of the image.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> image) : image_(image) {}
  // Returns the 16-bit value widened to 32 bits.
  std::uint32_t U16(std::size_t at) const {
    Need(at, sizeof(std::uint16_t));
    return LoadLittleEndian<std::uint16_t>(image_.data() + at);
  }
  std::uint32_t U32(std::size_t at) const {
    Need(at, sizeof(std::uint32_t));
    return LoadLittleEndian<std::uint32_t>(image_.data() + at);
  }
  // Reinterprets the bits as signed; a negative height marks top-down rows.
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  void Need(std::size_t at, std::size_t count) const {
    // The test never adds at + count, so it cannot wrap: with 50 bytes, at 40 and count 40, 40 >
    // 10 fails.
    if (at > image_.size() || count > image_.size() - at) Invalid();
  }

 private:
  std::span<const std::uint8_t> image_;
};

// The masks sit behind a 40-byte header and inside every longer one, at the same place.
TPixelFormat TrueColorFormat(const ByteReader& bytes, std::size_t infoAt, int bits, std::uint32_t compression) {
  // Uncompressed 16-bit pixels are taken as 5-5-5.
  if (compression == CompressionNone) return bits == 16 ? pf15bit : FormatOfBits(bits);
  // Right after the first 40 bytes, whether those bytes end the header or lie inside a longer one.
  const std::size_t masksAt = infoAt + BmpInfoHeaderSize;
  const BitMasks masks{bytes.U32(masksAt), bytes.U32(masksAt + 4), bytes.U32(masksAt + 8)};
  if (bits == 16 && masks == Masks555) return pf15bit;
  if (bits == 16 && masks == Masks565) return pf16bit;
  if (bits == 32 && masks == Masks888) return pf32bit;
  // Any other mask set is rejected.
  Invalid();
}

std::vector<TRGBQuad> ReadColorTable(std::span<const std::uint8_t> image, const ByteReader& bytes, std::size_t at,
                                     int bits, std::uint32_t colorsUsed) {
  // bits is 1, 4 or 8 here, giving 2, 16 or 256.
  const std::uint32_t capacity = 1u << bits;
  // Zero colours used means a full table.
  const std::uint32_t count = colorsUsed == 0 ? capacity : colorsUsed;
  // A 4-bit image that claims 20 colours fails, since it can index only 16.
  if (count > capacity) Invalid();
  // count is at most 256, so count * 4 cannot overflow.
  bytes.Need(at, count * BmpQuadSize);
  std::vector<TRGBQuad> table(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* quad = image.data() + at + i * BmpQuadSize;
    // The four bytes are copied in the file's order.
    table[i] = {quad[0], quad[1], quad[2], quad[3]};
  }
  return table;
}

// The info header at infoAt and what it says of the pixels; the rows start at bitsOffset, or
// right behind the colour table (and the masks) when the image has no file header to say where.
TBmpLayout ParseInfoAndRows(std::span<const std::uint8_t> image, std::size_t infoAt,
                            std::optional<std::size_t> bitsOffset) {
  const ByteReader bytes(image);
  // The 40-byte minimum is checked before the size field is trusted, then the whole declared size.
  bytes.Need(infoAt, BmpInfoHeaderSize);
  const std::size_t infoSize = bytes.U32(infoAt);
  bytes.Need(infoAt, infoSize);
  const std::int32_t width = bytes.I32(infoAt + InfoWidth);
  const std::int32_t height = bytes.I32(infoAt + InfoHeight);
  const int bits = static_cast<int>(bytes.U16(infoAt + InfoBitCount));
  const std::uint32_t compression = bytes.U32(infoAt + InfoCompression);
  // INT32_MIN is refused because it has no positive counterpart to negate to.
  if (infoSize < BmpInfoHeaderSize || bytes.U16(infoAt + InfoPlanes) != SinglePlane || width <= 0 || height == 0 ||
      height == std::numeric_limits<std::int32_t>::min()) {
    Invalid();
  }

  TBmpLayout layout;
  layout.Width = width;
  layout.Height = height < 0 ? -height : height;
  layout.TopDown = height < 0;
  // The table follows the whole info header, however long it is.
  const std::size_t tableAt = infoAt + infoSize;
  std::size_t rowsAt = tableAt;
  if (bits == 1 || bits == 4 || bits == 8) {
    if (compression != CompressionNone) Invalid();
    layout.Format = FormatOfBits(bits);
    layout.ColorTable = ReadColorTable(image, bytes, tableAt, bits, bytes.U32(infoAt + InfoColorsUsed));
    // The rows begin after the table.
    rowsAt += layout.ColorTable.size() * BmpQuadSize;
  } else if (bits == 24 && compression == CompressionNone) {
    layout.Format = pf24bit;
  } else if ((bits == 16 || bits == 32) && (compression == CompressionNone || compression == CompressionBitFields)) {
    layout.Format = TrueColorFormat(bytes, infoAt, bits, compression);
    // Only a bare 40-byte header has its masks outside it, in front of the rows.
    if (compression == CompressionBitFields && infoSize == BmpInfoHeaderSize) rowsAt += BitFieldsSize;
  } else {
    Invalid();
  }

  // An offset taken from a file header wins over the derived place.
  layout.BitsOffset = bitsOffset.value_or(rowsAt);
  layout.Stride = RowStride(layout.Width, bits);
  // The rows may not start inside the headers or past the end.
  if (layout.BitsOffset < tableAt || layout.BitsOffset > image.size()) Invalid();
  // stride * rows <= available, asked without the product, which could overflow
  if (layout.Stride > (image.size() - layout.BitsOffset) / static_cast<std::size_t>(layout.Height)) Invalid();
  return layout;
}

}  // namespace

// The caller provides 14 bytes at at.
void WriteBmpFileHeader(std::uint8_t* at, std::uint32_t fileSize, std::uint32_t bitsOffset) {
  at[0] = SignatureFirst;
  at[1] = SignatureSecond;
  StoreLittleEndian(at + FileSizeAt, fileSize);
  StoreLittleEndian(at + ReservedAt, std::uint32_t{0});
  StoreLittleEndian(at + BitsOffsetAt, bitsOffset);
}

void WriteBmpInfoHeader(std::uint8_t* at, const TBmpInfo& info) {
  // Always a 40-byte header, with no bit-field masks.
  StoreLittleEndian(at, static_cast<std::uint32_t>(BmpInfoHeaderSize));
  StoreLittleEndian(at + InfoWidth, static_cast<std::uint32_t>(info.Width));
  // The height is written as given; a positive one means bottom-up rows.
  StoreLittleEndian(at + InfoHeight, static_cast<std::uint32_t>(info.Height));
  StoreLittleEndian(at + InfoPlanes, SinglePlane);
  StoreLittleEndian(at + InfoBitCount, static_cast<std::uint16_t>(info.BitsPerPixel));
  StoreLittleEndian(at + InfoCompression, CompressionNone);
  // Zeroes the image size and both resolutions, at offsets 20, 24 and 28.
  for (std::size_t field = InfoImageSize; field < InfoColorsUsed; field += 4) {
    StoreLittleEndian(at + field, std::uint32_t{0});
  }
  StoreLittleEndian(at + InfoColorsUsed, info.ColorsUsed);
  StoreLittleEndian(at + InfoColorsImportant, info.ColorsImportant);
}

TBmpLayout ParseBmpImage(std::span<const std::uint8_t> image) {
  const ByteReader bytes(image);
  bytes.Need(0, BmpFileHeaderSize + BmpInfoHeaderSize);
  // Reading these two bytes is allowed because Need has already confirmed 54.
  if (image[0] != SignatureFirst || image[1] != SignatureSecond) Invalid();
  return ParseInfoAndRows(image, FileInfoAt, bytes.U32(BitsOffsetAt));
}

// Without a row offset, the rows are placed right behind the table and masks.
TBmpLayout ParseDibImage(std::span<const std::uint8_t> dib) { return ParseInfoAndRows(dib, 0, std::nullopt); }

}  // namespace tarvin
