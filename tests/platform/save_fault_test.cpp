// Saves that meet a failing disk. Every save the program makes (colour scheme, date marks and
// GIF through the core's commands, and the GIF of tarvin-cli) is aimed at a read-only file
// system, at a folder, at a full file system and into a folder moved away between the dialog's
// answer and the write. Each must give the message named for its kind, leave every old file
// byte for byte and leave no temporary file. All names carry Cyrillic letters and blanks; the
// longest name a file system takes is saved too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "picture/save_picture.h"
#include "settings/settings_commands.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/tiny_tmpfs.h"

namespace tarvin {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::TinyTmpfs;
using testing::Utf8Path;
using testing::WriteBytes;

// Can run code once the person has answered the save dialog, before the command writes.
class HookedDialogs : public testing::ScriptedDialogs {
 public:
  std::function<void()> AfterAnswer;
  std::optional<std::string> RunSaveDialog(const FileDialogOptions& options) override {
    auto answer = ScriptedDialogs::RunSaveDialog(options);
    if (AfterAnswer) AfterAnswer();
    return answer;
  }
};

enum class SaveKind { Settings, Gif };

struct SaveContext {
  CalendarModel& Model;
  const CalendarPicture& Picture;
  HookedDialogs& Dialogs;
  const testing::ScratchFolder& Logs;
};

struct Saver {
  const char* Name;
  const char* FileName;
  SaveKind Kind;
  bool AsksForTheName;  // through a dialog, so a fault can strike after the answer
  // The message the save failed with, or nothing when it went through.
  std::optional<std::string> (*Save)(SaveContext&, const std::string& path);
};

template <typename Command>
std::optional<std::string> FailureOf(Command command) {
  try {
    command();
  } catch (const std::exception& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

std::optional<std::string> RunCli(SaveContext& context, const std::string& path) {
  const auto run =
      testing::RunProgram(TARVIN_CLI_PATH, {"2025-05", "-o", path}, (context.Logs.Path() / "stderr").string());
  if (run.Status == 0) return std::nullopt;
  const std::string prefix = "tarvin-cli: ";
  if (run.Status == 1 && run.Error.starts_with(prefix) && run.Error.ends_with("\n")) {
    return run.Error.substr(prefix.size(), run.Error.size() - prefix.size() - 1);
  }
  return "exit status " + std::to_string(run.Status) + ": " + run.Error;
}

const std::vector<Saver> Savers = {
    {"colour scheme", "мои цвета на май.tvc", SaveKind::Settings, true,
     [](SaveContext& c, const std::string& path) {
       c.Dialogs.FileAnswers.push_back(path);
       return FailureOf([&] { SaveColorsCommand(c.Model, c.Dialogs); });
     }},
    {"date marks", "пометки на май.tvd", SaveKind::Settings, true,
     [](SaveContext& c, const std::string& path) {
       c.Dialogs.FileAnswers.push_back(path);
       return FailureOf([&] { SaveMarksCommand(c.Model, c.Dialogs); });
     }},
    {"GIF", "календарь на май.gif", SaveKind::Gif, true,
     [](SaveContext& c, const std::string& path) {
       c.Dialogs.FileAnswers.push_back(path);
       return FailureOf([&] {
         ExportPictureCommand(EncodeCalendarGif(c.Picture), {c.Model.State().Year, c.Model.State().Month, 1},
                              c.Dialogs);
       });
     }},
    {"tarvin-cli", "календарь из командной строки.gif", SaveKind::Gif, false, RunCli},
};

// Every file and folder under root with its bytes, so that one comparison shows a lost,
// changed or stray file anywhere in it.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::u8string name = fs::relative(entry.path(), root).u8string();
    std::ifstream in(entry.path(), std::ios::binary);
    tree[std::string(name.begin(), name.end())] =
        entry.is_directory() ? "<folder>" : std::string(std::istreambuf_iterator<char>(in), {});
  }
  return tree;
}

std::string OldContent(const Saver& saver) { return std::string("старое содержимое: ") + saver.Name + "\r\n"; }

// The message keeps its English words; the system's reason is said in Russian.
std::string CannotCreate(const std::string& path, const std::string& reason) {
  return "Cannot create file \"" + path + "\". " + reason;
}

class SaveCommands : public ::testing::Test {
 protected:
  SaveCommands() { ComposePicture(model, picture); }

  std::string Target(const fs::path& where, const Saver& saver) const {
    const std::u8string text = (where / Utf8Path(saver.FileName)).u8string();
    return {text.begin(), text.end()};
  }

  void WriteOldFiles(const fs::path& where) const {
    for (const Saver& saver : Savers) WriteBytes(Target(where, saver), OldContent(saver));
  }

  // Runs every save into `where` with its fault in place; `watched` is the tree that must stay as
  // it was. gifMessage gives the message a GIF save must fail with for its path; arm puts a
  // fault in place for one saver and disarm takes it away again.
  void ExpectEverySaveRefused(const fs::path& where, const fs::path& watched,
                              const std::function<std::string(const std::string&)>& gifMessage,
                              const std::function<void(const Saver&)>& arm = {},
                              const std::function<void()>& disarm = {}) {
    SaveContext context{model, picture, dialogs, logs};
    for (const Saver& saver : Savers) {
      SCOPED_TRACE(saver.Name);
      const std::string path = Target(where, saver);
      const auto before = Tree(watched);
      if (arm) arm(saver);
      const std::optional<std::string> message = saver.Save(context, path);
      if (disarm) disarm();
      const std::string expected = saver.Kind == SaveKind::Settings ? "Unable to write to " + path : gifMessage(path);
      EXPECT_EQ(message.value_or("the save went through"), expected);
      EXPECT_EQ(Tree(watched), before);
    }
  }

  testing::FixedClock clock{{2025, 5, 14}};
  CalendarModel model{clock};
  CalendarPicture picture;
  HookedDialogs dialogs;
  ScratchFolder folder;
  testing::ScratchFolder logs;
};

TEST_F(SaveCommands, OnAReadOnlyFileSystemKeepTheOldFiles) {
  const fs::path disk = folder.Path() / "только чтение";
  TinyTmpfs tmpfs(disk, "64k");
  if (!tmpfs.Mounted()) GTEST_SKIP() << tmpfs.Refusal();
  WriteOldFiles(disk);
  ASSERT_TRUE(tmpfs.RemountReadOnly());
  ExpectEverySaveRefused(disk, disk,
                         [](const std::string& path) { return CannotCreate(path, "диск только для чтения"); });
}

TEST_F(SaveCommands, OntoAFullFileSystemKeepTheOldFiles) {
  const fs::path disk = folder.Path() / "полный диск";
  TinyTmpfs tmpfs(disk, "64k");
  if (!tmpfs.Mounted()) GTEST_SKIP() << tmpfs.Refusal();
  WriteOldFiles(disk);
  ASSERT_TRUE(tmpfs.FillUp("заполнитель"));
  ExpectEverySaveRefused(disk, disk, [](const std::string& path) { return CannotCreate(path, "на диске нет места"); });
}

TEST_F(SaveCommands, OntoAFolderKeepWhatIsInIt) {
  const fs::path parent = folder.Path() / "папка с папками";
  for (const Saver& saver : Savers) {
    fs::create_directories(Utf8Path(Target(parent, saver)));
    WriteBytes(Target(Utf8Path(Target(parent, saver)), saver), OldContent(saver));
  }
  ExpectEverySaveRefused(parent, folder.Path(),
                         [](const std::string& path) { return CannotCreate(path, "это папка"); });
}

// The person moves the folder away in a file manager while the dialog closes (tarvin-cli, which
// asks nothing, meets it already gone). The save must not follow the folder to its new place,
// nor leave anything where it was.
TEST_F(SaveCommands, IntoAFolderMovedAwayWriteNothingAnywhere) {
  const fs::path original = folder.Path() / "папка на столе";
  const fs::path moved = folder.Path() / "папка в корзине";
  fs::create_directories(original);
  WriteOldFiles(original);
  const auto moveAway = [&] { fs::rename(original, moved); };
  ExpectEverySaveRefused(
      original, folder.Path(), [](const std::string& path) { return CannotCreate(path, "нет такой папки"); },
      [&](const Saver& saver) {
        if (saver.AsksForTheName) {
          dialogs.AfterAnswer = moveAway;
        } else {
          moveAway();
        }
      },
      [&] {
        dialogs.AfterAnswer = nullptr;
        ASSERT_TRUE(fs::is_directory(moved)) << "the folder was never moved";
        fs::rename(moved, original);
      });
}

TEST_F(SaveCommands, ReplaceTheOldFileUnderACyrillicNameWithBlanks) {
  const fs::path target = folder.Path() / "мои обои и цвета";
  fs::create_directories(target);
  WriteOldFiles(target);
  SaveContext context{model, picture, dialogs, logs};
  const std::map<SaveKind, std::string> opening = {{SaveKind::Settings, "["}, {SaveKind::Gif, "GIF87a"}};
  for (const Saver& saver : Savers) {
    SCOPED_TRACE(saver.Name);
    EXPECT_EQ(saver.Save(context, Target(target, saver)), std::nullopt);
    EXPECT_TRUE(ReadBytes(Target(target, saver)).starts_with(opening.at(saver.Kind)));
  }
  std::vector<std::string> names;
  for (const Saver& saver : Savers) names.push_back(saver.FileName);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(ScratchFolder::NamesIn(target), names);
  // The window and the renderer write the same bytes for the same month.
  EXPECT_EQ(ReadBytes(Target(target, Savers[2])), ReadBytes(Target(target, Savers[3])));
}

// The longest name a file system takes, 255 bytes, of Cyrillic letters: the temporary file beside
// it must fit under a name of its own, so every save goes through and leaves nothing else.
TEST_F(SaveCommands, TakeTheLongestNameTheFileSystemTakes) {
  SaveContext context{model, picture, dialogs, logs};
  std::vector<std::string> names;
  for (const Saver& saver : Savers) {
    SCOPED_TRACE(saver.Name);
    const std::string fileName = saver.FileName;
    const std::string extension = fileName.substr(fileName.rfind('.'));
    std::string name = fileName.substr(0, fileName.rfind('.')) + " ";
    while (name.size() + 2 + extension.size() <= 255) name += "я";
    name += std::string(255 - extension.size() - name.size(), '_') + extension;
    ASSERT_EQ(name.size(), 255u);
    const std::string path = folder.File(name);
    EXPECT_EQ(saver.Save(context, path), std::nullopt);
    EXPECT_TRUE(ReadBytes(path).starts_with(saver.Kind == SaveKind::Gif ? "GIF87a" : "["));
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(ScratchFolder::NamesIn(folder.Path()), names);
}

}  // namespace
}  // namespace tarvin
