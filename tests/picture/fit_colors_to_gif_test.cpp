// "Подогнать цвета под телефон": roles, marks and their on-screen previews take the colours the
// GIF holds; nothing else changes, and neither do the GIF's bytes.
#include "picture/fit_colors_to_gif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "support/model_snapshot.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::ModelSnapshot;
using testing::TakeSnapshot;

std::vector<std::uint8_t> SavedGif(const CalendarModel& model) {
  CalendarPicture picture;
  ComposePicture(model, picture);
  return EncodeCalendarGif(picture);
}

// The T300's picture judged on the file's own colours, as for a screen whose display is not known.
const PictureTarget GifOnly = PictureTarget::OfScreen(ScreenSize{101, 80});

constexpr TColor Maroon102 = MakeColor(102, 0, 0);
constexpr TColor Grey153 = MakeColor(153, 153, 153);

class FitColorsToGifTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model.panelselected(19);                              // day 14
    model.Cell(19).BackColor = MakeColor(0, 170, 0);      // a green mark
    model.Cell(19).TextColor = MakeColor(250, 250, 250);  // and a light text mark
    model.Cell(1).TextColor = MakeColor(10, 200, 130);    // an empty cell: this text is drawn nowhere
    model.SetRoleColor(ColorRole::CalendarBackColor, SystemColorBase + 15);
    model.SetGridBackColor(SystemColorBase + 15);
  }

  FixedClock clock{{2025, 2, 14}};
  CalendarModel model{clock};
};

TEST_F(FitColorsToGifTest, RolesAndMarksTakeTheColoursOfTheFileAndNothingElseChanges) {
  ModelSnapshot expected = TakeSnapshot(model);
  const std::vector<std::uint8_t> before = SavedGif(model);

  FitColorsToGif(model, GifOnly);

  const auto role = [](ColorRole r) { return static_cast<std::size_t>(r); };
  expected.Roles[role(ColorRole::WeekdayBackColor)] = Grey153;
  expected.Roles[role(ColorRole::SundayColor)] = Maroon102;
  // The system's button face (240, 240, 240) becomes the plain colour the cube saves for it.
  expected.Roles[role(ColorRole::CalendarBackColor)] = MakeColor(204, 204, 204);
  expected.GridBackColor = MakeColor(204, 204, 204);
  for (int row = 1; row < DaysInWeek; ++row) expected.NameCellColors[static_cast<std::size_t>(2 * (row - 1))] = Grey153;
  expected.NameCellColors[2 * (DaysInWeek - 1) + 1] = Maroon102;
  for (int cell = DaysInWeek; cell <= DayCellCount; cell += DaysInWeek) {
    expected.Cells[static_cast<std::size_t>(cell - 1)].TextColor = Maroon102;
  }
  expected.Cells[18].BackColor = MakeColor(0, 153, 0);
  expected.Cells[18].TextColor = MakeColor(204, 204, 204);
  expected.Cells[0].TextColor = MakeColor(0, 153, 102);
  EXPECT_EQ(TakeSnapshot(model), expected);

  EXPECT_EQ(SavedGif(model), before) << "the GIF's bytes stay the same";
  FitColorsToGif(model, GifOnly);
  EXPECT_EQ(TakeSnapshot(model), expected) << "fitted colours fit already";
}

// A role whose every cell carries a mark of its kind shows nowhere in the picture, yet it is
// fitted, so that it reads right again when the marks go.
TEST_F(FitColorsToGifTest, ARoleThePictureDoesNotShowIsFittedToo) {
  model.SetRoleColor(ColorRole::DigitColor, MakeColor(100, 100, 100));
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    if (!IsSundayCell(cell)) model.Cell(cell).TextColor = MakeColor(0, 0, 0);
  }
  FitColorsToGif(model, GifOnly);
  EXPECT_EQ(model.RoleColor(ColorRole::DigitColor), MakeColor(102, 102, 102));
  EXPECT_EQ(model.Cell(2).TextColor, MakeColor(0, 0, 0));
}

// Text readable in the picture stays readable after a fit, and text the file would merge into
// its background gets a colour that reads: the report of the fitted picture warns of nothing,
// and reads nothing as faint that was not faint before.
struct ReadableCase {
  std::string Name;
  std::function<void(CalendarModel&)> Scheme;
};

std::vector<std::string> FaintNames(const CalendarModel& model) {
  CalendarPicture picture;
  ComposePicture(model, picture);
  std::vector<std::string> names;
  for (const FaintPair& faint : ReportGifColors(picture, model).FaintInWindow) {
    names.push_back(std::string(RoleCaption(faint.Pair.TextRole)) + " / " + RoleCaption(faint.Pair.BackRole) +
                    " / day " + std::to_string(faint.Pair.Day));
  }
  return names;
}

TEST(FitColorsKeepsTextReadable, NoTextIsHiddenInTheFittedPicture) {
  const auto roles = [](std::initializer_list<std::pair<ColorRole, TColor>> colors) {
    return [colors = std::vector<std::pair<ColorRole, TColor>>(colors)](CalendarModel& model) {
      for (const auto& [role, color] : colors) model.SetRoleColor(role, color);
      model.resetpanelscolors();
    };
  };
  const std::vector<ReadableCase> rows = {
      {"start-up scheme", [](CalendarModel&) {}},
      // 1.06:1 in the window, one grey 204 in the file.
      {"digits $CCCCCC on $D0D0D0 merge",
       roles({{ColorRole::DigitColor, 0x00CCCCCC}, {ColorRole::DayBackColor, 0x00D0D0D0}})},
      // Grey 98 on grey 48 reads at 2,16:1 in the window; the cube takes both to grey 51.
      {"grey names on grey", roles({{ColorRole::WeekdayNameColor, MakeColor(98, 98, 98)},
                                    {ColorRole::WeekdayBackColor, MakeColor(48, 48, 48)}})},
      {"grey Sundays on grey",
       roles({{ColorRole::SundayColor, MakeColor(98, 98, 98)}, {ColorRole::SundayBackColor, MakeColor(48, 48, 48)}})},
      // Grey 47 on grey 98, 2,19:1, becomes black on grey 51, 1,66:1.
      {"dark month on grey", roles({{ColorRole::MonthYearColor, MakeColor(47, 47, 47)},
                                    {ColorRole::CalendarBackColor, MakeColor(98, 98, 98)}})},
      {"a marked day grey on grey",
       [](CalendarModel& model) {
         model.Cell(10).TextColor = MakeColor(98, 98, 98);
         model.Cell(10).BackColor = MakeColor(48, 48, 48);
       }},
      {"a marked background under the digits",
       [](CalendarModel& model) {
         model.SetRoleColor(ColorRole::DigitColor, MakeColor(98, 98, 98));
         model.resetpanelscolors();
         model.Cell(12).BackColor = MakeColor(48, 48, 48);
       }},
      // Already 1,16:1 in the window and kept apart by the file: a note, not the fit's business.
      {"faint in the window", roles({{ColorRole::DigitColor, 0x00282828}, {ColorRole::DayBackColor, 0x00333333}})},
  };
  const FixedClock clock{{2025, 2, 14}};
  for (const ReadableCase& row : rows) {
    SCOPED_TRACE(row.Name);
    CalendarModel model(clock);
    row.Scheme(model);
    const std::vector<std::string> faintBefore = FaintNames(model);
    FitColorsToGif(model, GifOnly);
    CalendarPicture picture;
    ComposePicture(model, picture);
    const GifColorReport report = ReportGifColors(picture, model);
    for (const PairWarning& warning : report.Warnings) ADD_FAILURE() << DescribeWarning(warning);
    for (const std::string& faint : FaintNames(model)) {
      EXPECT_NE(std::find(faintBefore.begin(), faintBefore.end(), faint), faintBefore.end()) << faint;
    }
  }
}

// Digits $CCCCCC on cells $D0D0D0, which the cube takes to one grey 204.
void GiveMergingDigits(CalendarModel& model) {
  model.SetRoleColor(ColorRole::DigitColor, 0x00CCCCCC);
  model.SetRoleColor(ColorRole::DayBackColor, 0x00D0D0D0);
  model.resetpanelscolors();
}

// The nearest colour of the cube, by the reduction's own distance, that reads on grey 204 is
// (204, 102, 204): one channel a step of 102 away; every colour nearer is too light.
TEST(FitColorsKeepsTextReadable, MergedDigitsTakeTheNearestColourThatReads) {
  const FixedClock clock{{2025, 2, 14}};
  CalendarModel model(clock);
  GiveMergingDigits(model);
  model.Cell(11).TextColor = clNavy;  // day 6 keeps its own text, fitted
  FitColorsToGif(model, GifOnly);
  const TColor readable = MakeColor(204, 102, 204);
  EXPECT_EQ(model.RoleColor(ColorRole::DigitColor), readable);
  EXPECT_EQ(model.RoleColor(ColorRole::DayBackColor), MakeColor(204, 204, 204));
  EXPECT_EQ(model.Cell(10).TextColor, readable);
  EXPECT_EQ(model.Cell(1).TextColor, readable);
  EXPECT_EQ(model.Cell(11).TextColor, MakeColor(0, 0, 102));
  EXPECT_EQ(model.Cell(7).TextColor, Maroon102) << "the Sunday numbers are read on their own background";
  EXPECT_GE(ContrastRatio(ColorToRgb(readable), Rgb{204, 204, 204}), MinimumGifContrast);
}

// Over the person's picture the digits stand on the picture, not on their cells' colour: light
// grey digits over a black picture read before the fit and after it, so they keep the plain
// fit's grey although on their role's $D0D0D0 they would have merged.
TEST(FitColorsKeepsTextReadable, TextOverThePictureIsJudgedByThePicture) {
  const FixedClock clock{{2025, 2, 14}};
  CalendarModel model(clock);
  GiveMergingDigits(model);
  CalendarSnapshot shows = model.Snapshot();
  shows.Scheme.SetShowsPicture(ColorRole::DayBackColor, true);
  model.Restore(shows);
  MonthBackground background;
  background.Picture = std::make_shared<const BackgroundPicture>(
      BackgroundPicture{"ночь.png", 2, 2, PictureBytes{0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}});
  FitColorsToGif(model, GifOnly, {}, background);
  EXPECT_EQ(model.RoleColor(ColorRole::DigitColor), MakeColor(204, 204, 204));
  EXPECT_EQ(model.Cell(10).TextColor, MakeColor(204, 204, 204));
  // And the report of the picture composed over it finds nothing to warn of.
  const PlacedBackground placed =
      PlaceBackground(background, 101, 80, ColorToRgb(model.RoleColor(ColorRole::CalendarBackColor)));
  CalendarPicture picture;
  const PictureComposition over = ComposeOverPicture(
      model, placed.Layout, PictureBehind::Of(*placed.Fitted, model.Scheme(), std::nullopt), picture);
  const GifColorReport report = ReportGifColors(picture, model, {}, std::nullopt, &over);
  for (const PairWarning& warning : report.Warnings) ADD_FAILURE() << DescribeWarning(warning);
}

// Whatever phone is chosen, the fit is made for its picture and judged as its display shows the
// file: the report of the fitted picture, on that display, warns of nothing. Schemes at random
// (a fixed seed) for every preset, a size given by hand and the T300.
TEST(FitColorsKeepsTextReadable, TheChosenPhonesReportWarnsOfNothingAfterAFit) {
  std::vector<PictureTarget> targets = {PictureTarget::OfScreen(ScreenSize{176, 220})};
  for (const PhonePreset& preset : PhonePresets()) targets.push_back(PictureTarget::Of(preset));
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> channel(0, 255);
  const auto level = [&] { return static_cast<std::uint8_t>(channel(random)); };
  const auto color = [&] { return MakeColor(level(), level(), level()); };
  const FixedClock clock{{2025, 2, 14}};
  int warnedBefore = 0;
  for (const PictureTarget& target : targets) {
    for (int scheme = 0; scheme < 12; ++scheme) {
      SCOPED_TRACE(target.PresetName.value_or("176 × 220") + ", scheme " + std::to_string(scheme));
      CalendarModel model(clock);
      for (const ColorRole role : AllColorRoles) model.SetRoleColor(role, color());
      model.resetpanelscolors();
      model.Cell(10).BackColor = color();
      model.Cell(10).TextColor = color();
      CalendarPicture picture;
      ComposePicture(model, target.Layout, picture);
      warnedBefore += static_cast<int>(!ReportGifColors(picture, model, {}, target.Display).Warnings.empty());
      FitColorsToGif(model, target);
      ComposePicture(model, target.Layout, picture);
      for (const PairWarning& warning : ReportGifColors(picture, model, {}, target.Display).Warnings) {
        ADD_FAILURE() << DescribeWarning(warning);
      }
    }
  }
  EXPECT_GT(warnedBefore, 0) << "no scheme needed the fit";
}

// Names (0, 102, 153) on grey 153 read at 2,19:1 in the file; the T300's 256 colours show them at
// 1,84:1, and only a fit for that display sees it.
TEST(FitColorsKeepsTextReadable, TheDisplaysColoursDecideWhatReads) {
  const FixedClock clock{{2025, 2, 14}};
  const auto fitted = [&clock](const PictureTarget& target) {
    CalendarModel model(clock);
    model.SetRoleColor(ColorRole::WeekdayNameColor, MakeColor(0, 102, 153));
    model.SetRoleColor(ColorRole::WeekdayBackColor, MakeColor(153, 153, 153));
    model.resetpanelscolors();
    FitColorsToGif(model, target);
    return std::pair{ColorToRgb(model.RoleColor(ColorRole::WeekdayNameColor)),
                     ColorToRgb(model.RoleColor(ColorRole::WeekdayBackColor))};
  };
  const auto [gifText, gifBack] = fitted(GifOnly);
  EXPECT_EQ(gifText, (Rgb{0, 102, 153})) << "reads in the file: stays";
  EXPECT_EQ(gifBack, (Rgb{153, 153, 153}));
  const PictureTarget t300 = PictureTarget::Default();
  const auto [text, back] = fitted(t300);
  EXPECT_EQ(back, gifBack);
  EXPECT_NE(text, gifText);
  EXPECT_GE(ContrastRatio(AsDisplayShows(text, *t300.Display), AsDisplayShows(back, *t300.Display)),
            MinimumGifContrast);
}

}  // namespace
}  // namespace tarvin
