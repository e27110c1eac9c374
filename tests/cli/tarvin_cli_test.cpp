// The renderer as a person runs it: exit status, messages and the files it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/scratch_folder.h"

namespace tarvin::cli {
namespace {

using tarvin::testing::ScratchFolder;

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs tarvin-cli in `dir` with the C locale, so file names use the C month names.
CliRun RunCli(const ScratchFolder& dir, const std::string& arguments) {
  const auto out = dir.Path() / "stdout.txt";
  const auto err = dir.Path() / "stderr.txt";
  const std::string command = "cd '" + dir.Path().string() + "' && LC_ALL=C '" TARVIN_CLI_PATH "' " + arguments +
                              " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadText(out), ReadText(err)};
}

TEST(TarvinCli, WritesTheMonthUnderTheSuggestedName) {
  ScratchFolder dir;
  const CliRun run = RunCli(dir, "2025-02");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string gif = ReadText(dir.Path() / "Feb-2025.gif");
  EXPECT_EQ(gif.substr(0, 6), "GIF87a");
  EXPECT_EQ(gif.back(), '\x3B');
}

TEST(TarvinCli, WritesPpmAndAWholeYear) {
  ScratchFolder dir;
  EXPECT_EQ(RunCli(dir, "2025-02 --format ppm -o 'февраль 2025.ppm'").status, 0);
  EXPECT_EQ(ReadText(dir.Path() / "февраль 2025.ppm").size(), 14u + 3u * 101 * 80);
  const CliRun year = RunCli(dir, "2026 --out-dir 'обои 2026'");
  EXPECT_EQ(year.status, 0) << year.err;
  for (const char* name : {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "обои 2026" / (std::string(name) + "-2026.gif"))) << name;
  }
}

TEST(TarvinCli, UsageErrorsExitWithTwoAndHelpIsRussian) {
  ScratchFolder dir;
  for (const char* arguments : {"", "2025-13", "2025-02 --format bmp", "2025-02 --bogus", "2025 -o x.gif",
                                "2025-02 --reduce octree8", "2025-02 --dither atkinson", "2025-02 --reduce"}) {
    SCOPED_TRACE(arguments);
    const CliRun run = RunCli(dir, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Использование:"), std::string::npos);
  }
  const CliRun help = RunCli(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Использование:"), std::string::npos);
}

TEST(TarvinCli, ReducesAndDithersAsAsked) {
  ScratchFolder dir;
  const CliRun run = RunCli(dir, "2025-02 --reduce octree-system --dither stevenson-arce -o octree.gif");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadText(dir.Path() / "octree.gif").substr(0, 6), "GIF87a");
  EXPECT_EQ(RunCli(dir, "2025-02 -o cube.gif --reduce cube --dither none").status, 0);
  EXPECT_EQ(RunCli(dir, "2025-02 -o window.gif").status, 0);
  EXPECT_EQ(ReadText(dir.Path() / "cube.gif"), ReadText(dir.Path() / "window.gif"));
}

TEST(TarvinCli, ABadSchemeValueExitsWithOneAndLeavesTheOldFile) {
  ScratchFolder dir;
  dir.Write("bad.tvc", "[colors]\r\ncolor1=clPink\r\n");
  dir.Write("out.gif", "old content");
  const CliRun run = RunCli(dir, "2025-02 --scheme bad.tvc -o out.gif");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("'clPink' is not a valid integer value"), std::string::npos) << run.err;
  EXPECT_EQ(ReadText(dir.Path() / "out.gif"), "old content");
}

TEST(TarvinCli, AFolderItCannotWriteToExitsWithOne) {
  ScratchFolder dir;
  const CliRun run = RunCli(dir, "2025-02 -o missing-folder/out.gif");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Cannot create file"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tarvin::cli
