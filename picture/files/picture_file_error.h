// What the picture readers throw, and the bounds every one of them checks: a Russian message
// that names the file ("«дача.jpg»: …"), and the size a picture may have, checked from the file's
// header before its pixels are allocated.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "picture/background_picture.h"

namespace tarvin {

class PictureFileError : public std::runtime_error {
 public:
  // `text` follows the name: "«дача.jpg»: " + text.
  PictureFileError(const std::string& name, const std::string& text);
};

// The message of a file whose bytes the reader of its format could not take (cut short,
// damaged): "«x.png»: файл PNG повреждён или обрезан."
[[noreturn]] void ThrowDamaged(const std::string& name, const std::string& format);

// Throws when the picture is empty or larger than BackgroundPicture::MaxSide a side or
// MaxPixels in all; sizes as the header gives them, so any 32-bit value is taken.
void CheckPictureSize(const std::string& name, std::int64_t width, std::int64_t height);

// What a new picture's pixels are before its reader writes them: transparent black, or unset
// for a reader that writes every byte before it hands the picture over (a failed read throws
// the picture away), which spares a photo's megabytes a fill with zeros.
enum class NewPixels { Transparent, Unset };

// A picture of that size, once CheckPictureSize has passed.
BackgroundPicture NewPicture(const std::string& name, std::int64_t width, std::int64_t height,
                             NewPixels pixels = NewPixels::Transparent);

}  // namespace tarvin
