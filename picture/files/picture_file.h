// The person's own picture files, read into a BackgroundPicture to stand behind the calendar:
// JPEG (turned upright by its EXIF orientation), PNG, GIF (its first frame), BMP and WebP (an
// animation's first frame), each known by its first bytes, never by its name. Whatever a file
// holds, the answer is the picture or a PictureFileError with a Russian message naming the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "picture/background_picture.h"
#include "picture/files/picture_file_error.h"

namespace tarvin {

// The largest file ReadPictureFile(path) reads; a larger one is refused before it is read.
inline constexpr std::uintmax_t MaxPictureFileBytes = 64u << 20;

// The picture the bytes hold; `name` is what messages call it and becomes the picture's Name.
BackgroundPicture ReadPictureFile(std::span<const std::uint8_t> bytes, const std::string& name);
// The same for a file, named in messages by its file name (UTF-8).
BackgroundPicture ReadPictureFile(const std::filesystem::path& path);

// The picture files of a folder (jpg, jpeg, png, gif, bmp, webp in any case of letters), in the
// byte order of their UTF-8 names, so that every machine gives the same order. A folder that
// does not exist or holds none throws PictureFileError.
std::vector<std::filesystem::path> PictureFilesIn(const std::filesystem::path& folder);

// "JPEG, PNG, GIF, BMP и WebP", for messages and help texts.
std::string PictureFileFormatsText();

}  // namespace tarvin
