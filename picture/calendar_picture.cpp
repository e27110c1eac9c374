#include "picture/calendar_picture.h"

namespace tarvin {

void CalendarPicture::FillRect(int left, int top, int right, int bottom, Rgb color) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) SetPixel(x, y, color);
  }
}

}  // namespace tarvin
