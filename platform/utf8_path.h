// Paths reach the core as UTF-8 text ("цвета.tvc", "дни.ics") and leave it in messages the
// same way; these two turn that text into a file-system path and back without a locale.
#pragma once

#include <filesystem>
#include <string>

namespace tarvin {

inline std::filesystem::path PathFromUtf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace tarvin
