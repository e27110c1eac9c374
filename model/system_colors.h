// The current values of the window system's colours, which a TColor with high byte FF names.
// The core draws them in the window system's standard default values.
#pragma once

#include <array>

#include "model/color.h"

namespace tarvin {

using SystemColorTable = std::array<Rgb, SystemColorCount>;

// The standard default values, index by index; an index without a colour of its own is black.
const SystemColorTable& DefaultSystemColors();

// The value of system colour `index`; an index outside the table gives black, as the window
// system answers for an unknown index.
Rgb SystemColor(int index);

}  // namespace tarvin
