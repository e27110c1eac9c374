/*
 * Converts pictures to RGB32 QImages by asking for the colour of each pixel in turn.
 */
#include "app/picture_image.h"

namespace tarvin {
namespace {

template <typename ColorAt>
QImage MakeImage(int width, int height, ColorAt colorAt) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgb pixel = colorAt(x, y);
      image.setPixel(x, y, qRgb(pixel.Red, pixel.Green, pixel.Blue));
    }
  }
  return image;
}

}  // namespace

QImage ToQImage(const CalendarPicture& picture) {
  return MakeImage(picture.Width(), picture.Height(), [&picture](int x, int y) { return picture.Pixel(x, y); });
}

QImage ToQImage(const GifPictureColors& gif) {
  // The height is the index count over the width, so 38720 indices 176 wide give 220 rows; a zero
  // width gives an empty image and no division.
  const int height = gif.Width > 0 ? static_cast<int>(gif.Indices.size()) / gif.Width : 0;
  return MakeImage(gif.Width, height, [&gif](int x, int y) { return gif.At(x, y); });
}

}  // namespace tarvin
