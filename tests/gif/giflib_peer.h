// giflib as the independent party in the encoder tests: it decodes our image data wrapped in a
// minimal GIF file, and its own encoder makes image data from the same pixels for comparison.
#pragma once

#include <cstdint>
#include <vector>

#include "support/giflib_decoder.h"

namespace tarvin::testing {

struct TIndexedFrame {
  int Width = 0;
  int Height = 0;
  int BitsPerPixel = 8;
  std::vector<std::uint8_t> Pixels;  // row order, top to bottom
};

// A whole GIF file around imageData (minimum code size byte through terminator): a global
// table of 2^bitsPerPixel black entries and one frame at (0, 0).
std::vector<std::uint8_t> WrapImageData(const TIndexedFrame& frame, bool interlaced,
                                        const std::vector<std::uint8_t>& imageData);

// giflib's image data for the frame (minimum code size byte through terminator), written
// through its output callback with a local colour table of 2^bitsPerPixel entries. For an
// interlaced frame it is handed the rows in pass order, as it expects.
std::vector<std::uint8_t> EncodeWithGiflib(const TIndexedFrame& frame, bool interlaced);

}  // namespace tarvin::testing
