// The target kept between runs: a preset by its whole name ("Sony Ericsson K700"), a size given
// by hand as "176 × 220". A store that names nothing known gives the T300.
#pragma once

#include "picture/picture_target.h"
#include "session/settings_store.h"

namespace tarvin {

inline constexpr const char* PresetSettingKey = "phone/preset";
inline constexpr const char* ScreenSettingKey = "phone/screen";

PictureTarget KeptTarget(const SettingsStore& store);
void KeepTarget(SettingsStore& store, const PictureTarget& target);

}  // namespace tarvin
