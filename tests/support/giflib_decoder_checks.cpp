// The forms of the giflib decoder that report to GoogleTest: a refused file or a pixel without
// a colour fails the calling test instead of being handed back.
#include <gtest/gtest.h>

#include <utility>

#include "support/giflib_decoder.h"

namespace tarvin::testing {

DecodedGif DecodeWithGiflib(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  std::optional<DecodedGif> decoded = DecodeWithGiflib(bytes, error);
  if (!decoded) {
    ADD_FAILURE() << "giflib cannot read the file: " << error;
    return {};
  }
  return std::move(*decoded);
}

std::vector<Rgb8> PixelColors(const DecodedGif& gif) {
  if (gif.Frames.size() != 1) {
    ADD_FAILURE() << "frames: " << gif.Frames.size();
    return {};
  }
  const DecodedFrame& frame = gif.Frames.front();
  const std::vector<Rgb8>& table = frame.LocalColors.empty() ? gif.GlobalColors : frame.LocalColors;
  std::vector<Rgb8> colors;
  for (const std::uint8_t index : frame.Indices) {
    if (index >= table.size()) {
      ADD_FAILURE() << "index " << int{index} << " beyond the table of " << table.size();
      return {};
    }
    colors.push_back(table[index]);
  }
  return colors;
}

}  // namespace tarvin::testing
