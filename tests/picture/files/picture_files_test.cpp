// Each format the readers take, as the libraries' own encoders write it, read back to the
// pixels it holds; the EXIF orientations; a folder's pictures in their order.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>

#include "picture/files/picture_file.h"
#include "picture_fixtures.h"
#include "platform/utf8_path.h"
#include "support/scratch_folder.h"

namespace tarvin {
namespace {

using testing::Bytes;
using testing::PictureOf;

// Red, green, blue, white, black, yellow: 2 × 3, rows from the top (a b / c d / e f).
const std::vector<std::uint8_t> SixColours = {255, 0,   0,   255, 0, 255, 0, 255, 0,   0,   255, 255,
                                              255, 255, 255, 255, 0, 0,   0, 255, 255, 255, 0,   255};

// The picture the encoders are fed, and the one expected back from every format that keeps colours
// exactly.
BackgroundPicture SixColourPicture() { return PictureOf(2, 3, SixColours); }

// The largest difference of any channel; the sizes must agree.
int LargestDifference(const BackgroundPicture& a, const BackgroundPicture& b) {
  // Sizes are checked with EXPECT, so a mismatch is reported and the comparison still runs when
  // the byte counts agree.
  EXPECT_EQ(a.Width, b.Width);
  EXPECT_EQ(a.Height, b.Height);
  // 256 exceeds any difference of 8-bit channels, so pictures of different sizes fail every
  // tolerance.
  if (a.Rgba.size() != b.Rgba.size()) return 256;
  int largest = 0;
  // The bytes are promoted to int before subtracting, so 0 − 255 gives −255 and abs gives 255,
  // with no wrap.
  for (std::size_t i = 0; i < a.Rgba.size(); ++i) largest = std::max(largest, std::abs(a.Rgba[i] - b.Rgba[i]));
  return largest;
}

std::vector<std::uint8_t> Opaque(const PictureBytes& pixels) {
  std::vector<std::uint8_t> rgba(pixels.begin(), pixels.end());
  // Every fourth byte is alpha: the 32-bit BMP row expects its colours kept and its transparency
  // gone.
  for (std::size_t at = 3; at < rgba.size(); at += 4) rgba[at] = 255;
  return rgba;
}

TEST(PictureFiles, EachFormatReadsToItsPixels) {
  // 2 × 2: an opaque orange, a half-transparent blue, a transparent pixel, an opaque grey.
  const BackgroundPicture withAlpha = PictureOf(2, 2, {255, 128, 0, 255, 0, 0, 255, 128, 0, 0, 0, 0, 90, 90, 90, 255});
  // A 2-bit grey PNG of the levels 0..3 and an 8-bit palette with a transparent entry.
  testing::PngFixture grey2{4, 1, PNG_COLOR_TYPE_GRAY, 2, false, {0b00011011}, {}, {}};
  // Indices 2, 1, 0 with tRNS {255, 0}: entry 0 opaque, entry 1 fully transparent, entry 2 beyond
  // the tRNS list and so opaque, giving the expected 70 80 90 255, 40 50 60 0, 10 20 30 255.
  testing::PngFixture palette{
      3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {2, 1, 0}, {10, 20, 30, 40, 50, 60, 70, 80, 90}, {255, 0}};
  // 16 bits a channel: 0x1234 becomes 0x12, 0xFF80 becomes 0xFF (scaled, not cut).
  testing::PngFixture deep{1, 1, PNG_COLOR_TYPE_RGB, 16, false, {0x12, 0x34, 0xFF, 0x80, 0x00, 0x7F}, {}, {}};
  // The tRNS value 0, 7 is grey 7 in two bytes, making the first pixel transparent and leaving 200
  // opaque.
  testing::PngFixture greyTrns{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {7, 200}, {}, {0, 7}};
  // Interlaced: 9 × 9 reaches every one of the seven passes.
  testing::PngFixture interlaced{9, 9, PNG_COLOR_TYPE_GRAY, 8, true, {}, {}, {}};
  std::vector<std::uint8_t> ramp;
  // Each of the 81 pixels gets its own level i·3 (0..240), so a pixel placed by the wrong pass
  // shows; ramp holds the same levels as opaque RGBA grey.
  for (int i = 0; i < 81; ++i) {
    interlaced.Rows.push_back(static_cast<std::uint8_t>(i * 3));
    ramp.insert(ramp.end(), {static_cast<std::uint8_t>(i * 3), static_cast<std::uint8_t>(i * 3),
                             static_cast<std::uint8_t>(i * 3), 255});
  }
  // Two palette entries, (1, 2, 3) and (200, 100, 50).
  const std::vector<std::uint8_t> bmpPalette = {1, 2, 3, 200, 100, 50};
  // The first channel of each pixel is its palette index, 1, 0, 1, read back as those entries'
  // colours.
  const BackgroundPicture indices = PictureOf(3, 1, {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0});

  struct Row {
    const char* Name;
    Bytes File;
    BackgroundPicture Expected;
    int Tolerance;  // a JPEG keeps its colours within a few levels
  };
  // Tolerance 0 demands exact pixels of the lossless formats; the 2-bit grey levels 0..3 scale by
  // 255 / 3 = 85, and the grey JPEG, fed red 40 and 220, reads back as equal triples.
  const Row rows[] = {
      {"jpeg q100", testing::JpegOf(SixColourPicture(), 100), SixColourPicture(), 6},
      {"jpeg grey", testing::JpegOf(PictureOf(2, 1, {40, 0, 0, 255, 220, 0, 0, 255}), 100, {}, true),
       PictureOf(2, 1, {40, 40, 40, 255, 220, 220, 220, 255}), 3},
      {"jpeg progressive", testing::JpegOf(SixColourPicture(), 100, {}, false, true), SixColourPicture(), 6},
      // Adobe's inverted inks: no ink but black half (127) is a mid grey; full yellow ink is yellow.
      {"jpeg cmyk", testing::CmykJpegOf(2, 1, {255, 255, 255, 127, 255, 255, 0, 255}),
       PictureOf(2, 1, {127, 127, 127, 255, 255, 255, 0, 255}), 4},
      {"png rgba", testing::PngOf({2, 2, PNG_COLOR_TYPE_RGBA, 8, false, testing::RgbaRows(withAlpha), {}, {}}),
       withAlpha, 0},
      {"png grey 2 bits", testing::PngOf(grey2),
       PictureOf(4, 1, {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 255, 255, 255, 255, 255}), 0},
      {"png palette trns", testing::PngOf(palette), PictureOf(3, 1, {70, 80, 90, 255, 40, 50, 60, 0, 10, 20, 30, 255}),
       0},
      {"png 16 bits", testing::PngOf(deep), PictureOf(1, 1, {0x12, 0xFF, 0x00, 255}), 0},
      {"png grey trns", testing::PngOf(greyTrns), PictureOf(2, 1, {7, 7, 7, 0, 200, 200, 200, 255}), 0},
      {"png interlaced", testing::PngOf(interlaced), PictureOf(9, 9, ramp), 0},
      {"gif",
       testing::GifOf(2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 255, 0},
                      {{0, 0, 2, 3, {0, 1, 2, 3, 4, 5}}}),
       SixColourPicture(), 0},
      {"bmp 24 bottom-up", testing::BmpOf(SixColourPicture(), 24, false), SixColourPicture(), 0},
      {"bmp 32 top-down", testing::BmpOf(withAlpha, 32, true), PictureOf(2, 2, Opaque(withAlpha.Rgba)), 0},
      {"bmp 8 palette", testing::BmpOf(indices, 8, false, bmpPalette),
       PictureOf(3, 1, {200, 100, 50, 255, 1, 2, 3, 255, 200, 100, 50, 255}), 0},
      {"webp lossless", testing::WebpOf(withAlpha), withAlpha, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    // The name passed in is the one the picture keeps, whatever its format.
    const BackgroundPicture read = ReadPictureFile(row.File, "картинка");
    EXPECT_EQ(read.Name, "картинка");
    EXPECT_LE(LargestDifference(read, row.Expected), row.Tolerance);
  }
}

TEST(PictureFiles, GifGivesItsFirstFrameOnTheScreenWithItsTransparency) {
  // A 4 × 2 screen; the first frame covers (1,0)-(2,1) with index 2 transparent, interlaced;
  // the second frame would paint everything white.
  const std::vector<std::uint8_t> palette = {10, 10, 10, 200, 0, 0, 0, 0, 0, 255, 255, 255};
  // The first frame sits at x = 1, 2 × 2; the second would paint index 3, white, over the whole
  // screen, and must not show.
  const Bytes gif = testing::GifOf(
      4, 2, palette, {{1, 0, 2, 2, {0, 1, 2, 0}, 2, true}, {0, 0, 4, 2, std::vector<std::uint8_t>(8, 3)}});
  const BackgroundPicture read = ReadPictureFile(gif, "a.gif");
  // Pixels outside the first frame and the transparent index at (1, 1) read as all-zero RGBA; (2,
  // 1) holds index 0, the dark grey.
  const BackgroundPicture expected = PictureOf(4, 2, {0, 0, 0, 0, 10, 10, 10, 255, 200, 0,  0,  255, 0, 0, 0, 0,
                                                      0, 0, 0, 0, 0,  0,  0,  0,   10,  10, 10, 255, 0, 0, 0, 0});
  EXPECT_EQ(read.Rgba, expected.Rgba);
  EXPECT_EQ(read.Width, 4);
}

TEST(PictureFiles, AnimatedWebpGivesItsFirstFrame) {
  const BackgroundPicture first = PictureOf(2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
  const BackgroundPicture second = PictureOf(2, 1, {0, 255, 0, 255, 255, 255, 255, 255});
  // The frames differ at every pixel and the tolerance is 0, so any trace of the second frame
  // fails.
  const BackgroundPicture read = ReadPictureFile(testing::AnimatedWebpOf({first, second}), "a.webp");
  EXPECT_EQ(LargestDifference(read, first), 0);
}

// The stored 2 × 3 picture a b / c d / e f, shown upright as each orientation says.
TEST(PictureFiles, JpegIsTurnedUprightByEachExifOrientationInBothByteOrders) {
  const auto colour = [](char name) {
    // Letters a..f pick the 4-byte RGBA pixel at (letter − 'a')·4 in SixColours.
    const std::size_t at = static_cast<std::size_t>(name - 'a') * 4;
    return std::vector<std::uint8_t>(SixColours.begin() + static_cast<long>(at),
                                     SixColours.begin() + static_cast<long>(at + 4));
  };
  struct Row {
    int Orientation;
    int Width;
    const char* Layout;  // rows from the top
  };
  // Orientations 5..8 swap the sides, so the upright picture is 3 wide; for 6, the stored a b / c
  // d / e f turned clockwise reads e c a / f d b.
  const Row rows[] = {{1, 2, "abcdef"}, {2, 2, "badcfe"}, {3, 2, "fedcba"}, {4, 2, "efcdab"},
                      {5, 3, "acebdf"}, {6, 3, "ecafdb"}, {7, 3, "fdbeca"}, {8, 3, "bdface"}};
  // false writes the EXIF little-endian (II), true big-endian (MM); both must give the same
  // picture.
  for (const bool bigEndian : {false, true}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(std::to_string(row.Orientation) + (bigEndian ? " MM" : " II"));
      std::vector<std::uint8_t> expected;
      for (const char* name = row.Layout; *name != '\0'; ++name) {
        const auto pixel = colour(*name);
        expected.insert(expected.end(), pixel.begin(), pixel.end());
      }
      const Bytes jpeg =
          testing::JpegOf(SixColourPicture(), 100, testing::ExifWithOrientation(row.Orientation, bigEndian));
      const BackgroundPicture read = ReadPictureFile(jpeg, "фото.jpg");
      // 6 / Width gives the height: 3 rows when 2 wide, 2 rows when 3 wide.
      EXPECT_LE(LargestDifference(read, PictureOf(row.Width, 6 / row.Width, expected)), 6);
    }
  }
}

TEST(PictureFiles, ExifOfNoUseLeavesThePictureAsStored) {
  Bytes outside = testing::ExifWithOrientation(6, false);
  outside[10] = 200;  // the directory's offset beyond the segment
  Bytes wrongValue = testing::ExifWithOrientation(9, true);
  // Each variant's orientation cannot be used: a directory beyond the segment, the value 9 outside
  // 1..8, or a TIFF header that stops after its byte order; each leaves the picture as stored,
  // within JPEG's tolerance.
  for (const Bytes& app1 : {outside, wrongValue, Bytes{'E', 'x', 'i', 'f', 0, 0, 'I', 'I'}}) {
    const BackgroundPicture read = ReadPictureFile(testing::JpegOf(SixColourPicture(), 100, app1), "a.jpg");
    EXPECT_LE(LargestDifference(read, SixColourPicture()), 6);
  }
}

TEST(PictureFiles, AFolderGivesItsPicturesInTheByteOrderOfTheirNames) {
  testing::ScratchFolder folder;
  // Each file holds only "x"; the listing goes by names and never reads them.
  for (const char* name : {"b.PNG", "a.jpg", "я.gif", "c.txt", "Z.webp", "d.Jpeg", "e.bmp", "без расширения"}) {
    folder.Write(name, "x");
  }
  // A folder named like a picture must be left out.
  std::filesystem::create_directory(folder.Path() / "f.jpg");
  std::vector<std::string> names;
  for (const auto& path : PictureFilesIn(folder.Path())) names.push_back(PathToUtf8(path.filename()));
  // Extensions match in any case (b.PNG, d.Jpeg), while .txt and a name without an extension are
  // left out; names sort by their bytes, so "Z" (0x5A) precedes "a" (0x61) and the two-byte UTF-8
  // "я" follows every ASCII letter.
  EXPECT_EQ(names, (std::vector<std::string>{"Z.webp", "a.jpg", "b.PNG", "d.Jpeg", "e.bmp", "я.gif"}));

  testing::ScratchFolder empty;
  empty.Write("заметки.txt", "x");
  // The inner catch checks the message and rethrows, so EXPECT_THROW still sees a PictureFileError
  // from a folder with files but no pictures.
  EXPECT_THROW(
      {
        try {
          PictureFilesIn(empty.Path());
        } catch (const PictureFileError& error) {
          EXPECT_NE(std::string(error.what()).find("в папке нет картинок; читаются JPEG, PNG, GIF, BMP и WebP."),
                    std::string::npos)
              << error.what();
          throw;
        }
      },
      PictureFileError);
  // A folder that does not exist is refused as well.
  EXPECT_THROW(PictureFilesIn(empty.Path() / "нет"), PictureFileError);
}

TEST(PictureFiles, AFileIsReadByItsPathAndNamedByItsFileName) {
  testing::ScratchFolder folder;
  const Bytes png = testing::PngOf({2, 2, PNG_COLOR_TYPE_RGBA, 8, false, std::vector<std::uint8_t>(16, 9), {}, {}});
  // Write returns the written file's UTF-8 path, turned back into a filesystem path for reading.
  const std::string path = folder.Write("дача.png", std::string(png.begin(), png.end()));
  const BackgroundPicture read = ReadPictureFile(PathFromUtf8(path));
  // Only the file name is kept, not its folder.
  EXPECT_EQ(read.Name, "дача.png");
  // Every byte written was 9, the alpha included, and all sixteen read back unchanged, so an alpha
  // of 9 is kept as it is.
  EXPECT_EQ(read.Rgba, PictureBytes(16, 9));
}

}  // namespace
}  // namespace tarvin
