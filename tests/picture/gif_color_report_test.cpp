// The colour report: what the saved GIF holds for every colour of the picture (checked against
// giflib reading the file), and which text/background pairs it merges or makes too faint.
#include "picture/gif_color_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "picture/compose_picture.h"
#include "picture/picture_layout.h"
#include "support/giflib_decoder.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;

CalendarPicture Composed(const CalendarModel& model) {
  CalendarPicture picture;
  ComposePicture(model, picture);
  return picture;
}

// Every pixel's colour as giflib reads it from the file "Сохранить GIF" writes.
std::vector<Rgb> SavedPixels(const CalendarPicture& picture, const GifReductionOptions& options = {}) {
  std::string error;
  const auto gif = testing::DecodeWithGiflib(EncodeCalendarGif(picture, options), error);
  std::vector<Rgb> pixels;
  if (!gif || gif->Frames.size() != 1) {
    ADD_FAILURE() << "giflib cannot read the file: " << error;
    return pixels;
  }
  const testing::DecodedFrame& frame = gif->Frames.front();
  for (const std::uint8_t index : frame.Indices) {
    const testing::Rgb8 entry = frame.LocalColors.at(index);
    pixels.push_back({entry.Red, entry.Green, entry.Blue});
  }
  return pixels;
}

void SetRoles(CalendarModel& model, std::initializer_list<std::pair<ColorRole, TColor>> roles) {
  for (const auto& [role, color] : roles) model.SetRoleColor(role, color);
  model.resetpanelscolors();
}

class GifColorReportTest : public ::testing::Test {
 protected:
  FixedClock clock{{2025, 2, 14}};  // day 14 stands in cell 19, day 16 (a Sunday) in cell 21
  CalendarModel model{clock};

  GifColorReport Report(const GifReductionOptions& options = {}) {
    return ReportGifColors(Composed(model), model, options);
  }
};

TEST_F(GifColorReportTest, TheStartUpSchemeChangesExactlyTwoRolesAndWarnsOfNothing) {
  const CalendarPicture picture = Composed(model);
  const GifColorReport report = ReportGifColors(picture, model);
  const std::vector<GifColor> changes = report.Changes();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].Picture, (Rgb{192, 192, 192}));
  EXPECT_EQ(changes[0].Gif, (Rgb{153, 153, 153}));
  EXPECT_EQ(changes[0].Roles, std::vector<ColorRole>{ColorRole::WeekdayBackColor});
  EXPECT_EQ(changes[1].Picture, (Rgb{128, 0, 0}));
  EXPECT_EQ(changes[1].Gif, (Rgb{102, 0, 0}));
  EXPECT_EQ(changes[1].Roles, std::vector<ColorRole>{ColorRole::SundayColor});
  EXPECT_TRUE(report.Warnings.empty());

  // The changed pixels are those giflib reads in another colour than the picture's.
  const std::vector<Rgb> saved = SavedPixels(picture);
  int differing = 0;
  for (int i = 0; i < CalendarPicture::T300Width * CalendarPicture::T300Height; ++i) {
    if (saved.at(static_cast<std::size_t>(i)) !=
        picture.Pixel(i % CalendarPicture::T300Width, i / CalendarPicture::T300Width)) {
      ++differing;
    }
  }
  EXPECT_EQ(changes[0].PixelCount + changes[1].PixelCount, differing);
  EXPECT_EQ(DescribeChange(changes[0]),
            "«фон дн нед»: (192, 192, 192) → (153, 153, 153), точек: " + std::to_string(changes[0].PixelCount));
}

// Each colour of the picture, wherever it stands, is read back by giflib as the report says; the
// report's frame is the file's indices and table.
TEST_F(GifColorReportTest, EveryColourOfThePictureIsListedWithWhatTheFileHolds) {
  SetRoles(model, {{ColorRole::DigitColor, MakeColor(10, 10, 10)},
                   {ColorRole::CalendarBackColor, SystemColorBase + 15},
                   {ColorRole::MonthYearColor, MakeColor(250, 252, 49)}});
  model.Cell(19).BackColor = MakeColor(0, 170, 0);
  model.Cell(1).TextColor = MakeColor(1, 2, 3);  // an empty cell: its text is never drawn
  const CalendarPicture picture = Composed(model);
  const GifColorReport report = ReportGifColors(picture, model);
  const std::vector<Rgb> saved = SavedPixels(picture);

  int pixels = 0;
  for (const GifColor& color : report.Colors) pixels += color.PixelCount;
  EXPECT_EQ(pixels, CalendarPicture::T300Width * CalendarPicture::T300Height);
  for (int y = 0; y < CalendarPicture::T300Height; ++y) {
    for (int x = 0; x < CalendarPicture::T300Width; ++x) {
      const auto at = static_cast<std::size_t>(y * CalendarPicture::T300Width + x);
      std::optional<GifColor> listed;
      for (const GifColor& color : report.Colors) {
        if (color.Picture == picture.Pixel(x, y)) listed = color;
      }
      ASSERT_TRUE(listed) << x << "," << y;
      ASSERT_EQ(listed->Gif, saved.at(at)) << x << "," << y;
      ASSERT_EQ(report.Frame.Indices.at(at), listed->Index);
      ASSERT_EQ(report.Frame.At(x, y), saved.at(at));
    }
  }
  for (const GifColor& color : report.Colors) EXPECT_NE(color.Picture, (Rgb{1, 2, 3}));
  const auto green = std::find_if(report.Colors.begin(), report.Colors.end(), [](const GifColor& color) {
    return color.Picture == Rgb{0, 170, 0};
  });
  ASSERT_NE(green, report.Colors.end());
  EXPECT_EQ(green->Gif, (Rgb{0, 153, 0}));
  EXPECT_EQ(green->MarkedDays, std::vector<int>{14});
  EXPECT_TRUE(green->Roles.empty());
  EXPECT_EQ(DescribeChange(*green),
            "пометка дня 14: (0, 170, 0) → (0, 153, 0), точек: " + std::to_string(green->PixelCount));
}

// A picture of thousands of colours, as one composed over a photo is, with a frame given by hand:
// each colour's entry is the one most of its pixels have, the lowest of equals, and the colours
// come in the order rows meet them, however many there are.
TEST_F(GifColorReportTest, APictureOfThousandsOfColoursIsCountedColourByColour) {
  constexpr int width = 96;
  constexpr int height = 80;
  CalendarPicture picture(width, height);
  GifPictureColors frame;
  frame.Width = width;
  frame.Table = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}};
  // Colour n stands on pixels n, n + 2500, n + 5000 (and n + 7500, below 180) of the rows, which
  // take the entries n % 4, (n + 1) % 4, n % 4 (and n % 4), so n % 4 has the most; but where
  // n % 3 == 0 the third takes (n + 2) % 4: one each for three pixels, and the lowest wins.
  constexpr int colours = 2500;
  for (int at = 0; at < width * height; ++at) {
    const int n = at % colours;
    picture.SetPixel(at % width, at / width, {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 200});
    const int round = at / colours;
    const int entry = round == 1 ? (n + 1) % 4 : (round == 2 && n % 3 == 0 ? (n + 2) % 4 : n % 4);
    frame.Indices.push_back(static_cast<std::uint8_t>(entry));
  }
  const GifColorReport report = ReportGifColorsOfFrame(picture, model, frame);
  ASSERT_EQ(report.Colors.size(), static_cast<std::size_t>(colours));
  for (int n = 0; n < colours; ++n) {
    SCOPED_TRACE(n);
    const GifColor& color = report.Colors[static_cast<std::size_t>(n)];
    ASSERT_EQ(color.Picture, (Rgb{static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 200}));
    const bool fourth = n < width * height - 3 * colours;
    ASSERT_EQ(color.PixelCount, fourth ? 4 : 3);
    const int expected = n % 3 == 0 && !fourth ? std::min({n % 4, (n + 1) % 4, (n + 2) % 4}) : n % 4;
    ASSERT_EQ(color.Index, expected);
    ASSERT_EQ(color.Gif, frame.Table[static_cast<std::size_t>(expected)]);
  }
}

struct PairCase {
  const char* name;
  ColorRole text;
  ColorRole back;
  Rgb textColor;
  Rgb backColor;
  std::optional<PairProblem> expected;
};

// Pairs of roles: merged by the cube's levels, kept apart by the rule that a value within 3 of
// the next level goes up, and the contrast line of 2:1 met or missed in the file by a hair.
const PairCase PairCases[] = {
    {"digits and background both become black",
     ColorRole::DigitColor,
     ColorRole::DayBackColor,
     {10, 10, 10},
     {40, 40, 40},
     PairProblem::Merged},
    {"48 lies within 3 of 51 and stays apart from 40",
     ColorRole::DigitColor,
     ColorRole::DayBackColor,
     {0, 0, 48},
     {0, 0, 40},
     std::nullopt},
    {"47 does not and becomes 0 like 40",
     ColorRole::DigitColor,
     ColorRole::DayBackColor,
     {0, 0, 47},
     {0, 0, 40},
     PairProblem::Merged},
    {"120 and 130 share the level 102",
     ColorRole::WeekdayNameColor,
     ColorRole::WeekdayBackColor,
     {0, 0, 130},
     {0, 0, 120},
     PairProblem::Merged},
    {"252 goes up to 255, 250 down to 204",
     ColorRole::SundayColor,
     ColorRole::SundayBackColor,
     {252, 252, 252},
     {250, 250, 250},
     std::nullopt},
    {"one colour already in the picture is no news",
     ColorRole::MonthYearColor,
     ColorRole::CalendarBackColor,
     {40, 40, 40},
     {40, 40, 40},
     std::nullopt},
    {"2.00002:1 in the file, just enough",
     ColorRole::DigitColor,
     ColorRole::DayBackColor,
     {48, 204, 0},
     {255, 255, 0},
     std::nullopt},
    {"1.99997:1 in the file after 3.13:1 in the picture",
     ColorRole::DigitColor,
     ColorRole::DayBackColor,
     {51, 250, 51},
     {201, 48, 201},
     PairProblem::LowContrast},
    {"1.99997:1 in the picture already: not the file's doing",
     ColorRole::DigitColor,
     ColorRole::DayBackColor,
     {51, 204, 51},
     {204, 51, 204},
     std::nullopt},
    {"month on the background, 3.44:1 down to 1.66:1",
     ColorRole::MonthYearColor,
     ColorRole::CalendarBackColor,
     {98, 98, 98},
     {0, 0, 0},
     PairProblem::LowContrast},
};

TEST_F(GifColorReportTest, PairsOfRolesMergedOrTooFaintInTheFile) {
  for (const PairCase& row : PairCases) {
    SCOPED_TRACE(row.name);
    for (const ColorRole role : AllColorRoles) model.SetRoleColor(role, DefaultRoleColor(role));
    SetRoles(model, {{row.text, MakeColor(row.textColor.Red, row.textColor.Green, row.textColor.Blue)},
                     {row.back, MakeColor(row.backColor.Red, row.backColor.Green, row.backColor.Blue)}});
    const GifColorReport report = Report();
    std::vector<PairWarning> found;
    for (const PairWarning& warning : report.Warnings) {
      if (warning.Pair.TextRole == row.text && warning.Pair.BackRole == row.back && warning.Pair.Day == 0) {
        found.push_back(warning);
      }
    }
    if (!row.expected) {
      EXPECT_TRUE(found.empty()) << DescribeWarning(found.front());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Problem, *row.expected);
    EXPECT_EQ(found[0].Pair.Text, row.textColor);
    EXPECT_EQ(found[0].Pair.Back, row.backColor);
  }
}

TEST_F(GifColorReportTest, WarningsSayWhichPairAndWhatTheFileDoes) {
  SetRoles(model, {{ColorRole::DigitColor, MakeColor(10, 10, 10)},
                   {ColorRole::DayBackColor, MakeColor(40, 40, 40)},
                   {ColorRole::WeekdayNameColor, MakeColor(51, 250, 51)},
                   {ColorRole::WeekdayBackColor, MakeColor(201, 48, 201)}});
  const GifColorReport report = Report();
  ASSERT_EQ(report.Warnings.size(), 2u);
  EXPECT_EQ(DescribeWarning(report.Warnings[0]),
            "«цифры» на «фон цифр»: в GIF текст и фон одного цвета (0, 0, 0) — текста не видно");
  // Ratios are cut, not rounded: 1.99997 is written 1,99, never as the 2:1 it falls short of.
  EXPECT_EQ(DescribeWarning(report.Warnings[1]),
            "«дни недели» на «фон дн нед»: контраст в GIF 1,99:1 (в окне 3,12:1), меньше 2:1 — текст плохо виден");
}

TEST_F(GifColorReportTest, AMarkedDayWhoseTextMergesIsNamedByItsNumber) {
  model.Cell(19).BackColor = MakeColor(0, 170, 0);  // day 14
  model.Cell(19).TextColor = MakeColor(0, 160, 0);
  model.Cell(21).TextColor = MakeColor(255, 255, 0);  // day 16, a Sunday: yellow on yellow by choice
  model.Cell(2).BackColor = MakeColor(0, 160, 0);     // an empty cell carries no text
  const GifColorReport report = Report();
  ASSERT_EQ(report.Warnings.size(), 1u);
  const PairWarning& warning = report.Warnings[0];
  EXPECT_EQ(warning.Pair.Day, 14);
  EXPECT_EQ(warning.Problem, PairProblem::Merged);
  EXPECT_EQ(warning.GifText, (Rgb{0, 153, 0}));
  EXPECT_EQ(DescribeWarning(warning),
            "помеченный день 14: в GIF текст и фон одного цвета (0, 153, 0) — текста не видно");
}

// The file keeps navy and black apart ("none" keeps every colour), but a 3:3:2 display keeps
// only the top two bits of blue: 0 and 51 are both shown as 0.
TEST_F(GifColorReportTest, ADisplayThatShowsTwoColoursAsOneMergesThem) {
  SetRoles(model, {{ColorRole::DigitColor, MakeColor(0, 0, 51)}, {ColorRole::DayBackColor, MakeColor(0, 0, 0)}});
  const GifReductionOptions keepAll{"none", "none"};
  const CalendarPicture picture = Composed(model);
  EXPECT_TRUE(ReportGifColors(picture, model, keepAll).Warnings.empty());
  const GifColorReport report = ReportGifColors(picture, model, keepAll, DisplayBits{3, 3, 2});
  ASSERT_EQ(report.Warnings.size(), 1u);
  EXPECT_EQ(report.Warnings[0].Problem, PairProblem::Merged);
  EXPECT_EQ(DescribeWarning(report.Warnings[0]),
            "«цифры» на «фон цифр»: на экране телефона текст и фон одного цвета (0, 0, 0) — текста не видно");
  const auto navy = std::find_if(report.Colors.begin(), report.Colors.end(), [](const GifColor& color) {
    return color.Picture == Rgb{0, 0, 51};
  });
  ASSERT_NE(navy, report.Colors.end());
  EXPECT_EQ(navy->Gif, (Rgb{0, 0, 51}));
  EXPECT_EQ(navy->Shown, (Rgb{0, 0, 0}));
  EXPECT_EQ(DescribeChange(*navy).find("«цифры»: (0, 0, 51) → на экране (0, 0, 0), точек: "), 0u);
  // A 5:6:5 display tells them apart.
  EXPECT_TRUE(ReportGifColors(picture, model, keepAll, DisplayBits{5, 6, 5}).Warnings.empty());
}

// Each line says what changes and nothing that does not.
TEST(DescribeChange, NamesOnlyWhatTheFileOrTheDisplayChanges) {
  const struct {
    const char* Name;
    Rgb Picture, Gif, Shown;
    std::string Expected;
  } rows[] = {
      {"the file", {10, 20, 30}, {0, 0, 51}, {0, 0, 51}, "«цифры»: (10, 20, 30) → (0, 0, 51), точек: 7"},
      {"the display only",
       {153, 153, 153},
       {153, 153, 153},
       {146, 146, 170},
       "«цифры»: (153, 153, 153) → на экране (146, 146, 170), точек: 7"},
      {"both",
       {10, 20, 30},
       {0, 0, 51},
       {0, 0, 0},
       "«цифры»: (10, 20, 30) → (0, 0, 51), на экране (0, 0, 0), точек: 7"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    GifColor color;
    color.Picture = row.Picture;
    color.Gif = row.Gif;
    color.Shown = row.Shown;
    color.PixelCount = 7;
    color.Roles = {ColorRole::DigitColor};
    EXPECT_EQ(DescribeChange(color), row.Expected);
  }
}

TEST(ContrastRatio, RunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
  EXPECT_DOUBLE_EQ(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio({77, 140, 3}, {77, 140, 3}), 1.0);
  EXPECT_DOUBLE_EQ(ContrastRatio({255, 255, 0}, {0, 0, 255}), ContrastRatio({0, 0, 255}, {255, 255, 0}));
  // The start-up scheme's faintest pair as the file holds it, blue names on the cube's grey.
  EXPECT_NEAR(ContrastRatio({0, 0, 255}, {153, 153, 153}), 3.016, 0.001);
  EXPECT_GT(ContrastRatio({0, 0, 255}, {153, 153, 153}), MinimumGifContrast);
}

// Without reduction the file keeps every colour, so there is nothing to tell, not even for
// colours the cube would merge.
TEST_F(GifColorReportTest, WithoutReductionTheReportIsEmpty) {
  SetRoles(model, {{ColorRole::DigitColor, MakeColor(10, 10, 10)},
                   {ColorRole::DayBackColor, MakeColor(40, 40, 40)},
                   {ColorRole::WeekdayBackColor, MakeColor(201, 48, 201)}});
  model.Cell(19).BackColor = MakeColor(0, 170, 0);
  model.Cell(19).TextColor = MakeColor(0, 160, 0);
  ASSERT_FALSE(Report().Empty()) << "the cube does change these colours";
  const GifColorReport report = Report({"none", "none"});
  EXPECT_TRUE(report.Empty());
  EXPECT_TRUE(report.Changes().empty());
  EXPECT_TRUE(report.Warnings.empty());
  for (const GifColor& color : report.Colors) EXPECT_EQ(color.Gif, color.Picture);
}

}  // namespace
}  // namespace tarvin

namespace tarvin {
namespace {

bool SameColors(const GifColor& a, const GifColor& b) {
  return a.Picture == b.Picture && a.Gif == b.Gif && a.Shown == b.Shown && a.Index == b.Index &&
         a.PixelCount == b.PixelCount && a.Roles == b.Roles && a.MarkedDays == b.MarkedDays;
}

// The report of the frame the file was written with is the report of a reduction of its own, and
// the file is the one "Сохранить GIF" writes: tarvin-cli reduces each picture once.
TEST_F(GifColorReportTest, TheFilesOwnFrameGivesTheSameReportAndTheSameFile) {
  SetRoles(model, {{ColorRole::DigitColor, MakeColor(98, 98, 98)}, {ColorRole::DayBackColor, MakeColor(48, 48, 48)}});
  model.Cell(19).BackColor = MakeColor(0, 170, 0);
  const struct {
    const char* Name;
    GifReductionOptions Options;
    int Width, Height;
  } rows[] = {
      {"the cube", {}, 101, 80},
      {"the cube on a larger screen", {}, 240, 320},
      {"octree, Floyd-Steinberg", {"octree", "floyd-steinberg"}, 176, 220},
      {"four greys, Stucki", {"gray4", "stucki"}, 128, 160},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    CalendarPicture picture;
    ComposePicture(model, PictureLayout::ForScreen(row.Width, row.Height), picture);
    EncodedGif encoded = EncodeCalendarGifAndFrame(picture, row.Options);
    EXPECT_EQ(encoded.Bytes, EncodeCalendarGif(picture, row.Options));
    const GifColorReport own = ReportGifColors(picture, model, row.Options, DisplayBits{3, 3, 2});
    const GifColorReport fromFile =
        ReportGifColorsOfFrame(picture, model, std::move(encoded.Frame), DisplayBits{3, 3, 2});
    EXPECT_EQ(fromFile.Frame.Indices, own.Frame.Indices);
    EXPECT_EQ(fromFile.Frame.Table, own.Frame.Table);
    ASSERT_EQ(fromFile.Colors.size(), own.Colors.size());
    for (std::size_t i = 0; i < own.Colors.size(); ++i) EXPECT_TRUE(SameColors(fromFile.Colors[i], own.Colors[i])) << i;
    EXPECT_EQ(fromFile.Warnings.size(), own.Warnings.size());
    EXPECT_EQ(fromFile.FaintInWindow.size(), own.FaintInWindow.size());
    // Each colour counted once with all its pixels, whatever the order rows meet the colours in.
    std::size_t pixels = 0;
    for (const GifColor& color : own.Colors) {
      pixels += static_cast<std::size_t>(color.PixelCount);
      EXPECT_EQ(std::count_if(own.Colors.begin(), own.Colors.end(),
                              [&](const GifColor& other) { return other.Picture == color.Picture; }),
                1);
      EXPECT_EQ(color.PixelCount, std::count(picture.Pixels().begin(), picture.Pixels().end(), color.Picture));
    }
    EXPECT_EQ(pixels, picture.Pixels().size());
  }
  const CalendarPicture other(120, 160);
  EXPECT_THROW(ReportGifColorsOfFrame(other, model, ReduceForGif(Composed(model))), std::invalid_argument)
      << "a frame of another picture";
}

}  // namespace
}  // namespace tarvin
