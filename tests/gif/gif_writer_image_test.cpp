// Writing a TGIFImage: the exact head of the program's picture, packed bytes and versions,
// blank frames, extensions, failing streams and the save reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gif/gif_errors.h"
#include "gif/gif_image.h"
#include "gif_test_support.h"
#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::DecodeWithGiflib;
using testing::ExpectedCubeIndex;
using testing::ImageEvents;
using testing::LimitedStream;
using testing::MakeIndexedRaster;
using testing::MakeTrueColorRaster;
using testing::Rgb8;
using testing::SaveImage;

using Bytes = std::vector<std::uint8_t>;

// Copies count bytes starting at from. Nothing checks the range here, so callers check the size
// first.
Bytes Slice(const Bytes& bytes, std::size_t from, std::size_t count) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Draws six colours in diagonal bands chosen by (3x + 5y) / 11 mod 6. Pixel (0, 0) is black, and
// (10, 0) gives 30 / 11 = 2, which is yellow with cube index 210.
Rgb8 Picture(int x, int y) {
  static const Rgb8 colors[] = {{0, 0, 0}, {255, 255, 255}, {255, 255, 0}, {0, 0, 255}, {128, 0, 0}, {192, 192, 192}};
  return colors[static_cast<std::size_t>((x * 3 + y * 5) / 11 % 6)];
}

// An image whose one frame has colors colours and width x 1 pixels cycling through them.
void MakeFrameWithColors(TGIFImage& image, int colors, int width = 8) {
  // The entries differ only in red, so none duplicates another. Pixel x holds x % colors, so a
  // frame narrower than the table uses only its first width entries, yet the whole table is still
  // written.
  std::vector<Rgb8> table;
  for (int i = 0; i < colors; ++i) table.push_back({static_cast<std::uint8_t>(i), 7, 9});
  TBitmap raster = MakeIndexedRaster(width, 1, pf8bit, table, [colors](int x, int) { return x % colors; });
  image.AssignSource(raster);
}

// Pins the screen descriptor (GIF87a, 101 x 80 as 0x65 and 0x50, packed 0x77 with no global table)
// and the image descriptor at byte 13 with packed 0x87. After it come a local table of 2^(7+1) =
// 256 entries holding the cube then zeros, LZW minimum code size 8, and the 0x00, 0x3B ending.
TEST(TGIFImageSave, ProgramPictureHasTheKnownHead) {
  TGIFImage image;
  TBitmap picture = MakeTrueColorRaster(101, 80, pfDevice, Picture);
  image.AssignSource(picture);
  const Bytes bytes = SaveImage(image);
  // The header is 13 bytes, the descriptor 10, the table 768 and the code-size byte 1, so every
  // Slice below stays in range.
  ASSERT_GT(bytes.size(), 13u + 10u + 768u + 1u);
  EXPECT_EQ(Slice(bytes, 0, 13), (Bytes{0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x65, 0x00, 0x50, 0x00, 0x77, 0x00, 0x00}));
  EXPECT_EQ(Slice(bytes, 13, 10), (Bytes{0x2C, 0x00, 0x00, 0x00, 0x00, 0x65, 0x00, 0x50, 0x00, 0x87}));
  const Bytes table = Slice(bytes, 23, 768);
  for (std::size_t i = 0; i < 216; ++i) {
    ASSERT_EQ(table[3 * i], 51 * (i / 36)) << i;
    ASSERT_EQ(table[3 * i + 1], 51 * (i / 6 % 6)) << i;
    ASSERT_EQ(table[3 * i + 2], 51 * (i % 6)) << i;
  }
  for (std::size_t i = 3 * 216; i < 768; ++i) ASSERT_EQ(table[i], 0) << i;
  EXPECT_EQ(bytes[23 + 768], 0x08);
  EXPECT_EQ(bytes[bytes.size() - 2], 0x00);  // block terminator
  EXPECT_EQ(bytes.back(), 0x3B);

  const testing::DecodedGif decoded = DecodeWithGiflib(bytes);
  ASSERT_EQ(decoded.Frames.size(), 1u);
  EXPECT_TRUE(decoded.GlobalColors.empty());
  // Each decoded index must equal the cube index that the separate rule in ExpectedCubeIndex gives
  // for the source colour.
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 101; ++x) {
      ASSERT_EQ(decoded.Frames[0].Indices[static_cast<std::size_t>(y * 101 + x)], ExpectedCubeIndex(Picture(x, y)));
    }
  }
}

// The local table is padded to a power of two with at least two entries. For example, 9 colours
// give size field 3, 16 entries, 48 bytes, and screen packed 0x33, whose resolution bits repeat
// the size. The minimum code size is the field plus one but never below 2.
TEST(TGIFImageSave, PackedBytesFollowTheTableSize) {
  struct Case {
    int colors;
    std::uint8_t screenPacked;
    std::uint8_t imagePacked;
    std::size_t tableBytes;
    std::uint8_t minCodeSize;
  };
  const Case cases[] = {
      {1, 0x00, 0x80, 6, 2},     {2, 0x00, 0x80, 6, 2},     {9, 0x33, 0x83, 48, 4},
      {216, 0x77, 0x87, 768, 8}, {256, 0x77, 0x87, 768, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colors);
    TGIFImage image;
    MakeFrameWithColors(image, c.colors);
    const Bytes bytes = SaveImage(image);
    // Byte 10 is the screen's packed byte and byte 22 is the image descriptor's packed byte (13 +
    // 9).
    EXPECT_EQ(bytes[10], c.screenPacked);
    EXPECT_EQ(bytes[22], c.imagePacked);
    EXPECT_EQ(bytes[23 + c.tableBytes], c.minCodeSize);
    EXPECT_EQ(DecodeWithGiflib(bytes).Frames.at(0).LocalColors.size(), c.tableBytes / 3);
  }
}

// With no frame, the version check throws before any byte is written. The start and end reports
// still arrive, with the end at 0 percent.
TEST(TGIFImageSave, ImageWithoutFramesWritesNothing) {
  TGIFImage image;
  ImageEvents events;
  events.Attach(image);
  MemoryStream stream;
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { image.SaveToStream(stream); }), "Unsupported GIF version");
  EXPECT_TRUE(stream.Bytes().empty());
  ASSERT_EQ(events.Progress.size(), 2u);
  EXPECT_EQ(events.Progress[0].Stage, psStarting);
  EXPECT_EQ(events.Progress[1].Stage, psEnding);
  EXPECT_EQ(events.Progress[1].Percent, 0);
}

// A frame taken from an empty bitmap writes no descriptor, so the output is the 13 header bytes
// then the trailer. Adding a graphic control extension raises the file to GIF89a and writes 0x21
// 0xF9, size 4, packed 0x05, the delay 0x0102 low byte first, index 7 and a 0x00 terminator.
TEST(TGIFImageSave, BlankFrameWritesOnlyItsExtensions) {
  TGIFImage image;
  TBitmap empty;
  image.AssignSource(empty);
  EXPECT_EQ(SaveImage(image), (Bytes{'G', 'I', 'F', '8', '7', 'a', 0, 0, 0, 0, 0x70 | 0x07, 0, 0, 0x3B}));

  TGIFSubImage& frame = image.Frames()[0];
  auto control = std::make_unique<TGIFGraphicControlExtension>(frame);
  control->PackedFields = 0x05;
  control->Delay = 0x0102;
  control->TransparentColorIndex = 7;
  frame.Extensions().Add(std::move(control));
  const Bytes bytes = SaveImage(image);
  EXPECT_EQ(Slice(bytes, 0, 6), (Bytes{'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_EQ(Slice(bytes, 13, bytes.size() - 13), (Bytes{0x21, 0xF9, 0x04, 0x05, 0x02, 0x01, 0x07, 0x00, 0x3B}));
  // Bit 0 of 0x05 makes the extension report transparency, while the frame itself does not.
  EXPECT_FALSE(frame.IsTransparent());
  EXPECT_TRUE(frame.ControlExtension()->Transparent());
}

// Sorting the local table by usage is enough to raise FileVersion from 1 to 2. The packed byte
// then carries the local table bit, the sort bit 0x20 and size field 1, for four entries holding
// the three colours.
TEST(TGIFImageSave, SortedTableGivesGIF89aAndTheSortBit) {
  TGIFImage image;
  MakeFrameWithColors(image, 3, 7);  // uses 3, 2, 2: entry 0 is already the most used
  TGIFSubImage& frame = image.Frames()[0];
  EXPECT_EQ(image.FileVersion(), 1);
  frame.ColorMap().SortByUsage();
  ASSERT_TRUE(frame.ColorMap().UsageSorted());
  EXPECT_EQ(image.FileVersion(), 2);
  const Bytes bytes = SaveImage(image);
  EXPECT_EQ(Slice(bytes, 0, 6), (Bytes{'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_EQ(bytes[22], 0x80 | 0x20 | 0x01);
  EXPECT_EQ(bytes[10] & 0x08, 0);  // no global table, no global sort flag
}

// Four global colours and no local table give screen packed byte 0x80 | 0x10 | 0x01. The frame's
// descriptor then sits after the 12 global table bytes.
TEST(TGIFImageSave, FrameWithoutItsOwnTableUsesTheGlobalOne) {
  TGIFImage image;
  for (int i = 0; i < 4; ++i) image.Header().GlobalMap().AppendColor(i * 0x102030);
  auto frame = std::make_unique<TGIFSubImage>(image);
  frame->SetFrameBounds(0, 0, 4, 2);
  for (std::size_t i = 0; i < 8; ++i) frame->Pixels()[i] = static_cast<std::uint8_t>(i % 4);
  image.AppendFrame(std::move(frame));
  const Bytes bytes = SaveImage(image);
  EXPECT_EQ(bytes[10], 0x80 | 0x10 | 0x01);
  EXPECT_EQ(bytes[13 + 12 + 9], 0x00);  // the frame's packed byte: no local table
  const testing::DecodedGif decoded = DecodeWithGiflib(bytes);
  ASSERT_EQ(decoded.GlobalColors.size(), 4u);
  // AppendColor(0x102030) decodes as red 0x30, green 0x20, blue 0x10, so the integer holds red in
  // its low byte.
  EXPECT_EQ(decoded.GlobalColors[1], (Rgb8{0x30, 0x20, 0x10}));
  ASSERT_EQ(decoded.Frames.size(), 1u);
  EXPECT_EQ(decoded.Frames[0].Indices, (Bytes{0, 1, 2, 3, 0, 1, 2, 3}));
}

// Eleven rows reach all four interlace passes. Decoding must give back the same indices whether or
// not the rows went out interlaced.
TEST(TGIFImageSave, InterlaceFlagSurvivesOnlyWithoutALocalTable) {
  struct Case {
    const char* name;
    bool localTable;
    std::uint8_t packed;
  };
  // A local table rebuilds the packed byte from scratch, the interlace bit included.
  const Case cases[] = {{"global table", false, 0x40}, {"local table", true, 0x81}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGIFImage image;
    auto frame = std::make_unique<TGIFSubImage>(image);
    // The cast gives both branches of the conditional the common type TGIFColorMap&.
    TGIFColorMap& table = c.localTable ? static_cast<TGIFColorMap&>(frame->ColorMap()) : image.Header().GlobalMap();
    for (int i = 0; i < 3; ++i) table.AppendColor(i);
    frame->SetFrameBounds(0, 0, 5, 11);
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 5; ++x) frame->Pixels()[y * 5 + x] = static_cast<std::uint8_t>((x + y) % 3);
    }
    frame->SetInterlaced(true);
    image.AppendFrame(std::move(frame));
    const Bytes bytes = SaveImage(image);
    // With a global table, the descriptor follows that table's 3 * 4 = 12 bytes.
    const std::size_t descriptorAt = c.localTable ? 13 : 13 + 12;
    EXPECT_EQ(bytes[descriptorAt + 9], c.packed);
    const testing::DecodedGif decoded = DecodeWithGiflib(bytes);
    ASSERT_EQ(decoded.Frames.size(), 1u);
    EXPECT_EQ(decoded.Frames[0].Interlaced, !c.localTable);
    for (int y = 0; y < 11; ++y) {
      for (int x = 0; x < 5; ++x)
        ASSERT_EQ(decoded.Frames[0].Indices[static_cast<std::size_t>(y * 5 + x)], (x + y) % 3);
    }
  }
}

// Saving must leave the image unchanged, so the second save repeats the first byte for byte.
TEST(TGIFImageSave, SavingTwiceGivesTheSameBytes) {
  TGIFImage image;
  TBitmap picture = MakeTrueColorRaster(101, 80, pf24bit, Picture);
  image.AssignSource(picture);
  EXPECT_EQ(SaveImage(image), SaveImage(image));
}

// The appended frame is empty, which gives two frames. There is one running report per frame, sent
// by the frame list at 50 and 100 percent, between the image's start report and an end report that
// asks for a redraw.
TEST(TGIFImageSave, ReportsStartEachFrameAndEnd) {
  TGIFImage image;
  MakeFrameWithColors(image, 2);
  image.AppendFrame(std::make_unique<TGIFSubImage>(image));
  ImageEvents events;
  events.Attach(image);
  (void)SaveImage(image);
  struct Expected {
    const TGIFObject* sender;
    TProgressStage stage;
    int percent;
    bool redraw;
  };
  const Expected expected[] = {{&image, psStarting, 0, false},
                               {&image.Frames(), psRunning, 50, false},
                               {&image.Frames(), psRunning, 100, false},
                               {&image, psEnding, 100, true}};
  ASSERT_EQ(events.Progress.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(events.Progress[i].Sender, expected[i].sender);
    EXPECT_EQ(events.Progress[i].Stage, expected[i].stage);
    EXPECT_EQ(events.Progress[i].Percent, expected[i].percent);
    EXPECT_EQ(events.Progress[i].RedrawNow, expected[i].redraw);
    EXPECT_EQ(events.Progress[i].Message, "Saving...");
  }
}

// Each limit refuses some whole write: 0 refuses the first, 13 is the header length, 792 covers
// the bytes up to the code-size byte, and full.size() - 1 refuses the last. Whatever got through
// must be a prefix of the full output, and the image must still send its end report at 0 percent.
TEST(TGIFImageSave, ShortStreamFailsWithAWriteErrorAndEndsAtZeroPercent) {
  TGIFImage image;
  TBitmap picture = MakeTrueColorRaster(101, 80, pf24bit, Picture);
  image.AssignSource(picture);
  const Bytes full = SaveImage(image);
  for (const std::size_t limit : {std::size_t{0}, std::size_t{5}, std::size_t{13}, std::size_t{30}, std::size_t{792},
                                  std::size_t{1200}, full.size() - 1}) {
    SCOPED_TRACE(limit);
    // Each pass gets a fresh ImageEvents, and Attach replaces the handlers that pointed at the
    // previous pass's destroyed one.
    ImageEvents events;
    events.Attach(image);
    LimitedStream stream(limit);
    EXPECT_EQ(testing::ThrownMessage<EWriteError>([&] { image.SaveToStream(stream); }), "Stream write error");
    EXPECT_EQ(stream.Bytes(), Slice(full, 0, stream.Bytes().size()));
    ASSERT_FALSE(events.Progress.empty());
    EXPECT_EQ(events.Progress.back().Stage, psEnding);
    EXPECT_EQ(events.Progress.back().Percent, 0);
    EXPECT_EQ(events.Progress.back().Sender, &image);
  }
}

// Indices 0, 2 and 4 are checked against a two-entry table. The writer throws when it meets one
// outside the table, and the end report drops back to 0 percent.
TEST(TGIFImageSave, IndexBeyondTheTableStopsTheWriter) {
  TGIFImage image;
  TBitmap raster = MakeIndexedRaster(3, 1, pf8bit, {{1, 1, 1}, {2, 2, 2}}, [](int x, int) { return x * 2; });
  image.AssignSource(raster);
  ImageEvents events;
  events.Attach(image);
  MemoryStream stream;
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { image.SaveToStream(stream); }), "Color not in color table");
  EXPECT_EQ(events.Progress.back().Percent, 0);
}

}  // namespace
}  // namespace tarvin
