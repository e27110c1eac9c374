// A BMP file read through the GIF module's own parser of the BMP form (gif/bmp_image.h), which
// checks every size and offset against the bytes: uncompressed 1, 4, 8, 16, 24 and 32 bits, bottom-up
// or top-down, 16 and 32 bits also with the usual bit fields. Every pixel is opaque.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/background_picture.h"

namespace tarvin {

// Throws PictureFileError.
BackgroundPicture ReadBmpFile(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace tarvin
