#include "cli/cli_options.h"

#include <gtest/gtest.h>

namespace tarvin::cli {
namespace {

TEST(CliOptions, ReadsMonthsYearsAndOptions) {
  const CliOptions month = ParseArguments({"2025-02", "--format", "ppm", "-o", "out.ppm", "--scheme", "a.tvc",
                                           "--marks", "b.tvd"});
  EXPECT_EQ(month.Year, 2025);
  EXPECT_EQ(month.Month, 2);
  EXPECT_EQ(month.Format, OutputFormat::Ppm);
  EXPECT_EQ(month.OutputFile, "out.ppm");
  EXPECT_EQ(month.SchemeFile, "a.tvc");
  EXPECT_EQ(month.MarksFiles, std::vector<std::string>{"b.tvd"});

  const CliOptions year = ParseArguments({"--out-dir", "папка", "0987", "--marks", "x.tvd", "--marks", "y.tvd"});
  EXPECT_EQ(year.Year, 987);
  EXPECT_EQ(year.Month, 0);
  EXPECT_EQ(year.Format, OutputFormat::Gif);
  EXPECT_EQ(year.OutputDir, "папка");
  EXPECT_EQ(year.MarksFiles.size(), 2u);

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
      {"2025-02", "--format", "png"},
      {"2025-02", "--out-dir", "x"},
      {"2025", "-o", "x.gif"},
      {"2025", "--scheme", "a", "--scheme", "b"},
      {"2025-02", "--frobnicate"},
  };
  for (const auto& arguments : cases) {
    std::string joined;
    for (const auto& a : arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    EXPECT_THROW(ParseArguments(arguments), UsageError);
  }
}

}  // namespace
}  // namespace tarvin::cli
