// TColor, the colour value that the whole program and the GIF module share: a plain colour is
// red + 256 * green + 65536 * blue with a zero high byte. What the high byte may say else
// (window-system colours, clNone, clDefault) is the calendar model's business (model/color.h).
#pragma once

#include <cstdint>

namespace tarvin {

using TColor = std::int32_t;

}  // namespace tarvin
