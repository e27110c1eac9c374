// A PNG file read with libpng: every bit depth and colour type, a palette's and tRNS's
// transparency, 16 bits a channel scaled to 8, interlaced or not; its gamma is left alone, as
// browsers and photo viewers show the stored values of a file without a colour profile.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/background_picture.h"

namespace tarvin {

// Throws PictureFileError.
BackgroundPicture ReadPngFile(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace tarvin
