// The composed picture and the picture as the GIF holds it, as Qt images of the picture's size,
// pixel for pixel.
#pragma once

#include <QImage>

#include "picture/calendar_picture.h"
#include "picture/gif_export.h"

namespace tarvin {

QImage ToQImage(const CalendarPicture& picture);
// Each pixel in the colour of its index in the GIF's colour table.
QImage ToQImage(const GifPictureColors& gif);

}  // namespace tarvin
