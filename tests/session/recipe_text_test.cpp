// A recipe's text, the page's link: what it writes it reads back as written, every preset's name
// finds that preset again, and a text that means nothing is refused saying what was not
// understood.
#include "session/recipe_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "picture/phone_presets.h"
#include "session/recipe_road.h"
#include "settings/color_text.h"

namespace tarvin {
namespace {

// February 2025 for the T300 in the start-up colours.
WallpaperRecipe Base() {
  WallpaperRecipe base;
  base.Year = 2025;
  base.Month = 2;
  return base;
}

inline constexpr const char* StartColors = "colors=clBlack,clWhite,clBlack,clYellow,clBlue,clSilver,clMaroon,clYellow";

TEST(RecipeText, ReadsBackWhatItWrites) {
  for (const std::string& text : {
           std::string("month=2025-02&phone=sony-ericsson-t300&") + StartColors,
           std::string("month=2025-02&phone=sony-ericsson-t610&holidays=ru&") + StartColors,
           std::string("month=0001-01&screen=240x320&") + StartColors,
           std::string(
               "month=9999-12&phone=nokia-6600&colors=clNavy,$00E0F0FF,clTeal,clWhite,clYellow,clPurple,clWhite,"
               "clRed&marks=3.clLime.,9.clRed.clWhite,31..$00C08040"),
           std::string("month=2025-02&phone=sony-ericsson-k700&") + StartColors +
               "&roles=color2,color3,color6&fit=contain&focus=0,100&at=bottom-right&scale=2",
           std::string("month=2025-02&phone=sony-ericsson-t300&") + StartColors + "&roles=&focus=30,70&at=top",
       }) {
    SCOPED_TRACE(text);
    const WallpaperRecipe recipe = ReadRecipeText(text, Base());
    EXPECT_EQ(RecipeText(recipe), text);
    EXPECT_EQ(ReadRecipeText("#" + text, Base()), recipe);
    EXPECT_EQ(ReadRecipeText(RecipeText(recipe), Base()), recipe);
  }
  EXPECT_EQ(RecipeText(ReadRecipeText("", Base())), RecipeText(Base()));
}

// Every colour a .tvc file names goes through the link and back, as a role and as a mark: the
// system colours' long names too ("clGradientInactiveCaption").
TEST(RecipeText, EveryNamedColourReadsBack) {
  for (const ColorName& name : ColorNameTable) {
    const std::string color(name.Identifier);
    SCOPED_TRACE(color);
    // Day 3 is a Monday, its text in "цифры", clBlack: a mark in clBlack is no mark.
    const std::string text =
        "month=2025-02&phone=sony-ericsson-t300&colors=clBlack,clWhite,clBlack,clYellow,clBlue,"
        "clSilver,clMaroon," +
        color + (color == "clBlack" ? "" : "&marks=3.." + color);
    EXPECT_EQ(RecipeText(ReadRecipeText(text, Base())), text);
  }
}

// A text names only what it changes; a month named anew drops the marks of the month before.
TEST(RecipeText, WhatTheTextDoesNotNameStaysAsItWas) {
  const WallpaperRecipe marked = ReadRecipeText("month=2025-02&phone=nokia-6600&holidays=ru&marks=3.clLime.", Base());
  const WallpaperRecipe colours = ReadRecipeText(
      "holidays=ru&colors=clRed,clWhite,clBlack,clYellow,clBlue,clSilver,"
      "clMaroon,clYellow",
      marked);
  EXPECT_EQ(colours.Settings.Target, marked.Settings.Target);
  EXPECT_EQ(colours.Year, 2025);
  EXPECT_NE(RecipeText(colours).find("marks=3.clLime."), std::string::npos) << RecipeText(colours);
  const WallpaperRecipe moved = ReadRecipeText("month=2025-03", marked);
  EXPECT_EQ(RecipeText(moved).find("marks="), std::string::npos) << RecipeText(moved);
  EXPECT_FALSE(moved.Sources.RussianDaysOff) << "days off are marked only where the text says so";
}

// A mark whose colour happens to equal its role's is no mark: the text carries what the cell
// shows, and the picture of the text read back is the picture of the recipe.
TEST(RecipeText, APictureReadBackIsThePictureWritten) {
  const WallpaperRecipe recipe = ReadRecipeText(
      "month=2026-01&phone=sony-ericsson-k700&holidays=ru&colors=clWhite,clNavy,clBlack,clYellow,clBlue,clSilver,"
      "clMaroon,clYellow&marks=31.clRed.,5.clRed.clLime,6..clAqua",
      Base());
  const WallpaperRecipe again = ReadRecipeText(RecipeText(recipe), Base());
  EXPECT_EQ(RenderRecipe(again).front().Bytes, RenderRecipe(recipe).front().Bytes);
}

// The picture never travels in a link; the link says that it was made with one, and reading it
// keeps the pictures the session already has.
TEST(RecipeText, ALinkSaysItWasMadeWithAPictureAndKeepsThePictureItHas) {
  WallpaperRecipe recipe = Base();
  recipe.Background.Pictures.push_back(
      std::make_shared<const BackgroundPicture>(BackgroundPicture{"дача.jpg", 1, 1, {1, 2, 3, 255}}));
  const std::string text = RecipeText(recipe);
  EXPECT_EQ(text, std::string("month=2025-02&phone=sony-ericsson-t300&") + StartColors + "&picture=yes");
  EXPECT_TRUE(RecipeTextWantsPicture(text));
  EXPECT_FALSE(RecipeTextWantsPicture(RecipeText(Base())));
  EXPECT_EQ(ReadRecipeText(text, Base()).Background, Base().Background);
  EXPECT_EQ(ReadRecipeText(text + "&at=left", recipe).Background.Pictures, recipe.Background.Pictures);
}

// The colours of a link are loaded as a .tvc file is: without "roles" the roles showing the
// picture are the first ones again.
TEST(RecipeText, ColoursWithoutRolesGiveTheFirstRolesShowingThePicture) {
  const WallpaperRecipe digits = ReadRecipeText(std::string(StartColors) + "&roles=color1", Base());
  EXPECT_TRUE(digits.Scheme.ShowsPicture(ColorRole::DigitColor));
  EXPECT_FALSE(digits.Scheme.ShowsPicture(ColorRole::CalendarBackColor));
  EXPECT_EQ(ReadRecipeText(StartColors, digits).Scheme, ColorScheme());
}

TEST(RecipeText, EveryPresetsNameInALinkFindsThatPreset) {
  for (const PhonePreset& phone : PhonePresets()) {
    const std::optional<PhonePreset> found = FindPhone(RecipePhoneName(phone));
    ASSERT_TRUE(found.has_value()) << phone.Name();
    EXPECT_EQ(found->Name(), phone.Name());
  }
}

TEST(RecipeText, ARefusalSaysWhatWasNotUnderstood) {
  const std::string eight = "clRed,clRed,clRed,clRed,clRed,clRed,clRed,";
  const struct {
    std::string Text;
    std::string Said;
  } rows[] = {
      {"month=2025-13", "месяц «2025-13» (нужно ГГГГ-ММ)"},
      {"month=2025-00", "месяц «2025-00»"},
      {"month=25-02", "месяц «25-02»"},
      {"month=+025-02", "месяц «+025-02»"},
      {"month=2025-2", "месяц «2025-2»"},
      {"month=0000-01", "месяц «0000-01»"},
      {"screen=0x80", "размер экрана «0x80» (нужно ШxВ)"},
      {"screen=100x", "размер экрана «100x»"},
      {"screen=99999999999x80", "размер экрана «99999999999x80»"},
      {"screen=100x80x3", "размер экрана «100x80x3»"},
      {"colors=clRed", "цветов должно быть восемь"},
      {"colors=" + eight + "cl[Red", "цвет «cl[Red»"},
      {"colors=" + eight + "clRed\r\ncolor2=clBlue", "цвет «clRed\r\ncolor2=clBlue»"},
      {"colors=" + eight + "clGradientInactiveCaptionX", "цвет «clGradientInactiveCaptionX»"},
      {"colors=" + eight, "цвет «»"},
      {"marks=3.clRed.", "пометки без месяца"},
      {"month=2025-02&marks=32.clRed.", "пометка «32.clRed.»"},
      {"month=2025-02&marks=3..", "пометка «3..»"},
      {"month=2025-02&marks=3.clRed", "пометка «3.clRed»"},
      {"month=2025-02&marks=3.clRed.,", "пометка «»"},
      {"month=2025-02&marks=3.[x].", "цвет «[x]»"},
      {"holidays=us", "«holidays=us»"},
      {"phone=", "«phone=»"},
      {"month", "«month»"},
      {"month=2025-02&&holidays=ru", "«»"},
      {"ics=birthdays.ics", "«ics=birthdays.ics»"},
      {"phone=nokia-0000", "неизвестный телефон «nokia-0000»"},
      {"roles=color3,digits", "«digits» — не цвет календаря"},
      {"focus=101,50", "точка картинки «101,50» (нужно X,Y в процентах, от 0 до 100)"},
      {"focus=50", "точка картинки «50»"},
      {"focus=-1,50", "точка картинки «-1,50»"},
      {"scale=0", "размер календаря «0»"},
      {"scale=x", "размер календаря «x»"},
      {"at=middle", "«at=middle»"},
      {"fit=stretch", "«fit=stretch»"},
      {"picture=no", "«picture=no»"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Text);
    try {
      ReadRecipeText(row.Text, Base());
      ADD_FAILURE() << "understood";
    } catch (const std::invalid_argument& error) {
      const std::string said = error.what();
      EXPECT_TRUE(said.starts_with("Ссылка не понята: ") && said.ends_with(".")) << said;
      EXPECT_NE(said.find(row.Said), std::string::npos) << said;
    }
  }
}

}  // namespace
}  // namespace tarvin
