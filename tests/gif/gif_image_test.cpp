// TGIFImage and TGIFSubImage: assigning rasters, images and frames, frame bounds and the
// logical screen, and the reports a conversion gives.
#include "gif/gif_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gif/gif_errors.h"
#include "gif_test_support.h"
#include "platform/errors.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::ExpectedCubeIndex;
using testing::ExpectedCubeTable;
using testing::ImageEvents;
using testing::MakeIndexedRaster;
using testing::MakeTrueColorRaster;
using testing::Rgb8;
using testing::SaveImage;
using testing::WarningReport;

// The colours of the default scheme, in stripes, like the calendar picture.
Rgb8 SchemeStripes(int x, int y) {
  // Eight colours in diagonal bands 7 pixels wide and 5 tall. The index is (x / 7 + y / 5) % 8, so
  // (14, 5) gives 3, blue.
  static const Rgb8 colors[] = {{0, 0, 0},   {255, 255, 255}, {255, 255, 0}, {0, 0, 255},
                                {128, 0, 0}, {192, 192, 192}, {0, 128, 128}, {30, 200, 77}};
  return colors[static_cast<std::size_t>((x / 7 + y / 5) % 8)];
}

// Copies a colour map's entries into Rgb8 values so that whole tables compare with EXPECT_EQ.
std::vector<Rgb8> ColorsOf(const TGIFColorMap& map) {
  std::vector<Rgb8> colors;
  for (const TRGBTriple& t : map.Entries()) colors.push_back({t.Red, t.Green, t.Blue});
  return colors;
}

// Copies the frame's PixelsSize index bytes into a vector for comparison.
std::vector<std::uint8_t> PixelsOf(const TGIFSubImage& frame) {
  return {frame.Pixels(), frame.Pixels() + frame.PixelsSize()};
}

TEST(TGIFImage, NewImageTakesTheModuleDefaults) {
  const TGIFImage image;
  EXPECT_EQ(image.ReductionMethod, ReduceCube216);
  // The cube method's numeric value is fixed at 6, not just its name.
  EXPECT_EQ(image.ReductionMethod, 6);
  EXPECT_EQ(image.ReductionDepth, 8);
  EXPECT_EQ(image.DitherMethod, DitherNone);
  EXPECT_EQ(image.EncoderKind, ekLZW);
  EXPECT_TRUE(image.Frames().Empty());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
  // A new image has no global colour map entries. Converted frames carry their own maps instead,
  // as the next test checks.
  EXPECT_EQ(image.Header().GlobalMap().EntryCount(), 0);
  EXPECT_EQ(image.FileVersion(), 0);
}

TEST(TGIFImage, ProgramPictureBecomesOneCubeFrame) {
  TGIFImage image;
  ImageEvents events;
  events.Attach(image);
  // A device-format raster of 101 x 80, an odd width, in the eight stripe colours.
  TBitmap picture = MakeTrueColorRaster(101, 80, pfDevice, SchemeStripes);
  image.AssignSource(picture);

  ASSERT_EQ(image.Frames().Count(), 1);
  const TGIFSubImage& frame = image.Frames()[0];
  EXPECT_EQ(frame.Left(), 0);
  EXPECT_EQ(frame.Top(), 0);
  EXPECT_EQ(frame.Width(), 101);
  EXPECT_EQ(frame.Height(), 80);
  EXPECT_EQ(frame.PixelsSize(), 8080u);
  EXPECT_EQ(image.Width(), 101);
  EXPECT_EQ(image.Height(), 80);
  EXPECT_EQ(ColorsOf(frame.ColorMap()), ExpectedCubeTable());
  EXPECT_EQ(frame.ColorMap().TableBits(), 8);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 101; ++x) {
      // With the default DitherNone, every pixel takes the cube index of its own colour, whatever
      // its neighbours are.
      ASSERT_EQ(frame.Pixels()[y * 101 + x], ExpectedCubeIndex(SchemeStripes(x, y))) << x << "," << y;
    }
  }
  // The highest index any stripe colour takes is 215.
  EXPECT_EQ(*std::max_element(frame.Pixels(), frame.Pixels() + 8080), 215);
  EXPECT_TRUE(events.Warnings.empty());
  EXPECT_TRUE(frame.Extensions().Empty());
  EXPECT_FALSE(frame.IsTransparent());
  EXPECT_EQ(frame.ControlExtension(), nullptr);
  EXPECT_EQ(image.Header().GlobalMap().EntryCount(), 0);
  ASSERT_NE(frame.CachedRaster(), nullptr);
  // The frame keeps an 8-bit raster of its indices, while the source picture must report pf24bit
  // afterwards.
  EXPECT_EQ(frame.CachedRaster()->PixelFormat(), pf8bit);
  EXPECT_EQ(picture.PixelFormat(), pf24bit);
}

TEST(TGIFImage, SecondExportOfTheSamePictureGivesTheSameFrame) {
  TBitmap picture = MakeTrueColorRaster(101, 80, pfDevice, SchemeStripes);
  TGIFImage first;
  first.AssignSource(picture);
  ASSERT_EQ(picture.PixelFormat(), pf24bit);
  TGIFImage second;
  second.AssignSource(picture);
  // Two separate images made from the same picture must agree byte for byte in their indices and
  // their table.
  EXPECT_EQ(PixelsOf(first.Frames()[0]), PixelsOf(second.Frames()[0]));
  EXPECT_EQ(ColorsOf(first.Frames()[0].ColorMap()), ColorsOf(second.Frames()[0].ColorMap()));
}

TEST(TGIFImage, EmptyRasterGivesOneBlankFrame) {
  TGIFImage image;
  TBitmap empty;
  image.AssignSource(empty);
  ASSERT_EQ(image.Frames().Count(), 1);
  // An empty raster still gives a frame, a blank one, and leaves the screen at 0 x 0.
  EXPECT_TRUE(image.Frames()[0].IsBlank());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
}

TEST(TGIFImage, IndexedRastersPassTheirTablesAndIndicesUnchanged) {
  struct Case {
    const char* name;
    TPixelFormat format;
    std::vector<Rgb8> table;
  };
  const Case cases[] = {
      {"8 bits, 5 colours", pf8bit, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}},
      {"8 bits, 256 colours", pf8bit, std::vector<Rgb8>(256, Rgb8{9, 9, 9})},
      {"4 bits, 16 colours", pf4bit, std::vector<Rgb8>(16, Rgb8{3, 2, 1})},
      {"4 bits, 3 colours", pf4bit, {{0, 0, 0}, {50, 60, 70}, {255, 0, 0}}},
      {"1 bit", pf1bit, {{0, 0, 0}, {255, 255, 255}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int entries = static_cast<int>(c.table.size());
    // Indices cycle through the table: with 5 entries, (2, 1) gives 7 % 5 = 2.
    const auto index = [entries](int x, int y) { return (x * 3 + y) % entries; };
    TBitmap raster = MakeIndexedRaster(19, 5, c.format, c.table, index);
    TGIFImage image;
    image.AssignSource(raster);
    EXPECT_EQ(raster.PixelFormat(), c.format);
    ASSERT_EQ(image.Frames().Count(), 1);
    const TGIFSubImage& frame = image.Frames()[0];
    // The frame's map holds exactly the raster's table, so the 3-entry 4-bit table stays at 3
    // entries rather than 16.
    EXPECT_EQ(ColorsOf(frame.ColorMap()), c.table);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 19; ++x) ASSERT_EQ(frame.Pixels()[y * 19 + x], index(x, y)) << x << "," << y;
    }
    ASSERT_NE(frame.CachedRaster(), nullptr);
    // Unlike the true-colour case, the cached raster keeps the source's indexed format.
    EXPECT_EQ(frame.CachedRaster()->PixelFormat(), c.format);
  }
}

TEST(TGIFImage, EightBitIndicesAreNotCheckedAgainstTheTable) {
  // The table has only two entries, yet indices 0 to 180 go through untouched.
  TBitmap raster = MakeIndexedRaster(4, 1, pf8bit, {{1, 1, 1}, {2, 2, 2}}, [](int x, int) { return x * 60; });
  TGIFImage image;
  image.AssignSource(raster);
  EXPECT_EQ(PixelsOf(image.Frames()[0]), (std::vector<std::uint8_t>{0, 60, 120, 180}));
}

TEST(TGIFImage, ReduceNoneCollectsTheColoursInOrderOfFirstAppearance) {
  TGIFImage image;
  image.ReductionMethod = ReduceNone;
  const Rgb8 colors[] = {{9, 8, 7}, {1, 2, 3}, {200, 100, 0}};
  // The colour index is (x + 2y) % 3. Row 0 gives 0 1 2 0 1 and row 1 gives 2 0 1 2 0, which
  // matches the expected pixels.
  TBitmap raster = MakeTrueColorRaster(5, 2, pf32bit, [&colors](int x, int y) { return colors[(x + 2 * y) % 3]; });
  image.AssignSource(raster);
  const TGIFSubImage& frame = image.Frames()[0];
  EXPECT_EQ(ColorsOf(frame.ColorMap()), (std::vector<Rgb8>{{9, 8, 7}, {1, 2, 3}, {200, 100, 0}}));
  EXPECT_EQ(PixelsOf(frame), (std::vector<std::uint8_t>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(raster.PixelFormat(), pf32bit);
}

TEST(TGIFImage, ReduceNoneWith257ColoursOverflowsAndLeavesNoFrame) {
  TGIFImage image;
  ImageEvents events;
  events.Attach(image);
  image.ReductionMethod = ReduceNone;
  // Red is x as a byte, so x 256 wraps to red 0 with green 1. That makes all 257 colours distinct,
  // one more than 256.
  TBitmap raster = MakeTrueColorRaster(257, 1, pf24bit, [](int x, int) {
    return Rgb8{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(x / 256), 0};
  });
  // The conversion throws, but the frame bounds had already grown the screen. The last progress
  // report still comes, at the ending stage with 0 percent.
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { image.AssignSource(raster); }), "Color table overflow");
  EXPECT_TRUE(image.Frames().Empty());
  EXPECT_EQ(image.Width(), 257);  // the frame's bounds had set it
  EXPECT_EQ(image.Height(), 1);
  ASSERT_FALSE(events.Progress.empty());
  EXPECT_EQ(events.Progress.back().Stage, psEnding);
  EXPECT_EQ(events.Progress.back().Percent, 0);
  EXPECT_EQ(events.Progress.back().Message, "Converting...");
}

TEST(TGIFImage, UnknownReductionMethodFailsTheConversion) {
  TGIFImage image;
  // 10 is not a reduction the module knows. The failure surfaces as a scan-line range error, and
  // no frame is kept.
  image.ReductionMethod = static_cast<TColorReduction>(10);
  TBitmap raster = MakeTrueColorRaster(4, 4, pf24bit, SchemeStripes);
  EXPECT_EQ(testing::ThrownMessage<EInvalidGraphicOperation>([&] { image.AssignSource(raster); }),
            "Scan line index out of range");
  EXPECT_TRUE(image.Frames().Empty());
}

TEST(TGIFImage, ConversionReportsProgressEvery32Rows) {
  TGIFImage image;
  ImageEvents events;
  events.Attach(image);
  // With 100 rows the percent equals the row reached. Reports come at rows 0, 32, 64 and 96,
  // between a start at 0 and an end at 100.
  TBitmap raster = MakeTrueColorRaster(3, 100, pf24bit, SchemeStripes);
  image.AssignSource(raster);
  const TGIFObject* frame = &image.Frames()[0];
  struct Expected {
    TProgressStage stage;
    int percent;
  };
  const Expected expected[] = {{psStarting, 0}, {psRunning, 0},  {psRunning, 32},
                               {psRunning, 64}, {psRunning, 96}, {psEnding, 100}};
  ASSERT_EQ(events.Progress.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    // Progress comes from the frame being converted, not from the image, and carries an empty
    // rectangle.
    EXPECT_EQ(events.Progress[i].Sender, frame);
    EXPECT_EQ(events.Progress[i].Stage, expected[i].stage);
    EXPECT_EQ(events.Progress[i].Percent, expected[i].percent);
    EXPECT_EQ(events.Progress[i].Message, "Converting...");
    EXPECT_EQ(events.Progress[i].Rect, TRect{});
  }
}

TEST(TGIFImage, ProgressPercentRoundsToNearest) {
  struct Case {
    long long part;
    long long whole;
    int percent;
  };
  // Percents round half up: 1/200 is 0.5 and gives 1, 32/96 is 33.3 and gives 33, 64/96 is 66.7
  // and gives 67. A whole of 0 gives 0 rather than dividing by zero.
  const Case cases[] = {{0, 80, 0}, {32, 80, 40}, {64, 80, 80}, {32, 96, 33}, {64, 96, 67},
                        {1, 3, 33}, {2, 3, 67},   {1, 1, 100},  {1, 200, 1},  {0, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(PercentOf(c.part, c.whole), c.percent) << c.part << "/" << c.whole;
}

TEST(TGIFImage, AssignNothingEmptiesAndAssignItselfChangesNothing) {
  TGIFImage image;
  TBitmap raster = MakeTrueColorRaster(6, 4, pf24bit, SchemeStripes);
  image.AssignSource(raster);
  // Assigning the image to itself keeps its one frame and its screen size.
  image.AssignSource(image);
  EXPECT_EQ(image.Frames().Count(), 1);
  EXPECT_EQ(image.Width(), 6);
  // nullptr clears every frame and resets the screen to 0 x 0.
  image.AssignSource(nullptr);
  EXPECT_TRUE(image.Frames().Empty());
  EXPECT_EQ(image.Width(), 0);
  EXPECT_EQ(image.Height(), 0);
}

TEST(TGIFImage, AssignAnotherImageCopiesHeaderSettingsAndFrames) {
  TGIFImage source;
  source.ReductionMethod = ReduceNone;
  source.DitherMethod = static_cast<TDitherMode>(3);
  source.Header().GlobalMap().AppendColor(0x123456);
  TBitmap raster = MakeIndexedRaster(5, 3, pf8bit, {{1, 2, 3}, {4, 5, 6}}, [](int x, int) { return x % 2; });
  source.AppendFrame(raster);
  // A second frame owned by the source, placed at (2, 1) with size 3 x 2. It gets a graphic
  // control extension that refers back to it.
  auto second = std::make_unique<TGIFSubImage>(source);
  second->SetFrameBounds(2, 1, 3, 2);
  second->Extensions().Add(std::make_unique<TGIFGraphicControlExtension>(*second));
  source.AppendFrame(std::move(second));

  TGIFImage copy;
  copy.AssignSource(source);
  EXPECT_EQ(copy.ReductionMethod, ReduceNone);
  EXPECT_EQ(copy.DitherMethod, 3);
  EXPECT_EQ(copy.Header().GlobalMap().ColorAt(0), 0x123456);
  EXPECT_EQ(copy.Width(), 5);
  ASSERT_EQ(copy.Frames().Count(), 2);
  EXPECT_EQ(PixelsOf(copy.Frames()[0]), PixelsOf(source.Frames()[0]));
  EXPECT_EQ(ColorsOf(copy.Frames()[0].ColorMap()), ColorsOf(source.Frames()[0].ColorMap()));
  EXPECT_EQ(copy.Frames()[1].Left(), 2);
  ASSERT_NE(copy.Frames()[1].ControlExtension(), nullptr);
  // After the copy, the extension refers to the copied frame, and that frame's owner is the copy,
  // not the source.
  EXPECT_EQ(&copy.Frames()[1].ControlExtension()->Frame(), &copy.Frames()[1]);
  EXPECT_EQ(&copy.Frames()[1].Owner(), &copy);
  // Saving both images must give the same bytes, so the settings, maps and extensions all came
  // across.
  EXPECT_EQ(SaveImage(copy), SaveImage(source));
}

TEST(TGIFImage, AssignAFrameMakesItTheOnlyFrame) {
  TGIFImage other;
  TBitmap raster = MakeIndexedRaster(4, 2, pf8bit, {{1, 2, 3}, {4, 5, 6}}, [](int x, int) { return x % 2; });
  other.AppendFrame(raster);
  TGIFImage image;
  TBitmap first = MakeTrueColorRaster(9, 9, pf24bit, SchemeStripes);
  image.AssignSource(first);
  // Assigning a single frame drops the 9 x 9 frame already there and sizes the screen to the new
  // frame's width of 4.
  image.AssignSource(other.Frames()[0]);
  ASSERT_EQ(image.Frames().Count(), 1);
  EXPECT_EQ(PixelsOf(image.Frames()[0]), PixelsOf(other.Frames()[0]));
  EXPECT_EQ(image.Width(), 4);
}

TEST(TGIFImage, AppendFrameRefusesWhatIsNoFrame) {
  TGIFImage image;
  std::vector<std::unique_ptr<TGIFItem>> items;
  items.push_back(std::make_unique<TGIFTrailer>(image));
  items.push_back(std::make_unique<TGIFHeader>(image));
  items.push_back(nullptr);
  // A trailer, a header and a null pointer each meet the same refusal, and no frame is added.
  for (auto& item : items) {
    EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { image.AppendFrame(std::move(item)); }),
              "Object type not supported for operation");
  }
  EXPECT_TRUE(image.Frames().Empty());
}

TEST(TGIFImage, AppendFrameAnswersTheIndexAndTakesOverForeignFrames) {
  TGIFImage image;
  TGIFImage other;
  // AppendFrame answers the new frame's index, 0 and then 1.
  EXPECT_EQ(image.AppendFrame(std::make_unique<TGIFSubImage>(image)), 0);
  auto foreign = std::make_unique<TGIFSubImage>(other);
  foreign->SetFrameBounds(0, 0, 3, 3);
  EXPECT_EQ(image.AppendFrame(std::move(foreign)), 1);
  // A frame built for another image is re-owned by this one, and its 3 x 3 bounds widen the screen
  // to 3.
  EXPECT_EQ(&image.Frames()[1].Owner(), &image);
  EXPECT_EQ(image.Frames()[1].Width(), 3);
  EXPECT_EQ(image.Width(), 3);
}

TEST(TGIFImage, ScreenSmallerThanAFrameIsRefused) {
  TGIFImage image;
  auto frame = std::make_unique<TGIFSubImage>(image);
  frame->SetFrameBounds(3, 4, 10, 10);
  image.AppendFrame(std::move(frame));
  // The frame at left 3 with width 10 needs a screen width of at least 13. At top 4 with height 10
  // it needs a height of at least 14, so 12 and 13 are refused.
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { image.SetScreenWidth(12); }),
            "Image width too small for contained frames");
  EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { image.SetScreenHeight(13); }),
            "Image height too small for contained frames");
  // A width of 13 fits exactly, and a height of 20 leaves room below the frame, which is allowed.
  image.SetScreenWidth(13);
  image.SetScreenHeight(20);
  EXPECT_EQ(image.Width(), 13);
  EXPECT_EQ(image.Height(), 20);
}

}  // namespace
}  // namespace tarvin
