// A WebP file read with libwebp, lossy or lossless, with its alpha; an animated one gives its
// first frame on the animation's canvas, through libwebpdemux. The size is taken from the
// file's header (WebPGetFeatures) before anything of that size is allocated.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/background_picture.h"

namespace tarvin {

// Throws PictureFileError.
BackgroundPicture ReadWebpFile(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace tarvin
