// The year export: twelve months in one scheme, each with its own marks where it has them and the
// days of the date sources in the weekend colours, and how the files reach the folder.
#include "picture/year_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "dates/russian_holidays.h"
#include "export_test_support.h"
#include "model/commands.h"
#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "platform/errors.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::Composed;
using testing::FixedClock;
using testing::ReadFileBytes;
using testing::ScratchFolder;
using testing::ScriptedDialogs;

// A source that knows days of one year only, so a source asked about the wrong year marks nothing.
class DaysOfOneYear final : public DateSource {
 public:
  DaysOfOneYear(int year, std::map<int, std::vector<int>> byMonth) : year_(year), byMonth_(std::move(byMonth)) {}
  std::vector<int> DaysIn(int year, int month) const override {
    const auto found = byMonth_.find(month);
    return year == year_ && found != byMonth_.end() ? found->second : std::vector<int>{};
  }

 private:
  int year_;
  std::map<int, std::vector<int>> byMonth_;
};

// What a person gets at the window: today's month, the scheme's colours picked one role after
// another, the month reached with ">", then `mark` (the marking commands), and "Сгенерировать".
struct WindowRoad {
  std::vector<std::pair<ColorRole, TColor>> Roles;

  CalendarModel ShownMonth(const FixedClock& clock, int year, int month) const {
    CalendarModel model(clock);
    ScriptedDialogs dialogs;
    for (const auto& [role, color] : Roles) {
      dialogs.ColorAnswers.push_back(color);
      ChangeRoleColor(model, dialogs, role);
    }
    while (model.State().Year * 12 + model.State().Month < year * 12 + month) model.NextMonth();
    return model;
  }
};

const WindowRoad kScheme{{{ColorRole::DigitColor, clNavy},
                          {ColorRole::SundayBackColor, clAqua},
                          {ColorRole::SundayColor, clRed},
                          {ColorRole::CalendarBackColor, clGreen},
                          {ColorRole::WeekdayBackColor, MakeColor(10, 20, 30)}}};

YearExport SchemeYear(const FixedClock& clock, int year) {
  return YearExportOf(kScheme.ShownMonth(clock, year, 1), year, false);
}

TEST(YearExport, WithoutSourcesOrMarksEveryMonthIsTheWindowsFile) {
  const FixedClock clock({2026, 11, 20});
  const YearExport year = SchemeYear(clock, 2027);
  const std::vector<ExportedFile> files = RenderYear(year);
  ASSERT_EQ(files.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const ExportedFile& file = files[static_cast<std::size_t>(month - 1)];
    EXPECT_EQ(file.Name, SuggestedFileName(2027, month, GifFormat));
    EXPECT_EQ(file.Bytes, EncodeCalendarGif(Composed(kScheme.ShownMonth(clock, 2027, month))));
  }
  EXPECT_EQ(files.front().Name, "янв-2027.gif");
}

// Each month comes out as the window draws it after "Отметить праздники" (or the dates of a
// calendar file) on that month: the sources' days of that month and year, marked cells kept.
TEST(YearExport, SourcesMarkTheirDaysOfEachMonthAsTheMarkingCommandDoes) {
  const FixedClock clock({2026, 11, 20});
  const RussianHolidays holidays;
  const DaysOfOneYear birthdays(2027, {{1, {9, 31}}, {3, {8, 14}}, {6, {30}}});
  const DaysOfOneYear otherYear(2026, {{2, {2, 3, 4}}});
  YearExport year = SchemeYear(clock, 2027);
  year.Sources = {&holidays, &birthdays, &otherYear};

  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    CalendarModel expected = kScheme.ShownMonth(clock, 2027, month);
    for (const DateSource* source :
         {static_cast<const DateSource*>(&holidays), static_cast<const DateSource*>(&birthdays)}) {
      MarkDaysInWeekendColors(expected, source->DaysIn(2027, month));
    }
    CalendarPicture picture;
    ComposeExportedMonth(year.MonthOf(month), picture);
    EXPECT_EQ(picture, Composed(expected));
  }
  CalendarPicture january;
  ComposeExportedMonth(year.MonthOf(1), january);
  CalendarPicture plainJanuary;
  ComposeExportedMonth(SchemeYear(clock, 2027).MonthOf(1), plainJanuary);
  EXPECT_NE(january, plainJanuary);
}

// "Сгенерировать" on the month shown, marks and all, is what its file shows; the other months
// and other years never see those marks.
TEST(YearExport, TheMonthShownKeepsItsOwnMarksOnlyWhenAskedAndOnlyInItsYear) {
  const FixedClock clock({2027, 5, 14});
  CalendarModel shown = kScheme.ShownMonth(clock, 2027, 5);
  shown.Cell(shown.CellOfDayShown(9)).BackColor = clFuchsia;  // a holiday, marked by hand
  shown.Cell(shown.CellOfDayShown(20)).TextColor = clLime;
  const CalendarModel clean = kScheme.ShownMonth(clock, 2027, 5);
  const RussianHolidays holidays;

  struct Row {
    const char* Name;
    bool Keep;
    const CalendarModel* Expected;
  } const rows[] = {
      {"kept", true, &shown},
      {"not kept", false, &clean},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const YearExport year = YearExportOf(shown, 2027, row.Keep);
    CalendarPicture may;
    ComposeExportedMonth(year.MonthOf(5), may);
    EXPECT_EQ(may, Composed(*row.Expected));
    CalendarPicture june;
    ComposeExportedMonth(year.MonthOf(6), june);
    EXPECT_EQ(june, Composed(kScheme.ShownMonth(clock, 2027, 6)));
  }
  EXPECT_TRUE(YearExportOf(shown, 2028, true).Marks.empty());

  // With the holidays as well: 1 May and the days off moved to 3 and 10 May take the weekend
  // colours, the hand-made mark on 9 May stays.
  YearExport year = YearExportOf(shown, 2027, true);
  year.Sources = {&holidays};
  CalendarModel expected = shown;
  const std::vector<int> mayHolidays = {1, 3, 9, 10};
  MarkDaysInWeekendColors(expected, mayHolidays);
  ASSERT_EQ(expected.Cell(expected.CellOfDayShown(9)).BackColor, clFuchsia);
  CalendarPicture may;
  ComposeExportedMonth(year.MonthOf(5), may);
  EXPECT_EQ(may, Composed(expected));
}

TEST(YearExport, AYearOutsideTheCalendarIsRefused) {
  YearExport year;
  year.Year = 10000;
  CalendarPicture picture;
  EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { ComposeExportedMonth(year.MonthOf(1), picture); }),
            "Invalid argument to date encode");
}
// Every row of the format table names and encodes the twelve files its own way, with the
// reduction it honours.
TEST(YearExport, EachOutputFormatNamesAndEncodesTheTwelveFiles) {
  const FixedClock clock({2026, 11, 20});
  YearExport year = SchemeYear(clock, 2027);
  const RussianHolidays holidays;
  year.Sources = {&holidays};
  year.Marks[3] = MarksOfMonthShown(kScheme.ShownMonth(clock, 2027, 3));
  year.Marks[3].BackColors[12] = MakeColor(1, 2, 3);
  for (const OutputFormat& format : OutputFormats) {
    for (const std::optional<GifReductionOptions>& reduction :
         {std::optional<GifReductionOptions>{}, std::optional<GifReductionOptions>{{"gray4", "burkes"}}}) {
      SCOPED_TRACE(std::string(format.Name) + (reduction ? " gray4" : ""));
      year.Settings.Format = format;
      year.Settings.Reduction = reduction;
      const std::vector<ExportedFile> files = RenderYear(year);
      ASSERT_EQ(files.size(), 12u);
      for (int month = 1; month <= 12; ++month) {
        CalendarPicture picture;
        ComposeExportedMonth(year.MonthOf(month), picture);
        const ExportedFile& file = files[static_cast<std::size_t>(month - 1)];
        EXPECT_EQ(file.Name, SuggestedFileName(2027, month, format));
        EXPECT_EQ(file.Bytes, format.Encode(picture, reduction)) << month;
        EXPECT_TRUE(file.Warnings.empty()) << "reported only when asked";
      }
      EXPECT_EQ(files.back().Name, "дек-2027." + std::string(format.Extension));
    }
  }
}

// A photograph-like picture behind the calendar: a blend of many colours.
std::shared_ptr<const BackgroundPicture> BlendPicture() {
  auto picture = std::make_shared<BackgroundPicture>();
  picture->Name = "смесь.png";
  picture->Width = 160;
  picture->Height = 120;
  for (int y = 0; y < picture->Height; ++y) {
    for (int x = 0; x < picture->Width; ++x) {
      picture->Rgba.insert(picture->Rgba.end(),
                           {static_cast<std::uint8_t>(x * 255 / 159), static_cast<std::uint8_t>(y * 255 / 119),
                            static_cast<std::uint8_t>((x * 5 + y * 3) % 256), 255});
    }
  }
  return picture;
}

// Unless another is asked for, a month with a picture behind is reduced for the target's display
// and its picture on the display is the file's own; a month without one keeps the cube's bytes.
TEST(YearExport, AMonthWithAPictureBehindIsReducedForTheTargetsDisplay) {
  const FixedClock clock({2026, 11, 20});
  YearExport year = SchemeYear(clock, 2027);
  MonthExport flat = year.MonthOf(2);
  EXPECT_EQ(ReductionOf(flat), GifReductionOptions{});
  CalendarPicture flatPicture;
  ComposeExportedMonth(flat, flatPicture);
  EXPECT_EQ(RenderMonth(flat).Bytes, EncodeCalendarGif(flatPicture));

  year.Background.Pictures = {BlendPicture()};
  MonthExport month = year.MonthOf(2);
  ASSERT_TRUE(month.Background.Picture);
  const DisplayBits t300{3, 3, 2};
  EXPECT_EQ(ReductionOf(month), DisplayReduction(t300));
  CalendarPicture picture;
  ComposeExportedMonth(month, picture);
  const std::vector<std::uint8_t> file = RenderMonth(month).Bytes;
  EXPECT_EQ(file, EncodeCalendarGif(picture, DisplayReduction(t300)));
  EXPECT_NE(file, EncodeCalendarGif(picture));

  month.Settings.ShownOnDisplay = true;
  EXPECT_EQ(RenderMonth(month).Bytes, file) << "the display shows the file's colours as they are";

  month.Settings.ShownOnDisplay = false;
  month.Settings.Reduction = GifReductionOptions{"display", "none"};
  EXPECT_EQ(ReductionOf(month), (GifReductionOptions{"display", "none", t300})) << "the target's display is given";
  month.Settings.Reduction = GifReductionOptions{};
  EXPECT_EQ(RenderMonth(month).Bytes, EncodeCalendarGif(picture)) << "the reduction asked for is kept";
}

// Dark digits on a dark background merge in the cube: each month says so when asked, wherever the
// file holds the GIF table's colours, in the words of the colour report.
TEST(YearExport, ColourWarningsComeWhereATableHoldsTheColours) {
  const FixedClock clock({2026, 11, 20});
  // Grey 98 on grey 48 reads at 2,16:1 in the picture; the cube makes both grey 51.
  const WindowRoad dark{
      {{ColorRole::DigitColor, MakeColor(98, 98, 98)}, {ColorRole::DayBackColor, MakeColor(48, 48, 48)}}};
  YearExport year = YearExportOf(dark.ShownMonth(clock, 2027, 1), 2027, false);
  year.Settings.ReportColors = true;
  struct Row {
    const char* Format;
    std::optional<GifReductionOptions> Reduction;
    bool Warns;
  };
  const Row rows[] = {{"gif", std::nullopt, true},          {"gif", GifReductionOptions{"none", "none"}, false},
                      {"png", std::nullopt, false},         {"png", GifReductionOptions{}, true},
                      {"jpeg", std::nullopt, false},        {"jpeg", GifReductionOptions{}, true},
                      {"ppm", GifReductionOptions{}, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.Format) + (row.Reduction ? " " + row.Reduction->Method : ""));
    year.Settings.Format = *FindOutputFormat(row.Format);
    year.Settings.Reduction = row.Reduction;
    const ExportedFile may = RenderMonth(year.MonthOf(5));
    if (!row.Warns) {
      EXPECT_TRUE(may.Warnings.empty());
      continue;
    }
    CalendarPicture picture;
    std::vector<std::string> expected;
    ComposeExportedMonth(year.MonthOf(5), picture, [&](const CalendarModel& model) {
      // Judged on the T300's display, which no phone named means, as the preview judges.
      for (const PairWarning& warning : ReportGifColors(picture, model, {}, DisplayBits{3, 3, 2}).Warnings) {
        expected.push_back("Май 2027: " + DescribeWarning(warning));
      }
    });
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(may.Warnings, expected);
    EXPECT_EQ(may.Warnings.front().rfind("Май 2027: «цифры» на «фон цифр»", 0), 0u) << may.Warnings.front();
  }
  // A size given by hand has no known display: the GIF's own colours are judged.
  year.Settings.Target = PictureTarget::OfScreen(ScreenSize{101, 80});
  year.Settings.Format = GifFormat;
  year.Settings.Reduction = std::nullopt;
  EXPECT_EQ(RenderMonth(year.MonthOf(5)).Warnings,
            std::vector<std::string>{"Май 2027: «цифры» на «фон цифр»: в GIF текст и фон одного цвета (51, 51, 51) — "
                                     "текста не видно"});
}

class SaveYear : public ::testing::Test {
 protected:
  std::string Folder() const { return (dir.Path() / "обои 2027").string(); }
  std::filesystem::path PathOf(const char* name) const { return dir.Path() / "обои 2027" / name; }

  ScratchFolder dir;
  FixedClock clock{{2027, 1, 10}};
  YearExport year = SchemeYear(clock, 2027);
  ScriptedDialogs dialogs;
};

TEST_F(SaveYear, WritesTwelveFilesIntoANewFolderAndSaysWhat) {
  SaveYearCommand(RenderYear(year), Folder(), dialogs, "");
  const std::vector<ExportedFile> files = RenderYear(year);
  for (const ExportedFile& file : files) EXPECT_EQ(ReadFileBytes(PathOf(file.Name.c_str())), file.Bytes) << file.Name;
  EXPECT_TRUE(dialogs.Questions.empty());
  EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"В папку «" + Folder() +
                                                       "» записано 12 картинок: от янв-2027.gif до дек-2027.gif."});
}

TEST_F(SaveYear, AsksOnceBeforeReplacingAndNoWritesNothing) {
  std::filesystem::create_directory(Folder());
  dir.Write("обои 2027/мар-2027.gif", "old March");
  dir.Write("обои 2027/дек-2027.gif", "old December");
  dialogs.YesNoAnswers = {false, true};

  SaveYearCommand(RenderYear(year), Folder(), dialogs, "");
  EXPECT_EQ(dialogs.Questions,
            std::vector<std::string>{"В папке «" + Folder() + "» уже есть мар-2027.gif, дек-2027.gif.\r\nЗаменить?"});
  EXPECT_EQ(ReadFileBytes(PathOf("мар-2027.gif")).size(), 9u);
  EXPECT_FALSE(std::filesystem::exists(PathOf("янв-2027.gif")));
  EXPECT_TRUE(dialogs.Messages.empty());

  SaveYearCommand(RenderYear(year), Folder(), dialogs, "Пропущено событий: 1");
  EXPECT_EQ(dialogs.Questions.size(), 2u);
  EXPECT_EQ(ReadFileBytes(PathOf("мар-2027.gif")), RenderYear(year)[2].Bytes);
  ASSERT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_TRUE(dialogs.Messages[0].ends_with("дек-2027.gif.\r\n\r\nПропущено событий: 1")) << dialogs.Messages[0];
}

TEST_F(SaveYear, AFolderThatCannotBeMadeWritesNothing) {
  dir.Write("обои 2027", "a file where the folder should be");
  const std::string message =
      testing::ThrownMessage<EFCreateError>([&] { SaveYearCommand(RenderYear(year), Folder(), dialogs, ""); });
  EXPECT_EQ(message.rfind("Cannot create file \"", 0), 0u) << message;
  EXPECT_TRUE(dialogs.Messages.empty());
}

}  // namespace
}  // namespace tarvin
