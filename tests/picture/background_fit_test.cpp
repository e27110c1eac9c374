#include "picture/background_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "picture/fitted_backgrounds.h"

namespace tarvin {
namespace {

// A picture whose pixel (x, y) is grey `level(x, y)`, opaque.
template <typename Level>
BackgroundPicture GreyPicture(int width, int height, Level level) {
  BackgroundPicture picture{"серое.png", width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto value = static_cast<std::uint8_t>(level(x, y));
      picture.Rgba.insert(picture.Rgba.end(), {value, value, value, 255});
    }
  }
  return picture;
}

// The picture's red channel row by row, as the table's expectations read.
std::vector<std::vector<int>> Reds(const CalendarPicture& picture) {
  std::vector<std::vector<int>> rows;
  for (int y = 0; y < picture.Height(); ++y) {
    rows.emplace_back();
    for (int x = 0; x < picture.Width(); ++x) rows.back().push_back(picture.Pixel(x, y).Red);
  }
  return rows;
}

inline constexpr Rgb Fill{7, 7, 7};

struct FitCase {
  std::string Name;
  BackgroundPicture Picture;
  int Width;
  int Height;
  BackgroundFit Fit;
  FocusPoint Focus;
  std::vector<std::vector<int>> Expected;
};

// Columns 0, 10, 20, ... across; rows 0, 10, 20, ... down.
const BackgroundPicture Wide = GreyPicture(6, 2, [](int x, int) { return 10 * x; });
const BackgroundPicture Tall = GreyPicture(2, 6, [](int, int y) { return 10 * y; });

TEST(FitBackground, CoverCropsRoundTheFocusAndContainKeepsTheWholeWithMargins) {
  const std::vector<FitCase> cases = {
      // A wider picture is cropped across: the focus as near the window's middle as the picture allows.
      {"WideFocusAtLeft", Wide, 2, 2, BackgroundFit::Cover, {0, 50}, {{0, 10}, {0, 10}}},
      {"WideFocusInMiddle", Wide, 2, 2, BackgroundFit::Cover, {50, 50}, {{20, 30}, {20, 30}}},
      {"WideFocusAtRight", Wide, 2, 2, BackgroundFit::Cover, {100, 50}, {{40, 50}, {40, 50}}},
      {"WideFocusDownIsNoMatter", Wide, 2, 2, BackgroundFit::Cover, {50, 100}, {{20, 30}, {20, 30}}},
      // A taller one is cropped down.
      {"TallFocusAtTop", Tall, 2, 2, BackgroundFit::Cover, {50, 0}, {{0, 0}, {10, 10}}},
      {"TallFocusInMiddle", Tall, 2, 2, BackgroundFit::Cover, {50, 50}, {{20, 20}, {30, 30}}},
      {"TallFocusAtBottom", Tall, 2, 2, BackgroundFit::Cover, {50, 100}, {{40, 40}, {50, 50}}},
      // Shrinking averages the pixels under each screen pixel, by the share of it each covers:
      // three columns into two give (2 a + b) / 3 and (b + 2 c) / 3, and so do the rows.
      {"ShrinkByArea",
       GreyPicture(3, 3, [](int x, int y) { return 30 * x + 90 * y; }),
       2,
       2,
       BackgroundFit::Cover,
       {50, 50},
       {{40, 80}, {160, 200}}},
      // Enlarging is bilinear between pixel centres, the edge pixels held beyond the outer centres.
      {"EnlargeBilinear",
       GreyPicture(2, 1, [](int x, int) { return 200 * x; }),
       4,
       1,
       BackgroundFit::Cover,
       {50, 50},
       {{0, 50, 150, 200}}},
      // Contain shows the whole picture, centred, the fill round it; an odd pixel goes down.
      {"ContainWideHasMarginsAboveAndBelow",
       GreyPicture(4, 2, [](int x, int) { return 40 + 40 * x; }),
       4,
       4,
       BackgroundFit::Contain,
       {0, 0},
       {{7, 7, 7, 7}, {40, 80, 120, 160}, {40, 80, 120, 160}, {7, 7, 7, 7}}},
      {"ContainOddMarginGoesDown",
       GreyPicture(4, 1, [](int x, int) { return 40 + 40 * x; }),
       4,
       4,
       BackgroundFit::Contain,
       {50, 50},
       {{7, 7, 7, 7}, {40, 80, 120, 160}, {7, 7, 7, 7}, {7, 7, 7, 7}}},
      {"ContainTallHasMarginsAtTheSides",
       GreyPicture(1, 2, [](int, int y) { return 100 + 100 * y; }),
       4,
       4,
       BackgroundFit::Contain,
       {50, 50},
       {{7, 100, 100, 7}, {7, 125, 125, 7}, {7, 175, 175, 7}, {7, 200, 200, 7}}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Reds(FitBackground(c.Picture, c.Width, c.Height, c.Fit, c.Focus, Fill)), c.Expected);
  }
}

TEST(FitBackground, TransparentPixelsShowTheFillThroughThem) {
  BackgroundPicture picture{"прозрачное.png", 3, 1, {200, 100, 0, 0, 200, 100, 0, 128, 200, 100, 0, 255}};
  const CalendarPicture fitted = FitBackground(picture, 3, 1, BackgroundFit::Cover, {}, {0, 0, 255});
  EXPECT_EQ(fitted.Pixel(0, 0), (Rgb{0, 0, 255}));
  EXPECT_EQ(fitted.Pixel(1, 0), (Rgb{100, 50, 127}));  // 128/255 of the pixel over 127/255 of the fill
  EXPECT_EQ(fitted.Pixel(2, 0), (Rgb{200, 100, 0}));
  // Averaged, a transparent pixel weighs as the fill, not as its own hidden colour.
  const CalendarPicture shrunk = FitBackground(picture, 1, 1, BackgroundFit::Contain, {}, {0, 0, 255});
  EXPECT_EQ(shrunk.Pixel(0, 0), (Rgb{100, 50, 127}));
}

// One axis by the definition: screen pixel i's source pixels and weights, in units of `unit`.
struct Axis {
  std::vector<std::vector<std::pair<int, long long>>> Taps;
  long long Unit = 1;
};

Axis AxisOf(int source, int dest) {
  Axis axis;
  axis.Taps.resize(static_cast<std::size_t>(dest));
  if (dest <= source) {
    // Screen pixel i spans [i * source, (i + 1) * source), source pixel j [j * dest, (j + 1) * dest).
    axis.Unit = source;
    for (int i = 0; i < dest; ++i) {
      for (int j = 0; j < source; ++j) {
        const long long overlap = std::min<long long>((i + 1LL) * source, (j + 1LL) * dest) -
                                  std::max<long long>(1LL * i * source, 1LL * j * dest);
        if (overlap > 0) axis.Taps[static_cast<std::size_t>(i)].push_back({j, overlap});
      }
    }
    return axis;
  }
  // The centre of screen pixel i at ((2i + 1) source - dest) / (2 dest) source pixels.
  axis.Unit = 2LL * dest;
  for (int i = 0; i < dest; ++i) {
    const long long at = (2LL * i + 1) * source - dest;
    auto& taps = axis.Taps[static_cast<std::size_t>(i)];
    if (at <= 0 || at / axis.Unit >= source - 1) {
      taps.push_back({at <= 0 ? 0 : source - 1, axis.Unit});
    } else {
      const auto j = static_cast<int>(at / axis.Unit);
      taps.push_back({j, axis.Unit - at % axis.Unit});
      if (at % axis.Unit != 0) taps.push_back({j + 1, at % axis.Unit});
    }
  }
  return axis;
}

// A cover fit of a picture whose crop is the whole of it, pixel by pixel from the definition:
// every source pixel weighted by its two overlaps, premultiplied, over the fill, rounded once.
CalendarPicture DefinedFit(const BackgroundPicture& picture, int width, int height, Rgb fill) {
  const Axis across = AxisOf(picture.Width, width);
  const Axis down = AxisOf(picture.Height, height);
  const long long unit = across.Unit * down.Unit * 255;
  CalendarPicture screen(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::array<long long, 4> sums{};
      for (const auto& [sy, wy] : down.Taps[static_cast<std::size_t>(y)]) {
        for (const auto& [sx, wx] : across.Taps[static_cast<std::size_t>(x)]) {
          const std::uint8_t* pixel = &picture.Rgba[picture.Index(sx, sy)];
          for (std::size_t c = 0; c < 3; ++c) sums[c] += wx * wy * pixel[c] * pixel[3];
          sums[3] += wx * wy * pixel[3];
        }
      }
      const std::array<std::uint8_t, 3> fills = {fill.Red, fill.Green, fill.Blue};
      std::array<std::uint8_t, 3> rgb{};
      for (std::size_t c = 0; c < 3; ++c)
        rgb[c] = static_cast<std::uint8_t>((sums[c] + fills[c] * (unit - sums[3]) + unit / 2) / unit);
      screen.SetPixel(x, y, {rgb[0], rgb[1], rgb[2]});
    }
  }
  return screen;
}

// Pictures of the screen's proportions (so that cover crops nothing), their rows opaque or not,
// and widths that are no multiple of the steps the fit takes rows in: every pixel as defined.
TEST(FitBackground, EveryPixelIsTheAverageItsDefinitionGives) {
  struct Case {
    std::string Name;
    int Width, Height, ScreenWidth, ScreenHeight;
    int ClearEvery;  // every n-th pixel partly transparent; 0: opaque
  };
  const std::vector<Case> cases = {
      {"OpaqueShrunk", 370, 530, 37, 53, 0},
      {"OpaqueShrunkByNoWholeFactor", 123, 41, 60, 20, 0},
      {"TransparentHereAndThere", 370, 530, 37, 53, 997},
      {"MostlyTransparent", 111, 66, 37, 22, 3},
      {"Enlarged", 7, 5, 35, 25, 4},
      {"EnlargedByNoWholeFactor", 6, 4, 15, 10, 0},
      {"SameSize", 19, 17, 19, 17, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    BackgroundPicture picture{"шум.png", c.Width, c.Height, {}};
    std::uint32_t noise = 12345;
    for (int at = 0; at < c.Width * c.Height; ++at) {
      for (int channel = 0; channel < 3; ++channel) {
        noise = noise * 1664525u + 1013904223u;
        picture.Rgba.push_back(static_cast<std::uint8_t>(noise >> 24));
      }
      picture.Rgba.push_back(static_cast<std::uint8_t>(c.ClearEvery != 0 && at % c.ClearEvery == 0 ? at % 200 : 255));
    }
    const Rgb fill{30, 140, 250};
    EXPECT_EQ(FitBackground(picture, c.ScreenWidth, c.ScreenHeight, BackgroundFit::Cover, {}, fill),
              DefinedFit(picture, c.ScreenWidth, c.ScreenHeight, fill));
  }
}

TEST(FitBackground, RefusesWhatCannotBeFitted) {
  EXPECT_THROW(FitBackground(BackgroundPicture{}, 101, 80, BackgroundFit::Cover, {}, Fill), std::invalid_argument);
  BackgroundPicture cut = Wide;
  cut.Rgba.pop_back();
  EXPECT_THROW(FitBackground(cut, 101, 80, BackgroundFit::Cover, {}, Fill), std::invalid_argument);
  EXPECT_THROW(FitBackground(Wide, 0, 80, BackgroundFit::Cover, {}, Fill), std::invalid_argument);
}

TEST(FittedBackgrounds, AKeptFitIsTheFitItselfAndBelongsToItsPictureAlone) {
  auto picture = std::make_shared<const BackgroundPicture>(GreyPicture(40, 30, [](int x, int y) { return x * y; }));
  const auto first = FittedBackground(picture, 16, 16, BackgroundFit::Cover, {20, 80}, Fill);
  EXPECT_EQ(*first, FitBackground(*picture, 16, 16, BackgroundFit::Cover, {20, 80}, Fill));
  EXPECT_EQ(FittedBackground(picture, 16, 16, BackgroundFit::Cover, {20, 80}, Fill), first);  // kept
  EXPECT_NE(*FittedBackground(picture, 16, 16, BackgroundFit::Cover, {80, 80}, Fill), *first);
  // No fill shows in an opaque picture's cover, so another background colour finds the same fit;
  // it does show round a contained one and through a transparent one.
  EXPECT_EQ(FittedBackground(picture, 16, 16, BackgroundFit::Cover, {20, 80}, {1, 2, 3}), first);
  EXPECT_EQ(FittedBackground(picture, 16, 16, BackgroundFit::Contain, {}, {1, 2, 3})->Pixel(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(FittedBackground(picture, 16, 16, BackgroundFit::Contain, {}, {4, 5, 6})->Pixel(0, 0), (Rgb{4, 5, 6}));
  // A transparent pixel outside the crop shows nothing of the fill either.
  auto croppedClear = std::make_shared<const BackgroundPicture>(
      BackgroundPicture{"край.png", 3, 1, {9, 9, 9, 0, 50, 50, 50, 255, 90, 90, 90, 255}});
  const auto right = FittedBackground(croppedClear, 1, 1, BackgroundFit::Cover, {100, 50}, {1, 2, 3});
  EXPECT_EQ(right->Pixel(0, 0), (Rgb{90, 90, 90}));
  EXPECT_EQ(FittedBackground(croppedClear, 1, 1, BackgroundFit::Cover, {100, 50}, {4, 5, 6}), right);
  EXPECT_EQ(FittedBackground(croppedClear, 1, 1, BackgroundFit::Cover, {0, 50}, {4, 5, 6})->Pixel(0, 0),
            (Rgb{4, 5, 6}));
  auto clear = std::make_shared<const BackgroundPicture>(BackgroundPicture{"пустое.png", 1, 1, {9, 9, 9, 0}});
  EXPECT_EQ(FittedBackground(clear, 2, 2, BackgroundFit::Cover, {}, {1, 2, 3})->Pixel(0, 0), (Rgb{1, 2, 3}));
  EXPECT_EQ(FittedBackground(clear, 2, 2, BackgroundFit::Cover, {}, {4, 5, 6})->Pixel(0, 0), (Rgb{4, 5, 6}));
  // Another picture, even one made where the first one lay, is fitted anew.
  picture.reset();
  for (int level = 1; level <= 3; ++level) {
    auto other =
        std::make_shared<const BackgroundPicture>(GreyPicture(40, 30, [level](int, int) { return 50 * level; }));
    EXPECT_EQ(FittedBackground(other, 16, 16, BackgroundFit::Cover, {20, 80}, Fill)->Pixel(0, 0).Red, 50 * level);
  }
}

}  // namespace
}  // namespace tarvin
