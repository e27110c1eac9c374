// Files that are no picture, are cut short, damaged, empty, of no size or claim a size far
// beyond the limits: each gives its Russian message naming the file, without a crash and
// without a buffer of the size its header claims.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "largest_allocation.h"
#include "picture/files/picture_file.h"
#include "picture_fixtures.h"
#include "platform/utf8_path.h"
#include "support/scratch_folder.h"

namespace tarvin {
namespace {

using testing::Bytes;
using testing::PictureOf;

// The tail shared by every message for a format the readers do not take, listing the ones they do.
const std::string NotRead = "читаются JPEG, PNG, GIF, BMP и WebP.";

// Copies the string's chars as bytes; a std::string built with an explicit length keeps its
// embedded NULs, which the HEIC, AVIF and TIFF rows rely on.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Keeps the first keep bytes; every call here passes a smaller size, so the file ends early.
Bytes Cut(Bytes bytes, std::size_t keep) {
  bytes.resize(keep);
  return bytes;
}

// Channels are computed in int and truncated to 8 bits: x·7 for x = 40 gives 280 − 256 = 24. Alpha
// is always 255.
BackgroundPicture Gradient(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                               static_cast<std::uint8_t>(x * y), 255});
    }
  }
  return PictureOf(width, height, rgba);
}

// A JPEG whose frame header says `width` × `height`.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
  Bytes jpeg = testing::JpegOf(Gradient(8, 8), 90);
  // Scans for the baseline frame marker FF C0, after which come a 2-byte length and a 1-byte
  // precision, then height and width big-endian at +5..+8. The bound at + 9 < size keeps at + 8
  // inside the buffer; without the marker the JPEG is returned unchanged.
  for (std::size_t at = 2; at + 9 < jpeg.size(); ++at) {
    if (jpeg[at] == 0xFF && jpeg[at + 1] == 0xC0) {
      jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[at + 6] = static_cast<std::uint8_t>(height);
      jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[at + 8] = static_cast<std::uint8_t>(width);
      break;
    }
  }
  return jpeg;
}

// A lossless WebP whose header says 16384 × 16384 (the 14-bit sides at their largest).
Bytes WebpClaimingLargest() {
  Bytes webp = testing::WebpOf(Gradient(4, 4));
  // This relies on the lossless chunk following the 12-byte RIFF header, its 8-byte chunk header
  // ending at 20 with the signature byte; from bit 0 of byte 21, 14 bits hold width − 1 and 14
  // bits height − 1, little-endian.
  webp[21] = webp[22] = webp[23] = 0xFF;
  // Bytes 21..23 plus the low nibble of 24 are all 28 bits, so both sides read 16383 + 1 = 16384;
  // the high nibble keeps the alpha and version bits.
  webp[24] = static_cast<std::uint8_t>((webp[24] & 0xF0) | 0x0F);
  return webp;
}

Bytes GifOfScreen(int width, int height, int frameWidth, int frameHeight) {
  // A black-and-white palette and one frame at the origin filled with index 1; the screen and
  // frame sizes may disagree, which the huge and no-pixel rows use.
  return testing::GifOf(width, height, {0, 0, 0, 255, 255, 255},
                        {{0, 0, frameWidth, frameHeight,
                          std::vector<std::uint8_t>(static_cast<std::size_t>(frameWidth * frameHeight), 1)}});
}

TEST(HostilePictureFiles, EachIsRefusedWithItsMessage) {
  const Bytes jpeg = testing::JpegOf(Gradient(64, 64), 90);
  const Bytes png =
      testing::PngOf({16, 16, PNG_COLOR_TYPE_RGBA, 8, false, testing::RgbaRows(Gradient(16, 16)), {}, {}});
  const Bytes gif = GifOfScreen(32, 32, 32, 32);
  const Bytes webp = testing::WebpOf(Gradient(32, 32));
  const Bytes bmp = testing::BmpOf(Gradient(8, 8), 24, false);
  Bytes rleBmp = bmp;
  // Offset 30 is the compression field of the info header that follows the 14-byte file header.
  rleBmp[30] = 1;  // compression: 8-bit RLE
  Bytes hugeBmp = bmp;
  // Bytes 18..21 are the little-endian width: 0x00FFFFFF = 16 777 215, the height staying 8, as
  // the message expects.
  hugeBmp[18] = hugeBmp[19] = hugeBmp[20] = 0xFF;  // 16 777 215 wide
  hugeBmp[21] = 0;
  const std::string tooLarge =
      "слишком велика: программа читает картинки не больше 16384 точек по стороне и 40 "
      "миллионов точек всего.";
  struct Row {
    const char* Name;
    Bytes File;
    std::string Message;  // after "«name»: "
  };
  // Cut(gif, 13 + 6) keeps the 6-byte signature, the 7-byte screen descriptor and the 2 × 3-byte
  // colour table, so no frame follows; Cut(png, 12) keeps the 8-byte signature and the first
  // chunk's length.
  const Row rows[] = {
      {"пусто.jpg", {}, "файл пуст."},
      {"текст.jpg", Text("это не картинка\n"), "такие картинки программа не читает; " + NotRead},
      {"x.heic",
       Cut(Text(std::string("\0\0\0\x18"
                            "ftypheic\0\0\0\0mif1heic",
                            24)),
           24),
       "картинки HEIC программа не читает; " + NotRead},
      {"x.avif",
       Text(std::string("\0\0\0\x1c"
                        "ftypavif",
                        12)),
       "картинки AVIF программа не читает; " + NotRead},
      {"x.tif", Text(std::string("II*\0\x08\0\0\0", 8)), "картинки TIFF программа не читает; " + NotRead},
      {"x.svg", Text("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>"),
       "картинки SVG программа не читает; " + NotRead},
      {"x.pdf", Text("%PDF-1.4\n"), "картинки PDF программа не читает; " + NotRead},
      {"обрезан.jpg", Cut(jpeg, jpeg.size() / 2), "файл JPEG повреждён или обрезан."},
      {"без конца.jpg", Cut(jpeg, jpeg.size() - 2), "файл JPEG повреждён или обрезан."},
      {"заголовок.jpg", Cut(jpeg, 20), "файл JPEG повреждён или обрезан."},
      {"огромный.jpg", JpegClaiming(65000, 65000), "картинка 65000 × 65000 " + tooLarge},
      {"пустой.jpg", JpegClaiming(0, 8), "файл JPEG повреждён или обрезан."},
      {"обрезан.png", Cut(png, png.size() / 2), "файл PNG повреждён или обрезан."},
      {"подпись.png", Cut(png, 12), "файл PNG повреждён или обрезан."},
      {"огромный.png", testing::HugePngHeader(100'000, 100'000, 50'000), "картинка 100000 × 100000 " + tooLarge},
      {"нулевой.png", testing::HugePngHeader(0, 10, 100), "у картинки нет ни одной точки."},
      {"обрезан.gif", Cut(gif, gif.size() - 8), "файл GIF повреждён или обрезан."},
      {"огромный.gif", GifOfScreen(65535, 65535, 1, 1), "картинка 65535 × 65535 " + tooLarge},
      {"кадр.gif", GifOfScreen(4, 4, 0, 0), "у картинки нет ни одной точки."},
      {"без кадров.gif", Cut(gif, 13 + 6), "файл GIF повреждён или обрезан."},
      {"обрезан.webp", Cut(webp, webp.size() / 2), "файл WebP повреждён или обрезан."},
      {"огромный.webp", WebpClaimingLargest(), "картинка 16384 × 16384 " + tooLarge},
      {"обрезан.bmp", Cut(bmp, bmp.size() - 10), "файл BMP повреждён, обрезан или сжат; читаются несжатые BMP."},
      {"сжат.bmp", rleBmp, "файл BMP повреждён, обрезан или сжат; читаются несжатые BMP."},
      {"огромный.bmp", hugeBmp, "картинка 16777215 × 8 " + tooLarge},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // Reset for each row, so the limit below measures this file's read alone.
    testing::ResetLargestAllocation();
    const auto start = std::chrono::steady_clock::now();
    try {
      // Only PictureFileError is caught: any other exception leaves the loop and fails the test,
      // and returning normally is reported as a failure.
      ReadPictureFile(row.File, row.Name);
      ADD_FAILURE() << "read";
    } catch (const PictureFileError& error) {
      EXPECT_EQ(error.what(), "«" + std::string(row.Name) + "»: " + row.Message);
    }
    // 1 << 20 is 1 MiB, far below what 65000 × 65000 or 16384 × 16384 pixels would need, so each
    // claimed size must be refused before a buffer is sized by it.
    EXPECT_LT(testing::LargestAllocation(), std::size_t{1} << 20);
    // Refused from the header: well under a second even under the sanitizers.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}

TEST(HostilePictureFiles, AFileLargerThanTheLimitIsRefusedUnread) {
  testing::ScratchFolder folder;
  const std::filesystem::path path = PathFromUtf8(folder.File("большой.png"));
  // Only the first four signature bytes are written; what the resize adds is zeros, so the refusal
  // must come from the size.
  std::ofstream(path) << "\x89PNG";
  std::filesystem::resize_file(path, MaxPictureFileBytes + 1);  // sparse: no disk is written
  testing::ResetLargestAllocation();
  try {
    ReadPictureFile(path);
    ADD_FAILURE() << "read";
  } catch (const PictureFileError& error) {
    EXPECT_STREQ(error.what(), "«большой.png»: файл больше 64 МБ; такие большие картинки программа не читает.");
  }
  // One byte over the limit, yet no large buffer was taken: the file was refused by its size, not
  // read into memory.
  EXPECT_LT(testing::LargestAllocation(), std::size_t{1} << 20);
  // A folder and a missing file are refused with the same exception type; their messages are not
  // checked here.
  EXPECT_THROW(ReadPictureFile(folder.Path()), PictureFileError);
  EXPECT_THROW(ReadPictureFile(folder.Path() / "нет.png"), PictureFileError);
}

}  // namespace
}  // namespace tarvin
