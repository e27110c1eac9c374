#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kNavy{20, 20, 60};
const Rgb kRed{200, 0, 0};

TColor ToColor(Rgb color) { return MakeColor(color.Red, color.Green, color.Blue); }

CalendarPicture Flat(Rgb color) {
  CalendarPicture picture;
  picture.FillRect(0, 0, picture.Width() - 1, picture.Height() - 1, color);
  return picture;
}

// February 2025 on the T300 in the start-up scheme (black digits on white cells, yellow month on
// the black background) unless a test changes it; the roles that show the picture are its own.
class ComposeOverPictureTest : public ::testing::Test {
 protected:
  ComposeOverPictureTest() : model_(clock_) {}

  PictureComposition Compose(const CalendarPicture& fitted) {
    return ComposeOverPicture(model_, PictureLayout::T300(), PictureBehind::Of(fitted, scheme_, std::nullopt),
                              picture_);
  }
  // The role's colour for the model, its cells following it.
  void Color(ColorRole role, Rgb color) {
    model_.SetRoleColor(role, ToColor(color));
    model_.resetpanelscolors();
  }
  // The top-left pixel of day d's cell.
  std::pair<int, int> CellCorner(int day) const {
    const int cell = model_.CellOfDayShown(day);
    const PictureLayout layout = PictureLayout::T300();
    return {layout.WeekLeft(WeekColumnOf(cell)), layout.RowTop(WeekdayRowOf(cell))};
  }
  Rgb At(std::pair<int, int> at, int dx = 0, int dy = 0) const { return picture_.Pixel(at.first + dx, at.second + dy); }

  FixedClock clock_{{2025, 2, 14}};
  CalendarModel model_;
  ColorScheme scheme_;
  CalendarPicture picture_;
};

TEST_F(ComposeOverPictureTest, TheRolesThatShowThePictureTakeItsPixelsAndTheOthersKeepTheirColours) {
  // Colours of their own for the roles that show the picture, so that the flat picture says
  // where they are; the Sunday text white, to read on the navy.
  const Rgb calendarBack{1, 2, 3};
  const Rgb sundayBack{4, 5, 6};
  Color(ColorRole::CalendarBackColor, calendarBack);
  Color(ColorRole::SundayBackColor, sundayBack);
  Color(ColorRole::SundayColor, kWhite);
  scheme_.SetShowsPicture(ColorRole::SundayBackColor, true);
  CalendarPicture flat;
  ComposePicture(model_, flat);
  const PictureComposition over = Compose(Flat(kNavy));
  const CalendarBounds bounds = PictureLayout::T300().Bounds();
  for (int y = 0; y < picture_.Height(); ++y) {
    for (int x = 0; x < picture_.Width(); ++x) {
      const Rgb was = flat.Pixel(x, y);
      const bool shows = x > bounds.Right() || y > bounds.Bottom() || was == calendarBack || was == sundayBack;
      ASSERT_EQ(picture_.Pixel(x, y), shows ? kNavy : was) << x << "," << y;
    }
  }
  // Nothing needed an outline, and what stood over the picture was judged: the month and year,
  // the Sunday name and numbers.
  EXPECT_TRUE(
      std::none_of(over.Glyphs.begin(), over.Glyphs.end(), [](const GlyphOverPicture& g) { return g.Outlined; }));
  EXPECT_EQ(std::count_if(over.Glyphs.begin(), over.Glyphs.end(),
                          [](const GlyphOverPicture& g) { return g.TextRole == ColorRole::MonthYearColor; }),
            5);
  EXPECT_TRUE(BehindText(over, ColorRole::SundayColor, 0, std::nullopt));
  EXPECT_FALSE(BehindText(over, ColorRole::DigitColor, 0, std::nullopt));
}

TEST_F(ComposeOverPictureTest, AWhiteDigitOverAWhitePictureGetsItsOutlineAndOverBlackItDoesNot) {
  Color(ColorRole::DigitColor, kWhite);
  Color(ColorRole::DayBackColor, kBlack);
  scheme_.SetShowsPicture(ColorRole::DayBackColor, true);
  const std::pair<int, int> cell = CellCorner(14);  // "14": the units "4" from column 6, its first row "#.#"
  const PictureLayout layout = PictureLayout::T300();
  const int units = layout.UnitsOffset;
  const int glyphTop = layout.GlyphOffset;

  const PictureComposition overWhite = Compose(Flat(kWhite));
  EXPECT_EQ(At(cell, units, glyphTop), kWhite);          // ink
  EXPECT_EQ(At(cell, units + 1, glyphTop), kBlack);      // the paper between ink: the outline
  EXPECT_EQ(At(cell, units - 1, glyphTop - 1), kBlack);  // diagonal to the ink
  EXPECT_EQ(At(cell, 0, 0), kWhite);                     // the cell's corner, two pixels off: the picture
  const auto outlined = std::count_if(overWhite.Glyphs.begin(), overWhite.Glyphs.end(),
                                      [](const GlyphOverPicture& g) { return g.TextRole == ColorRole::DigitColor; });
  EXPECT_GT(outlined, 0);
  for (const GlyphOverPicture& glyph : overWhite.Glyphs) {
    if (glyph.TextRole != ColorRole::DigitColor) continue;
    EXPECT_TRUE(glyph.Outlined);
    EXPECT_EQ(glyph.Behind, kBlack);
  }

  const PictureComposition overBlack = Compose(Flat(kBlack));
  for (const GlyphOverPicture& glyph : overBlack.Glyphs) {
    if (glyph.TextRole == ColorRole::DigitColor) {
      EXPECT_FALSE(glyph.Outlined);
    }
  }
  // Where the back role's own colour would not read either, the outline is black or white.
  Color(ColorRole::DayBackColor, kWhite);
  Compose(Flat(kWhite));
  EXPECT_EQ(At(cell, units + 1, glyphTop), kBlack);
}

TEST_F(ComposeOverPictureTest, AnOutlineNeedsMoreThanAnEighthOfTheRingFaint) {
  const Rgb darkBlue{0, 0, 90};  // the outline, told apart from the black picture
  Color(ColorRole::DigitColor, kWhite);
  Color(ColorRole::DayBackColor, darkBlue);
  scheme_.SetShowsPicture(ColorRole::DayBackColor, true);
  const PictureLayout layout = PictureLayout::T300();
  const std::pair<int, int> cell = CellCorner(14);
  const int left = cell.first + layout.UnitsOffset - 1;  // the column left of the "4", which touches it
  const int top = cell.second + layout.GlyphOffset;
  const std::pair<int, int> inside{cell.first + layout.UnitsOffset + 1, top};  // paper inside the "4"'s first row
  struct RingCase {
    std::string Name;
    int WhiteRows;  // of that column, from the glyph's first row up
    Rgb Inside;
  };
  // The "4" has 22 pixels round it: one faint is not enough (three would be), five are.
  for (const RingCase& c : {RingCase{"OneFaintPixel", 1, kBlack}, RingCase{"FiveFaintPixels", 5, darkBlue}}) {
    SCOPED_TRACE(c.Name);
    CalendarPicture picture = Flat(kBlack);
    picture.FillRect(left, top - 1, left, top - 2 + c.WhiteRows, kWhite);
    Compose(picture);
    EXPECT_EQ(At(inside), c.Inside);
  }
}

TEST_F(ComposeOverPictureTest, AMarkedCellKeepsItsColoursAndATextThatShowsThePictureIsCutOutOfIt) {
  scheme_.SetShowsPicture(ColorRole::DayBackColor, true);
  scheme_.SetShowsPicture(ColorRole::DigitColor, true);
  model_.Cell(model_.CellOfDayShown(14)).BackColor = ToColor(kRed);
  const CalendarPicture navy = Flat(kNavy);
  const PictureComposition over = Compose(navy);
  const PictureLayout layout = PictureLayout::T300();
  EXPECT_EQ(At(CellCorner(14)), kRed);
  EXPECT_EQ(At(CellCorner(14), layout.UnitsOffset, layout.GlyphOffset), kNavy);  // its digit is the picture
  EXPECT_EQ(At(CellCorner(13)), kNavy);
  for (const GlyphOverPicture& glyph : over.Glyphs) EXPECT_NE(glyph.TextRole, ColorRole::DigitColor);
}

TEST_F(ComposeOverPictureTest, TheReportJudgesTextOverThePictureByWhatStandsBehindIt) {
  // White digits on white cells read nowhere, as the report says of the roles' colours alone;
  // over a picture, the outline stands behind them and they read.
  Color(ColorRole::DigitColor, kWhite);
  Color(ColorRole::DayBackColor, kWhite);
  const auto faintDigits = [](const GifColorReport& report) {
    return std::any_of(report.FaintInWindow.begin(), report.FaintInWindow.end(),
                       [](const FaintPair& f) { return f.Pair.TextRole == ColorRole::DigitColor && f.Pair.Day == 0; });
  };
  ComposePicture(model_, picture_);
  EXPECT_TRUE(faintDigits(ReportGifColors(picture_, model_)));
  scheme_.SetShowsPicture(ColorRole::DayBackColor, true);
  const PictureComposition over = Compose(Flat(kWhite));
  EXPECT_FALSE(faintDigits(ReportGifColors(picture_, model_, {}, std::nullopt, &over)));
  // The month's yellow over a yellow picture: the role's black would read, the picture does not,
  // and the outline (the role's own black) is what the report finds behind it.
  const PictureComposition yellow = Compose(Flat({255, 255, 0}));
  EXPECT_EQ(BehindText(yellow, ColorRole::MonthYearColor, 0, std::nullopt), kBlack);
  // Digits cut out of the picture have no colour to judge.
  scheme_.SetShowsPicture(ColorRole::DigitColor, true);
  const PictureComposition cut = Compose(Flat(kWhite));
  const GifColorReport report = ReportGifColors(picture_, model_, {}, std::nullopt, &cut);
  EXPECT_FALSE(faintDigits(report));
  EXPECT_FALSE(BehindText(cut, ColorRole::DigitColor, 0, std::nullopt));
}

}  // namespace
}  // namespace tarvin
