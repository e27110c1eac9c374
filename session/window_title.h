// The window's title names what its pictures are made for: the program's own title for the T300,
// "Тарвин для Sony Ericsson K700 v 1.2" for another phone, "Тарвин для экрана 176 × 220 v 1.2"
// for a size given by hand, so that the choice shows without opening a menu.
#pragma once

#include <string>

#include "picture/picture_target.h"

namespace tarvin {

std::string WindowTitle(const PictureTarget& target);

}  // namespace tarvin
