// The window's way of reading the person's picture files: the readers of picture/files (the
// libraries of the field), handed to the editing session, which runs them off the
// user-interface thread.
#pragma once

#include "session/picture_read.h"

namespace tarvin {

PictureFileReader WindowPictureReader();

}  // namespace tarvin
