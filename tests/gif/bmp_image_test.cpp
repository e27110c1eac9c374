// Loading a TBitmap from a BMP file image in memory: the forms we write, other common forms,
// and malformed images, which must fail cleanly and leave the raster alone.
#include "gif/bmp_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

#include "gif/bitmap.h"
#include "gif_test_support.h"
#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::PixelOf24;
using testing::Rgb8;

// Stores the low 16 bits of value little-endian, low byte first.
void Put16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
// Little-endian as well: 0x12345678 goes down as 78 56 34 12.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  Put16(bytes, at, value & 0xFFFF);
  Put16(bytes, at + 2, value >> 16);
}

// A BMP image written field by field, independently of the module's own header writer.
struct BmpRecipe {
  int Width = 3;
  int Height = 2;  // negative: top-down
  int Bits = 24;
  std::uint32_t Compression = 0;
  std::vector<std::uint32_t> Masks;  // written after the 40-byte header
  std::vector<Rgb8> Table;
  std::uint32_t ColorsUsed = 0;
  // Byte at (x, y) of the row image, y counted in file order.
  std::function<std::uint8_t(std::size_t, int)> RowByte = [](std::size_t i, int row) {
    return static_cast<std::uint8_t>(i * 7 + static_cast<std::size_t>(row) * 31);
  };
};

// Lays out the 14-byte file header, the 40-byte info header, then masks, colour table and rows;
// every field not set here, such as the image size at 34, stays zero.
std::vector<std::uint8_t> BuildBmp(const BmpRecipe& recipe) {
  // Rows are padded to 32-bit words: the default 3 pixels of 24 bits take 9 bytes and so 12, and 3
  // pixels of 1 bit take 4.
  const std::size_t stride =
      (static_cast<std::size_t>(recipe.Width) * static_cast<std::size_t>(recipe.Bits) + 31) / 32 * 4;
  const int rows = recipe.Height < 0 ? -recipe.Height : recipe.Height;
  // With no masks or table the rows start at 54, so the default image is 54 + 2 * 12 = 78 bytes.
  const std::size_t offset = 14 + 40 + 4 * recipe.Masks.size() + 4 * recipe.Table.size();
  std::vector<std::uint8_t> bytes(offset + stride * static_cast<std::size_t>(rows));
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  Put32(bytes, 10, static_cast<std::uint32_t>(offset));
  Put32(bytes, 14, 40);
  Put32(bytes, 18, static_cast<std::uint32_t>(recipe.Width));
  Put32(bytes, 22, static_cast<std::uint32_t>(recipe.Height));
  Put16(bytes, 26, 1);
  Put16(bytes, 28, static_cast<std::uint32_t>(recipe.Bits));
  Put32(bytes, 30, recipe.Compression);
  Put32(bytes, 46, recipe.ColorsUsed);
  std::size_t at = 54;
  // (at += 4) - 4 writes each mask at the old position and moves at past it in one step.
  for (const std::uint32_t mask : recipe.Masks) Put32(bytes, (at += 4) - 4, mask);
  // Table entries go down blue, green, red, then a zero byte, as a BMP table holds them.
  for (const Rgb8& c : recipe.Table) {
    bytes[at++] = c.Blue;
    bytes[at++] = c.Green;
    bytes[at++] = c.Red;
    bytes[at++] = 0;
  }
  for (int row = 0; row < rows; ++row) {
    for (std::size_t i = 0; i < stride; ++i) bytes[at++] = recipe.RowByte(i, row);
  }
  return bytes;
}

TEST(TBitmapBmp, LoadsBottomUpAndTopDownRowsTheSameWay) {
  BmpRecipe bottomUp;
  // Stored row r begins with 100 r, so in this bottom-up file the top row starts with 100 and the
  // bottom row with 0.
  bottomUp.RowByte = [](std::size_t i, int row) {
    return static_cast<std::uint8_t>(i + 100 * static_cast<std::size_t>(row));
  };
  BmpRecipe topDown = bottomUp;
  topDown.Height = -2;
  // The top row is the last stored bottom-up and the first stored top-down.
  topDown.RowByte = [](std::size_t i, int row) {
    return static_cast<std::uint8_t>(i + 100 * static_cast<std::size_t>(1 - row));
  };

  TBitmap a;
  a.LoadFromBmpImage(BuildBmp(bottomUp));
  TBitmap b;
  b.LoadFromBmpImage(BuildBmp(topDown));
  ASSERT_EQ(a.PixelFormat(), pf24bit);
  ASSERT_EQ(b.Height(), 2);
  for (int y = 0; y < 2; ++y) {
    ASSERT_EQ(0, std::memcmp(a.ScanLine(y), b.ScanLine(y), 9)) << y;
  }
  EXPECT_EQ(a.ScanLine(0)[0], 100);  // the top row is the last in the file
  EXPECT_EQ(a.ScanLine(1)[0], 0);
}

TEST(TBitmapBmp, LoadsEveryFormatWeCanHoldWithOrWithoutFileHeader) {
  struct Case {
    const char* name;
    int bits;
    std::uint32_t compression;
    std::vector<std::uint32_t> masks;
    std::size_t tableEntries;
    TPixelFormat format;
  };
  const Case cases[] = {
      {"1 bit", 1, 0, {}, 2, pf1bit},
      {"4 bits", 4, 0, {}, 16, pf4bit},
      {"8 bits", 8, 0, {}, 256, pf8bit},
      {"16 bits plain is 5-5-5", 16, 0, {}, 0, pf15bit},
      {"16 bits 5-6-5 fields", 16, 3, {0xF800, 0x07E0, 0x001F}, 0, pf16bit},
      {"16 bits 5-5-5 fields", 16, 3, {0x7C00, 0x03E0, 0x001F}, 0, pf15bit},
      {"24 bits", 24, 0, {}, 0, pf24bit},
      {"32 bits", 32, 0, {}, 0, pf32bit},
      {"32 bits fields", 32, 3, {0xFF0000, 0x00FF00, 0x0000FF}, 0, pf32bit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BmpRecipe recipe;
    recipe.Bits = c.bits;
    recipe.Compression = c.compression;
    recipe.Masks = c.masks;
    recipe.Table.assign(c.tableEntries, Rgb8{1, 2, 3});
    const std::vector<std::uint8_t> image = BuildBmp(recipe);
    TBitmap raster;
    raster.LoadFromBmpImage(image);
    EXPECT_EQ(raster.PixelFormat(), c.format);
    EXPECT_EQ(raster.Width(), 3);
    EXPECT_EQ(raster.ColorTable().size(), c.tableEntries);
    // Rows come last in the built image, so the bottom row, stored first, starts two strides
    // before the end.
    const std::size_t bitsAt = image.size() - 2 * raster.RowBytes();
    EXPECT_EQ(0, std::memcmp(raster.ScanLine(1), image.data() + bitsAt, raster.RowBytes()));

    // The same bitmap as a resource holds it, without the file header: its rows lie right
    // behind the colour table and the masks, where the file header said they are.
    const TBmpLayout fromDib = ParseDibImage(std::span(image).subspan(BmpFileHeaderSize));
    EXPECT_EQ(fromDib.BitsOffset, bitsAt - BmpFileHeaderSize);
    EXPECT_EQ(fromDib.Format, c.format);
    EXPECT_EQ(fromDib.ColorTable, raster.ColorTable());
    EXPECT_EQ(fromDib.Stride, raster.RowBytes());
  }
}

TEST(TBitmapBmp, ColorsUsedLimitsTheTable) {
  BmpRecipe recipe;
  recipe.Bits = 8;
  recipe.Table = {{9, 8, 7}, {6, 5, 4}, {3, 2, 1}};
  // ColorsUsed = 3 limits an 8-bit table to three entries; entry 2, written as red 3, green 2,
  // blue 1, reads back blue first as {1, 2, 3, 0}.
  recipe.ColorsUsed = 3;
  TBitmap raster;
  raster.LoadFromBmpImage(BuildBmp(recipe));
  ASSERT_EQ(raster.ColorTable().size(), 3u);
  EXPECT_EQ(raster.ColorTable()[2], (TRGBQuad{1, 2, 3, 0}));
}

TEST(TBitmapBmp, MalformedImagesFailAndLeaveTheRasterAlone) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> spoil;
  };
  // The spoilers copy at and value, since put32 and put16 return before the stored spoilers run.
  const auto put32 = [](std::size_t at, std::uint32_t value) {
    return [at, value](std::vector<std::uint8_t>& bytes) { Put32(bytes, at, value); };
  };
  const auto put16 = [](std::size_t at, std::uint32_t value) {
    return [at, value](std::vector<std::uint8_t>& bytes) { Put16(bytes, at, value); };
  };
  // Cutting the rows short drops only the last byte, 78 to 77; 0x80000000 is the lowest 32-bit
  // height, and offset 20 points inside the headers, which end at 54.
  const Case cases[] = {
      {"nothing at all", [](std::vector<std::uint8_t>& bytes) { bytes.clear(); }},
      {"cut inside the info header", [](std::vector<std::uint8_t>& bytes) { bytes.resize(30); }},
      {"rows cut short", [](std::vector<std::uint8_t>& bytes) { bytes.pop_back(); }},
      {"wrong signature", [](std::vector<std::uint8_t>& bytes) { bytes[0] = 'X'; }},
      {"core header of 12 bytes", put32(14, 12)},
      {"info header beyond the end", put32(14, 0x7FFFFFF0)},
      {"zero width", put32(18, 0)},
      {"negative width", put32(18, 0xFFFFFFFF)},
      {"zero height", put32(22, 0)},
      {"lowest height", put32(22, 0x80000000)},
      {"huge height", put32(22, 0x7FFFFFFF)},
      {"two planes", put16(26, 2)},
      {"7 bits per pixel", put16(28, 7)},
      {"run-length compression", put32(30, 1)},
      {"bit fields on 24 bits", put32(30, 3)},
      {"bits before the headers end", put32(10, 20)},
      {"bits beyond the end", put32(10, 0xFFFFFF00)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils one thing in the default 78-byte 3 x 2 image of 24 bits.
    std::vector<std::uint8_t> image = BuildBmp(BmpRecipe{});
    c.spoil(image);
    // The raster starts as 2 x 2 in 8 bits, so a partial load would show in its format or width.
    TBitmap raster(2, 2, pf8bit);
    EXPECT_EQ(testing::ThrownMessage<EInvalidGraphic>([&] { raster.LoadFromBmpImage(image); }),
              "Bitmap image is not valid");
    EXPECT_EQ(raster.PixelFormat(), pf8bit);
    EXPECT_EQ(raster.Width(), 2);
  }
}

TEST(TBitmapBmp, MalformedIndexedAndFieldImagesFail) {
  // Each recipe is wrong in one way only: 17 colours where 4 bits index 16, 4-bit masks that are
  // neither 5-6-5 nor 5-5-5, and bit fields on an 8-bit image with a full table.
  BmpRecipe tooManyColors;
  tooManyColors.Bits = 4;
  tooManyColors.Table.assign(16, Rgb8{});
  tooManyColors.ColorsUsed = 17;
  BmpRecipe oddMasks;
  oddMasks.Bits = 16;
  oddMasks.Compression = 3;
  oddMasks.Masks = {0x000F, 0x00F0, 0x0F00};
  BmpRecipe fieldsOn8Bits;
  fieldsOn8Bits.Bits = 8;
  fieldsOn8Bits.Compression = 3;
  fieldsOn8Bits.Table.assign(256, Rgb8{});
  for (const BmpRecipe* recipe : {&tooManyColors, &oddMasks, &fieldsOn8Bits}) {
    TBitmap raster;
    EXPECT_THROW(raster.LoadFromBmpImage(BuildBmp(*recipe)), EInvalidGraphic);
  }
}

TEST(TBitmapBmp, BottomUpBlockIsTakenOverWithoutACopy) {
  const std::vector<std::uint8_t> image = BuildBmp(BmpRecipe{});
  TMemoryBlock block(image.size());
  std::memcpy(block.Data(), image.data(), image.size());
  // Stored row 0 of a bottom-up file is the picture's bottom row, ScanLine(1) of a 2-row raster.
  const std::uint8_t* firstStoredRow = block.Data() + 54;
  TBitmap raster;
  raster.LoadFromBmpImage(std::move(block));
  // The raster's row points into the block itself, so its bytes were taken over, not copied.
  EXPECT_EQ(raster.ScanLine(1), firstStoredRow);
  EXPECT_TRUE(block.Empty());
}

TEST(TBitmapBmp, TopDownBlockIsCopiedAndReleased) {
  BmpRecipe recipe;
  recipe.Height = -2;
  const std::vector<std::uint8_t> image = BuildBmp(recipe);
  TMemoryBlock block(image.size());
  std::memcpy(block.Data(), image.data(), image.size());
  TBitmap raster;
  raster.LoadFromBmpImage(std::move(block));
  EXPECT_TRUE(block.Empty());
  // Top-down, the file's first row is the top row, ScanLine(0); since the raster keeps rows
  // bottom-up the rows are copied, yet the moved block is still emptied.
  EXPECT_EQ(0, std::memcmp(raster.ScanLine(0), image.data() + 54, 9));
}

TEST(TBitmapBmp, HeaderWriterAndLoaderAgree) {
  // A 24-bit image made with the module's own header writers loads with its pixels.
  const std::size_t stride = 8;
  TMemoryBlock block(BmpFileHeaderSize + BmpInfoHeaderSize + 2 * stride);
  WriteBmpFileHeader(block.Data(), static_cast<std::uint32_t>(block.Size()), 54);
  WriteBmpInfoHeader(block.Data() + BmpFileHeaderSize, TBmpInfo{2, 2, 24, 0, 0});
  std::uint8_t* bits = block.Data() + 54;
  bits[0] = 1;           // bottom row, blue of pixel 0
  bits[stride + 5] = 9;  // top row, red of pixel 1
  TBitmap raster;
  raster.LoadFromBmpImage(std::move(block));
  // Pixel 0 of the bottom row, y = 1, has blue 1, and Rgb8 lists red first.
  EXPECT_EQ(PixelOf24(raster, 0, 1), (Rgb8{0, 0, 1}));
  // Byte stride + 5 is in the second stored row, the top, and byte 5 of a row is the red of pixel
  // 1, since each pixel is stored blue, green, red.
  EXPECT_EQ(PixelOf24(raster, 1, 0), (Rgb8{9, 0, 0}));
}

// Without the file header this 1-bit 3 x 2 image is 40 + 8 + 2 * 4 = 56 bytes; dropping one leaves
// the top row a byte short.
TEST(ParseDibImage, RefusesRowsBeyondTheBytes) {
  BmpRecipe recipe;
  recipe.Bits = 1;
  recipe.Table.assign(2, Rgb8{});
  std::vector<std::uint8_t> dib = BuildBmp(recipe);
  dib.erase(dib.begin(), dib.begin() + BmpFileHeaderSize);
  dib.pop_back();
  EXPECT_EQ(testing::ThrownMessage<EInvalidGraphic>([&] { (void)ParseDibImage(dib); }), "Bitmap image is not valid");
}

}  // namespace
}  // namespace tarvin
