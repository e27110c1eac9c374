// Saves that cannot be made: the old file must stay byte for byte, no temporary file may be
// left, and the message names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "settings/color_scheme_file.h"
#include "settings/date_marks_file.h"
#include "settings/ini_file.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/thrown.h"
#include "support/tiny_tmpfs.h"

namespace tarvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::TinyTmpfs;
using testing::Utf8Path;
using testing::WriteBytes;

// A named save routine, so the same failure can be run against every way a settings file is
// written.
struct Saver {
  const char* Name;
  std::function<void(const CalendarModel&, const std::string&)> Save;
};

// Built once. The third entry calls IniFile directly, so a failure can be checked apart from the
// two settings savers that also write INI text.
const std::vector<Saver>& Savers() {
  static const std::vector<Saver> savers = {
      {"colour scheme", SaveColorScheme},
      {"date marks", SaveDateMarks},
      {"INI file",
       [](const CalendarModel&, const std::string& path) {
         IniFile file = IniFile::Replacing(Utf8Path(path));
         file.IniWriteString("colors", "color1", "clBlack");
         file.Save();
       }},
  };
  return savers;
}

// Holds a key, "mine", that no saver writes, so any rewrite, even a partial one, would change
// these bytes.
constexpr const char* OldContent = "[colors]\r\ncolor1=clRed\r\nmine=keep me\r\n";

// The message must name exactly the path that was given.
void ExpectRefused(const Saver& saver, const CalendarModel& model, const std::string& path) {
  EXPECT_EQ(testing::ThrownMessage<EIniFileException>([&] { saver.Save(model, path); }), "Unable to write to " + path);
}

class SettingsFileSave : public ::testing::Test {
 protected:
  // The same fixed date as the other settings tests, so the savers write a May 2025 model.
  testing::FixedClock clock{{2025, 5, 14}};
  CalendarModel model{clock};
  ScratchFolder folder;
};

TEST_F(SettingsFileSave, IntoAReadOnlyFileSystemKeepsTheOldFile) {
  // A small file system mounted inside the scratch folder; where mounting is refused, the test is
  // skipped and the reason is printed.
  TinyTmpfs disk(folder.Path() / "disk", "64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
  const std::string path = folder.File("disk/цвета.tvc");
  WriteBytes(path, OldContent);
  // The old file is written first, then the mount turns read-only, so only the saves meet the
  // refusal.
  ASSERT_TRUE(disk.RemountReadOnly());
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.Name);
    ExpectRefused(saver, model, path);
    EXPECT_EQ(ReadBytes(path), OldContent);
    // Only the old file is in the folder, so no temporary file was left behind.
    EXPECT_EQ(ScratchFolder::NamesIn(folder.Path() / "disk"), std::vector<std::string>{"цвета.tvc"});
  }
}

TEST_F(SettingsFileSave, OntoAFullFileSystemKeepsTheOldFile) {
  TinyTmpfs disk(folder.Path() / "disk", "64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
  const std::string path = folder.File("disk/май.tvd");
  WriteBytes(path, OldContent);
  // FillUp uses the remaining space with a file named filler, so a new file cannot get room.
  ASSERT_TRUE(disk.FillUp("filler"));
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.Name);
    ExpectRefused(saver, model, path);
    EXPECT_EQ(ReadBytes(path), OldContent);
    // Only the filler and the old file remain, and no half-written temporary file is left.
    EXPECT_EQ(ScratchFolder::NamesIn(folder.Path() / "disk"), (std::vector<std::string>{"filler", "май.tvd"}));
  }
}

TEST_F(SettingsFileSave, OntoAFolderLosesNothing) {
  const std::string path = folder.File("цвета.tvc");
  std::filesystem::create_directory(Utf8Path(path));
  // The file inside the folder must survive each save aimed at the folder.
  WriteBytes(folder.File("цвета.tvc/inside"), OldContent);
  for (const Saver& saver : Savers()) {
    SCOPED_TRACE(saver.Name);
    ExpectRefused(saver, model, path);
    EXPECT_EQ(ReadBytes(folder.File("цвета.tvc/inside")), OldContent);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"цвета.tvc"});
    EXPECT_EQ(ScratchFolder::NamesIn(Utf8Path(path)), std::vector<std::string>{"inside"});
  }
}

TEST_F(SettingsFileSave, WithRoomAgainTheSaveReplacesTheOldFile) {
  TinyTmpfs disk(folder.Path() / "disk", "64k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Refusal();
  const std::string path = folder.File("disk/цвета.tvc");
  WriteBytes(path, OldContent);
  ASSERT_TRUE(disk.FillUp("filler"));
  EXPECT_THROW(SaveColorScheme(model, path), EIniFileException);
  // Removing the filler frees the space, and the same save now goes through.
  std::filesystem::remove(folder.Path() / "disk" / "filler");
  SaveColorScheme(model, path);
  // 26 bytes cover the [colors] header and the color1 line; the rest depends on the model's other
  // colours.
  EXPECT_EQ(ReadBytes(path).substr(0, 26), "[colors]\r\ncolor1=clBlack\r\n");
  // After the failure and then the success, only the saved file remains.
  EXPECT_EQ(ScratchFolder::NamesIn(folder.Path() / "disk"), std::vector<std::string>{"цвета.tvc"});
}

}  // namespace
}  // namespace tarvin
