// The page's session natively: a link opened is where the page starts and a link changed is a
// step; a link, a file or a size that means nothing changes nothing and says why; the grid shows
// the days off the picture has; a calendar file is asked for year by year; what the page makes
// from a link is what it made before the link was copied.
#include "web/page_session.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "session/recipe_road.h"
#include "support/ics_fixtures.h"
#include "support/scratch_folder.h"

namespace tarvin::web {
namespace {

// Today is 14 February 2025 for every page here.
class PageSessionTest : public ::testing::Test {
 protected:
  // The cell that carries `day` in the month shown.
  const PageCell& Cell(const std::vector<PageCell>& cells, int day) const {
    for (const PageCell& cell : cells) {
      if (cell.Text == std::to_string(day)) return cell;
    }
    throw std::out_of_range("no such day shown");
  }
  // The number 1..42 of the cell that carries `day`.
  int CellNumber(int day) const {
    const std::vector<PageCell> cells = page.Cells();
    for (std::size_t n = 0; n < cells.size(); ++n) {
      if (cells[n].Text == std::to_string(day)) return static_cast<int>(n) + 1;
    }
    return 0;
  }
  // Everything a person sees change: the link, the undo button, the picture's file.
  struct Seen {
    std::string Fragment;
    std::string UndoName;
    std::vector<std::uint8_t> Gif;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  Seen Look() const { return {page.Fragment(), page.UndoName(), page.MonthFile("gif", false).Bytes}; }

  testing::ScratchFolder scratch;
  PageSession page{2025, 2, 14};
};

TEST_F(PageSessionTest, ALinkOpenedIsWhereThePageStartsALinkChangedIsAStep) {
  const PageSaid opened = page.ApplyFragment("#month=2025-05&phone=sony-ericsson-k700&holidays=ru", false);
  EXPECT_EQ(opened.Error, "");
  EXPECT_EQ(page.Title(), "Май 2025");
  EXPECT_EQ(page.PhoneName(), "Sony Ericsson K700");
  EXPECT_TRUE(page.Holidays());
  EXPECT_FALSE(page.CanUndo());
  EXPECT_EQ(page.ApplyFragment("month=2026-01&phone=sony-ericsson-k700", true).Error, "");
  EXPECT_EQ(page.UndoName(), "переход по ссылке");
  page.Undo();
  EXPECT_EQ(page.Title(), "Май 2025");
}

TEST_F(PageSessionTest, WhatALinkKeepsMakesTheSameFileOnAnotherPage) {
  page.ApplyFragment("month=2025-05&phone=sony-ericsson-t610&holidays=ru", false);
  page.SetRoleColor(1, 0x203040);  // «фон цифр»
  page.SelectCell(CellNumber(9));
  page.PressGridKey("Home");  // day 1
  page.SetSelectedTextColor(0xFF0000);
  const std::string link = page.Fragment();
  PageSession other(2030, 1, 1);
  EXPECT_EQ(other.ApplyFragment(link, false).Error, "");
  EXPECT_EQ(other.Fragment(), link);
  EXPECT_EQ(other.MonthFile("gif", false).Bytes, page.MonthFile("gif", false).Bytes);
  EXPECT_EQ(other.MonthFile("png", true).Bytes, page.MonthFile("png", true).Bytes);
}

TEST_F(PageSessionTest, BadInputChangesNothingAndSaysWhy) {
  page.ApplyFragment("month=2025-05&colors=clNavy,clWhite,clBlack,clYellow,clBlue,clSilver,clMaroon,clYellow", false);
  page.SetRoleColor(0, 0xFF0000);
  const Seen before = Look();
  const std::string halfMarks = "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\nbcolorDAY10=clPink\r\n";
  const std::string badColors = "[colors]\r\ncolor2=clNavy\r\ncolor1=зелёный\r\n";
  const struct {
    const char* Name;
    std::function<PageSaid()> Act;
    std::string Said;
  } rows[] = {
      {"a marks file unreadable at its tenth day", [&] { return page.LoadMarks(halfMarks, "май.tvd"); },
       "Файл пометок «май.tvd» не загружен: 'clPink' is not a valid integer value"},
      {"a colours file of garbage", [&] { return page.LoadColors(badColors, "цвета.tvc"); },
       "Файл цветов «цвета.tvc» не загружен: 'зелёный' is not a valid integer value"},
      {"a month that is none", [&] { return page.ApplyFragment("month=2025-13", true); },
       "Ссылка не понята: месяц «2025-13» (нужно ГГГГ-ММ)."},
      {"an unknown phone", [&] { return page.ApplyFragment("month=2026-01&phone=nokia-0000", true); },
       "Ссылка не понята: неизвестный телефон «nokia-0000»"},
      {"a colour the readers refuse",
       [&] {
         return page.ApplyFragment("month=2026-01&colors=clRed,clRed,clRed,clRed,clRed,clRed,clRed,clPink", true);
       },
       "Ссылка не понята: 'clPink' is not a valid integer value"},
      {"a screen too small", [&] { return page.ApplyFragment("month=2026-01&screen=50x50", true); },
       "Ссылка не понята: экран 50 × 50 слишком мал"},
      {"a size typed too small", [&] { return page.SetScreen(50, 50); }, "50 × 50"},
      {"a phone that is none", [&] { return page.SetPhone("Nokia 0000"); }, "Нет такого телефона: «Nokia 0000»"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const PageSaid said = row.Act();
    EXPECT_NE(said.Error.find(row.Said), std::string::npos) << said.Error;
    EXPECT_EQ(said.Error.find(scratch.Path().string()), std::string::npos) << "names the page's copy: " << said.Error;
    EXPECT_TRUE(Look() == before);
  }
}

TEST_F(PageSessionTest, TheGridShowsTheDaysOffThePictureHas) {
  page.ApplyFragment("month=2026-01", false);
  // 2 January 2026 is a Friday; 4 January a Sunday; 13 January a working Tuesday.
  std::vector<PageCell> cells = page.Cells();
  EXPECT_EQ(Cell(cells, 2).Back, Cell(cells, 13).Back);
  EXPECT_NE(Cell(cells, 2).Back, Cell(cells, 4).Back);
  page.SetHolidays(true);
  cells = page.Cells();
  EXPECT_EQ(Cell(cells, 2).Back, Cell(cells, 4).Back);
  EXPECT_EQ(Cell(cells, 2).Fore, Cell(cells, 4).Fore);
  // What is selected stays the person's: the marks of days off are no selection.
  page.SelectCell(CellNumber(20));
  int selected = 0;
  for (const PageCell& cell : page.Cells()) selected += cell.Selected ? 1 : 0;
  EXPECT_EQ(selected, 1);
}

TEST_F(PageSessionTest, SavedFilesAreNamedAsTheWindowSuggestsAndLoadBackWhole) {
  page.ApplyFragment(
      "month=2025-05&colors=clNavy,clWhite,clBlack,clYellow,clBlue,clSilver,clMaroon,clYellow&"
      "marks=3.clRed.,31..clWhite",
      false);
  const PageFile colors = page.SaveColors();
  const PageFile marks = page.SaveMarks();
  EXPECT_EQ(colors.Name, "цвета.tvc");
  EXPECT_EQ(marks.Name, "Май.tvd");
  PageSession other(2030, 1, 1);
  other.ApplyFragment("month=2025-05", false);
  const auto text = [](const PageFile& file) { return std::string(file.Bytes.begin(), file.Bytes.end()); };
  EXPECT_EQ(other.LoadColors(text(colors), "c.tvc").Error, "");
  EXPECT_EQ(other.LoadMarks(text(marks), "d.tvd").Error, "");
  EXPECT_EQ(other.Fragment(), page.Fragment());
  EXPECT_EQ(text(other.SaveColors()), text(colors));
  EXPECT_EQ(text(other.SaveMarks()), text(marks));
}

TEST_F(PageSessionTest, ACalendarFileIsAskedForYearByYearAndNamedAsChosen) {
  const std::string bytes = testing::BirthdaysCalendar;
  page.ApplyFragment("month=2027-03", false);
  EXPECT_EQ(page.NeededCalendarYear(), 0);
  const std::vector<std::uint8_t> without = page.MonthFile("gif", false).Bytes;
  page.UseCalendar("дни.ics", ReadCalendarYear(bytes, "дни.ics", 2027));
  EXPECT_EQ(page.CalendarName(), "дни.ics");
  EXPECT_EQ(page.NeededCalendarYear(), 0);
  EXPECT_NE(page.MonthFile("gif", false).Bytes, without) << "15 and 22 March 2027 are marked";
  EXPECT_EQ(Cell(page.Cells(), 15).Back, Cell(page.Cells(), 14).Back) << "15 March 2027 takes Sunday's colours";
  EXPECT_NE(Cell(page.Cells(), 16).Back, Cell(page.Cells(), 14).Back);
  page.Navigate("nextYear");
  EXPECT_EQ(page.NeededCalendarYear(), 2028);
  page.AddCalendarYear(ReadCalendarYear(bytes, "дни.ics", 2028));
  EXPECT_EQ(page.NeededCalendarYear(), 0);
  page.DropCalendar();
  page.Navigate("prevYear");
  EXPECT_EQ(page.MonthFile("gif", false).Bytes, without);

  try {
    ReadCalendarYear("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", "сломанный.ics", 2027);
    ADD_FAILURE() << "read";
  } catch (const std::exception& error) {
    const std::string said = error.what();
    EXPECT_NE(said.find("«сломанный.ics»"), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace tarvin::web

namespace tarvin::web {
namespace {

// The preview's report is the window's: what the GIF of the picture shown does to its colours.
TEST(PageReport, SaysWhatTheWindowsPreviewSays) {
  PageSession page(2025, 2, 14);
  EXPECT_TRUE(page.ColorReport().ends_with("Предупреждений нет.")) << page.ColorReport();
  page.SetRoleColor(0, 0xFEFEFE);  // the digits all but the white of their background
  const std::string report = page.ColorReport();
  EXPECT_NE(report.find("«цифры» на «фон цифр»"), std::string::npos) << report;
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// A quote is cut after 80 characters (not bytes: Cyrillic stays whole) and shows its control and
// direction marks as U+FFFD; the words around the quotes stay as they are.
TEST(PageMessages, QuotesAreShortenedAndShownAsTheyStand) {
  const std::string eighty(80, 'x');
  const struct {
    const char* Name;
    std::string Message;
    std::string Shown;
  } rows[] = {
      {"a short quote", "месяц «2025-13» (нужно ГГГГ-ММ).", "месяц «2025-13» (нужно ГГГГ-ММ)."},
      {"a quote of 80 characters", "«" + eighty + "»", "«" + eighty + "»"},
      {"a quote of 20,000", "месяц «" + std::string(20000, 'x') + "» (нужно ГГГГ-ММ).",
       "месяц «" + eighty + "…» (нужно ГГГГ-ММ)."},
      {"Cyrillic counted by characters", "«" + Repeated("ж", 90) + "»", "«" + Repeated("ж", 80) + "…»"},
      {"a quote never closed", "«" + std::string(100, 'y'), "«" + std::string(80, 'y') + "…"},
      {"controls and a right-to-left override", "телефон «a\nb\x1B\u202Ec\u2066d»",
       "телефон «a\uFFFDb\uFFFD\uFFFDc\uFFFDd»"},
      {"two quotes", "«a» и «b»", "«a» и «b»"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(ShortenedQuotes(row.Message), row.Shown);
  }
}

TEST_F(PageSessionTest, ALongLinkIsRefusedInAShortMessage) {
  const PageSaid said = page.ApplyFragment("month=" + std::string(20000, '9'), true);
  EXPECT_TRUE(said.Error.starts_with("Ссылка не понята: месяц «")) << said.Error;
  EXPECT_LT(said.Error.size(), 300u);
}

TEST(PageDrops, AFileOpensByItsExtensionInAnyCase) {
  const struct {
    const char* Name;
    const char* Kind;
  } rows[] = {{"цвета.tvc", ".tvc"},
              {"Май.TVD", ".tvd"},
              {"birthdays.Ics", ".ics"},
              {"дача.JPG", "picture"},
              {"photo.jpeg", "picture"},
              {"a.png", "picture"},
              {"a.gif", "picture"},
              {"a.Bmp", "picture"},
              {"a.webp", "picture"},
              {"picture.tiff", ""},
              {"tvc", ""},
              {"archive.ics.zip", ""}};
  for (const auto& row : rows) EXPECT_EQ(DroppedFileKind(row.Name), row.Kind) << row.Name;
  EXPECT_EQ(DroppedFileRefusal("picture.tiff").rfind("Файл «picture.tiff» не открыт", 0), 0u);
}

// The guide names the phone of the list without Bluetooth, and every source it rests on is a link.
TEST_F(PageSessionTest, TheHelpTellsHowAPictureGetsOntoAPhone) {
  const std::string help = page.ShowHelp().Text;
  EXPECT_TRUE(help.starts_with("Работа с программой:")) << help;
  for (const char* told : {"Object Push", "инфракрасному порту", "Bluetooth", "кабелю", "Sony Ericsson T300"}) {
    EXPECT_NE(help.find(told), std::string::npos) << told;
  }
  for (const PageLink& source : HelpSources()) {
    EXPECT_TRUE(source.Address.starts_with("http://") || source.Address.starts_with("https://")) << source.Address;
    EXPECT_FALSE(source.Caption.empty());
  }
}

// A picture the page's worker has read goes behind the calendar as a step; the month's file is
// the road's for the same picture and settings, the window's and tarvin-cli's; a picture that
// does not hold what it says changes nothing; a link says when it was made with a picture the
// page does not have.
TEST_F(PageSessionTest, APictureReadByTheWorkerGoesBehindTheCalendarAsAStep) {
  const int width = 40;
  const int height = 30;
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 8), 0x40, 0xff});
    }
  }
  const Seen before = Look();
  EXPECT_NE(page.UsePicture("дача.png", width, height + 1, rgba).Error, "");
  EXPECT_NE(page.UsePicture("дача.png", 0, 0, {}).Error, "");
  EXPECT_EQ(Look(), before);

  ASSERT_EQ(page.UsePicture("дача.png", width, height, rgba).Error, "");
  EXPECT_TRUE(page.HasBackground());
  EXPECT_EQ(page.BackgroundName(), "дача.png");
  EXPECT_EQ(page.UndoName(), "картинка «дача.png»");
  ASSERT_EQ(page.SetCalendarPlace("bottom-right").Error, "");
  ASSERT_EQ(page.SetCalendarScale(1).Error, "");
  ASSERT_EQ(page.SetShowsPicture(1, true).Error, "");  // the day cells' background
  EXPECT_NE(page.SetCalendarPlace("middle").Error, "");

  WallpaperRecipe recipe;
  recipe.Year = 2025;
  recipe.Month = 2;
  recipe.Scheme.SetShowsPicture(ColorRole::DayBackColor, true);
  auto picture = std::make_shared<BackgroundPicture>(BackgroundPicture{"дача.png", width, height, {}});
  picture->Rgba.assign(rgba.begin(), rgba.end());
  recipe.Background.Pictures = {picture};
  recipe.Background.Place = CalendarPlace::BottomRight;
  recipe.Background.CalendarScale = 1;
  EXPECT_EQ(page.MonthFile("gif", false).Bytes, RenderRecipe(recipe).front().Bytes);
  EXPECT_NE(page.MonthFile("gif", false).Bytes, before.Gif);
  EXPECT_EQ(page.Fragment(), before.Fragment + "&roles=color2,color3&picture=yes&at=bottom-right&scale=1");

  PageSession other{2025, 2, 14};
  EXPECT_EQ(other.ApplyFragment(page.Fragment(), false).Error, "");
  EXPECT_TRUE(other.PictureMissing());
  EXPECT_EQ(other.CalendarAt(), "bottom-right");
  EXPECT_EQ(other.UsePicture("дача.png", width, height, rgba).Error, "");
  EXPECT_FALSE(other.PictureMissing());
  EXPECT_EQ(other.MonthFile("gif", false).Bytes, page.MonthFile("gif", false).Bytes);

  page.Undo();
  page.Undo();
  page.Undo();
  page.Undo();
  EXPECT_EQ(Look(), before);
}

}  // namespace
}  // namespace tarvin::web
