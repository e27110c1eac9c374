/*
 * Fills a square raster with one smooth sine or cosine gradient per channel, plus small seeded
 * noise, so that each run gets the same picture.
 */
#include "photo_picture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>

namespace tarvin::bench {

TBitmap MakePhotoPicture(TPixelFormat format, int side) {
  TBitmap picture(side, side, format);
  // Only pf24bit gets 3 bytes per pixel; any other format is taken as 4.
  const std::size_t bytesPerPixel = format == pf24bit ? 3 : 4;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> noise(-6, 6);
  const auto channel = [&](double value) {
    // Values near the ends are clamped, e.g. 250 + 6 gives 255.
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value) + noise(random), 0, 255));
  };
  for (int y = 0; y < side; ++y) {
    std::uint8_t* row = picture.ScanLine(y);
    for (int x = 0; x < side; ++x) {
      const double fx = x / 700.0;
      const double fy = y / 500.0;
      std::uint8_t* pixel = row + static_cast<std::size_t>(x) * bytesPerPixel;
      pixel[0] = channel(128 + 120 * std::sin(fx + 2 * fy));
      pixel[1] = channel(128 + 100 * std::cos(fx * 1.7 - fy));
      pixel[2] = channel(128 + 110 * std::sin(fx * 0.6 + fy * 1.3 + 1));
    }
  }
  return picture;
}

}  // namespace tarvin::bench
