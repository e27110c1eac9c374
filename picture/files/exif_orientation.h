// A photo's EXIF orientation (tag 0x0112 of the first image directory, in a JPEG's APP1 segment
// "Exif\0\0"): how the camera was held, so that the picture can be turned upright as a photo
// viewer shows it. Only that one tag is read, every offset checked against the segment.
#pragma once

#include <cstdint>
#include <span>

#include "picture/background_picture.h"

namespace tarvin {

// 1 (as stored) to 8, from the APP1 segment's data (starting "Exif\0\0"); 1 when the segment is
// no EXIF, has no such tag, or gives a value outside 1..8.
int ExifOrientation(std::span<const std::uint8_t> app1);

// The picture as orientation `orientation` says to show it: 2 mirrored, 3 turned half round,
// 4 flipped, 5 transposed, 6 turned a quarter clockwise, 7 transversed, 8 a quarter
// anticlockwise; 5 to 8 swap the width and the height.
BackgroundPicture Oriented(BackgroundPicture picture, int orientation);

}  // namespace tarvin
