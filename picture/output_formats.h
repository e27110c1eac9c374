// The file formats a picture is saved in (GIF, PNG, JPEG, PPM), one table as the dither kernels
// are: the name tarvin-cli takes after --format, the file name's extension, and the encoder.
// tarvin-cli, the year export and the window's save commands all read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/calendar_picture.h"
#include "picture/gif_export.h"
#include "picture/jpeg_export.h"
#include "picture/png_export.h"
#include "picture/ppm_export.h"

namespace tarvin {

// `reduction` is what was asked for, if anything. A GIF always goes through a colour table, the
// window's cube unless asked otherwise; a PNG keeps the picture's colours unless a reduction is
// asked for, and so does a JPEG (as far as its compression keeps colours); a PPM always keeps them.
using PictureEncoder = std::vector<std::uint8_t> (*)(const CalendarPicture& picture,
                                                     const std::optional<GifReductionOptions>& reduction);

enum class FormatColors {
  GifTable,          // every file holds the GIF table's colours
  OwnUnlessReduced,  // the picture's colours, or the GIF table's when a reduction is asked for
  Own,               // always the picture's colours
};

struct OutputFormat {
  std::string_view Name;
  std::string_view Extension;  // without the dot
  PictureEncoder Encode;
  FormatColors Colors;
  bool Lossy = false;  // the file keeps the colours only as near as its compression allows
  // A format is its row of the table, known by its name.
  friend bool operator==(const OutputFormat& a, const OutputFormat& b) { return a.Name == b.Name; }
};

inline constexpr std::array<OutputFormat, 4> OutputFormats = {{
    {"gif", "gif",
     [](const CalendarPicture& picture, const std::optional<GifReductionOptions>& reduction) {
       return EncodeCalendarGif(picture, reduction.value_or(GifReductionOptions{}));
     },
     FormatColors::GifTable},
    {"png", "png", EncodeCalendarPng, FormatColors::OwnUnlessReduced},
    {"jpeg", "jpg", EncodeCalendarJpeg, FormatColors::OwnUnlessReduced, true},
    {"ppm", "ppm",
     [](const CalendarPicture& picture, const std::optional<GifReductionOptions>&) { return EncodePpm(picture); },
     FormatColors::Own},
}};

inline constexpr const OutputFormat& GifFormat = OutputFormats[0];
inline constexpr const OutputFormat& PngFormat = OutputFormats[1];

// The row of that name, or nothing.
const OutputFormat* FindOutputFormat(std::string_view name);
std::vector<std::string> OutputFormatNames();

// Whether the file holds the GIF table's colours rather than the picture's own, so that what
// the reduction does to the colours is worth a report.
bool ReducesColors(const OutputFormat& format, const std::optional<GifReductionOptions>& reduction);

// The month's abbreviation, "-", the four-digit year, the format's extension: "фев-2025.png".
std::string SuggestedFileName(int year, int month, const OutputFormat& format);

}  // namespace tarvin
