// A JPEG file read with libjpeg-turbo: its integer DCT and the library's other defaults, so that
// the page's build (no SIMD) gives the desktop's pixels; turned upright by its EXIF orientation;
// greyscale as RGB, CMYK and YCCK converted to RGB. A warning of damaged or missing data is an
// error, so that a file cut short is refused rather than shown with a grey part.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/background_picture.h"

namespace tarvin {

// Throws PictureFileError.
BackgroundPicture ReadJpegFile(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace tarvin
