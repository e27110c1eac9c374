// What the export tests share: a file's bytes, and the picture "Сгенерировать" makes of a model.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "picture/compose_picture.h"

namespace tarvin::testing {

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline CalendarPicture Composed(const CalendarModel& model) {
  CalendarPicture picture;
  ComposePicture(model, picture);
  return picture;
}

}  // namespace tarvin::testing
