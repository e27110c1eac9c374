// The composed picture converted into a one-frame GIF87a file: with the module's defaults (the
// 216-colour cube, no dithering) as "Сохранить GIF" writes it, or with another reduction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "picture/calendar_picture.h"
#include "picture/phone_presets.h"

namespace tarvin {

// How the picture's colours are brought down to a GIF table, each way chosen by its name. The
// window always keeps the defaults, the 216-colour cube without dithering.
struct GifReductionOptions {
  // A constructor rather than an aggregate, so that {method, dither} still names the two ways alone.
  GifReductionOptions() = default;
  GifReductionOptions(std::string method, std::string dither, std::optional<DisplayBits> display = std::nullopt)
      : Method(std::move(method)), Dither(std::move(dither)), Display(display) {}

  std::string Method = "cube";  // one of GifReductionNames()
  std::string Dither = "none";  // one of GifDitherNames()
  // The display the "display" reduction makes its table for; none shows every colour (8:8:8).
  // The other reductions do not read it.
  std::optional<DisplayBits> Display;
  friend bool operator==(const GifReductionOptions&, const GifReductionOptions&) = default;
};

// The reduction made for the phone's display: a table of colours the display shows, the error
// diffused against them.
inline constexpr const char* DisplayReductionName = "display";
// The display reduction with the dither method the quality bench found best.
GifReductionOptions DisplayReduction(std::optional<DisplayBits> display);

// The names of the colour reductions and of the dither methods, in the module's order.
std::vector<std::string> GifReductionNames();
std::vector<std::string> GifDitherNames();
// What the table of a reduction holds, in Russian: "куб из 216 цветов". A name that is not in
// the list throws std::invalid_argument.
std::string GifReductionCaption(const std::string& name);

// The bytes of the GIF file the window saves for this picture.
std::vector<std::uint8_t> EncodeCalendarGif(const CalendarPicture& picture);
// The same file with another reduction; the default options give exactly the window's bytes.
// "none" keeps every colour of the picture, which has far fewer than 256. A name that is not in
// the lists throws std::invalid_argument.
std::vector<std::uint8_t> EncodeCalendarGif(const CalendarPicture& picture, const GifReductionOptions& options);

// The picture as the GIF file holds it: the colour index of every pixel, rows from the top, and
// the colour table the indices point into, exactly as EncodeCalendarGif writes them.
struct GifPictureColors {
  std::vector<std::uint8_t> Indices;
  std::vector<Rgb> Table;
  int Width = CalendarPicture::T300Width;

  Rgb At(int x, int y) const {
    return Table.at(
        Indices.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)));
  }
};

GifPictureColors ReduceForGif(const CalendarPicture& picture, const GifReductionOptions& options = {});

// Every pixel's colour, rows from the top: the picture's own without a reduction, or with one the
// GIF table's colour that the reduction gives it; what the PNG and JPEG files hold.
std::vector<Rgb> ColorsToWrite(const CalendarPicture& picture, const std::optional<GifReductionOptions>& reduction);

// The file's bytes and the frame they hold, from one reduction: what the colour report reads
// beside the file it accompanies.
struct EncodedGif {
  std::vector<std::uint8_t> Bytes;
  GifPictureColors Frame;
};
EncodedGif EncodeCalendarGifAndFrame(const CalendarPicture& picture, const GifReductionOptions& options = {});

}  // namespace tarvin
