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
