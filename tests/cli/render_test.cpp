#include "cli/render.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "model/calendar_model.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "settings/settings_commands.h"
#include "support/scripted_environment.h"
#include "support/temp_dir.h"

namespace tarvin::cli {
namespace {

using tarvin::testing::FixedLocale;
using tarvin::testing::ScriptedDialogs;
using tarvin::testing::TempDir;

CliOptions Options(int year, int month, std::vector<std::string> marks = {}) {
  CliOptions options;
  options.Year = year;
  options.Month = month;
  options.MarksFiles = std::move(marks);
  return options;
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a person gets at the window: navigate to the month with ">" and "<", load the colour
// scheme and the marks through the menu, "Сгенерировать", "Сохранить GIF".
std::vector<std::uint8_t> SavedAtTheWindow(const FixedLocale& locale, int year, int month,
                                           const std::string& scheme, const std::string& marks,
                                           const std::filesystem::path& output) {
  CalendarModel model(locale);
  while (model.State().Year * 12 + model.State().Month < year * 12 + month) model.NextMonth();
  while (model.State().Year * 12 + model.State().Month > year * 12 + month) model.PreviousMonth();
  ScriptedDialogs dialogs;
  if (!scheme.empty()) {
    dialogs.FileAnswers.push_back(scheme);
    LoadColorsCommand(model, dialogs);
  }
  if (!marks.empty()) {
    dialogs.FileAnswers.push_back(marks);
    LoadMarksCommand(model, dialogs);
  }
  CalendarPicture picture;
  ComposePicture(model, picture);
  dialogs.FileAnswers.push_back(output.string());
  ExportPictureCommand(model, picture, dialogs);
  return ReadBytes(output);
}

TEST(Render, BytesEqualWhatTheWindowSaves) {
  TempDir dir;
  const std::string scheme = dir.Write("схема.tvc",
                                       "[colors]\r\ncolor1=clRed\r\ncolor2=$00C08040\r\ncolor3=clNavy\r\n"
                                       "color4=clLime\r\ncolor5=clWhite\r\ncolor6=clGray\r\ncolor7=clBtnFace\r\n"
                                       "color8=clAqua\r\n");
  const std::string mayMarks = dir.Write("май.tvd",
                                         "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\nbcolorDAY31=clBlue\r\n"
                                         "[fontcolors]\r\nfcolorDAY10=clWhite\r\n");
  const std::string februaryMarks = dir.Write("февраль.tvd", "[date]\r\nmonth=2\r\n[backcolors]\r\nbcolorDAY29=clLime\r\n");
  struct Case {
    const char* name;
    int year;
    int month;
    std::string scheme;
    std::string marks;
  } const cases[] = {
      {"start-up scheme", 2025, 2, "", ""},
      {"a scheme of our own", 2025, 2, scheme, ""},
      {"marks in May", 2025, 5, "", mayMarks},
      {"marks of May in another year", 1999, 5, scheme, mayMarks},
      {"leap day marked", 2024, 2, "", februaryMarks},
      {"leap-day mark in a common year", 2023, 2, scheme, februaryMarks},
      {"year 1", 1, 1, "", ""},
      {"year 9999", 9999, 12, scheme, ""},
  };
  const FixedLocale locale({2025, 2, 14});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliOptions options;
    options.Year = c.year;
    options.Month = c.month;
    if (!c.scheme.empty()) options.SchemeFile = c.scheme;
    if (!c.marks.empty()) options.MarksFiles = {c.marks};
    const auto rendered = RenderCalendars(options, locale);
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_EQ(rendered[0].Path, SuggestedGifName(locale, c.year, c.month));
    EXPECT_EQ(rendered[0].Bytes, SavedAtTheWindow(locale, c.year, c.month, c.scheme, c.marks, dir.Path() / "window.gif"));
  }
}

TEST(Render, AYearGivesTwelveMonthsUnderTheirSuggestedNames) {
  TempDir dir;
  const std::string mayMarks = dir.Write("май.tvd", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n");
  const FixedLocale locale;
  CliOptions options;
  options.Year = 2026;
  options.OutputDir = (dir.Path() / "обои").string();
  options.MarksFiles = {mayMarks};
  const auto rendered = RenderCalendars(options, locale);
  ASSERT_EQ(rendered.size(), 12u);
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    const auto& file = rendered[static_cast<std::size_t>(month - 1)];
    EXPECT_EQ(file.Path, (dir.Path() / "обои" / SuggestedGifName(locale, 2026, month)).string());
    CliOptions single = options;
    single.Month = month;
    single.OutputDir.reset();
    single.MarksFiles = month == 5 ? options.MarksFiles : std::vector<std::string>{};
    EXPECT_EQ(file.Bytes, RenderCalendars(single, locale)[0].Bytes);
  }
  EXPECT_NE(rendered[4].Bytes, RenderCalendars(Options(2026, 5), locale)[0].Bytes)
      << "the May marks reach the picture";
}

TEST(Render, MarksFilesMustMatchTheMonthsRendered) {
  TempDir dir;
  const std::string may = dir.Write("may.tvd", "[date]\r\nmonth=5\r\n");
  const std::string alsoMay = dir.Write("may2.tvd", "[date]\r\nmonth=05\r\n");
  const FixedLocale locale;
  EXPECT_THROW(RenderCalendars(Options(2026, 6, {may}), locale), UsageError);
  EXPECT_THROW(RenderCalendars(Options(2026, 0, {may, alsoMay}), locale), UsageError);
  EXPECT_THROW(RenderCalendars(Options(2026, 0, {(dir.Path() / "none.tvd").string()}), locale),
               UsageError);
}

TEST(Render, PpmIsTheComposedPictureBeforeReduction) {
  const FixedLocale locale({2025, 2, 14});
  CliOptions options;
  options.Year = 2025;
  options.Month = 2;
  options.Format = OutputFormat::Ppm;
  const auto rendered = RenderCalendars(options, locale);
  ASSERT_EQ(rendered.size(), 1u);
  EXPECT_EQ(rendered[0].Path, "фев-2025.ppm");
  const std::string header = "P6\n101 80\n255\n";
  const auto& bytes = rendered[0].Bytes;
  ASSERT_EQ(bytes.size(), header.size() + 3u * 101 * 80);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(header.size())), header);

  CalendarPicture picture;
  ComposePicture(CalendarModel(locale), picture);
  for (int y = 0; y < CalendarPicture::Height; ++y) {
    for (int x = 0; x < CalendarPicture::Width; ++x) {
      const std::size_t at = header.size() + 3u * static_cast<std::size_t>(y * CalendarPicture::Width + x);
      ASSERT_EQ((Rgb{bytes[at], bytes[at + 1], bytes[at + 2]}), picture.Pixel(x, y)) << x << "," << y;
    }
  }
  // Maroon survives here; the GIF holds it as (102, 0, 0).
  EXPECT_EQ(picture.Pixel(31, 62), (Rgb{128, 0, 0}));
}

}  // namespace
}  // namespace tarvin::cli
