#include "picture/phone_presets.h"

#include <array>
#include <cmath>

#include "gif/display_reduction.h"

namespace tarvin {
namespace {

constexpr DisplayBits Bits332{3, 3, 2};
constexpr DisplayBits Bits444{4, 4, 4};
constexpr DisplayBits Bits453{4, 5, 3};
constexpr DisplayBits Bits565{5, 6, 5};
constexpr DisplayBits Bits666{6, 6, 6};

constexpr unsigned GifJpeg = ShowsGif | ShowsJpeg;
constexpr unsigned GifJpegWbmp = ShowsGif | ShowsJpeg | ShowsWbmp;
constexpr unsigned GifJpegPng = ShowsGif | ShowsJpeg | ShowsPng;
constexpr unsigned GifJpegPngWbmp = ShowsGif | ShowsJpeg | ShowsPng | ShowsWbmp;
constexpr unsigned NotKnown = 0;

// Sources: [M] the maker's own document, [S] a review or encyclopaedia, [W] the WURFL community
// device database (a hint only). A preset's size is the whole screen's. The formats it shows as
// a background are from the same sources, where phones.md's row names them.
constexpr std::array Presets = {
    // Sony Ericsson, "Adapting Images for Sony Ericsson Phones", June 2004 [M]; Esato T300 review
    PhonePreset{"Sony Ericsson", "T300 / T302 / T306", 101, 80, Bits332, GifJpeg},
    // Sony Ericsson T68i White Paper, April 2002, p. 67 [M]: "less blue colours"
    // backgrounds: GIF, JPEG, WBMP [M]
    PhonePreset{"Sony Ericsson", "T68i", 101, 80, Bits332, GifJpegWbmp},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]
    // backgrounds: the T68i's [M]
    PhonePreset{"Sony Ericsson", "T310 / T312", 101, 80, Bits332, GifJpegWbmp},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]
    // backgrounds: GIF, JPEG, WBMP [M]; WURFL's PNG and BMP [W] not taken
    PhonePreset{"Sony Ericsson", "T610 / T616", 128, 160, Bits565, GifJpegWbmp},
    // Sony Ericsson T630/T628 White Paper, October 2003, p. 64 [M]
    // backgrounds: GIF, JPEG, WBMP [M]; WURFL's PNG and BMP [W] not taken
    PhonePreset{"Sony Ericsson", "T630 / T628", 128, 160, Bits565, GifJpegWbmp},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]
    // backgrounds: GIF, JPEG, WBMP [M]; WURFL's PNG and BMP [W] not taken
    PhonePreset{"Sony Ericsson", "Z600", 128, 160, Bits565, GifJpegWbmp},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]: 4,096 colours printed as 4:5:3,
    // unverified; the screen with the flip open
    // backgrounds: BMP, GIF, JPEG, PNG, WBMP [M]
    PhonePreset{"Sony Ericsson", "P800", 208, 320, Bits453, ShowsBmp | GifJpegPngWbmp},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]; flip open
    // backgrounds: BMP, GIF, JPEG, PNG, WBMP [M]
    PhonePreset{"Sony Ericsson", "P900", 208, 320, Bits565, ShowsBmp | GifJpegPngWbmp},
    // WURFL [W]; 5:6:5 assumed for 16 bits
    PhonePreset{"Sony Ericsson", "K300", 128, 128, Bits565, GifJpegPng},
    // WURFL [W]; 5:6:5 assumed for 16 bits
    PhonePreset{"Sony Ericsson", "K500", 128, 160, Bits565, GifJpegPng},
    // reviews [S], WURFL [W]
    PhonePreset{"Sony Ericsson", "K700", 176, 220, Bits565, GifJpegPng},
    // reviews [S], WURFL [W]: 262,144 colours
    PhonePreset{"Sony Ericsson", "K750 / W800", 176, 220, Bits666, GifJpegPng},
    // WURFL [W]
    PhonePreset{"Sony Ericsson", "S700", 240, 320, Bits666, GifJpegPng},
    // Motorola T720 developer guide [M] for the colours (the low 4 bits of each channel dropped);
    // size from reviews [S] and WURFL [W]
    // backgrounds: GIF only (transfer.md: colinfahey.com's notes on the T720)
    PhonePreset{"Motorola", "T720", 120, 160, Bits444, ShowsGif},
    // "Creating Media for the Motorola E398" v1.0, p. 6 [M]
    PhonePreset{"Motorola", "E398", 176, 220, Bits565, GifJpegPngWbmp},
    // WURFL [W]
    PhonePreset{"Motorola", "V300 / V600", 176, 220, Bits565, GifJpegPngWbmp},
    // WURFL [W]
    PhonePreset{"Motorola", "RAZR V3", 176, 220, Bits565, GifJpegPngWbmp},
    // reviews [S], WURFL [W]: 12 bits
    PhonePreset{"Nokia", "6100 / 6610 / 7210", 128, 128, Bits444, GifJpegPngWbmp},
    // reviews [S], WURFL [W]
    PhonePreset{"Nokia", "6230", 128, 128, Bits565, GifJpegPng},
    // Nokia Series 60 UI Style Guide [M] for the 7650's screen: 12 bits
    // backgrounds: any picture, stored converted
    PhonePreset{"Nokia", "7650 / 3650", 176, 208, Bits444, ShowsAnyPicture},
    // reviews [S]
    // backgrounds: any picture, stored converted
    PhonePreset{"Nokia", "6600", 176, 208, Bits565, ShowsAnyPicture},
    // WURFL [W], low confidence
    // backgrounds: not known
    PhonePreset{"Nokia", "3510i", 96, 65, Bits444, NotKnown},
    // WURFL [W]; 3:3:2 assumed for 256 colours
    PhonePreset{"Siemens", "S55", 101, 80, Bits332, ShowsBmp | GifJpegPng},
    // WURFL [W]
    PhonePreset{"Siemens", "C60 / M55 / SL55", 101, 80, Bits444, ShowsBmp | GifJpegPng},
    // reviews [S], WURFL [W]
    // backgrounds: not known
    PhonePreset{"Siemens", "S65", 132, 176, Bits565, NotKnown},
    // reviews [S], WURFL [W]
    // backgrounds: not known
    PhonePreset{"Siemens", "SX1", 176, 220, Bits565, NotKnown},
    // reviews [S], WURFL [W]
    // backgrounds: not known
    PhonePreset{"Siemens", "C65", 130, 130, Bits565, NotKnown},
    // reviews [S], WURFL [W]
    PhonePreset{"Samsung", "SGH-T100", 128, 160, Bits444, ShowsGif},
    // WURFL [W]
    // backgrounds: not known
    PhonePreset{"Samsung", "E700", 128, 160, Bits565, NotKnown},
    // WURFL [W]
    // backgrounds: not known
    PhonePreset{"Samsung", "X100", 128, 128, Bits565, NotKnown},
};

// Lower-case ASCII without spaces and hyphens; other bytes (Cyrillic letters) stay as they are.
std::string Normalised(std::string_view text) {
  std::string result;
  for (const char c : text) {
    if (c == ' ' || c == '-') continue;
    result += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return result;
}

bool Names(const PhonePreset& phone, const std::string& wanted) {
  if (Normalised(phone.Name()) == wanted) return true;
  std::string_view models = phone.Model;
  while (!models.empty()) {
    const std::size_t slash = models.find('/');
    const std::string_view model = models.substr(0, slash);
    if (Normalised(model) == wanted || Normalised(std::string(phone.Maker) + std::string(model)) == wanted) return true;
    models = slash == std::string_view::npos ? std::string_view{} : models.substr(slash + 1);
  }
  return false;
}

}  // namespace

std::uint8_t DisplayLevel(std::uint8_t channel, int bits) { return DisplayChannelLevel(channel, bits); }

Rgb AsDisplayShows(Rgb color, DisplayBits bits) {
  return {DisplayLevel(color.Red, bits.Red), DisplayLevel(color.Green, bits.Green),
          DisplayLevel(color.Blue, bits.Blue)};
}

std::optional<bool> ShowsAsBackground(const PhonePreset& phone, std::string_view format) {
  if (phone.Backgrounds == NotKnown) return std::nullopt;
  if ((phone.Backgrounds & ShowsAnyPicture) != 0) return true;
  const std::string name = Normalised(format);
  const unsigned bit = name == "gif"                     ? ShowsGif
                       : name == "jpeg" || name == "jpg" ? ShowsJpeg
                       : name == "png"                   ? ShowsPng
                       : name == "bmp"                   ? ShowsBmp
                       : name == "wbmp"                  ? ShowsWbmp
                                                         : 0u;
  return (phone.Backgrounds & bit) != 0;
}

std::string PhonePreset::Name() const { return std::string(Maker) + " " + std::string(Model); }

std::span<const PhonePreset> PhonePresets() { return Presets; }

const PhonePreset& DefaultPhone() { return Presets.front(); }

std::optional<PhonePreset> FindPhone(std::string_view name) {
  const std::string wanted = Normalised(name);
  for (const PhonePreset& phone : Presets) {
    if (Names(phone, wanted)) return phone;
  }
  return std::nullopt;
}

}  // namespace tarvin
