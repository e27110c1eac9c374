#include "picture/png_export.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

#include "platform/errors.h"

namespace tarvin {
namespace {

inline constexpr int BitsPerChannel = 8;
inline constexpr std::size_t BytesPerPixel = 3;  // red, green, blue
// The strongest zlib level and one filter for every row, so that the bytes never depend on
// libpng's defaults, which may change between its releases.
inline constexpr int CompressionLevel = 9;
inline constexpr int RowFilter = PNG_FILTER_NONE;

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

// The one frame where libpng may longjmp; it holds no object with a destructor.
bool WriteRows(png_structp png, png_infop info, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, width, height, BitsPerChannel, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, CompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, RowFilter);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Rows of RGB triples, from the top.
std::vector<std::uint8_t> EncodeRgbRows(std::vector<std::uint8_t>& pixels, int width, int height) {
  std::vector<png_bytep> rows;
  const std::size_t stride = BytesPerPixel * static_cast<std::size_t>(width);
  for (int y = 0; y < height; ++y) rows.push_back(pixels.data() + stride * static_cast<std::size_t>(y));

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
  const bool written = WriteRows(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), rows.data());
  release();
  if (!written) throw EInvalidGraphic(std::string("PNG: ") + state.Message);
  return bytes;
}

void PutPixel(std::vector<std::uint8_t>& pixels, Rgb color) {
  pixels.insert(pixels.end(), {color.Red, color.Green, color.Blue});
}

}  // namespace

std::vector<std::uint8_t> EncodeCalendarPng(const CalendarPicture& picture,
                                            const std::optional<GifReductionOptions>& reduction) {
  std::vector<std::uint8_t> pixels;
  pixels.reserve(BytesPerPixel * static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()));
  if (reduction) {
    const GifPictureColors reduced = ReduceForGif(picture, *reduction);
    for (const std::uint8_t index : reduced.Indices) PutPixel(pixels, reduced.Table.at(index));
  } else {
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) PutPixel(pixels, picture.Pixel(x, y));
    }
  }
  return EncodeRgbRows(pixels, picture.Width(), picture.Height());
}

}  // namespace tarvin
