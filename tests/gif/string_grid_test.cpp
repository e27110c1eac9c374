#include "gif/string_grid.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace tarvin {
namespace {

constexpr int LargestStringCode = 4094;  // the encoder never gives out 4095
constexpr int Generations = 65535;

void Add(const TStringGrid& grid, int prefixCode, int pixel, int code) {
  const std::uint32_t key = TStringGrid::KeyOf(prefixCode, pixel);
  grid.View().Store(TStringGrid::TView::Probe(key).Slot, key, code);
}

// The code of the string prefixCode + pixel, or NotFound.
int Find(const TStringGrid& grid, int prefixCode, int pixel) {
  const std::uint8_t pixels[] = {static_cast<std::uint8_t>(pixel)};
  int match = prefixCode;
  const std::uint8_t* stop = grid.View().FollowShortcuts(pixels, pixels + 1, match);
  return stop == pixels ? TStringGrid::NotFound : match;
}

TEST(TStringGrid, FollowsStoredStringsAndStopsAtTheFirstNewOne) {
  TStringGrid grid(8);
  Add(grid, 5, 7, 300);
  Add(grid, 300, 7, 301);
  Add(grid, 301, 9, 302);
  const std::vector<std::uint8_t> pixels = {7, 7, 9, 9, 7};
  int match = 5;
  const std::uint8_t* stop = grid.View().FollowShortcuts(pixels.data(), pixels.data() + pixels.size(), match);
  EXPECT_EQ(stop - pixels.data(), 3) << "(302, 9) was never stored";
  EXPECT_EQ(match, 302);
  match = 301;
  EXPECT_EQ(grid.View().FollowShortcuts(pixels.data(), pixels.data() + 1, match), pixels.data())
      << "(301, 7) was never stored";
  EXPECT_EQ(match, 301);
}

TEST(TStringGrid, KeepsTheCornerEntriesOfEveryDepth) {
  for (int bits = 0; bits <= 8; ++bits) {
    SCOPED_TRACE(bits);
    TStringGrid grid(bits);
    const int lastPixel = (1 << bits) - 1;
    Add(grid, 0, 0, LargestStringCode);
    Add(grid, 4095, lastPixel, 258);  // the very last entry
    EXPECT_EQ(Find(grid, 0, 0), LargestStringCode);
    EXPECT_EQ(Find(grid, 4095, lastPixel), 258);
    EXPECT_EQ(Find(grid, 4094, lastPixel), TStringGrid::NotFound);
  }
}

TEST(TStringGrid, ResetHidesEveryStringStoredBefore) {
  TStringGrid grid(2);
  for (int prefix = 0; prefix <= LargestStringCode; ++prefix) Add(grid, prefix, prefix % 4, prefix);
  grid.Reset();
  for (int prefix = 0; prefix <= LargestStringCode; ++prefix) {
    ASSERT_EQ(Find(grid, prefix, prefix % 4), TStringGrid::NotFound) << prefix;
  }
  Add(grid, 17, 1, 260);
  EXPECT_EQ(Find(grid, 17, 1), 260);
}

// The generations run out after 65535 clear codes; the grid starts again from the first
// generation, where strings stored in its first use must not come back.
TEST(TStringGrid, StringsOfEarlierGenerationsStayHiddenWhenTheGenerationsRunOut) {
  TStringGrid grid(8);
  Add(grid, 10, 20, 1000);  // first generation
  for (int reset = 1; reset < Generations; ++reset) grid.Reset();
  EXPECT_EQ(Find(grid, 10, 20), TStringGrid::NotFound);
  Add(grid, 11, 21, 1001);  // last generation
  EXPECT_EQ(Find(grid, 11, 21), 1001);
  grid.Reset();  // back to the first generation
  EXPECT_EQ(Find(grid, 10, 20), TStringGrid::NotFound);
  EXPECT_EQ(Find(grid, 11, 21), TStringGrid::NotFound);
  Add(grid, 10, 20, 1002);
  EXPECT_EQ(Find(grid, 10, 20), 1002);
}

}  // namespace
}  // namespace tarvin
