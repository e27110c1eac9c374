#include "gif/dither.h"

#include <cstddef>

namespace tarvin {

TDitherEngine::TDitherEngine(int rowWidth, const TColorLookup& lookup)
    : lookup_(lookup), rowWidth_(rowWidth) {}

TLookupResult TDitherEngine::DitherPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const TLookupResult result = lookup_.LookupColor(red, green, blue);
  column_ += direction_;
  return result;
}

void TDitherEngine::NextRow() {
  direction_ = -direction_;
  column_ = direction_ > 0 ? 0 : rowWidth_ - 1;
}

void TDitherEngine::WalkRow(const std::uint8_t* bgr, std::uint8_t* indices) {
  while (column_ >= 0 && column_ < rowWidth_) {
    const auto x = static_cast<std::size_t>(column_);
    const std::uint8_t* pixel = bgr + 3 * x;
    indices[x] = DitherPixel(pixel[2], pixel[1], pixel[0]).Index;
  }
}

// No error passes from one pixel to the next, so every index depends on its own pixel alone
// and a whole row walked from its start, in either direction, equals one left-to-right pass.
void TDitherEngine::DitherRow(const std::uint8_t* bgr, std::uint8_t* indices) {
  const int start = direction_ > 0 ? 0 : rowWidth_ - 1;
  if (column_ != start || rowWidth_ <= 0) {
    WalkRow(bgr, indices);
    return;
  }
  lookup_.LookupRow(bgr, indices, rowWidth_);
  column_ = direction_ > 0 ? rowWidth_ : -1;
}

}  // namespace tarvin
