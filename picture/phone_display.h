// The picture as the phone's display shows the GIF: every pixel the colour the file holds for
// it, as the display's bits show that colour. To share or inspect what the phone will show.
#pragma once

#include "picture/calendar_picture.h"
#include "picture/gif_export.h"
#include "picture/phone_presets.h"

namespace tarvin {

CalendarPicture ShownOnPhone(const CalendarPicture& picture, const GifReductionOptions& options, DisplayBits display);

}  // namespace tarvin
