// Where the calendar stands over the person's picture: at the place the person chose, or, for
// CalendarPlace::Auto, at the one of the nine with the least detail behind the calendar.
#pragma once

#include "picture/calendar_background.h"
#include "picture/calendar_picture.h"
#include "picture/picture_layout.h"

namespace tarvin {

// How busy the picture is under the calendar's rectangle: the sum, over its pixels, of the
// absolute differences of luminance (0.2126 R + 0.7152 G + 0.0722 B, in whole numbers) to the
// pixel right of it and the one below it, both within the rectangle.
long long DetailBehind(const CalendarPicture& fitted, const CalendarBounds& bounds);

// Of the nine places at glyph factor `scale` (0 is the largest), the one whose rectangle has the
// least detail behind it; a tie goes to the first in FixedPlaces (the centre first). Throws
// ScreenSizeError as PictureLayout::ForScreen for the picture's size.
CalendarPlace LeastDetailPlace(const CalendarPicture& fitted, int scale);

// The layout over the fitted picture: PictureLayout::At at the place, Auto settled by
// LeastDetailPlace.
PictureLayout LayoutOverPicture(const CalendarPicture& fitted, int scale, CalendarPlace place);

}  // namespace tarvin
