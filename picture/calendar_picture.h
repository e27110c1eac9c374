// The composed calendar: RGB pixels, x from the left, y from the top, as wide and high as the
// phone's screen; 101 x 80, the T300's, unless a size is given.
#pragma once

#include <cstddef>
#include <vector>

#include "model/color.h"

namespace tarvin {

class CalendarPicture {
 public:
  // The T300's screen.
  static constexpr int T300Width = 101;
  static constexpr int T300Height = 80;

  CalendarPicture() : CalendarPicture(T300Width, T300Height) {}
  CalendarPicture(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changes the size; the pixels are then undefined until drawn.
  void Resize(int width, int height);

  Rgb Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, Rgb color) { pixels_[Index(x, y)] = color; }
  // Every pixel, rows from the top, each row left to right.
  const std::vector<Rgb>& Pixels() const { return pixels_; }
  // Fills x in [left, right], y in [top, bottom], both inclusive.
  void FillRect(int left, int top, int right, int bottom, Rgb color);

  friend bool operator==(const CalendarPicture&, const CalendarPicture&) = default;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

}  // namespace tarvin
