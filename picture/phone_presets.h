// The phones of the era a picture can be made for: each with its screen size and its display's
// colours, and the colours such a display shows for the GIF's colours.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/color.h"
#include "picture/picture_layout.h"

namespace tarvin {

// How many bits of red, green and blue the display has: 3:3:2 for 256 colours, 4:4:4 for
// 4,096, 5:6:5 for 65,536, 6:6:6 for 262,144.
struct DisplayBits {
  int Red = 8;
  int Green = 8;
  int Blue = 8;

  long DisplayColors() const { return 1L << (Red + Green + Blue); }
  friend bool operator==(const DisplayBits&, const DisplayBits&) = default;
};

// A channel as an n-bit display shows it: its top n bits kept, level i of the 2^n levels shown
// as i * 255 / (2^n - 1), rounded.
std::uint8_t DisplayLevel(std::uint8_t channel, int bits);
// A colour as the display shows it.
Rgb AsDisplayShows(Rgb color, DisplayBits bits);

// The picture formats a phone takes as its background, as bits; none known is 0.
enum BackgroundFormat : unsigned {
  ShowsGif = 1,
  ShowsJpeg = 2,
  ShowsPng = 4,
  ShowsBmp = 8,
  ShowsWbmp = 16,
  ShowsAnyPicture = 32,  // the phone converts whatever it is given
};

struct PhonePreset {
  std::string_view Maker;
  std::string_view Model;  // "T610 / T616": models with the same screen
  int Width = 0;
  int Height = 0;
  DisplayBits Bits;
  unsigned Backgrounds = 0;  // BackgroundFormat bits

  // "Sony Ericsson T610 / T616"
  std::string Name() const;
  PictureLayout Layout() const { return PictureLayout::ForScreen(Width, Height); }
};

// Whether the phone shows a file of that format ("gif", "jpeg", "png", "bmp", "wbmp", or an
// output format's name) as its background; nothing when its formats are not known.
std::optional<bool> ShowsAsBackground(const PhonePreset& phone, std::string_view format);

// The T300 first; then by maker.
std::span<const PhonePreset> PhonePresets();
const PhonePreset& DefaultPhone();

// The preset named: its whole name, or one of its models with or without the maker, letters in
// any case, spaces and hyphens ignored ("t610", "sony-ericsson-t616", "SonyEricsson T300").
std::optional<PhonePreset> FindPhone(std::string_view name);

}  // namespace tarvin
