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

// Sources: [M] the maker's own document, [S] a review or encyclopaedia, [W] the WURFL community
// device database (a hint only). A preset's size is the whole screen's.
constexpr std::array Presets = {
    // Sony Ericsson, "Adapting Images for Sony Ericsson Phones", June 2004 [M]; Esato T300 review
    PhonePreset{"Sony Ericsson", "T300 / T302 / T306", 101, 80, Bits332},
    // Sony Ericsson T68i White Paper, April 2002, p. 67 [M]: "less blue colours"
    PhonePreset{"Sony Ericsson", "T68i", 101, 80, Bits332},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]
    PhonePreset{"Sony Ericsson", "T310 / T312", 101, 80, Bits332},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]
    PhonePreset{"Sony Ericsson", "T610 / T616", 128, 160, Bits565},
    // Sony Ericsson T630/T628 White Paper, October 2003, p. 64 [M]
    PhonePreset{"Sony Ericsson", "T630 / T628", 128, 160, Bits565},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]
    PhonePreset{"Sony Ericsson", "Z600", 128, 160, Bits565},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]: 4,096 colours printed as 4:5:3,
    // unverified; the screen with the flip open
    PhonePreset{"Sony Ericsson", "P800", 208, 320, Bits453},
    // "Adapting Images for Sony Ericsson Phones", June 2004 [M]; flip open
    PhonePreset{"Sony Ericsson", "P900", 208, 320, Bits565},
    // WURFL [W]; 5:6:5 assumed for 16 bits
    PhonePreset{"Sony Ericsson", "K300", 128, 128, Bits565},
    // WURFL [W]; 5:6:5 assumed for 16 bits
    PhonePreset{"Sony Ericsson", "K500", 128, 160, Bits565},
    // reviews [S], WURFL [W]
    PhonePreset{"Sony Ericsson", "K700", 176, 220, Bits565},
    // reviews [S], WURFL [W]: 262,144 colours
    PhonePreset{"Sony Ericsson", "K750 / W800", 176, 220, Bits666},
    // WURFL [W]
    PhonePreset{"Sony Ericsson", "S700", 240, 320, Bits666},
    // Motorola T720 developer guide [M] for the colours (the low 4 bits of each channel dropped);
    // size from reviews [S] and WURFL [W]
    PhonePreset{"Motorola", "T720", 120, 160, Bits444},
    // "Creating Media for the Motorola E398" v1.0, p. 6 [M]
    PhonePreset{"Motorola", "E398", 176, 220, Bits565},
    // WURFL [W]
    PhonePreset{"Motorola", "V300 / V600", 176, 220, Bits565},
    // WURFL [W]
    PhonePreset{"Motorola", "RAZR V3", 176, 220, Bits565},
    // reviews [S], WURFL [W]: 12 bits
    PhonePreset{"Nokia", "6100 / 6610 / 7210", 128, 128, Bits444},
    // reviews [S], WURFL [W]
    PhonePreset{"Nokia", "6230", 128, 128, Bits565},
    // Nokia Series 60 UI Style Guide [M] for the 7650's screen: 12 bits
    PhonePreset{"Nokia", "7650 / 3650", 176, 208, Bits444},
    // reviews [S]
    PhonePreset{"Nokia", "6600", 176, 208, Bits565},
    // WURFL [W], low confidence
    PhonePreset{"Nokia", "3510i", 96, 65, Bits444},
    // WURFL [W]; 3:3:2 assumed for 256 colours
    PhonePreset{"Siemens", "S55", 101, 80, Bits332},
    // WURFL [W]
    PhonePreset{"Siemens", "C60 / M55 / SL55", 101, 80, Bits444},
    // reviews [S], WURFL [W]
    PhonePreset{"Siemens", "S65", 132, 176, Bits565},
    // reviews [S], WURFL [W]
    PhonePreset{"Siemens", "SX1", 176, 220, Bits565},
    // reviews [S], WURFL [W]
    PhonePreset{"Siemens", "C65", 130, 130, Bits565},
    // reviews [S], WURFL [W]
    PhonePreset{"Samsung", "SGH-T100", 128, 160, Bits444},
    // WURFL [W]
    PhonePreset{"Samsung", "E700", 128, 160, Bits565},
    // WURFL [W]
    PhonePreset{"Samsung", "X100", 128, 128, Bits565},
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
