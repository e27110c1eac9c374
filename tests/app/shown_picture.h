// What the picture area shows, read back pixel by pixel as a picture, so that a test compares the
// window's picture with what the core composed.
#pragma once

#include <QImage>

#include "app/picture_area.h"
#include "picture/calendar_picture.h"

namespace tarvin::testing {

inline CalendarPicture ShownPicture(const PictureArea& area) {
  const QImage& image = area.ShownImage();
  CalendarPicture picture(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      picture.SetPixel(x, y,
                       {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                        static_cast<std::uint8_t>(qBlue(pixel))});
    }
  }
  return picture;
}

}  // namespace tarvin::testing
