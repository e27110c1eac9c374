#include "gif/hash_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "gif/gif_errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

constexpr int LargestStringCode = 4094;  // the encoder never gives out 4095

// Distinct random keys as the encoder makes them: a prefix code and a pixel.
std::vector<std::uint32_t> DistinctKeys(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> prefix(0, LargestStringCode);
  std::uniform_int_distribution<int> pixel(0, 255);
  std::set<std::uint32_t> keys;
  while (keys.size() < count) keys.insert(THashTable::KeyOf(prefix(random), pixel(random)));
  std::vector<std::uint32_t> shuffled(keys.begin(), keys.end());
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  return shuffled;
}

TEST(THashTable, FindsEveryStringOfAFullLZWTableAndNothingElse) {
  // 4089 strings is the most the encoder ever stores (codes 6..4094); collisions are certain.
  const auto keys = DistinctKeys(2 * 4089, 7);
  THashTable table;
  for (std::size_t i = 0; i < 4089; ++i) table.AddString(keys[i], static_cast<int>(i % 4096));
  for (std::size_t i = 0; i < 4089; ++i) {
    ASSERT_EQ(table.FindString(keys[i]), static_cast<int>(i % 4096)) << "key " << keys[i];
  }
  for (std::size_t i = 4089; i < keys.size(); ++i) {
    ASSERT_EQ(table.FindString(keys[i]), THashTable::NotFound) << "key " << keys[i];
  }
}

TEST(THashTable, KeepsTheExtremeKeysAndCodes) {
  THashTable table;
  const std::uint32_t lowest = THashTable::KeyOf(0, 0);
  const std::uint32_t highest = THashTable::KeyOf(LargestStringCode, 255);
  table.AddString(lowest, 4095);
  table.AddString(highest, 0);
  EXPECT_EQ(table.FindString(lowest), 4095);
  EXPECT_EQ(table.FindString(highest), 0);
  EXPECT_EQ(table.FindString(THashTable::KeyOf(0, 1)), THashTable::NotFound);
}

TEST(THashTable, ResetEmptiesTheTable) {
  const auto keys = DistinctKeys(1000, 3);
  THashTable table;
  for (const std::uint32_t key : keys) table.AddString(key, 100);
  table.Reset();
  for (const std::uint32_t key : keys) ASSERT_EQ(table.FindString(key), THashTable::NotFound);
  table.AddString(keys[0], 7);
  EXPECT_EQ(table.FindString(keys[0]), 7);
}

TEST(THashTable, ProbeOfAFullTableComesBackToItsStartAndStops) {
  // Far beyond what the encoder stores: every slot taken, so an absent key's probe goes all
  // the way round; it must end there, and the key has no place.
  const auto keys = DistinctKeys(THashTable::SlotCount + 1, 11);
  THashTable table;
  for (std::size_t i = 0; i < THashTable::SlotCount; ++i) table.AddString(keys[i], static_cast<int>(i % 4096));
  EXPECT_EQ(table.FindString(keys.back()), THashTable::NotFound);
  EXPECT_EQ(table.FindString(keys[THashTable::SlotCount - 1]), static_cast<int>((THashTable::SlotCount - 1) % 4096));
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { table.AddString(keys.back(), 1); }), "LZW string table full");
}

}  // namespace
}  // namespace tarvin
