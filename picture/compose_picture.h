// Composes the calendar picture of the month shown, pixel by pixel from the built-in glyphs:
// month and year digits, the weekday-name column, then the six week columns of day cells, each
// day drawn in its cell's own colours, everything where the picture's layout puts it.
#pragma once

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"
#include "picture/glyph_set.h"
#include "picture/picture_layout.h"

namespace tarvin {

// The picture takes the layout's size; every pixel is set on each call. Years below 1000 are
// drawn with leading zeros.
void ComposePicture(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture,
                    const GlyphSet& glyphs = GlyphSet::BuiltIn());

// The T300's picture, 101 x 80.
void ComposePicture(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs = GlyphSet::BuiltIn());

}  // namespace tarvin
