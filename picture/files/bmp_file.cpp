/*
 * Reads a BMP file into an opaque RGBA BackgroundPicture. The declared size is checked first, then
 * ParseBmpImage validates the layout. Each stored row is decoded to BGR and written to its upright
 * row with the channels reordered.
 */
#include "picture/files/bmp_file.h"

#include <cstdlib>
#include <vector>

#include "gif/bmp_image.h"
#include "gif/little_endian.h"
#include "picture/files/picture_file_error.h"
#include "platform/errors.h"

namespace tarvin {
namespace {

// Width and height sit 4 and 8 bytes into the info header that follows the file header.
inline constexpr std::size_t WidthAt = BmpFileHeaderSize + 4;
inline constexpr std::size_t HeightAt = BmpFileHeaderSize + 8;

}  // namespace

BackgroundPicture ReadBmpFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  // The size first, so that a picture too large is called so even when its rows are missing.
  if (bytes.size() >= HeightAt + 4) {
    const auto width = static_cast<std::int32_t>(LoadLittleEndian<std::uint32_t>(bytes.data() + WidthAt));
    const auto height = static_cast<std::int32_t>(LoadLittleEndian<std::uint32_t>(bytes.data() + HeightAt));
    // A negative height marks a top-down file, hence the absolute value. It is taken in 64 bits so
    // that the most negative 32-bit height cannot overflow.
    CheckPictureSize(name, width, std::abs(std::int64_t{height}));
  }
  TBmpLayout layout;
  try {
    layout = ParseBmpImage(bytes);
  } catch (const EInvalidGraphic&) {
    throw PictureFileError(name, "файл BMP повреждён, обрезан или сжат; читаются несжатые BMP.");
  }
  BackgroundPicture picture = NewPicture(name, layout.Width, layout.Height, NewPixels::Unset);
  std::vector<std::uint8_t> bgr(static_cast<std::size_t>(layout.Width) * 3);
  for (int y = 0; y < layout.Height; ++y) {
    // A bottom-up file stores the last row first: upright row 0 comes from stored row Height - 1.
    const int stored = layout.TopDown ? y : layout.Height - 1 - y;
    DecodeRow(layout.Format, bytes.data() + layout.BitsOffset + layout.Stride * static_cast<std::size_t>(stored),
              layout.Width, layout.ColorTable, bgr.data());
    std::uint8_t* pixel = &picture.Rgba[picture.Index(0, y)];
    for (std::size_t x = 0; x < static_cast<std::size_t>(layout.Width); ++x, pixel += 4) {
      // DecodeRow yields blue, green, red per pixel; these are reordered into red, green, blue,
      // and alpha is set opaque.
      pixel[0] = bgr[x * 3 + 2];
      pixel[1] = bgr[x * 3 + 1];
      pixel[2] = bgr[x * 3];
      pixel[3] = 255;
    }
  }
  return picture;
}

}  // namespace tarvin
