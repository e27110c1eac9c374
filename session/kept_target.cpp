/*
 * Keeps the picture target between runs under two settings keys, one filled and one blanked;
 * reading them back gives the default target wherever the kept text names nothing usable.
 */
#include "session/kept_target.h"

namespace tarvin {

PictureTarget KeptTarget(const SettingsStore& store) {
  if (const std::string name = store.Read(PresetSettingKey); !name.empty()) {
    if (const auto preset = FindPhone(name)) return PictureTarget::Of(*preset);
    // A kept preset name that is no longer found gives the default and never falls through to the
    // screen key.
    return PictureTarget::Default();
  }
  const auto size = ParseScreenSize(store.Read(ScreenSettingKey));
  if (!size) return PictureTarget::Default();
  try {
    return PictureTarget::OfScreen(*size);
  } catch (const ScreenSizeError&) {
    return PictureTarget::Default();
  }
}

void KeepTarget(SettingsStore& store, const PictureTarget& target) {
  store.Write(PresetSettingKey, target.PresetName.value_or(""));
  store.Write(ScreenSettingKey, target.PresetName ? "" : ScreenSizeText(target.Screen()));
}

}  // namespace tarvin
