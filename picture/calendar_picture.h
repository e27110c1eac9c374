// The composed calendar: 101 x 80 RGB pixels, x from the left, y from the top.
#pragma once

#include <array>
#include <cstddef>

#include "model/color.h"

namespace tarvin {

class CalendarPicture {
 public:
  // The T300's screen, the size every picture has today.
  static constexpr int T300Width = 101;
  static constexpr int T300Height = 80;

  int Width() const { return T300Width; }
  int Height() const { return T300Height; }

  Rgb Pixel(int x, int y) const { return pixels_[Index(x, y)]; }
  void SetPixel(int x, int y, Rgb color) { pixels_[Index(x, y)] = color; }
  // Fills x in [left, right], y in [top, bottom], both inclusive.
  void FillRect(int left, int top, int right, int bottom, Rgb color);

  friend bool operator==(const CalendarPicture&, const CalendarPicture&) = default;

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y * T300Width + x); }
  std::array<Rgb, static_cast<std::size_t>(T300Width * T300Height)> pixels_{};
};

}  // namespace tarvin
