// What every front end calls a phone preset and the other targets: the window's menu "Телефон",
// the page's list of phones and tarvin-cli --phone list all take their texts from here, and so
// does the caption over the picture as the target's display shows it.
#pragma once

#include <string>

#include "picture/phone_presets.h"
#include "picture/picture_target.h"

namespace tarvin {

// The item after the presets, for a screen of a size typed by hand.
inline constexpr const char* OtherScreenCaption = "Другой размер...";

// "128 × 160"
std::string PhoneSizeText(const PhonePreset& phone);
// The display's colours and bits, "65536 цветов (5:6:5)".
std::string PhoneColorsText(const PhonePreset& phone);
// In the submenu of its maker: "T610 / T616 — 128 × 160".
std::string PhoneModelCaption(const PhonePreset& phone);
// In one list of every maker's phones: "Sony Ericsson T610 / T616 — 128 × 160".
std::string PhoneCaption(const PhonePreset& phone);
// A line of tarvin-cli --phone list: "Sony Ericsson T610 / T616  128 × 160  65536 цветов (5:6:5)".
std::string PhoneListLine(const PhonePreset& phone);

// Over the picture as the target's display shows it: "На экране телефона". A size typed by hand
// has no display known, so what stands there is the picture as saved, and the caption says so.
inline constexpr const char* OnPhoneScreenCaption = "На экране телефона";
std::string ShownPictureCaption(const PictureTarget& target);

}  // namespace tarvin
