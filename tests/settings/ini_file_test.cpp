/*
 * Tests IniFile, which reads an INI file from a path into memory and serves reads and writes
 * there. Save writes the whole text back with CR LF line ends. Replacing starts from an empty
 * document and ignores any existing content. A save that cannot be made throws EIniFileException
 * with the message "Unable to write to " and the path.
 */
#include "settings/ini_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/scratch_folder.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::Utf8Path;
using testing::WriteBytes;

TEST(IniFile, AbsentFileAndFolderReadAsEmpty) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.Path() / "folder");
  // A folder at the path is read like a missing file, as an empty document, instead of failing.
  for (const char* name : {"absent.tvc", "folder"}) {
    SCOPED_TRACE(name);
    const IniFile file(Utf8Path(folder.File(name)));
    EXPECT_EQ(file.IniReadString("colors", "color1", "clblack"), "clblack");
  }
}

TEST(IniFile, EditsAnExistingFileAndWritesItBackWithCrLf) {
  ScratchFolder folder;
  const std::string path = folder.File("настройки.ini");
  // This input uses LF line ends, a comment, a blank line and no final line end.
  WriteBytes(path, "; mine\n[colors]\ncolor1=clRed\n\n[other]\nx=1");
  IniFile file(Utf8Path(path));
  EXPECT_EQ(file.IniReadString("colors", "color1", ""), "clRed");
  file.IniWriteString("colors", "color2", "clLime");
  file.IniWriteString("other", "x", "2");
  file.Save();
  // color2 goes after color1 and before the blank line, x is replaced in place, and every line now
  // ends in CR LF.
  EXPECT_EQ(ReadBytes(path), "; mine\r\n[colors]\r\ncolor1=clRed\r\ncolor2=clLime\r\n\r\n[other]\r\nx=2\r\n");
  // Only the settings file is left, with no temporary or backup file beside it.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"настройки.ini"});
}

TEST(IniFile, ReplacingStartsEmptySoOldKeysAreGone) {
  ScratchFolder folder;
  const std::string path = folder.File("цвета.tvc");
  WriteBytes(path, "[colors]\r\ncolor1=clRed\r\nextra=1\r\n[more]\r\ny=2\r\n");
  IniFile file = IniFile::Replacing(Utf8Path(path));
  // The old file's keys are not visible after Replacing.
  EXPECT_EQ(file.IniReadString("colors", "color1", "none"), "none");
  file.IniWriteString("colors", "color1", "clBlack");
  file.Save();
  EXPECT_EQ(ReadBytes(path), "[colors]\r\ncolor1=clBlack\r\n");
}

TEST(IniFile, NothingReachesTheDiskBeforeSave) {
  ScratchFolder folder;
  const std::string path = folder.File("a.tvd");
  WriteBytes(path, "[date]\r\nmonth=5\r\n");
  IniFile file(Utf8Path(path));
  file.IniWriteString("date", "month", "6");
  // Writes stay in memory; the file changes only when Save is called.
  EXPECT_EQ(ReadBytes(path), "[date]\r\nmonth=5\r\n");
}

TEST(IniFile, SaveOntoAFolderFailsAndLosesNothing) {
  ScratchFolder folder;
  const std::string target = folder.File("папка");
  std::filesystem::create_directory(Utf8Path(target));
  WriteBytes(folder.File("папка/inside.txt"), "keep");
  IniFile file = IniFile::Replacing(Utf8Path(target));
  file.IniWriteString("colors", "color1", "clBlack");
  // The path names a folder with a file inside it, and the save must fail without touching either.
  EXPECT_EQ(testing::ThrownMessage<EIniFileException>([&] { file.Save(); }), "Unable to write to " + target);
  EXPECT_TRUE(std::filesystem::is_directory(Utf8Path(target)));
  EXPECT_EQ(ReadBytes(folder.File("папка/inside.txt")), "keep");
  // Nothing was created beside the folder, and nothing was added inside it.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"папка"});
  EXPECT_EQ(ScratchFolder::NamesIn(Utf8Path(target)), std::vector<std::string>{"inside.txt"});
}

TEST(IniFile, SaveIntoAMissingFolderFails) {
  ScratchFolder folder;
  const std::string target = folder.File("нет/цвета.tvc");
  const IniFile file = IniFile::Replacing(Utf8Path(target));
  // The missing parent folder is not created, and no file appears in the scratch folder.
  EXPECT_THROW(file.Save(), EIniFileException);
  EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace tarvin
