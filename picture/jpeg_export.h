// The picture as a JPEG file, written with libjpeg-turbo in the form the phones of the era show
// and that keeps the 3 × 5 digits sharp: baseline (not progressive), no chroma subsampling
// (4:4:4), quality 95, optimised Huffman tables. The bytes depend on the picture and the
// reduction only: a JFIF header with fixed fields, no time, no other marker.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "picture/calendar_picture.h"
#include "picture/gif_export.h"

namespace tarvin {

// Quality 95 quantises the low frequencies by 2 to 5 levels, which keeps a one-pixel stroke of a
// glyph within a few levels of its colour; 100 would about double the file for no visible gain.
inline constexpr int JpegQuality = 95;

// Without a reduction the picture's colours are encoded; with one, the GIF table's colours that
// the reduction (and its dithering) gives each pixel, as EncodeCalendarGif would. Throws
// EInvalidGraphic if libjpeg fails.
std::vector<std::uint8_t> EncodeCalendarJpeg(const CalendarPicture& picture,
                                             const std::optional<GifReductionOptions>& reduction = std::nullopt);

}  // namespace tarvin
