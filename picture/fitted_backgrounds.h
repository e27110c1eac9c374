// The pictures fitted to a screen lately, kept so that a repaint (the calendar moved, a colour
// changed) does not fit the person's picture again: a memo that never changes a result, since
// a fit depends on nothing but its key and a picture is never changed once read.
#pragma once

#include <memory>

#include "model/color.h"
#include "picture/background_picture.h"
#include "picture/calendar_background.h"
#include "picture/calendar_picture.h"

namespace tarvin {

// FitBackground(*picture, ...), from the memo when the same picture object was fitted with the
// same screen size, fit, focus and fill (any fill, for a fit in which no pixel of the fill shows,
// as a cover fit of an opaque picture). The memo holds a few fits of few pixels (a screen as
// large as 4096 x 4096 is fitted every time), drops the least recently used first, is safe to
// call from several threads, and keeps no picture alive: an entry whose picture is gone is
// never matched again.
std::shared_ptr<const CalendarPicture> FittedBackground(const std::shared_ptr<const BackgroundPicture>& picture,
                                                        int width, int height, BackgroundFit fit, FocusPoint focus,
                                                        Rgb fill);

}  // namespace tarvin
