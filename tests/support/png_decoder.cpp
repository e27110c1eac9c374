/*
 * Reads PNG bytes back in two ways. DecodeWithLibpng runs libpng's simplified API, first the
 * header, then the pixels into an RGB buffer, and repacks them as Rgb8. PngChunkTypes checks the
 * signature and walks the chunk framing by hand. Either one answers an empty result on failure,
 * and the decoder also fails the calling test.
 */
#include "support/png_decoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstring>

namespace tarvin::testing {
namespace {

inline constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
inline constexpr std::size_t ChunkFrame = 12;  // length, type, CRC

std::uint32_t BigEndian32(const std::uint8_t* at) {
  return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | std::uint32_t{at[3]};
}

}  // namespace

DecodedPng DecodeWithLibpng(const std::vector<std::uint8_t>& bytes) {
  png_image image;
  // The simplified API needs a zeroed structure with its version set before reading begins.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
    ADD_FAILURE() << "libpng refuses the file: " << image.message;
    return {};
  }
  // Asking for RGB gives three bytes per pixel, which the repacking loop below counts on.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    ADD_FAILURE() << "libpng cannot read the pixels: " << image.message;
    png_image_free(&image);
    return {};
  }
  DecodedPng decoded;
  decoded.Width = static_cast<int>(image.width);
  decoded.Height = static_cast<int>(image.height);
  // A 2 by 1 image gives 6 bytes, read as pixels from offsets 0 and 3.
  for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) decoded.Pixels.push_back({rgb[at], rgb[at + 1], rgb[at + 2]});
  return decoded;
}

std::vector<std::string> PngChunkTypes(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < PngSignature.size() || !std::equal(PngSignature.begin(), PngSignature.end(), bytes.begin())) {
    return {};
  }
  std::vector<std::string> types;
  std::size_t at = PngSignature.size();
  while (at < bytes.size()) {
    // Every chunk needs at least 12 framing bytes.
    if (bytes.size() - at < ChunkFrame) return {};
    const std::size_t length = BigEndian32(bytes.data() + at);
    // Subtracting before comparing avoids overflow: 20 bytes left and length 9 leave 8, too few,
    // so the list comes back empty.
    if (bytes.size() - at - ChunkFrame < length) return {};
    types.emplace_back(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    at += ChunkFrame + length;
  }
  return types;
}

}  // namespace tarvin::testing
