// The colour lookups other than the cube: the nearest colour of any palette with its tie rule and
// its cells, and the grey and black-and-white lookups by brightness.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gif/color_lookup.h"
#include "gif/system_palettes.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::NearestByAbsoluteSum;
using testing::PaletteColors;
using testing::Rgb8;

// Copies each colour into a palette entry with flags 0.
TLogPalette PaletteOf(const std::vector<Rgb8>& colors) {
  TLogPalette palette;
  for (const Rgb8& c : colors) palette.Entries.push_back({c.Red, c.Green, c.Blue, 0});
  return palette;
}

TEST(TFastColorLookup, NearestBySumOfDifferencesFirstOnATie) {
  struct Case {
    const char* name;
    std::vector<Rgb8> palette;
    Rgb8 color;
    int index;
  };
  const Case cases[] = {
      // By squares the grey (1200) would be nearer than the red (2500).
      {"sum of differences, not of squares", {{50, 0, 0}, {20, 20, 20}}, {0, 0, 0}, 0},
      {"a tie goes to the first entry", {{10, 0, 0}, {0, 10, 0}}, {5, 5, 0}, 0},
      {"a tie goes to the first entry, swapped", {{0, 10, 0}, {10, 0, 0}}, {5, 5, 0}, 0},
      {"the same colour twice", {{9, 9, 9}, {9, 9, 9}}, {9, 9, 9}, 0},
      {"an exact colour late in the palette", {{0, 0, 0}, {255, 255, 255}, {1, 2, 3}}, {1, 2, 3}, 2},
      // (7, 7, 7) shares its cell (top five bits 0) with black, but (8, 8, 8) in the next cell is
      // nearer: 3 against 21.
      {"nearer entry in the next cell", {{0, 0, 0}, {8, 8, 8}}, {7, 7, 7}, 1},
      {"two entries in one cell, the later nearer", {{0, 0, 0}, {7, 7, 7}}, {6, 6, 6}, 1},
      // (12, 0, 0) lies in the cell of (8, 0, 0); (16, 0, 0) is as near and comes first.
      {"a tie with an entry of another cell", {{16, 0, 0}, {8, 0, 0}}, {12, 0, 0}, 0},
      {"one entry answers everything", {{200, 10, 90}}, {0, 255, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh lookup per case, so no cell remembers an earlier case.
    const TFastColorLookup lookup(PaletteOf(c.palette));
    EXPECT_EQ(lookup.PaletteSize(), static_cast<int>(c.palette.size()));
    const TLookupResult result = lookup.LookupColor(c.color.Red, c.color.Green, c.color.Blue);
    EXPECT_EQ(result.Index, c.index);
    // The result must carry the chosen entry's colour as well as its index.
    const Rgb8 chosen = c.palette[static_cast<std::size_t>(c.index)];
    EXPECT_EQ((Rgb8{result.Red, result.Green, result.Blue}), chosen);
  }
}

// The cells only narrow the search: whatever was asked before in a cell, every answer is the one
// a search through the whole palette gives.
TEST(TFastColorLookup, AnswersAsTheSearchThroughTheWholePalette) {
  // Fixed seed, so a failing colour comes back on every run.
  std::mt19937 random(11);
  const auto byte = [&] { return static_cast<std::uint8_t>(random()); };
  // spread limits each channel to 0..spread-1; with 24, each channel covers three 8-wide cells, so
  // 256 colours share 27 cells, and with 3 all entries fall in one cell with many repeats.
  const auto randomColors = [&](std::size_t count, int spread) {
    std::vector<Rgb8> colors;
    for (std::size_t i = 0; i < count; ++i) {
      colors.push_back({static_cast<std::uint8_t>(byte() % spread), static_cast<std::uint8_t>(byte() % spread),
                        static_cast<std::uint8_t>(byte() % spread)});
    }
    return colors;
  };
  struct Case {
    const char* name;
    std::vector<Rgb8> palette;
  };
  const Case cases[] = {
      {"two colours", randomColors(2, 256)},
      {"twenty colours", randomColors(20, 256)},
      {"256 colours", randomColors(256, 256)},
      {"256 colours crowded into a few cells", randomColors(256, 24)},
      {"many equal entries", randomColors(64, 3)},
      {"the static colours", PaletteColors(MakeSystem20Palette())},
      {"the halftone palette", PaletteColors(MakeHalftonePalette())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TFastColorLookup lookup(PaletteOf(c.palette));
    // Colours everywhere, and colours next to each entry, where the cells' edges matter.
    std::vector<Rgb8> colors = randomColors(20000, 256);
    for (const Rgb8& entry : c.palette) {
      for (int step = 0; step < 8; ++step) {
        // Moves a channel by -8..8 and clamps it, enough to cross into a neighbouring 8-wide cell.
        const auto near = [&](std::uint8_t channel) {
          return static_cast<std::uint8_t>(std::clamp(channel + static_cast<int>(random() % 17) - 8, 0, 255));
        };
        colors.push_back({near(entry.Red), near(entry.Green), near(entry.Blue)});
      }
    }
    for (const Rgb8& color : colors) {
      // The reference answer from the whole palette; the first mismatch stops the case and prints
      // the colour.
      const int expected = NearestByAbsoluteSum(c.palette, color);
      ASSERT_EQ(lookup.LookupColor(color.Red, color.Green, color.Blue).Index, expected)
          << int{color.Red} << "," << int{color.Green} << "," << int{color.Blue};
    }
  }
}

TEST(TFastColorLookup, RowLookupAnswersAsThePixelLookup) {
  const TFastColorLookup lookup(MakeHalftonePalette());
  std::mt19937 random(5);
  // 301 pixels as blue, green, red bytes.
  std::vector<std::uint8_t> bgr(3 * 301);
  for (auto& value : bgr) value = static_cast<std::uint8_t>(random());
  // One slot beyond the 301 pixels, preset to 0xEE, catches a write past the count.
  std::vector<std::uint8_t> indices(302, 0xEE);
  lookup.LookupRow(bgr.data(), indices.data(), 301);
  for (std::size_t x = 0; x < 301; ++x) {
    // BGR order: byte 2 is red, byte 0 blue.
    ASSERT_EQ(indices[x], lookup.LookupColor(bgr[3 * x + 2], bgr[3 * x + 1], bgr[3 * x]).Index) << x;
  }
  EXPECT_EQ(indices.back(), 0xEE);
}

TEST(TFastColorLookup, WithoutColoursItCannotBeUsed) { EXPECT_EQ(TFastColorLookup(TLogPalette{}).PaletteSize(), 0); }

// An index is one byte: entry 257 would come back as index 1, which is another colour.
TEST(TFastColorLookup, AnswersFromTheFirst256EntriesOfALongerPalette) {
  // Entry 256 is grey, nearer to black (384) than white (765), and entry 257 is black itself; both
  // lie past the first 256, so black must map to white index 0, a tie among the whites going to
  // the first.
  std::vector<Rgb8> colors(300, Rgb8{128, 128, 128});
  for (std::size_t i = 0; i < 256; ++i) colors[i] = {255, 255, 255};
  colors[257] = {0, 0, 0};
  const TFastColorLookup lookup(PaletteOf(colors));
  EXPECT_EQ(lookup.PaletteSize(), 256);
  const TLookupResult result = lookup.LookupColor(0, 0, 0);
  EXPECT_EQ(result.Index, 0);
  EXPECT_EQ((Rgb8{result.Red, result.Green, result.Blue}), (Rgb8{255, 255, 255}));
}

// The cases fit brightness (77 R + 150 G + 29 B) / 256 with the remainder dropped; the weights sum
// to 256, so white gives 65280 / 256 = 255.
TEST(TGrayScaleLookup, BrightnessIsIndexAndGrey) {
  struct Case {
    const char* name;
    Rgb8 color;
    int grey;
  };
  const Case cases[] = {
      {"black", {0, 0, 0}, 0},
      {"white", {255, 255, 255}, 255},
      {"red: 19635 / 256", {255, 0, 0}, 76},
      {"green: 38250 / 256", {0, 255, 0}, 149},
      {"blue: 7395 / 256", {0, 0, 255}, 28},
      {"a grey stays itself", {100, 100, 100}, 100},
      {"4640 / 256 rounds down", {10, 20, 30}, 18},
  };
  // The grey ramp has 256 entries, with index equal to grey level.
  const TGrayScaleLookup lookup(MakeGrayRampPalette());
  EXPECT_EQ(lookup.PaletteSize(), 256);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLookupResult result = lookup.LookupColor(c.color.Red, c.color.Green, c.color.Blue);
    EXPECT_EQ(result.Index, c.grey);
    EXPECT_EQ((Rgb8{result.Red, result.Green, result.Blue}),
              (Rgb8{static_cast<std::uint8_t>(c.grey), static_cast<std::uint8_t>(c.grey),
                    static_cast<std::uint8_t>(c.grey)}));
  }
}

// Same weighted sum without the division: (113, 134, 128) gives 8701 + 20100 + 3712 = 32513,
// white; one less blue gives 32484, black; grey 127 gives 32512, just below.
TEST(TMonochromeLookup, BlackBelowBrightness32513) {
  struct Case {
    const char* name;
    Rgb8 color;
    int index;
  };
  const Case cases[] = {
      {"grey 127: 32512", {127, 127, 127}, 0},
      {"grey 128: 32768", {128, 128, 128}, 1},
      {"exactly 32513", {113, 134, 128}, 1},
      {"32484", {113, 134, 127}, 0},
      {"red: 19635", {255, 0, 0}, 0},
      {"green: 38250", {0, 255, 0}, 1},
      {"black", {0, 0, 0}, 0},
      {"white", {255, 255, 255}, 1},
  };
  const TMonochromeLookup lookup(MakeMonochromePalette());
  EXPECT_EQ(lookup.PaletteSize(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLookupResult result = lookup.LookupColor(c.color.Red, c.color.Green, c.color.Blue);
    EXPECT_EQ(result.Index, c.index);
    // Index 0 is black and index 1 white.
    const std::uint8_t level = c.index == 0 ? 0 : 255;
    EXPECT_EQ((Rgb8{result.Red, result.Green, result.Blue}), (Rgb8{level, level, level}));
  }
}

}  // namespace
}  // namespace tarvin
