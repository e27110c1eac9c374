#include "picture/png_export.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "platform/errors.h"

namespace tarvin {
namespace {

inline constexpr int BitsPerChannel = 8;
inline constexpr std::size_t BytesPerPixel = 3;  // red, green, blue
// The strongest zlib level and the row filters set, so that the bytes never depend on libpng's
// defaults, which may change between its releases. No filter suits a truecolour picture and a
// small palette one; a palette image larger than zlib's window may pack far better with libpng's
// choice among all filters row by row (identical rows become zeros) or with zlib's strategy for
// filtered data (a dithered picture), and is written each of the three ways, the smallest kept.
inline constexpr int CompressionLevel = 9;
inline constexpr int RowFilter = PNG_FILTER_NONE;
inline constexpr std::size_t ZlibWindow = 32768;

// What libpng's callbacks report back. Plain data only: libpng leaves an error by longjmp,
// which must skip no destructor.
struct WriteState {
  std::vector<std::uint8_t>* Bytes = nullptr;
  char Message[256] = {};
};

void AppendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  bool appended = true;
  try {
    state->Bytes->insert(state->Bytes->end(), data, data + size);
  } catch (const std::bad_alloc&) {
    appended = false;
  }
  // Outside the handler: png_error leaves by longjmp.
  if (!appended) png_error(png, "out of memory");
}

void NoFlush(png_structp) {}

[[noreturn]] void RecordError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  std::strncpy(state->Message, message, sizeof state->Message - 1);
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

// How the rows are laid out: truecolour triples, or one palette index a byte, which libpng packs
// into `BitDepth` bits.
struct RowFormat {
  int ColorType = PNG_COLOR_TYPE_RGB;
  int BitDepth = BitsPerChannel;
  const std::vector<png_color>* Palette = nullptr;
  int Filters = RowFilter;
  int Strategy = Z_DEFAULT_STRATEGY;
};

// The one frame where libpng may longjmp; it holds no object with a destructor.
bool WriteRows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows,
               const RowFormat& format) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, format.BitDepth, format.ColorType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (format.Palette != nullptr) {
    png_set_PLTE(png, info, format.Palette->data(), static_cast<int>(format.Palette->size()));
  }
  png_set_compression_level(png, CompressionLevel);
  png_set_compression_strategy(png, format.Strategy);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, format.Filters);
  png_write_info(png, info);
  if (format.BitDepth < BitsPerChannel) png_set_packing(png);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Rows of `rowBytes` bytes each, from the top.
std::vector<std::uint8_t> EncodeRows(std::vector<std::uint8_t>& pixels, int width, int height, std::size_t rowBytes,
                                     const RowFormat& format) {
  std::vector<png_bytep> rows;
  rows.reserve(static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + rowBytes * static_cast<std::size_t>(y));

  std::vector<std::uint8_t> bytes;
  WriteState state;
  state.Bytes = &bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, RecordError, IgnoreWarning);
  if (png == nullptr) throw EInvalidGraphic("PNG: out of memory");
  png_infop info = png_create_info_struct(png);
  const auto release = [&] { png_destroy_write_struct(&png, info != nullptr ? &info : nullptr); };
  if (info == nullptr) {
    release();
    throw EInvalidGraphic("PNG: out of memory");
  }
  png_set_write_fn(png, &state, AppendBytes, NoFlush);
  const bool written =
      WriteRows(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows.data(), format);
  release();
  if (!written) throw EInvalidGraphic(std::string("PNG: ") + state.Message);
  return bytes;
}

void PutPixel(std::vector<std::uint8_t>& pixels, Rgb color) {
  pixels.insert(pixels.end(), {color.Red, color.Green, color.Blue});
}

std::vector<std::uint8_t> EncodeTrueColour(const std::vector<Rgb>& picture, int width, int height) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(BytesPerPixel * picture.size());
  for (const Rgb color : picture) PutPixel(pixels, color);
  return EncodeRows(pixels, width, height, BytesPerPixel * static_cast<std::size_t>(width), RowFormat{});
}

// The palette of a picture of at most 256 colours, in the order rows meet them, and each pixel's
// index into it. A picture runs in long stretches of one colour; a new colour is found in a small
// open-addressed table.
class PaletteBuilder {
 public:
  static constexpr std::size_t MaxColors = 256;

  // False from the 257th colour on.
  bool Index(const std::vector<Rgb>& picture, std::vector<std::uint8_t>& indices) {
    indices.resize(picture.size());
    std::uint32_t lastKey = 0;
    std::uint8_t lastIndex = 0;
    for (std::size_t at = 0; at < picture.size(); ++at) {
      const std::uint32_t key = KeyOf(picture[at]);
      if (key != lastKey) {
        const std::optional<std::uint8_t> index = Find(key, picture[at]);
        if (!index) return false;
        lastKey = key;
        lastIndex = *index;
      }
      indices[at] = lastIndex;
    }
    return true;
  }

  const std::vector<png_color>& Palette() const { return palette_; }

 private:
  static constexpr std::size_t Slots = 1024;  // four times the colours at most: short probes

  // One more than the colour's 24 bits, so that 0 marks an empty slot.
  static std::uint32_t KeyOf(Rgb color) {
    return (std::uint32_t{color.Red} << 16 | std::uint32_t{color.Green} << 8 | std::uint32_t{color.Blue}) + 1;
  }

  std::optional<std::uint8_t> Find(std::uint32_t key, Rgb color) {
    std::size_t slot = (key * 2654435761U) >> 22;
    while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) % Slots;
    if (keys_[slot] == key) return values_[slot];
    if (palette_.size() == MaxColors) return std::nullopt;
    keys_[slot] = key;
    values_[slot] = static_cast<std::uint8_t>(palette_.size());
    palette_.push_back({color.Red, color.Green, color.Blue});
    return values_[slot];
  }

  std::array<std::uint32_t, Slots> keys_{};
  std::array<std::uint8_t, Slots> values_{};
  std::vector<png_color> palette_;
};

// The fewest bits a palette index needs: 1, 2, 4 or 8.
int IndexBits(std::size_t colors) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colors) bits *= 2;
  return bits;
}

// A picture of at most 256 colours as a palette image of the fewest bits an index; an empty
// answer for one of more colours.
std::optional<std::vector<std::uint8_t>> EncodePalette(const std::vector<Rgb>& picture, int width, int height) {
  PaletteBuilder builder;
  std::vector<std::uint8_t> indices;
  if (!builder.Index(picture, indices)) return std::nullopt;
  RowFormat format;
  format.ColorType = PNG_COLOR_TYPE_PALETTE;
  format.BitDepth = IndexBits(builder.Palette().size());
  format.Palette = &builder.Palette();
  std::vector<std::uint8_t> bytes = EncodeRows(indices, width, height, static_cast<std::size_t>(width), format);
  const std::size_t packedRow = (static_cast<std::size_t>(width) * static_cast<std::size_t>(format.BitDepth) + 7) / 8;
  if (packedRow * static_cast<std::size_t>(height) <= ZlibWindow) return bytes;
  // Rows filtered one by one suit large flat areas; zlib's strategy for filtered data suits a
  // dithered picture unfiltered.
  const std::pair<int, int> others[] = {{PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY}, {RowFilter, Z_FILTERED}};
  for (const auto& [filters, strategy] : others) {
    format.Filters = filters;
    format.Strategy = strategy;
    std::vector<std::uint8_t> other = EncodeRows(indices, width, height, static_cast<std::size_t>(width), format);
    if (other.size() < bytes.size()) bytes = std::move(other);
  }
  return bytes;
}

std::vector<std::uint8_t> EncodePixels(const std::vector<Rgb>& picture, int width, int height) {
  if (auto palette = EncodePalette(picture, width, height)) return std::move(*palette);
  return EncodeTrueColour(picture, width, height);
}

}  // namespace

std::vector<std::uint8_t> EncodeCalendarPng(const CalendarPicture& picture,
                                            const std::optional<GifReductionOptions>& reduction) {
  return EncodePixels(ColorsToWrite(picture, reduction), picture.Width(), picture.Height());
}

}  // namespace tarvin
