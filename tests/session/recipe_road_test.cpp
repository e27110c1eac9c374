// The picture behind the calendar on the recipe's road: fitted to the target's screen, the
// calendar laid out at its factor and place over it, each month with its own picture in turn.
#include "session/recipe_road.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "picture/background_fit.h"
#include "picture/calendar_place.h"
#include "picture/phone_display.h"
#include "picture/phone_presets.h"

namespace tarvin {
namespace {

// A picture with a gradient in each direction, so that a crop or a shift shows.
std::shared_ptr<const BackgroundPicture> Gradient(int width, int height) {
  auto picture = std::make_shared<BackgroundPicture>();
  picture->Name = "дача.jpg";
  picture->Width = width;
  picture->Height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture->Rgba.insert(picture->Rgba.end(), {static_cast<std::uint8_t>(x * 255 / width),
                                                 static_cast<std::uint8_t>(y * 255 / height), 90, 255});
    }
  }
  return picture;
}

std::shared_ptr<const BackgroundPicture> Flat(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return std::make_shared<const BackgroundPicture>(
      BackgroundPicture{"ровная.png", 4, 4, [&] {
                          PictureBytes rgba;
                          for (int i = 0; i < 16; ++i) rgba.insert(rgba.end(), {red, green, blue, 255});
                          return rgba;
                        }()});
}

WallpaperRecipe February(int width, int height) {
  WallpaperRecipe recipe;
  recipe.Year = 2025;
  recipe.Month = 2;
  recipe.Settings.Target = PictureTarget::OfScreen(ScreenSize{width, height});
  return recipe;
}

TEST(RecipeRoadOverPicture, TheCellsStandWhereTheLayoutPutsThemAndThePictureShowsRoundThem) {
  struct PlaceCase {
    CalendarPlace Place;
    int Scale;
  };
  for (const PlaceCase c : {PlaceCase{CalendarPlace::TopRight, 1}, PlaceCase{CalendarPlace::Auto, 2},
                            PlaceCase{CalendarPlace::Center, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.Place));
    WallpaperRecipe recipe = February(176, 220);
    recipe.Background.Pictures = {Gradient(800, 600)};
    recipe.Background.Focus = {30, 50};
    recipe.Background.Place = c.Place;
    recipe.Background.CalendarScale = c.Scale;
    CalendarPicture picture;
    ComposeRecipeMonth(recipe, 2, picture);

    const CalendarPicture fitted =
        FitBackground(*recipe.Background.Pictures.front(), 176, 220, BackgroundFit::Cover, {30, 50}, {0, 0, 0});
    const PictureLayout layout = LayoutOverPicture(fitted, c.Scale, c.Place);
    const CalendarBounds bounds = layout.Bounds();
    for (int y = 0; y < 220; ++y) {
      for (int x = 0; x < 176; ++x) {
        if (x >= bounds.Left && x <= bounds.Right() && y >= bounds.Top && y <= bounds.Bottom()) continue;
        ASSERT_EQ(picture.Pixel(x, y), fitted.Pixel(x, y)) << x << "," << y;
      }
    }
    // The day cells keep their white (the cells' background does not show the picture at first);
    // the spacing between them, the calendar's background, shows it.
    const Rgb white{255, 255, 255};
    for (int row = 1; row <= 6; ++row) {
      for (int column = 1; column <= 6; ++column) {
        const int left = layout.WeekLeft(column);
        const int top = layout.RowTop(row);
        EXPECT_EQ(picture.Pixel(left, top), white);
        EXPECT_EQ(picture.Pixel(left + layout.CellWidth - 1, top + layout.CellHeight - 1), white);
        EXPECT_EQ(picture.Pixel(left - 1, top), fitted.Pixel(left - 1, top));
      }
    }
  }
}

TEST(RecipeRoadOverPicture, EachMonthShowsItsPictureInTurnAndItsFileIsMade) {
  WallpaperRecipe recipe = February(240, 320);
  recipe.Month = 0;
  recipe.Background.Pictures = {Flat(200, 30, 30), Flat(30, 30, 200)};
  recipe.Background.Fit = BackgroundFit::Contain;
  for (const auto& [month, red] : {std::pair{1, 200}, std::pair{2, 30}, std::pair{3, 200}}) {
    CalendarPicture picture;
    ComposeRecipeMonth(recipe, month, picture);
    // The square picture stands in the middle, the calendar's background (black) above it.
    EXPECT_EQ(picture.Pixel(0, 160).Red, red) << month;
    EXPECT_EQ(picture.Pixel(0, 0), (Rgb{0, 0, 0})) << month;
  }
  recipe.Settings.ReportColors = true;
  const std::vector<ExportedFile> files = RenderRecipe(recipe);
  ASSERT_EQ(files.size(), 12U);
  EXPECT_EQ(std::string(files[1].Bytes.begin(), files[1].Bytes.begin() + 3), "GIF");
  // The same recipe with its pictures taken away draws the flat calendar again.
  recipe.Background.Pictures.clear();
  WallpaperRecipe flat = February(240, 320);
  flat.Month = 0;
  flat.Settings.ReportColors = true;
  EXPECT_EQ(RenderRecipe(recipe)[1].Bytes, RenderRecipe(flat)[1].Bytes);
  EXPECT_NE(files[1].Bytes, RenderRecipe(flat)[1].Bytes);
}

// The previews show what the file holds: with a picture behind, the GIF's frame and the display's
// picture come from the display's own reduction the file is written with, not from the cube.
TEST(RecipeRoadOverPicture, ThePreviewShowsTheReductionTheFileIsWrittenWith) {
  WallpaperRecipe recipe;
  recipe.Year = 2025;
  recipe.Month = 2;
  recipe.Settings.Target = PictureTarget::Of(*FindPhone("Sony Ericsson K700"));
  recipe.Background.Pictures = {Gradient(300, 200)};
  const MonthPreview preview = PreviewRecipeMonth(recipe, 2);
  const DisplayBits display = *recipe.Settings.Target.Display;
  const EncodedGif file = EncodeCalendarGifAndFrame(preview.Picture, DisplayReduction(display));
  EXPECT_EQ(file.Bytes, RenderRecipeMonth(recipe, 2).Bytes);
  EXPECT_EQ(preview.Report.Frame.Indices, file.Frame.Indices);
  EXPECT_EQ(preview.Report.Frame.Table, file.Frame.Table);
  ASSERT_TRUE(preview.Shown.has_value());
  EXPECT_EQ(*preview.Shown, ShownOnPhone(preview.Picture, DisplayReduction(display), display));
  EXPECT_NE(preview.Report.Frame.Table, ReduceForGif(preview.Picture).Table) << "not the cube's";
}

}  // namespace
}  // namespace tarvin
