#include "app/picture_image.h"

namespace tarvin {
namespace {

template <typename ColorAt>
QImage MakeImage(ColorAt colorAt) {
  QImage image(CalendarPicture::T300Width, CalendarPicture::T300Height, QImage::Format_RGB32);
  for (int y = 0; y < CalendarPicture::T300Height; ++y) {
    for (int x = 0; x < CalendarPicture::T300Width; ++x) {
      const Rgb pixel = colorAt(x, y);
      image.setPixel(x, y, qRgb(pixel.Red, pixel.Green, pixel.Blue));
    }
  }
  return image;
}

}  // namespace

QImage ToQImage(const CalendarPicture& picture) {
  return MakeImage([&picture](int x, int y) { return picture.Pixel(x, y); });
}

QImage ToQImage(const GifPictureColors& gif) {
  return MakeImage([&gif](int x, int y) { return gif.At(x, y); });
}

}  // namespace tarvin
