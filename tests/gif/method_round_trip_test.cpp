// Every reduction method with every dither method, through a frame and the file writer, read
// back by giflib: the file must hold exactly the reduced raster's indices and colour table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "gif/color_reduction.h"
#include "gif/gif_image.h"
#include "gif_test_support.h"

namespace tarvin {
namespace {

using testing::DecodedGif;
using testing::DecodeWithGiflib;
using testing::MakeTrueColorRaster;
using testing::Rgb8;
using testing::SaveImage;

struct Reduction {
  TColorReduction method;
  TDitherMode dither;
};

const char* const MethodNames[] = {"None",     "System20", "Halftone", "SystemGray",   "Monochrome",
                                   "GrayRamp", "Cube216",  "Octree",   "OctreeSystem", "GivenPalette"};
const char* const DitherNames[] = {"NoDither",          "FloydSteinberg", "Stucki", "Sierra",
                                   "JarvisJudiceNinke", "StevensonArce",  "Burkes"};

std::string NameOf(const ::testing::TestParamInfo<Reduction>& info) {
  return std::string(MethodNames[info.param.method]) + "_" + DitherNames[info.param.dither];
}
void PrintTo(const Reduction& r, std::ostream* os) { *os << MethodNames[r.method] << " " << DitherNames[r.dither]; }

std::vector<Reduction> AllReductions() {
  std::vector<Reduction> all;
  for (int method = ReduceNone; method <= ReduceGivenPalette; ++method) {
    for (int dither = DitherNone; dither <= DitherBurkes; ++dither)
      all.push_back({static_cast<TColorReduction>(method), static_cast<TDitherMode>(dither)});
  }
  return all;
}

inline constexpr int Width = 41;
inline constexpr int Height = 29;

// Smooth gradients over 180 colours at most, so that ReduceNone can keep every one.
Rgb8 Picture(int x, int y) {
  const int band = (x / 3 + y / 2) % 180;
  return {static_cast<std::uint8_t>(band * 37 % 256), static_cast<std::uint8_t>(255 - band),
          static_cast<std::uint8_t>(band * 7 % 200 + x % 3)};
}

TLogPalette GivenPalette() {
  TLogPalette palette;
  for (int i = 0; i < 40; ++i) {
    palette.Entries.push_back({static_cast<std::uint8_t>(i * 6), static_cast<std::uint8_t>(255 - i * 5),
                               static_cast<std::uint8_t>(i * 97 % 256), 0});
  }
  return palette;
}

std::vector<Rgb8> TableOf(const TBitmap& raster) {
  std::vector<Rgb8> table;
  for (const TRGBQuad& quad : raster.ColorTable()) table.push_back({quad.Red, quad.Green, quad.Blue});
  return table;
}

std::vector<std::uint8_t> IndicesOf(const TBitmap& raster) {
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < raster.Height(); ++y) {
    const std::uint8_t* row = raster.ScanLine(y);
    indices.insert(indices.end(), row, row + raster.Width());
  }
  return indices;
}

class EveryReduction : public ::testing::TestWithParam<Reduction> {};

// The reduced raster, made straight away from a picture of its own, is what the file must hold.
TEST_P(EveryReduction, FileHoldsTheReducedIndicesAndTable) {
  const Reduction r = GetParam();
  const TLogPalette given = GivenPalette();
  TBitmap reference = MakeTrueColorRaster(Width, Height, pfDevice, Picture);
  const std::unique_ptr<TBitmap> reduced = ReduceToPalette(reference, r.method, r.dither, 8, &given);

  TGIFImage image;
  image.ReductionMethod = r.method;
  image.DitherMethod = r.dither;
  TBitmap source = MakeTrueColorRaster(Width, Height, pfDevice, Picture);
  // A frame asks for no given palette; that method reaches a frame as its reduced raster.
  if (r.method == ReduceGivenPalette) {
    image.AssignSource(*reduced);
  } else {
    image.AssignSource(source);
  }
  const DecodedGif decoded = DecodeWithGiflib(SaveImage(image));
  ASSERT_EQ(decoded.Frames.size(), 1u);
  const testing::DecodedFrame& frame = decoded.Frames[0];
  ASSERT_EQ(frame.Width, Width);
  ASSERT_EQ(frame.Height, Height);

  if (r.method == ReduceNone) {
    // The colours in the order first met, padded to a power of two, each pixel its own colour.
    std::vector<Rgb8> met;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (std::find(met.begin(), met.end(), Picture(x, y)) == met.end()) met.push_back(Picture(x, y));
      }
    }
    ASSERT_GE(frame.LocalColors.size(), met.size());
    EXPECT_EQ(std::vector<Rgb8>(frame.LocalColors.begin(),
                                frame.LocalColors.begin() + static_cast<std::ptrdiff_t>(met.size())),
              met);
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        const std::uint8_t index = frame.Indices[static_cast<std::size_t>(y * Width + x)];
        ASSERT_EQ(frame.LocalColors[index], Picture(x, y)) << x << "," << y;
      }
    }
    return;
  }
  EXPECT_EQ(reduced->PixelFormat(), pf8bit);
  EXPECT_EQ(frame.LocalColors, TableOf(*reduced));
  EXPECT_EQ(frame.Indices, IndicesOf(*reduced));
}

INSTANTIATE_TEST_SUITE_P(ReduceToPalette, EveryReduction, ::testing::ValuesIn(AllReductions()), NameOf);

}  // namespace
}  // namespace tarvin
