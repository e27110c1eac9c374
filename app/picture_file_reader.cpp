/*
 * Pairs the picture/files folder listing and file reading as the two lambdas of a
 * PictureFileReader.
 */
#include "app/picture_file_reader.h"

#include "picture/files/picture_file.h"

namespace tarvin {

PictureFileReader WindowPictureReader() {
  return {[](const std::filesystem::path& folder) { return PictureFilesIn(folder); },
          [](const std::filesystem::path& file) { return ReadPictureFile(file); }};
}

}  // namespace tarvin
