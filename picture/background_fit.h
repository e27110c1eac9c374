// The person's picture fitted to the phone's screen: scaled to cover it (cropped round a focus
// point) or to show whole inside it (the calendar's background colour round it). Integer
// arithmetic only, so that the page's WebAssembly build gives the very bytes of the native one.
#pragma once

#include "model/color.h"
#include "picture/background_picture.h"
#include "picture/calendar_background.h"
#include "picture/calendar_picture.h"

namespace tarvin {

// A width x height picture of `picture`. Cover scales it to fill the screen and crops the rest,
// the crop window placed so that the focus point (per cent of the picture's width and height,
// taken as 0..100) is as near its centre as the picture allows; contain scales the whole picture
// into the screen, centred (an odd pixel left over going right and down), with `fill` round it.
// A transparent pixel shows `fill` through it. Each axis is shrunk by exact area averaging (a
// screen pixel is the coverage-weighted mean of the picture's pixels under it) and enlarged
// bilinearly; each screen pixel is rounded once, from exact integer sums. Throws
// std::invalid_argument for an empty picture, a screen side under 1 or above
// PictureLayout::MaxSide, or pixels that do not match the picture's size.
CalendarPicture FitBackground(const BackgroundPicture& picture, int width, int height, BackgroundFit fit,
                              FocusPoint focus, Rgb fill);

// The same, telling in `fillShows` whether any pixel of `fill` shows in the fit (round a contained
// picture, through a transparent one): where none does, the fit is the same whatever the fill.
CalendarPicture FitBackground(const BackgroundPicture& picture, int width, int height, BackgroundFit fit,
                              FocusPoint focus, Rgb fill, bool& fillShows);

}  // namespace tarvin
