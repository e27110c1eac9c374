// The place in PhonePresets() of the preset with a given model, as the menu "Телефон" and the
// session count presets.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string_view>

#include "picture/phone_presets.h"

namespace tarvin::testing {

inline std::size_t PresetIndex(std::string_view model) {
  const std::span<const PhonePreset> presets = PhonePresets();
  for (std::size_t i = 0; i < presets.size(); ++i) {
    if (presets[i].Model == model) return i;
  }
  ADD_FAILURE() << "no preset " << model;
  return 0;
}

}  // namespace tarvin::testing
