// The octree quantizer: how many colours it keeps, that it keeps few colours exactly and in tree
// order, which node gives way when there are too many, and the mean colours of merged leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gif/color_quantizer.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::PaletteColors;
using testing::Rgb8;

// The colour's path down the tree as one number: red, green and blue bit 7, then bit 6, ...
unsigned TreeKey(const Rgb8& color) {
  unsigned key = 0;
  for (int bit = 7; bit >= 0; --bit) {
    key =
        (key << 3) | (((color.Red >> bit) & 1u) << 2) | (((color.Green >> bit) & 1u) << 1) | ((color.Blue >> bit) & 1u);
  }
  return key;
}

std::vector<Rgb8> Quantize(const std::vector<Rgb8>& pixels, int maxColors) {
  TColorQuantizer quantizer(maxColors);
  for (const Rgb8& p : pixels) quantizer.AddColor(p.Red, p.Green, p.Blue);
  const std::vector<Rgb8> palette = PaletteColors(quantizer.Palette());
  EXPECT_EQ(static_cast<int>(palette.size()), quantizer.ColorCount());
  return palette;
}

std::vector<Rgb8> RandomColors(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<Rgb8> colors;
  for (std::size_t i = 0; i < count; ++i) {
    colors.push_back({static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                      static_cast<std::uint8_t>(random())});
  }
  return colors;
}

TEST(TColorQuantizer, KeepsUpToTheLimitExactlyInTreeOrder) {
  for (const std::size_t distinct : {1u, 2u, 17u, 200u, 256u}) {
    SCOPED_TRACE(distinct);
    const std::vector<Rgb8> colors = RandomColors(distinct, static_cast<unsigned>(distinct));
    std::vector<Rgb8> pixels;
    for (int repeat = 0; repeat < 3; ++repeat) pixels.insert(pixels.end(), colors.rbegin(), colors.rend());
    const std::vector<Rgb8> palette = Quantize(pixels, static_cast<int>(distinct));

    // The key is the colour's bits in another order, so sorting by it also brings equal colours together.
    std::vector<Rgb8> expected = colors;
    std::sort(expected.begin(), expected.end(), [](const Rgb8& a, const Rgb8& b) { return TreeKey(a) < TreeKey(b); });
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(palette, expected);
  }
}

TEST(TColorQuantizer, NeverKeepsMoreThanTheLimit) {
  const std::vector<Rgb8> pixels = RandomColors(20000, 3);
  for (const int limit : {1, 2, 3, 7, 16, 100, 236, 256}) {
    SCOPED_TRACE(limit);
    const std::vector<Rgb8> palette = Quantize(pixels, limit);
    EXPECT_GE(palette.size(), 1u);
    EXPECT_LE(palette.size(), static_cast<std::size_t>(limit));
    // Random colours fill every branch, so a limit of a few tens or more is reached closely.
    if (limit >= 16) {
      EXPECT_GE(palette.size(), static_cast<std::size_t>(limit) * 3 / 4);
    }
  }
  EXPECT_EQ(Quantize(pixels, 0).size(), 1u) << "a limit below one is one";
}

// A and B part only at the last level, as do C and D. D makes four leaves for a limit of three:
// the last-level node made last, the parent of C and D, absorbs them; A and B stay apart.
TEST(TColorQuantizer, TheNewestNodeOfTheDeepestLevelGivesWay) {
  const Rgb8 a{0, 0, 0}, b{1, 0, 0}, c{255, 255, 252}, d{255, 255, 253};
  // C three times and D once: blue (3 x 252 + 253) / 4 = 252.25.
  const std::vector<Rgb8> palette = Quantize({a, b, c, c, c, d}, 3);
  EXPECT_EQ(palette, (std::vector<Rgb8>{a, b, {255, 255, 252}}));
  // Given in the other order, A and B's parent is the newer one.
  EXPECT_EQ(Quantize({c, d, a, a, a, b}, 3), (std::vector<Rgb8>{{0, 0, 0}, c, d}));
}

TEST(TColorQuantizer, MergedLeavesTakeTheRoundedMeanOfTheirPixels) {
  struct Case {
    const char* name;
    std::vector<Rgb8> pixels;
    Rgb8 mean;
  };
  const Case cases[] = {
      {"254.5 rounds up", {{0, 0, 254}, {0, 0, 255}}, {0, 0, 255}},
      {"black and white give 127.5, rounded up", {{0, 0, 0}, {255, 255, 255}}, {128, 128, 128}},
      {"every pixel counts", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 100}}, {0, 0, 25}},
      {"a third rounds down", {{0, 10, 0}, {0, 10, 0}, {0, 11, 0}}, {0, 10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quantize(c.pixels, 1), std::vector<Rgb8>{c.mean});
  }
}

TEST(TColorQuantizer, RowsCountEveryPixelOfARun) {
  // Runs of equal pixels, given as one row of blue-green-red triples.
  const std::vector<Rgb8> pixels = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 100}, {0, 0, 100}, {9, 9, 9}};
  std::vector<std::uint8_t> row;
  for (const Rgb8& p : pixels) row.insert(row.end(), {p.Blue, p.Green, p.Red});
  for (const int limit : {1, 2, 3}) {
    SCOPED_TRACE(limit);
    TColorQuantizer byRow(limit);
    byRow.AddRow(row.data(), static_cast<int>(pixels.size()));
    EXPECT_EQ(PaletteColors(byRow.Palette()), Quantize(pixels, limit));
  }
}

}  // namespace
}  // namespace tarvin
