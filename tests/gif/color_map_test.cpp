// TGIFColorMap: capacity, appends and searches, loading, the file form and the optimiser's sort.
#include "gif/color_map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "gif/gif_errors.h"
#include "gif/gif_image.h"
#include "gif_test_support.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::ImageEvents;
using testing::WarningReport;

// Red sits in the low byte and blue in the third, so Rgb(1, 2, 3) is 1 + 512 + 196608.
TColor Rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// Captures exactly the bytes WriteTable emits, for comparison as a vector.
std::vector<std::uint8_t> Written(const TGIFColorMap& map) {
  MemoryStream stream;
  map.WriteTable(stream);
  return stream.TakeBytes();
}

// Members are built in declaration order, so the image exists before the frame, and the frame
// exists before the reference to its colour map is bound.
class TGIFColorMapTest : public ::testing::Test {
 protected:
  TGIFImage image;
  TGIFSubImage frame{image};
  TGIFColorMap& map = frame.ColorMap();
};

TEST(BitsForColors, SmallestDepthThatHoldsTheColours) {
  struct Case {
    int colors;
    int bits;
  };
  // Each depth is the smallest n with 2^n at least the count, and a count of 0 gives 0. For
  // example, 5 colours need 3 bits because 4 < 5 <= 8, and 216 needs 8.
  const Case cases[] = {{0, 0},  {1, 1},  {2, 1},  {3, 2},  {4, 2},  {5, 3},   {8, 3},   {9, 4},   {16, 4},
                        {17, 5}, {32, 5}, {33, 6}, {64, 6}, {65, 7}, {128, 7}, {129, 8}, {216, 8}, {256, 8}};
  for (const Case& c : cases) EXPECT_EQ(BitsForColors(c.colors), c.bits) << c.colors << " colours";
}

TEST(TGIFColorMap, ColorAndTripleConvertBothWays) {
  const TRGBTriple triple = TGIFColorMap::ColorToTriple(static_cast<TColor>(0xFF332211));
  EXPECT_EQ(triple, (TRGBTriple{0x11, 0x22, 0x33}));  // the high byte is ignored
  EXPECT_EQ(TGIFColorMap::TripleToColor(triple), 0x00332211);
}

TEST_F(TGIFColorMapTest, StartsEmpty) {
  EXPECT_EQ(map.EntryCount(), 0);
  EXPECT_EQ(map.EntryCapacity(), 0);
  EXPECT_FALSE(map.UsageSorted());
  EXPECT_EQ(map.TableBits(), 0);
  EXPECT_TRUE(Written(map).empty());
  EXPECT_FALSE(map.MakePalette().has_value());
}

TEST_F(TGIFColorMapTest, ReserveGrowsTo16ThenInStepsOf32UpTo256) {
  struct Case {
    const char* name;
    int first;  // reserved first, or -1 for none
    int second;
    int capacity;
  };
  // Capacity never falls below 16 and otherwise rounds up to a multiple of 32, so 17 gives 32 and
  // 33 gives 64. It is capped at 256, and a later smaller request leaves 128 in place.
  const Case cases[] = {
      {"5 on an empty table", -1, 5, 16},
      {"16", -1, 16, 16},
      {"17", -1, 17, 32},
      {"33", -1, 33, 64},
      {"300 is capped", -1, 300, 256},
      {"smaller than capacity", 100, 20, 128},
      {"0 on an empty table", -1, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // RemoveAll must drop the capacity as well, or the 256 from the capped case would carry into
    // the cases after it.
    map.RemoveAll();
    if (c.first >= 0) map.Reserve(c.first);
    map.Reserve(c.second);
    EXPECT_EQ(map.EntryCapacity(), c.capacity);
    EXPECT_EQ(map.EntryCount(), 0);
  }
}

TEST_F(TGIFColorMapTest, AppendKeepsOrderAndGrowsCapacity) {
  // AppendColor answers the index the new entry received.
  for (int i = 0; i < 17; ++i) EXPECT_EQ(map.AppendColor(Rgb(i, 0, 0)), i);
  EXPECT_EQ(map.EntryCount(), 17);
  EXPECT_EQ(map.EntryCapacity(), 32);
  EXPECT_EQ(map.ColorAt(16), Rgb(16, 0, 0));
}

TEST_F(TGIFColorMapTest, The257thColourOverflowsAndChangesNothing) {
  // 256 colours fill 8 bits exactly, so the written table is 256 triples of 3 bytes with no
  // padding.
  for (int i = 0; i < 256; ++i) map.AppendColor(Rgb(i, i, 0));
  EXPECT_EQ(map.TableBits(), 8);
  EXPECT_EQ(Written(map).size(), 768u);
  // The failed append must leave the full table as it was, which the next two checks confirm.
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { map.AppendColor(Rgb(1, 2, 3)); }), "Color table overflow");
  EXPECT_EQ(map.EntryCount(), 256);
  EXPECT_EQ(map.ColorAt(255), Rgb(255, 255, 0));
}

TEST_F(TGIFColorMapTest, FindColorAnswersTheLastDuplicateUnlessSortedByUsage) {
  const TRGBQuad quads[] = {{1, 1, 1, 0}, {9, 9, 9, 0}, {1, 1, 1, 0}};
  map.LoadFromQuads(quads);
  // Entries 0 and 2 hold the same colour, and the unsorted search answers index 2.
  EXPECT_EQ(map.FindColor(Rgb(1, 1, 1)), 2);
  EXPECT_EQ(map.FindColor(Rgb(2, 2, 2)), -1);
  frame.SetFrameBounds(0, 0, 3, 1);  // every entry used once: no entry moves
  frame.Pixels()[1] = 1;
  frame.Pixels()[2] = 2;
  // Pixel 0 keeps entry 0, so each entry is used once and nothing moves: the sort answers false
  // yet still marks the table as usage sorted.
  EXPECT_FALSE(map.SortByUsage());
  ASSERT_TRUE(map.UsageSorted());
  EXPECT_EQ(map.FindColor(Rgb(1, 1, 1)), 0);
}

TEST_F(TGIFColorMapTest, FindOrAppendAnswersTheFirstAppendedIndex) {
  EXPECT_EQ(map.FindOrAppendColor(Rgb(5, 5, 5)), 0);
  EXPECT_EQ(map.FindOrAppendColor(Rgb(6, 6, 6)), 1);
  // A second request for a known colour finds it instead of appending, so the count stays at 2.
  EXPECT_EQ(map.FindOrAppendColor(Rgb(5, 5, 5)), 0);
  EXPECT_EQ(map.EntryCount(), 2);
}

TEST_F(TGIFColorMapTest, RemoveColorMovesLaterEntriesDown) {
  for (int i = 0; i < 4; ++i) map.AppendColor(Rgb(i, 0, 0));
  map.RemoveColor(1);
  ASSERT_EQ(map.EntryCount(), 3);
  EXPECT_EQ(map.ColorAt(1), Rgb(2, 0, 0));
  EXPECT_EQ(map.ColorAt(2), Rgb(3, 0, 0));
  // Both one below zero and the count itself lie outside the three remaining entries.
  for (const int bad : {-1, 3}) {
    EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { map.RemoveColor(bad); }), "Invalid color index") << bad;
  }
  EXPECT_EQ(map.EntryCount(), 3);
}

TEST_F(TGIFColorMapTest, ColorAtWithABadIndexWarnsAndAnswersEntryZero) {
  ImageEvents events;
  events.Attach(image);
  map.AppendColor(Rgb(7, 8, 9));
  map.AppendColor(Rgb(1, 1, 1));
  // Each bad index reports its own warning, so two lookups give two identical reports.
  EXPECT_EQ(map.ColorAt(5), Rgb(7, 8, 9));
  EXPECT_EQ(map.ColorAt(-1), Rgb(7, 8, 9));
  const std::vector<WarningReport> expected(2, WarningReport{gsWarning, "Invalid color index"});
  EXPECT_EQ(events.Warnings, expected);
}

TEST_F(TGIFColorMapTest, ColorAtOnAnEmptyTableWarnsThenThrows) {
  ImageEvents events;
  events.Attach(image);
  // With no entry 0 to fall back on, the warning is reported first and then the lookup throws.
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { (void)map.ColorAt(0); }), "Color table is empty");
  EXPECT_EQ(events.Warnings, (std::vector<WarningReport>{{gsWarning, "Invalid color index"}}));
}

TEST_F(TGIFColorMapTest, WriteTablePadsToAPowerOfTwoWithBlack) {
  struct Case {
    int colors;
    std::size_t bytes;
  };
  // Tables are padded to a power of two of at least 2 entries: 1 colour gives 2 entries (6 bytes),
  // 3 give 4 (12 bytes) and 9 give 16 (48 bytes).
  const Case cases[] = {{1, 6}, {2, 6}, {3, 12}, {9, 48}, {216, 768}, {256, 768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colors);
    map.RemoveAll();
    for (int i = 0; i < c.colors; ++i) map.AppendColor(Rgb(i, 255 - i, 1));
    const std::vector<std::uint8_t> bytes = Written(map);
    ASSERT_EQ(bytes.size(), c.bytes);
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.colors); ++i) {
      // Each triple is written red, green, blue.
      ASSERT_EQ(bytes[3 * i], i);
      ASSERT_EQ(bytes[3 * i + 1], 255 - i);
      ASSERT_EQ(bytes[3 * i + 2], 1);
    }
    for (std::size_t i = 3 * static_cast<std::size_t>(c.colors); i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
  }
}

TEST_F(TGIFColorMapTest, LoadFromQuadsTakesBlueGreenRedOrder) {
  const TRGBQuad quads[] = {{10, 20, 30, 0}};
  map.LoadFromQuads(quads);
  // The quad's first field is blue, so {10, 20, 30} becomes red 30, green 20, blue 10, then one
  // black entry pads to 2.
  EXPECT_EQ(Written(map), (std::vector<std::uint8_t>{30, 20, 10, 0, 0, 0}));
  // Loading nothing resets the capacity to 0 as well as the count.
  map.LoadFromQuads({});
  EXPECT_EQ(map.EntryCount(), 0);
  EXPECT_EQ(map.EntryCapacity(), 0);
}

TEST_F(TGIFColorMapTest, LoadFromPaletteTakesAtMost256Entries) {
  TLogPalette palette;
  // Red is i truncated to a byte, and only the first 256 of the 300 entries are taken. The load
  // replaces the colour appended just before.
  for (int i = 0; i < 300; ++i) palette.Entries.push_back({static_cast<std::uint8_t>(i), 1, 2, 0});
  map.AppendColor(Rgb(1, 1, 1));
  map.LoadFromPalette(palette);
  EXPECT_EQ(map.EntryCount(), 256);
  EXPECT_EQ(map.ColorAt(3), Rgb(3, 1, 2));
  map.LoadFromPalette(TLogPalette{});
  EXPECT_EQ(map.EntryCount(), 0);
}

TEST_F(TGIFColorMapTest, LoadFromRasterTableTakesTheTableInOrder) {
  TBitmap raster(1, 1, pf8bit);
  // Table quads are blue, green, red, so {6, 5, 4} is red 4, green 5, blue 6.
  raster.SetColorTable({{3, 2, 1, 0}, {6, 5, 4, 0}});
  map.LoadFromRasterTable(raster);
  ASSERT_EQ(map.EntryCount(), 2);
  EXPECT_EQ(map.ColorAt(1), Rgb(4, 5, 6));
}

TEST_F(TGIFColorMapTest, MakePaletteMarksEveryEntryNoCollapse) {
  map.AppendColor(Rgb(1, 2, 3));
  const std::optional<TLogPalette> palette = map.MakePalette();
  ASSERT_TRUE(palette.has_value());
  EXPECT_EQ(palette->Version, 0x300);
  // Each palette entry carries flag value 4.
  EXPECT_EQ(palette->Entries, (std::vector<TPaletteEntry>{{1, 2, 3, 4}}));
}

TEST_F(TGIFColorMapTest, ReadTableTakesExactlyTheAnnouncedTriples) {
  // Seven bytes are given but only six are consumed, two triples of three.
  std::istringstream stream(std::string("\x01\x02\x03\x04\x05\x06\x07", 7));
  map.ReadTable(stream, 2);
  ASSERT_EQ(map.EntryCount(), 2);
  EXPECT_EQ(map.ColorAt(1), Rgb(4, 5, 6));
  std::istringstream shortStream(std::string("\x01\x02\x03\x04", 4));
  // Four bytes cannot supply the six that two triples need.
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { map.ReadTable(shortStream, 2); }), "Premature end of data");
}

TEST_F(TGIFColorMapTest, CopyFromTakesEntriesCapacityAndSortFlag) {
  TGIFSubImage other(image);
  other.SetFrameBounds(0, 0, 3, 1);
  // Pixels 0 and 1 use entry 1 twice and pixel 2 uses entry 0 once, so sorting swaps the two
  // entries.
  other.Pixels()[0] = 1;
  other.Pixels()[1] = 1;
  other.ColorMap().AppendColor(Rgb(1, 0, 0));
  other.ColorMap().AppendColor(Rgb(2, 0, 0));
  other.ColorMap().SortByUsage();
  map.CopyFrom(other.ColorMap());
  EXPECT_EQ(map.EntryCount(), 2);
  EXPECT_EQ(map.EntryCapacity(), 16);
  EXPECT_TRUE(map.UsageSorted());
  EXPECT_EQ(map.ColorAt(0), Rgb(2, 0, 0));
  map.CopyFrom(map);  // a copy of itself keeps everything
  EXPECT_EQ(map.EntryCount(), 2);
}

TEST_F(TGIFColorMapTest, SortByUsageOrdersByDecreasingUseAndRemapsPixels) {
  frame.SetFrameBounds(0, 0, 6, 1);
  const std::uint8_t pixels[] = {0, 2, 2, 1, 2, 1};  // uses: 1, 2, 3
  std::copy(std::begin(pixels), std::end(pixels), frame.Pixels());
  for (int i = 0; i < 3; ++i) map.AppendColor(Rgb(10 * i, 0, 0));
  EXPECT_TRUE(map.SortByUsage());
  EXPECT_TRUE(map.UsageSorted());
  EXPECT_EQ(map.ColorAt(0), Rgb(20, 0, 0));
  EXPECT_EQ(map.ColorAt(1), Rgb(10, 0, 0));
  EXPECT_EQ(map.ColorAt(2), Rgb(0, 0, 0));
  const std::vector<std::uint8_t> remapped(frame.Pixels(), frame.Pixels() + 6);
  // The sorted order is old 2, 1, 0, so pixel values map 0 to 2, 1 to 1 and 2 to 0.
  EXPECT_EQ(remapped, (std::vector<std::uint8_t>{2, 0, 0, 1, 0, 1}));
  EXPECT_FALSE(map.SortByUsage());  // already in order
  // Any append clears the sorted flag, since the new entry has no counted use.
  map.AppendColor(Rgb(1, 1, 1));
  EXPECT_FALSE(map.UsageSorted());
}

TEST(TGIFGlobalColorMap, SortsOnlyWhenTheImageHasFrames) {
  TGIFImage image;
  TGIFGlobalColorMap& global = image.Header().GlobalMap();
  global.AppendColor(Rgb(1, 0, 0));
  global.AppendColor(Rgb(2, 0, 0));
  // With no frames there are no pixels to count, so the global map neither reorders nor marks
  // itself sorted.
  EXPECT_FALSE(global.SortByUsage());
  EXPECT_FALSE(global.UsageSorted());

  auto frame = std::make_unique<TGIFSubImage>(image);
  frame->SetFrameBounds(0, 0, 2, 1);
  frame->Pixels()[0] = 1;
  frame->Pixels()[1] = 1;
  image.AppendFrame(std::move(frame));
  // Entry 1 is used by both pixels of the only frame, so it moves to the front and the frame's
  // pixels are rewritten to 0.
  EXPECT_TRUE(global.SortByUsage());
  EXPECT_EQ(global.ColorAt(0), Rgb(2, 0, 0));
  EXPECT_EQ(image.Frames()[0].Pixels()[0], 0);
}

}  // namespace
}  // namespace tarvin
