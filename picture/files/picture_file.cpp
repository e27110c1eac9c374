/*
 * Chooses a picture's reader by its first bytes and refuses everything else with a message that
 * says why. ReadPictureFile(bytes) tries the Formats rows in order, each a magic string at an
 * offset, and the first row that matches reads the picture. When no row matches, ForeignFormat
 * names a known format the program does not read, so the message can say which.
 * ReadPictureFile(path) loads the file into memory within MaxPictureFileBytes and passes the bytes
 * on, and PictureFilesIn lists a folder's pictures by their extensions.
 */
#include "picture/files/picture_file.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <string_view>
#include <system_error>

#include "picture/files/bmp_file.h"
#include "picture/files/gif_file.h"
#include "picture/files/jpeg_file.h"
#include "picture/files/png_file.h"
#include "picture/files/webp_file.h"
#include "platform/ascii_text.h"
#include "platform/utf8_path.h"

namespace tarvin {
namespace {

using Bytes = std::span<const std::uint8_t>;
using Reader = BackgroundPicture (*)(Bytes bytes, const std::string& name);

bool StartsWith(Bytes bytes, std::size_t at, std::string_view magic) {
  // `at` is checked against the size before the subtraction, so a short input cannot wrap it: with
  // 10 bytes, "WEBP" at 8 leaves 2 < 4, so the answer is false.
  if (bytes.size() < at || bytes.size() - at < magic.size()) return false;
  return std::equal(magic.begin(), magic.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

struct Format {
  std::string_view Magic;
  std::size_t At;
  Reader Read;
};

// WebP's "RIFF" is followed by the size and then "WEBP", which the second row looks at.
constexpr std::array Formats = {
    Format{"\xFF\xD8\xFF", 0, ReadJpegFile},
    Format{"\x89PNG\r\n\x1A\n", 0, ReadPngFile},
    Format{"GIF87a", 0, ReadGifFile},
    Format{"GIF89a", 0, ReadGifFile},
    Format{"BM", 0, ReadBmpFile},
    Format{"WEBP", 8, ReadWebpFile},
};

// The name of a picture format the program knows by its first bytes but does not read.
std::string_view ForeignFormat(Bytes bytes) {
  // "ftyp" at 4 opens an ISO media file, whose brand follows at 8.
  if (StartsWith(bytes, 4, "ftyp")) {
    if (StartsWith(bytes, 8, "avif") || StartsWith(bytes, 8, "avis")) return "AVIF";
    for (const std::string_view brand : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1"}) {
      if (StartsWith(bytes, 8, brand)) return "HEIC";
    }
  }
  // Both TIFF byte orders; the explicit length keeps each string's NUL byte.
  if (StartsWith(bytes, 0, std::string_view("II*\0", 4)) || StartsWith(bytes, 0, std::string_view("MM\0*", 4))) {
    return "TIFF";
  }
  if (StartsWith(bytes, 0, "%PDF-")) return "PDF";
  // An SVG is text: "<svg" near the start, after an XML declaration, a comment or a doctype.
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), std::min<std::size_t>(bytes.size(), 1024));
  // Blanks and the bytes of a UTF-8 byte-order mark are skipped, so the first other byte must be
  // '<'; "<svg" may then be anywhere in the first 1024 bytes.
  const std::size_t first = head.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
  if (first != std::string_view::npos && head[first] == '<' && head.find("<svg") != std::string_view::npos) {
    return "SVG";
  }
  return {};
}

std::string NotReadText() { return "читаются " + PictureFileFormatsText() + "."; }

bool IsPictureName(const std::filesystem::path& path) {
  std::string extension = PathToUtf8(path.extension());
  // AsciiLower makes ".JPG" match; a file without one of these extensions is never listed,
  // whatever it holds.
  for (char& c : extension) c = AsciiLower(c);
  return extension == ".jpg" || extension == ".jpeg" || extension == ".png" || extension == ".gif" ||
         extension == ".bmp" || extension == ".webp";
}

}  // namespace

BackgroundPicture ReadPictureFile(std::span<const std::uint8_t> bytes, const std::string& name) {
  // An empty input is refused before any reader sees it.
  if (bytes.empty()) throw PictureFileError(name, "файл пуст.");
  for (const Format& format : Formats) {
    if (!StartsWith(bytes, format.At, format.Magic)) continue;
    // Only the row at 8 (WebP) also needs "RIFF" at the start.
    if (format.At == 8 && !StartsWith(bytes, 0, "RIFF")) continue;
    BackgroundPicture picture = format.Read(bytes, name);
    // Set here whatever name the reader gave the picture.
    picture.Name = name;
    return picture;
  }
  if (const std::string_view foreign = ForeignFormat(bytes); !foreign.empty()) {
    throw PictureFileError(name, "картинки " + std::string(foreign) + " программа не читает; " + NotReadText());
  }
  throw PictureFileError(name, "такие картинки программа не читает; " + NotReadText());
}

BackgroundPicture ReadPictureFile(const std::filesystem::path& path) {
  const std::string name = PathToUtf8(path.filename());
  std::error_code error;
  // An error counts as "not a folder"; opening the file below then reports it.
  if (std::filesystem::is_directory(path, error)) throw PictureFileError(name, "это папка, а не файл картинки.");
  const std::string tooLarge =
      "файл больше " + std::to_string(MaxPictureFileBytes >> 20) + " МБ; такие большие картинки программа не читает.";
  // The size may be unknown, for a pipe for instance; then nothing is refused here, and the read
  // loop keeps the limit.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > MaxPictureFileBytes) throw PictureFileError(name, tooLarge);
  std::ifstream file(path, std::ios::binary);
  if (!file) throw PictureFileError(name, "файл не открывается.");
  // Read in pieces up to a byte beyond the limit: a pipe has no size, and a file may grow.
  std::vector<std::uint8_t> bytes;
  if (!error) bytes.reserve(static_cast<std::size_t>(size));
  std::array<char, 65536> chunk;
  // The loop stops at the end of the file or once the bytes exceed the limit: a file of exactly
  // the limit is read whole and taken, and one byte more brings one more chunk and the refusal.
  while (file && bytes.size() <= MaxPictureFileBytes) {
    file.read(chunk.data(), chunk.size());
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + file.gcount());
  }
  // Reaching the end sets failbit, which is normal; only badbit is a failed read.
  if (file.bad()) throw PictureFileError(name, "файл не читается.");
  if (bytes.size() > MaxPictureFileBytes) throw PictureFileError(name, tooLarge);
  return ReadPictureFile(bytes, name);
}

std::vector<std::filesystem::path> PictureFilesIn(const std::filesystem::path& folder) {
  // A path ending in a separator has an empty file name, so the folder is named by its parent
  // path's last part, as for "Photos/".
  const std::string name = PathToUtf8(folder.filename().empty() ? folder.parent_path().filename() : folder.filename());
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) throw PictureFileError(name, "такой папки нет.");
  std::vector<std::filesystem::path> pictures;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) throw PictureFileError(name, "папка не открывается.");
  for (const std::filesystem::directory_entry& entry : entries) {
    // A failed check counts as not a regular file, and a link to a regular file counts as one.
    if (IsPictureName(entry.path()) && entry.is_regular_file(error)) pictures.push_back(entry.path());
  }
  if (pictures.empty()) throw PictureFileError(name, "в папке нет картинок; " + NotReadText());
  std::sort(pictures.begin(), pictures.end(),
            [](const auto& a, const auto& b) { return PathToUtf8(a.filename()) < PathToUtf8(b.filename()); });
  return pictures;
}

// The list NotReadText puts in every refusal of an unknown format.
std::string PictureFileFormatsText() { return "JPEG, PNG, GIF, BMP и WebP"; }

}  // namespace tarvin
