// Composes the calendar picture of the month shown, pixel by pixel from the built-in glyphs:
// month and year digits at the top left, the weekday-name column, then the six week columns of
// day cells, each day drawn in its cell's own colours.
#pragma once

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"
#include "picture/glyph_set.h"

namespace tarvin {

// Every pixel is set on each call. Years below 1000 are drawn with leading zeros.
void ComposePicture(const CalendarModel& model, CalendarPicture& picture,
                    const GlyphSet& glyphs = GlyphSet::BuiltIn());

}  // namespace tarvin
