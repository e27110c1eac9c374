// The reduction made for a phone's display, over the displays of the phones we know: its table
// holds only colours the display shows and at most 256 of them, a picture of display colours
// comes back as it was, the same picture gives the same bytes, and a smooth gradient as the
// display shows it is nearer the picture than what the cube and the octree give.
#include "gif/display_reduction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gif/bitmap.h"
#include "gif/color_reduction.h"

namespace tarvin {
namespace {

// One display under test: a name and the bits it keeps per channel, in red, green, blue order.
// PrintTo makes gtest print the name instead of the struct's raw bytes when a parameterised test
// fails.
struct Display {
  std::string Name;
  TDisplayChannels Bits;
  friend void PrintTo(const Display& display, std::ostream* out) { *out << display.Name; }
};

class DisplayReductionTest : public ::testing::TestWithParam<Display> {};

// Each TEST_P below runs once per display. The lambda turns Name into the test's suffix, so names
// must be distinct and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Displays, DisplayReductionTest,
                         ::testing::Values(Display{"bits332", {3, 3, 2}}, Display{"bits444", {4, 4, 4}},
                                           Display{"bits565", {5, 6, 5}}, Display{"bits666", {6, 6, 6}}),
                         [](const auto& param) { return param.param.Name; });

// Pixels row by row, three bytes each in red, green, blue order, so Rgb holds 3 x Width x Height
// bytes.
struct Picture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Rgb;
};

// A picture of many colours: gradients in each channel with a pseudo-random texture over them.
Picture Photo(int width, int height) {
  Picture picture{width, height, {}};
  // A fixed seed makes the texture the same on every run, so failures repeat.
  std::uint32_t noise = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Unsigned arithmetic wraps modulo 2^32, giving a linear congruential sequence.
      noise = noise * 1103515245u + 12345u;
      // Bits 16 and up, taken modulo 41 and less 20, give a grain of -20 to +20 that is added to
      // every channel of this pixel.
      const int grain = static_cast<int>((noise >> 16) % 41) - 20;
      const auto channel = [&](int value) { return static_cast<std::uint8_t>(std::clamp(value + grain, 0, 255)); };
      // Divides by width - 1 and height - 1, so both must be at least 2. The last column reaches
      // 255: x 95 of 96 gives 95 x 255 / 95.
      picture.Rgb.push_back(channel(x * 255 / (width - 1)));
      picture.Rgb.push_back(channel(y * 255 / (height - 1)));
      picture.Rgb.push_back(channel((x + y) * 255 / (width + height - 2)));
    }
  }
  return picture;
}

// A diagonal blend from dark blue-green to light orange, with no texture.
Picture Gradient(int width, int height) {
  Picture picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // t runs from 0 to 255. At (0, 0) it is 0 and the colour is (20, 60, 120). In the 120 x 90
      // test the far corner gives 21390 x 256 / 21600 = 253 and the colour (237, 158, 32).
      const int t = (x * height + y * width) * 256 / (2 * width * height);
      picture.Rgb.push_back(static_cast<std::uint8_t>(20 + t * 220 / 256));
      picture.Rgb.push_back(static_cast<std::uint8_t>(60 + t * 100 / 256));
      picture.Rgb.push_back(static_cast<std::uint8_t>(120 - t * 90 / 256));
    }
  }
  return picture;
}

// A channel counts as one the display shows when DisplayChannelLevel hands it back unchanged for
// that channel's bits.
bool ShownAsIs(std::uint8_t channel, int bits) { return DisplayChannelLevel(channel, bits) == channel; }

// Each channel goes through DisplayChannelLevel with its own bit count, for example green with 6
// on the 565 display.
TRGBTriple Shown(TRGBTriple color, TDisplayChannels bits) {
  return {DisplayChannelLevel(color.Red, bits.Red), DisplayChannelLevel(color.Green, bits.Green),
          DisplayChannelLevel(color.Blue, bits.Blue)};
}

TEST_P(DisplayReductionTest, EveryTableColourIsOneTheDisplayShowsAndEveryIndexHasOne) {
  const TDisplayChannels bits = GetParam().Bits;
  const Picture photo = Photo(96, 72);
  const TDisplayReduction reduced = ReduceForDisplay(photo.Rgb, photo.Width, photo.Height, bits);
  // Stops the test if the table is empty, since the colour loop below would then pass without
  // checking anything.
  ASSERT_FALSE(reduced.Palette.empty());
  EXPECT_LE(reduced.Palette.size(), 256u);
  for (const TRGBTriple color : reduced.Palette) {
    EXPECT_TRUE(ShownAsIs(color.Red, bits.Red) && ShownAsIs(color.Green, bits.Green) &&
                ShownAsIs(color.Blue, bits.Blue))
        << int{color.Red} << "," << int{color.Green} << "," << int{color.Blue};
  }
  // One index per pixel, and each must be below the table size so that Palette[index] is valid.
  ASSERT_EQ(reduced.Indices.size(), 96u * 72u);
  for (const std::uint8_t index : reduced.Indices) ASSERT_LT(index, reduced.Palette.size());
}

TEST_P(DisplayReductionTest, APictureOfDisplayColoursComesBackExactly) {
  const TDisplayChannels bits = GetParam().Bits;
  // 200 display colours, scattered: a table holds all of them.
  Picture picture{40, 30, {}};
  // A seed other than Photo's, so the colours do not follow its texture.
  std::uint32_t noise = 99;
  std::vector<TRGBTriple> colors;
  for (int i = 0; i < 200; ++i) {
    noise = noise * 1103515245u + 12345u;
    // The top three bytes of the state become red, green and blue, snapped to display levels by
    // Shown. Duplicates may occur, so the list holds at most 200 distinct colours.
    colors.push_back(Shown({static_cast<std::uint8_t>(noise >> 24), static_cast<std::uint8_t>(noise >> 16),
                            static_cast<std::uint8_t>(noise >> 8)},
                           bits));
  }
  for (int i = 0; i < picture.Width * picture.Height; ++i) {
    noise = noise * 1103515245u + 12345u;
    // Each of the 40 x 30 = 1200 pixels draws one of the 200 colours.
    const TRGBTriple color = colors[(noise >> 16) % colors.size()];
    picture.Rgb.insert(picture.Rgb.end(), {color.Red, color.Green, color.Blue});
  }
  const TDisplayReduction reduced = ReduceForDisplay(picture.Rgb, picture.Width, picture.Height, bits);
  for (std::size_t i = 0; i < reduced.Indices.size(); ++i) {
    const TRGBTriple color = reduced.Palette[reduced.Indices[i]];
    // Exact equality needs every picture colour in the table and no pixel moved by dithering. The
    // streamed i names the first pixel that differs.
    ASSERT_EQ(color, (TRGBTriple{picture.Rgb[3 * i], picture.Rgb[3 * i + 1], picture.Rgb[3 * i + 2]})) << i;
  }
}

TEST_P(DisplayReductionTest, TheSamePictureGivesTheSameBytes) {
  const TDisplayChannels bits = GetParam().Bits;
  const Picture photo = Photo(64, 48);
  const TDisplayReduction first = ReduceForDisplay(photo.Rgb, photo.Width, photo.Height, bits);
  const TDisplayReduction second = ReduceForDisplay(photo.Rgb, photo.Width, photo.Height, bits);
  // Both the table's order and the indices must match, not merely the picture they show.
  EXPECT_EQ(first.Palette, second.Palette);
  EXPECT_EQ(first.Indices, second.Indices);
}

// The picture's colours as the display shows them, from a table and indices.
std::vector<TRGBTriple> ShownPixels(const std::vector<TRGBTriple>& table, const std::vector<std::uint8_t>& indices,
                                    TDisplayChannels bits) {
  std::vector<TRGBTriple> shown;
  // at() throws std::out_of_range on an index past the table, which fails the test instead of
  // reading outside it.
  for (const std::uint8_t index : indices) shown.push_back(Shown(table.at(index), bits));
  return shown;
}

// The mean squared difference of 3 x 3 neighbourhood means: what the eye sees from a step back,
// where dithering's grain has merged.
double BlurredError(const Picture& picture, const std::vector<TRGBTriple>& shown) {
  double sum = 0;
  int counted = 0;
  // Starts and stops one pixel in from each edge so the 3 x 3 window stays inside the picture.
  // Width and height must be at least 3, or counted stays 0.
  for (int y = 1; y + 1 < picture.Height; ++y) {
    for (int x = 1; x + 1 < picture.Width; ++x) {
      for (int c = 0; c < 3; ++c) {
        int wanted = 0;
        int got = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const auto at = static_cast<std::size_t>((y + dy) * picture.Width + x + dx);
            wanted += picture.Rgb[3 * at + static_cast<std::size_t>(c)];
            const TRGBTriple color = shown[at];
            got += c == 0 ? color.Red : c == 1 ? color.Green : color.Blue;
          }
        }
        // wanted and got are nine-pixel sums, nine times the means, so dividing their squared
        // difference by 81 gives the squared difference of the means. Sums 18 apart are means 2
        // apart, which adds 4.
        sum += (wanted - got) * (wanted - got) / 81.0;
        ++counted;
      }
    }
  }
  // Averaged over each channel of each inner pixel: 118 x 88 x 3 = 31152 terms for the 120 x 90
  // gradient.
  return sum / counted;
}

std::vector<TRGBTriple> ShownThroughModule(const Picture& picture, TColorReduction method, TDisplayChannels bits) {
  // TBitmap rows hold blue, green, red, so the copy below swaps the first and third byte of each
  // pixel.
  TBitmap raster(picture.Width, picture.Height, pf24bit);
  for (int y = 0; y < picture.Height; ++y) {
    std::uint8_t* row = raster.ScanLine(y);
    for (int x = 0; x < picture.Width; ++x) {
      const auto at = 3 * static_cast<std::size_t>(y * picture.Width + x);
      row[3 * x] = picture.Rgb[at + 2];
      row[3 * x + 1] = picture.Rgb[at + 1];
      row[3 * x + 2] = picture.Rgb[at];
    }
  }
  // The module's own reduction with Floyd-Steinberg dithering. Only the table and the indices of
  // its result are used.
  const std::unique_ptr<TBitmap> reduced = ReduceToPalette(raster, method, DitherFloydSteinberg, 8, nullptr);
  std::vector<TRGBTriple> table;
  for (const TRGBQuad entry : reduced->ColorTable()) table.push_back({entry.Red, entry.Green, entry.Blue});
  std::vector<std::uint8_t> indices;
  for (int y = 0; y < picture.Height; ++y) {
    const std::uint8_t* row = reduced->ScanLine(y);
    // Takes Width bytes per row, one index byte per pixel, skipping any padding at the row's end.
    indices.insert(indices.end(), row, row + picture.Width);
  }
  // Passed through the display like ours, so all three methods are judged on what the display
  // shows.
  return ShownPixels(table, indices, bits);
}

TEST_P(DisplayReductionTest, ASmoothGradientAsShownIsNearerThanTheCubesAndTheOctrees) {
  const TDisplayChannels bits = GetParam().Bits;
  const Picture gradient = Gradient(120, 90);
  const TDisplayReduction reduced = ReduceForDisplay(gradient.Rgb, gradient.Width, gradient.Height, bits);
  const double ours = BlurredError(gradient, ShownPixels(reduced.Palette, reduced.Indices, bits));
  const double cube = BlurredError(gradient, ShownThroughModule(gradient, ReduceCube216, bits));
  const double octree = BlurredError(gradient, ShownThroughModule(gradient, ReduceOctree, bits));
  // A strictly lower error than both is required on every display.
  EXPECT_LT(ours, cube);
  EXPECT_LT(ours, octree);
}

TEST(DisplayReduction, AnEmptyOrShortPictureGivesNothing) {
  EXPECT_TRUE(ReduceForDisplay({}, 0, 0, {3, 3, 2}).Palette.empty());
  const std::vector<std::uint8_t> tooShort(5);
  // Five bytes are fewer than the 2 x 1 x 3 = 6 a 2 x 1 picture needs, so no indices come back.
  EXPECT_TRUE(ReduceForDisplay(tooShort, 2, 1, {6, 6, 6}).Indices.empty());
}

}  // namespace
}  // namespace tarvin
