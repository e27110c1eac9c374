// The GIF module's own error class. Its texts are fixed English strings ("Color table overflow",
// "Unsupported GIF version", ...); the other errors the module raises are the platform's.
#pragma once

#include "platform/errors.h"

namespace tarvin {

class GIFException : public EInvalidGraphic {
 public:
  using EInvalidGraphic::EInvalidGraphic;
};

}  // namespace tarvin
