/*
 * Writes the header, then appends each pixel's three bytes row by row, reserving the whole size
 * first so the vector grows once.
 */
#include "picture/ppm_export.h"

#include <string>

namespace tarvin {

std::vector<std::uint8_t> EncodePpm(const CalendarPicture& picture) {
  const std::string header =
      "P6\n" + std::to_string(picture.Width()) + " " + std::to_string(picture.Height()) + "\n255\n";
  std::vector<std::uint8_t> bytes(header.begin(), header.end());
  // Three bytes a pixel: a 101 x 80 picture adds 24240 bytes after the header.
  bytes.reserve(header.size() +
                3 * static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()));
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      const Rgb pixel = picture.Pixel(x, y);
      bytes.insert(bytes.end(), {pixel.Red, pixel.Green, pixel.Blue});
    }
  }
  return bytes;
}

}  // namespace tarvin
