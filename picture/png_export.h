// The picture as a PNG file, written with libpng: lossless, either the composed colours or, when a
// colour reduction is asked for, the colours the GIF would hold. The bytes depend on the picture
// and the reduction only: no time chunk, fixed compression settings.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/calendar_picture.h"
#include "picture/gif_export.h"

namespace tarvin {

// Without a reduction every pixel keeps the picture's colour; with one, every pixel is the GIF
// table's colour that the reduction (and its dithering) gives it, as EncodeCalendarGif would.
// A picture of at most 256 colours is written as a palette image (its colours in the order rows
// meet them, 1, 2, 4 or 8 bits an index), a picture of more as truecolour RGB, 8 bits a channel;
// not interlaced either way. Throws EInvalidGraphic if libpng fails.
std::vector<std::uint8_t> EncodeCalendarPng(const CalendarPicture& picture,
                                            const std::optional<GifReductionOptions>& reduction = std::nullopt);

}  // namespace tarvin
