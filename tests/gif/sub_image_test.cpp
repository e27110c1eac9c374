// TGIFSubImage: a new frame, its bounds and pixels, the logical screen it grows, and resetting.
#include "gif/sub_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "gif/gif_errors.h"
#include "gif/gif_image.h"
#include "gif_test_support.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::ImageEvents;
using testing::MakeIndexedRaster;
using testing::MakeTrueColorRaster;
using testing::Rgb8;
using testing::SaveImage;
using testing::WarningReport;

// Copies the frame's pixel buffer. A null buffer of size 0 gives an empty vector.
std::vector<std::uint8_t> PixelsOf(const TGIFSubImage& frame) {
  return {frame.Pixels(), frame.Pixels() + frame.PixelsSize()};
}

TEST(TGIFSubImage, NewFrameIsEmptyWithItsSeparator) {
  TGIFImage image;
  // The frame is built against the image but not appended to it.
  const TGIFSubImage frame(image);
  EXPECT_EQ(frame.Descriptor().ImageSeparator, 0x2C);
  EXPECT_EQ(frame.Width(), 0);
  EXPECT_EQ(frame.Pixels(), nullptr);
  EXPECT_EQ(frame.PixelsSize(), 0u);
  EXPECT_TRUE(frame.IsBlank());
  EXPECT_TRUE(image.Frames().Empty());  // made, not yet appended
}

TEST(TGIFSubImage, WidthChangeReallocatesZeroFilledPixels) {
  TGIFImage image;
  TBitmap raster = MakeIndexedRaster(4, 3, pf8bit, {{1, 1, 1}, {2, 2, 2}}, [](int, int) { return 1; });
  image.AssignSource(raster);
  TGIFSubImage& frame = image.Frames()[0];
  frame.SetFrameBounds(0, 0, 4, 3);  // same size: the pixels stay
  EXPECT_EQ(PixelsOf(frame), std::vector<std::uint8_t>(12, 1));
  ASSERT_NE(frame.CachedRaster(), nullptr);
  // A width change from 4 to 6 reallocates 6 x 3 = 18 zeroed pixels and drops the cached raster.
  frame.SetWidth(6);
  EXPECT_EQ(PixelsOf(frame), std::vector<std::uint8_t>(18, 0));
  EXPECT_EQ(frame.CachedRaster(), nullptr);
  frame.SetLeft(1);  // a move alone keeps them
  EXPECT_EQ(frame.PixelsSize(), 18u);
}

// Indices made by the caller: written into the frame's own pixels, with the table's first 256
// entries and no raster behind them; a frame with no pixels never asks for them.
TEST(TGIFSubImage, AssignedIndicesAreTheFramesPixelsUnderTheGivenTable) {
  TGIFImage image;
  // 300 entries, more than the 256 the map keeps. Only entry 1 differs, so the check below shows
  // where and how it landed.
  std::vector<TRGBQuad> table(300, TRGBQuad{3, 2, 1, 0});
  table[1] = {30, 20, 10, 0};
  // The callback receives the frame's 3 x 2 pixels already zeroed. Index 255 is the last one the
  // 256-entry map covers.
  image.AssignIndices(3, 2, table, [](std::span<std::uint8_t> pixels) {
    ASSERT_EQ(pixels.size(), 6u);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t index) { return index == 0; }));
    std::fill(pixels.begin(), pixels.end(), 1);
    pixels[5] = 255;
  });
  const TGIFSubImage& frame = image.Frames()[0];
  EXPECT_EQ(PixelsOf(frame), (std::vector<std::uint8_t>{1, 1, 1, 1, 1, 255}));
  EXPECT_EQ(frame.ColorMap().EntryCount(), 256);
  EXPECT_EQ(frame.ColorMap().Entries()[1], (TRGBTriple{10, 20, 30}));
  EXPECT_EQ(frame.CachedRaster(), nullptr);
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.Height(), 2);

  bool asked = false;
  // With a width of 0 there are no pixels, so the callback is never called, and Frames()[0] is
  // blank afterwards.
  image.AssignIndices(0, 5, table, [&](std::span<std::uint8_t>) { asked = true; });
  EXPECT_FALSE(asked);
  EXPECT_TRUE(image.Frames()[0].IsBlank());
}

// A frame at (2, 3) that is 10 x 10 needs a screen of 12 x 13. The image grows to the larger of
// the screen and that extent. For example, "too narrow" gives 12 x 20.
TEST(TGIFSubImage, GrowingPastTheScreenWarnsOnlyWhenThereWasAScreen) {
  struct Case {
    const char* name;
    int screenWidth;
    int screenHeight;
    int width;
    int height;
    std::vector<WarningReport> warnings;
  };
  // Warnings are compared as an ordered list: width, then height, then the screen warning.
  const WarningReport wide{gsWarning, "Image width too small for contained frames"};
  const WarningReport high{gsWarning, "Image height too small for contained frames"};
  const WarningReport exceeds{gsWarning, "Image exceeds Logical Screen size"};
  const Case cases[] = {
      {"no screen yet", 0, 0, 10, 10, {}},
      {"fits", 20, 20, 10, 10, {}},
      {"too narrow", 5, 20, 10, 10, {wide, exceeds}},
      {"too low", 20, 5, 10, 10, {high, exceeds}},
      {"both", 5, 5, 10, 10, {wide, high, exceeds}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGIFImage image;
    ImageEvents events;
    events.Attach(image);
    image.SetScreenWidth(c.screenWidth);
    image.SetScreenHeight(c.screenHeight);
    TGIFSubImage frame(image);
    frame.SetFrameBounds(2, 3, c.width, c.height);
    EXPECT_EQ(events.Warnings, c.warnings);
    EXPECT_EQ(image.Width(), std::max(c.screenWidth, 2 + c.width));
    EXPECT_EQ(image.Height(), std::max(c.screenHeight, 3 + c.height));
  }
}

TEST(TGIFSubImage, BoundsBeyondTheFileFormatAreRefused) {
  TGIFImage image;
  TGIFSubImage frame(image);
  // Width 65536, a negative left, and left 65535 with width 1 (ending at 65536) each throw. The
  // frame's width stays 0.
  for (const auto& bounds : {std::pair{0, 65536}, std::pair{-1, 4}, std::pair{65535, 1}}) {
    // Plain locals, which a lambda may capture (clang 14 refuses structured bindings there).
    const int left = bounds.first;
    const int width = bounds.second;
    SCOPED_TRACE(width);
    EXPECT_EQ(testing::ThrownMessage<GIFException>([&] { frame.SetFrameBounds(left, 0, width, 1); }),
              "Invalid image dimensions");
  }
  EXPECT_EQ(frame.Width(), 0);
  // A raster 70000 pixels wide makes AssignSource throw, and no frame is left behind.
  TBitmap tooWide(70000, 1, pf8bit);
  EXPECT_THROW(image.AssignSource(tooWide), GIFException);
  EXPECT_TRUE(image.Frames().Empty());
}

TEST(TGIFSubImage, ResetFrameEmptiesEverythingButThePosition) {
  TGIFImage image;
  TGIFSubImage frame(image);
  frame.SetFrameBounds(2, 3, 4, 5);
  frame.ColorMap().AppendColor(1);
  frame.Extensions().Add(std::make_unique<TGIFGraphicControlExtension>(frame));
  // After the colour and the graphic control extension are added, the reset clears the size,
  // pixels, map, extensions and ControlExtension(), but keeps Left and Top.
  frame.ResetFrame();
  EXPECT_EQ(frame.Left(), 2);
  EXPECT_EQ(frame.Top(), 3);
  EXPECT_EQ(frame.Width(), 0);
  EXPECT_EQ(frame.Height(), 0);
  EXPECT_EQ(frame.PixelsSize(), 0u);
  EXPECT_EQ(frame.ColorMap().EntryCount(), 0);
  EXPECT_TRUE(frame.Extensions().Empty());
  EXPECT_EQ(frame.ControlExtension(), nullptr);
}

// A raster given up to the frame makes the frame a kept one makes, and is left empty rather than
// sized without rows; one that is only lent stays as it was.
TEST(TGIFSubImage, GivenUpRasterMakesTheSameFrameAndIsLeftEmpty) {
  struct Case {
    const char* name;
    TBitmap raster;
  };
  // One true-colour case, which goes through the cube, and two indexed cases, which keep their
  // indices.
  const Case cases[] = {
      {"24-bit, reduced to the cube",
       MakeTrueColorRaster(7, 5, pf24bit,
                           [](int x, int y) {
                             return Rgb8{static_cast<std::uint8_t>(37 * x), static_cast<std::uint8_t>(51 * y), 200};
                           })},
      {"8-bit, kept as it is", MakeIndexedRaster(7, 5, pf8bit, {{1, 2, 3}, {200, 100, 50}, {9, 9, 9}},
                                                 [](int x, int y) { return (x + y) % 3; })},
      {"1-bit, kept as it is",
       MakeIndexedRaster(9, 2, pf1bit, {{0, 0, 0}, {255, 255, 255}}, [](int x, int) { return x % 2; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // lent is passed as an lvalue and givenUp is moved in. Both images must save identical bytes
    // and hold equal pixels, and their cached rasters must have the same format.
    TBitmap lent = c.raster;
    TGIFImage kept;
    kept.AssignSource(lent);
    TBitmap givenUp = c.raster;
    TGIFImage taken;
    taken.AssignSource(std::move(givenUp));

    EXPECT_EQ(SaveImage(taken), SaveImage(kept));
    EXPECT_EQ(PixelsOf(taken.Frames()[0]), PixelsOf(kept.Frames()[0]));
    ASSERT_NE(taken.Frames()[0].CachedRaster(), nullptr);
    EXPECT_EQ(taken.Frames()[0].CachedRaster()->PixelFormat(), kept.Frames()[0].CachedRaster()->PixelFormat());
    EXPECT_TRUE(givenUp.Empty());  // NOLINT(bugprone-use-after-move): the state it is left in
    // The lent raster keeps its width and format.
    EXPECT_EQ(lent.Width(), c.raster.Width());
    EXPECT_EQ(lent.PixelFormat(), c.raster.PixelFormat());
  }
}

}  // namespace
}  // namespace tarvin
