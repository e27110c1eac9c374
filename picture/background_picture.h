// A picture of the person's own, read from its file, to stand behind the calendar: 8-bit RGBA
// pixels, rows from the top, as every reader hands it over (the page's worker too), so that the
// same file gives the same pixels everywhere. What the readers refuse is refused before this
// value exists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "picture/picture_bytes.h"

namespace tarvin {

struct BackgroundPicture {
  // The largest picture a reader decodes: a side or a pixel count beyond these is refused from
  // the file's header, before anything of that size is allocated.
  static constexpr int MaxSide = 16384;
  static constexpr long long MaxPixels = 40'000'000;

  std::string Name;  // as messages name it, "дача.jpg"
  int Width = 0;
  int Height = 0;
  PictureBytes Rgba;  // Width * Height * 4 bytes; alpha 255 is opaque

  std::size_t Index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)) * 4;
  }
  friend bool operator==(const BackgroundPicture&, const BackgroundPicture&) = default;
};

}  // namespace tarvin
