#include "cli/cli_options.h"
#include "support/thrown.h"

#include <gtest/gtest.h>

namespace tarvin::cli {
namespace {

TEST(CliOptions, ReadsMonthsYearsAndOptions) {
  const CliOptions month = ParseArguments({"2025-02", "--format", "ppm", "-o", "out.ppm", "--scheme", "a.tvc",
                                           "--marks", "b.tvd"});
  EXPECT_EQ(month.Year, 2025);
  EXPECT_EQ(month.Month, 2);
  EXPECT_EQ(month.Format.Name, "ppm");
  EXPECT_EQ(month.OutputFile, "out.ppm");
  EXPECT_EQ(month.SchemeFile, "a.tvc");
  EXPECT_EQ(month.MarksFiles, std::vector<std::string>{"b.tvd"});
  EXPECT_FALSE(month.PublicHolidays);
  EXPECT_TRUE(month.CalendarFiles.empty());
  EXPECT_EQ(month.Reduction, std::nullopt) << "no reduction unless asked";

  const CliOptions year = ParseArguments({"--out-dir", "папка", "0987", "--marks", "x.tvd", "--marks", "y.tvd"});
  EXPECT_EQ(year.Year, 987);
  EXPECT_EQ(year.Month, 0);
  EXPECT_EQ(year.Format.Name, "gif");
  EXPECT_EQ(ParseArguments({"2025-02", "--format", "png"}).Format.Name, "png");
  EXPECT_EQ(year.OutputDir, "папка");
  EXPECT_EQ(year.MarksFiles.size(), 2u);

  const CliOptions sources = ParseArguments({"2027", "--ics", "дни рождения.ics", "--holidays", "ru", "--ics", "b.ics"});
  EXPECT_TRUE(sources.PublicHolidays);
  EXPECT_EQ(sources.CalendarFiles, (std::vector<std::string>{"дни рождения.ics", "b.ics"}));

  EXPECT_TRUE(ParseArguments({"--help"}).Help);
  EXPECT_TRUE(ParseArguments({"2025-02", "-h"}).Help);
}

TEST(CliOptions, RefusesWhatItCannotDo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"2025-13"},
      {"2025-00"},
      {"0000-01"},
      {"10000"},
      {"2025-2"},
      {"25-02"},
      {"2025-02-01"},
      {"2025/02"},
      {"+2025"},
      {"2025-02", "2025-03"},
      {"2025-02", "--format"},
      {"2025-02", "--format", "PNG"},
      {"2025-02", "--format", "jpeg"},
      {"2025-02", "--out-dir", "x"},
      {"2025", "-o", "x.gif"},
      {"2025", "--scheme", "a", "--scheme", "b"},
      {"2025-02", "--frobnicate"},
      {"2025-02", "--reduce"},
      {"2025-02", "--reduce", "cube216"},
      {"2025-02", "--reduce", "6"},
      {"2025-02", "--reduce", "Cube"},
      {"2025-02", "--reduce", "given"},
      {"2025-02", "--dither"},
      {"2025-02", "--dither", "floyd"},
      {"2025-02", "--dither", "1"},
      {"2027-01", "--holidays"},
      {"2027-01", "--holidays", "RU"},
      {"2027-01", "--holidays", "by"},
      {"2027-01", "--ics"},
  };
  for (const auto& arguments : cases) {
    std::string joined;
    for (const auto& a : arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    EXPECT_THROW(ParseArguments(arguments), UsageError);
  }
}

TEST(CliOptions, ReductionAndDitherNames) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string method;
    std::string dither;
  };
  const Case cases[] = {
      {"none", {"--reduce", "none"}, "none", "none"},
      {"system20", {"--reduce", "system20"}, "system20", "none"},
      {"halftone", {"--reduce", "halftone"}, "halftone", "none"},
      {"gray4", {"--reduce", "gray4"}, "gray4", "none"},
      {"mono", {"--reduce", "mono"}, "mono", "none"},
      {"gray256", {"--reduce", "gray256"}, "gray256", "none"},
      {"cube", {"--reduce", "cube"}, "cube", "none"},
      {"octree", {"--reduce", "octree"}, "octree", "none"},
      {"octree-system", {"--reduce", "octree-system"}, "octree-system", "none"},
      {"floyd-steinberg", {"--dither", "floyd-steinberg"}, "cube", "floyd-steinberg"},
      {"stucki", {"--dither", "stucki"}, "cube", "stucki"},
      {"sierra", {"--dither", "sierra"}, "cube", "sierra"},
      {"jarvis-judice-ninke", {"--dither", "jarvis-judice-ninke"}, "cube", "jarvis-judice-ninke"},
      {"stevenson-arce", {"--dither", "stevenson-arce"}, "cube", "stevenson-arce"},
      {"burkes", {"--dither", "burkes"}, "cube", "burkes"},
      {"dither none", {"--dither", "none"}, "cube", "none"},
      {"both, the last of each wins", {"--reduce", "mono", "--dither", "burkes", "--reduce", "octree"},
       "octree", "burkes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> arguments = {"2025-02"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const CliOptions options = ParseArguments(arguments);
    ASSERT_TRUE(options.Reduction.has_value()) << "either option asks for a reduction";
    EXPECT_EQ(options.Reduction->Method, c.method);
    EXPECT_EQ(options.Reduction->Dither, c.dither);
  }
}

TEST(CliOptions, UnknownNamesListTheKnownOnes) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {"reduction",
       {"2025-02", "--reduce", "cube216"},
       "неизвестный способ уменьшения цветов «cube216»: none, system20, halftone, gray4, mono, gray256, cube, "
       "octree или octree-system"},
      {"dither",
       {"2025-02", "--dither", "atkinson"},
       "неизвестный способ рассеивания ошибки «atkinson»: none, floyd-steinberg, stucki, sierra, "
       "jarvis-judice-ninke, stevenson-arce или burkes"},
      {"format", {"2025-02", "--format", "bmp"}, "неизвестный формат «bmp»: gif, png или ppm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(testing::ThrownMessage<UsageError>([&] { ParseArguments(c.arguments); }), c.message);
  }
}

}  // namespace
}  // namespace tarvin::cli

namespace tarvin::cli {
namespace {

TEST(CliOptions, PhonesAndScreens) {
  const CliOptions t300 = ParseArguments({"2025-02"});
  EXPECT_EQ(t300.Phone.Name(), DefaultPhone().Name());
  EXPECT_FALSE(t300.PhoneGiven);
  EXPECT_EQ(t300.Layout, PictureLayout::T300());

  const CliOptions k750 = ParseArguments({"2025-02", "--phone", "Sony-Ericsson W 800"});
  EXPECT_EQ(k750.Phone.Name(), "Sony Ericsson K750 / W800");
  EXPECT_TRUE(k750.PhoneGiven);
  EXPECT_EQ(k750.Layout, PictureLayout::ForScreen(176, 220));

  // --screen sets the size; the phone still says what the display shows.
  const CliOptions screen = ParseArguments({"2025", "--screen", "320x240", "--phone", "t720", "--as-phone"});
  EXPECT_EQ(screen.Layout, PictureLayout::ForScreen(320, 240));
  EXPECT_EQ(screen.Phone.Bits, (DisplayBits{4, 4, 4}));
  EXPECT_TRUE(screen.AsPhone);
  EXPECT_EQ(screen.Format.Name, "png") << "the display's picture is no GIF";
  EXPECT_EQ(ParseArguments({"2025-02", "--screen", "101×80"}).Layout, PictureLayout::T300());

  EXPECT_TRUE(ParseArguments({"--phone", "list"}).ListPhones);
  const std::string list = PhoneListText();
  EXPECT_EQ(list.find("Sony Ericsson T300 / T302 / T306  101×80  256 цветов (3:3:2)\n"), 0u);
  EXPECT_NE(list.find("Nokia 3510i  96×65  4096 цветов (4:4:4)\n"), std::string::npos);
}

TEST(CliOptions, RefusesUnknownPhonesAndScreensItCannotDraw) {
  struct Case {
    std::vector<std::string> Arguments;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {{"2025-02", "--phone", "t3"}, "неизвестный телефон «t3»: список — tarvin-cli --phone list"},
      {{"2025-02", "--screen", "176"}, "неверный размер экрана «176»: нужно ШИРИНАxВЫСОТА, например 176x220"},
      {{"2025-02", "--screen", "x220"}, "неверный размер экрана «x220»: нужно ШИРИНАxВЫСОТА, например 176x220"},
      {{"2025-02", "--screen", "60x50"},
       "экран 60 × 50 слишком мал для календаря: нужно не меньше 71 × 69 (или 87 × 57 для широкого экрана)"},
      {{"2025-02", "--screen", "4097x4096"}, "экран 4097 × 4096 слишком велик: каждая сторона не больше 4096"},
      {{"2025-02", "--as-phone", "--format", "gif"}, "--as-phone пишет картинку экрана телефона, не GIF: --format png или ppm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Arguments.back());
    EXPECT_EQ(testing::ThrownMessage<UsageError>([&] { ParseArguments(c.Arguments); }), c.Message);
  }
}

}  // namespace
}  // namespace tarvin::cli
