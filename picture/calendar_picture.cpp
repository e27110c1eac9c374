/*
 * Holds a row-major RGB pixel buffer whose size follows width and height, filled by SetPixel and
 * FillRect.
 */
#include "picture/calendar_picture.h"

#include <algorithm>

namespace tarvin {

CalendarPicture::CalendarPicture(int width, int height) { Resize(width, height); }

void CalendarPicture::Resize(int width, int height) {
  // Negative sides become 0, giving an empty buffer.
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

void CalendarPicture::FillRect(int left, int top, int right, int bottom, Rgb color) {
  // Rows are not clipped, so callers keep the rectangle inside the picture.
  if (right < left) return;
  for (int y = top; y <= bottom; ++y) {
    const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(Index(left, y));
    std::fill(row, row + (right - left + 1), color);
  }
}

}  // namespace tarvin
