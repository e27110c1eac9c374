// The readers beside an independent decoder, Pillow (python3-pil), on files of every format: the
// same pixels, within the tolerance each row gives and says why.
#include <gtest/gtest.h>
#include <png.h>
#include <webp/encode.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "picture/files/picture_file.h"
#include "picture_fixtures.h"
#include "platform/utf8_path.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace tarvin {
namespace {

using testing::Bytes;
using testing::PictureOf;

// Each file of the folder as Pillow shows it (its first frame, turned by its EXIF orientation),
// RGBA, into NAME.rgba beside it.
constexpr const char* PillowScript = R"(import os, sys
from PIL import Image, ImageOps
folder = sys.argv[1]
for name in sorted(os.listdir(folder)):
    if name.endswith('.rgba') or name == 'errors':
        continue
    image = Image.open(os.path.join(folder, name))
    image.seek(0)
    image = ImageOps.exif_transpose(image).convert('RGBA')
    with open(os.path.join(folder, name + '.rgba'), 'wb') as out:
        out.write(image.tobytes())
)";

BackgroundPicture Photo(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int ring = ((x - width / 2) * (x - width / 2) + (y - height / 3) * (y - height / 3)) / 9;
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(ring % 256),
                               static_cast<std::uint8_t>((x ^ y) * 4), static_cast<std::uint8_t>(x < 4 ? 0 : 255)});
    }
  }
  return PictureOf(width, height, rgba);
}

Bytes LossyWebp(const BackgroundPicture& picture) {
  std::uint8_t* output = nullptr;
  const std::size_t size =
      WebPEncodeRGBA(picture.Rgba.data(), picture.Width, picture.Height, picture.Width * 4, 80.0F, &output);
  Bytes bytes(output, output + size);
  WebPFree(output);
  return bytes;
}

Bytes Deep16(const BackgroundPicture& picture) {
  testing::PngFixture deep{picture.Width, picture.Height, PNG_COLOR_TYPE_RGB, 16, true, {}, {}, {}};
  for (std::size_t at = 0; at < picture.Rgba.size(); at += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      const unsigned value = picture.Rgba[at + c] * 257u + (picture.Rgba[at + c] * 131u) % 257u;
      deep.Rows.insert(deep.Rows.end(), {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
    }
  }
  return testing::PngOf(deep);
}

// The largest channel difference; RGB counts only where the pixel is not wholly transparent,
// since a transparent pixel's colour is nobody's to see (Pillow keeps the palette's there).
int LargestDifference(const BackgroundPicture& ours, const std::vector<std::uint8_t>& peer) {
  if (peer.size() != ours.Rgba.size()) return 256;
  int largest = 0;
  for (std::size_t at = 0; at < peer.size(); at += 4) {
    const bool seen = ours.Rgba[at + 3] != 0 || peer[at + 3] != 0;
    for (std::size_t c = seen ? 0 : 3; c < 4; ++c) {
      largest = std::max(largest, std::abs(ours.Rgba[at + c] - peer[at + c]));
    }
  }
  return largest;
}

TEST(PicturePeer, PillowReadsTheSamePixels) {
  const BackgroundPicture photo = Photo(61, 47);
  struct Row {
    const char* Name;
    Bytes File;
    int Tolerance;
  };
  const Row rows[] = {
      // The same libjpeg-turbo, the same integer DCT and upsampling: the same pixels.
      {"420.jpg", testing::JpegOf(photo, 85, {}, false, false, true), 0},
      {"progressive.jpg", testing::JpegOf(photo, 75, {}, false, true, true), 0},
      {"upright.jpg", testing::JpegOf(photo, 90, testing::ExifWithOrientation(6, true)), 0},
      {"grey.jpg", testing::JpegOf(photo, 90, {}, true), 0},
      // Pillow cuts 16 bits to their top 8; libpng's png_set_scale_16 rounds: one level apart.
      {"deep.png", Deep16(photo), 1},
      {"alpha.png", testing::PngOf({61, 47, PNG_COLOR_TYPE_RGBA, 8, false, testing::RgbaRows(photo), {}, {}}), 0},
      {"interlaced.gif",
       testing::GifOf(8, 4, {0, 0, 0, 250, 10, 10, 10, 250, 10, 40, 40, 200},
                      {{1, 1, 6, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, 3, true}}),
       0},
      {"lossy.webp", LossyWebp(photo), 0},
      {"lossless.webp", testing::WebpOf(photo), 0},
      {"bottom-up.bmp", testing::BmpOf(photo, 24, false), 0},
  };
  testing::ScratchFolder folder;
  for (const Row& row : rows) folder.Write(row.Name, std::string(row.File.begin(), row.File.end()));
  const testing::ProgramRun run =
      testing::RunProgram("/usr/bin/python3", {"-c", PillowScript, PathToUtf8(folder.Path())}, folder.File("errors"));
  ASSERT_EQ(run.Status, 0) << run.Error;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    std::ifstream peerFile(PathFromUtf8(folder.File(std::string(row.Name) + ".rgba")), std::ios::binary);
    const std::vector<std::uint8_t> peer{std::istreambuf_iterator<char>(peerFile), {}};
    const int difference = LargestDifference(ReadPictureFile(row.File, row.Name), peer);
    EXPECT_LE(difference, row.Tolerance);
    std::cout << row.Name << ": largest difference from Pillow " << difference << "\n";
  }
}

}  // namespace
}  // namespace tarvin
