// A GIF file's first frame read with giflib's decoder, placed on the file's logical screen; the
// transparent index of the frame's graphic control extension, and the screen outside the frame,
// become alpha 0. The frames after the first are never read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "picture/background_picture.h"

namespace tarvin {

// Throws PictureFileError.
BackgroundPicture ReadGifFile(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace tarvin
