#include "picture/background_fit.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
