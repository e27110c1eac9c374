/*
 * Checks the built-in pixel font against a table drawn by hand. Each named glyph, decoded from its
 * embedded bitmap, must give the table's ink pattern, and the embedded bytes must equal the
 * resource files on disk in a fixed 68-byte, one-bit-per-pixel layout. An unknown name must throw
 * EResNotFound with a fixed message. Glyph::FromBitmap must take the black palette entry as ink
 * and refuse malformed headers. The table drives the first test; the embedded resource list drives
 * the second, and its first entry is the base that the malformed-bitmap cases mutate.
 */
#include "picture/glyph_set.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/errors.h"
#include "resources/embedded_resources.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

// The pixel font as drawn by hand, rows from the top: # is ink, . is paper.
struct GlyphRows {
  const char* name;
  // Five rows, top first; the length of each string is the glyph's width in pixels, 3 for the C
  // rows and 11 for the D rows.
  const char* rows[5];
};

// Seventeen rows, the same count that the second test asserts for the embedded resources, so every
// embedded glyph gets a pixel-by-pixel check.
const GlyphRows kGlyphTable[] = {
    {"C0", {"###", "#.#", "#.#", "#.#", "###"}},
    {"C1", {".#.", "##.", ".#.", ".#.", "###"}},
    {"C2", {"###", "..#", "###", "#..", "###"}},
    {"C3", {"###", "..#", "###", "..#", "###"}},
    {"C4", {"#.#", "#.#", "###", "..#", "..#"}},
    {"C5", {"###", "#..", "###", "..#", "###"}},
    {"C6", {"###", "#..", "###", "#.#", "###"}},
    {"C7", {"###", "..#", "..#", "..#", "..#"}},
    {"C8", {"###", "#.#", "###", "#.#", "###"}},
    {"C9", {"###", "#.#", "###", "..#", "..#"}},
    {"D1", {"###.#.#....", "#.#.#.#....", "#.#.###....", "#.#.#.#....", "#.#.#.#...."}},
    {"D2", {"##..###....", "#.#..#.....", "##...#.....", "#.#..#.....", "###..#....."}},
    {"D3", {"###.###....", "#...#.#....", "#...#.#....", "#...###....", "###.#......"}},
    {"D4", {"#.#.###....", "#.#..#.....", "#.#..#.....", "###..#.....", "..#..#....."}},
    {"D5", {"###.###....", "#.#..#.....", "#.#..#.....", "#.#..#.....", "#.#..#....."}},
    {"D6", {"###.###....", "#...#......", "#...###....", "#...#.#....", "###.###...."}},
    {"D7", {"##..###....", "#.#.#......", "##..#......", "#.#.#......", "###.###...."}},
};

TEST(GlyphSet, EmbeddedBitmapsGiveExactlyThePixelsOfTheFont) {
  const GlyphSet& glyphs = GlyphSet::BuiltIn();
  for (const GlyphRows& expected : kGlyphTable) {
    SCOPED_TRACE(expected.name);
    const Glyph& glyph = glyphs.Find(expected.name);
    // The expected width comes from the length of the first drawn row; the height is fixed at 5
    // for every glyph.
    ASSERT_EQ(glyph.Width(), static_cast<int>(std::string(expected.rows[0]).size()));
    ASSERT_EQ(glyph.Height(), 5);
    for (int y = 0; y < 5; ++y) {
      std::string row;
      // Rebuilds the row as a '#'/'.' string, so a mismatch prints as a drawing that can be
      // compared with the table by eye.
      for (int x = 0; x < glyph.Width(); ++x) row += glyph.IsInk(x, y) ? '#' : '.';
      EXPECT_EQ(row, expected.rows[y]) << "row " << y;
    }
  }
}

TEST(GlyphSet, EmbeddedBytesAreTheResourceFilesInTheirExactLayout) {
  ASSERT_EQ(EmbeddedGlyphResources().size(), 17u);
  for (const EmbeddedResource& resource : EmbeddedGlyphResources()) {
    SCOPED_TRACE(std::string(resource.Name));
    // 68 bytes is a 40-byte info header, plus an 8-byte palette of two entries, plus 5 rows of 4
    // bytes each (20, the image size checked below).
    ASSERT_EQ(resource.Bytes.size(), 68u);
    // Reads resources/glyphs/<name>.dib under the source tree; if the file is missing, the stream
    // gives no bytes and the comparison below fails rather than crashing.
    std::ifstream file(std::string(TARVIN_SOURCE_DIR "/resources/glyphs/") + std::string(resource.Name) + ".dib",
                       std::ios::binary);
    const std::vector<std::uint8_t> onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(onDisk, std::vector<std::uint8_t>(resource.Bytes.begin(), resource.Bytes.end()));
    const auto& b = resource.Bytes;
    EXPECT_EQ(b[0], 40);                  // info header size
    EXPECT_EQ(b[8], 5);                   // height +5: rows stored bottom-up
    EXPECT_EQ(b[14], 1);                  // one bit per pixel
    EXPECT_EQ(b[20], 20);                 // image size
    EXPECT_EQ(b[44], 255);                // colour 1 is white
    EXPECT_EQ(b[40] | b[41] | b[42], 0);  // colour 0 is black
    // Only the low byte of the little-endian width field is read, which is enough for glyphs at
    // most 11 pixels wide.
    const int width = b[4];
    for (std::size_t row = 0; row < 5; ++row) {  // the bits beyond the glyph's width are 0
      // Pixel data starts after the header and palette at offset 48, and each row is padded to 4
      // bytes.
      const std::size_t at = 48 + 4 * row;
      // The row is assembled most significant byte first, so the leftmost pixel lands in bit 31
      // and the padding in the low bits.
      const std::uint32_t bits =
          (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
      // For width 3 the mask is 0x1FFFFFFF, so every bit after the first three must be clear;
      // stray padding bits would fail here.
      EXPECT_EQ(bits & (0xFFFFFFFFu >> width), 0u) << "row " << row;
    }
  }
}

TEST(GlyphSet, AnUnknownNameIsNotFound) {
  // Names close to real ones but not equal: a bare prefix, numbers one past each range, a
  // lowercase letter, and the empty name; each must appear verbatim in the message.
  for (const char* name : {"C", "C10", "D0", "D8", "c1", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(testing::ThrownMessage<EResNotFound>([&] { GlyphSet::BuiltIn().Find(name); }),
              std::string("Resource ") + name + " not found");
  }
}

TEST(GlyphSet, InkIsTheBlackEntryWhicheverBitItHas) {
  // A 3x5 bitmap whose colour table lists white first: bit 1 is then the ink.
  std::vector<std::uint8_t> bytes(68, 0);
  // Header size 40, width 3, height 5 (positive, so bottom-up), one plane, one bit per pixel, and
  // 20 bytes of pixels.
  bytes[0] = 40, bytes[4] = 3, bytes[8] = 5, bytes[12] = 1, bytes[14] = 1, bytes[20] = 20;
  // Palette entry 0 becomes white, while entry 1 stays all zero and so is black; the ink is
  // therefore bit 1.
  bytes[40] = bytes[41] = bytes[42] = 255;
  bytes[48 + 4 * 4] = 0x80;  // stored row 4 is the top row; its leftmost bit set
  const Glyph glyph = Glyph::FromBitmap("X", bytes);
  EXPECT_TRUE(glyph.IsInk(0, 0));
  EXPECT_FALSE(glyph.IsInk(1, 0));
  // The bottom-left pixel lives in stored row 0, whose bits are all clear, so it is paper.
  EXPECT_FALSE(glyph.IsInk(0, 4));
}

TEST(GlyphSet, MalformedBitmapsAreRefused) {
  const auto& resource = EmbeddedGlyphResources()[0];
  const std::vector<std::uint8_t> good(resource.Bytes.begin(), resource.Bytes.end());
  struct Case {
    const char* name;
    std::size_t at;
    std::uint8_t value;
    // The length the bytes are resized to after the single byte at `at` is overwritten.
    std::size_t size;
  } const cases[] = {
      {"truncated", 0, 40, 60},  {"header size", 0, 12, 68}, {"bit depth", 14, 8, 68},
      {"compressed", 16, 1, 68}, {"zero width", 4, 0, 68},   {"huge height", 9, 1, 68},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The write happens before the resize, so the "truncated" case only rewrites byte 0 with its
    // own value 40 and differs from the good bitmap solely by its 60-byte length.
    auto bytes = good;
    // "huge height" sets byte 9, the second byte of the height, making it 5 + 256 = 261 rows, far
    // more than 20 bytes of pixels hold.
    bytes[c.at] = c.value;
    bytes.resize(c.size);
    EXPECT_THROW(Glyph::FromBitmap("X", bytes), EInvalidGraphic);
  }
}

}  // namespace
}  // namespace tarvin
