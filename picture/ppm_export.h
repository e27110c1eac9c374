// The picture as a binary PPM (P6) file: exactly the composed colours, no colour table, for
// inspecting a picture or passing it on to other tools.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/calendar_picture.h"

namespace tarvin {

// "P6\n<width> <height>\n255\n" and the pixels' RGB triples, rows from the top.
std::vector<std::uint8_t> EncodePpm(const CalendarPicture& picture);

}  // namespace tarvin
