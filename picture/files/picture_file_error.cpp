/*
 * Builds the Russian messages the picture readers throw and holds the size bounds they share.
 * NewPicture runs CheckPictureSize before it allocates, so each picture it returns has a checked
 * size, and it turns a failed allocation into a PictureFileError.
 */
#include "picture/files/picture_file_error.h"

#include <new>

namespace tarvin {

PictureFileError::PictureFileError(const std::string& name, const std::string& text)
    : std::runtime_error("«" + name + "»: " + text) {}

void ThrowDamaged(const std::string& name, const std::string& format) {
  throw PictureFileError(name, "файл " + format + " повреждён или обрезан.");
}

void CheckPictureSize(const std::string& name, std::int64_t width, std::int64_t height) {
  // A signed header field can give zero or a negative size; both are refused first.
  if (width <= 0 || height <= 0) throw PictureFileError(name, "у картинки нет ни одной точки.");
  // The product is only computed once both sides are at most MaxSide, and in 64 bits.
  if (width > BackgroundPicture::MaxSide || height > BackgroundPicture::MaxSide ||
      width * height > BackgroundPicture::MaxPixels) {
    throw PictureFileError(name, "картинка " + std::to_string(width) + " × " + std::to_string(height) +
                                     " слишком велика: программа читает картинки не больше " +
                                     std::to_string(BackgroundPicture::MaxSide) + " точек по стороне и " +
                                     std::to_string(BackgroundPicture::MaxPixels / 1'000'000) +
                                     " миллионов точек всего.");
  }
}

BackgroundPicture NewPicture(const std::string& name, std::int64_t width, std::int64_t height, NewPixels pixels) {
  CheckPictureSize(name, width, height);
  BackgroundPicture picture;
  picture.Name = name;
  picture.Width = static_cast<int>(width);
  picture.Height = static_cast<int>(height);
  try {
    // Four bytes a pixel, RGBA: 1920 × 1080 takes 8 294 400 bytes.
    const std::size_t bytes = static_cast<std::size_t>(width * height) * 4;
    if (pixels == NewPixels::Unset) {
      picture.Rgba.resize(bytes);
    } else {
      picture.Rgba.assign(bytes, 0);
    }
  } catch (const std::bad_alloc&) {
    throw PictureFileError(
        name, "для картинки " + std::to_string(width) + " × " + std::to_string(height) + " не хватило памяти.");
  }
  return picture;
}

}  // namespace tarvin
