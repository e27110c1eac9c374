// "Сохранить GIF" and "Сохранить PNG...": the dialog each asks in, the name it suggests, what the
// file holds, and what a cancel or a failed write leaves behind. Each case runs for both commands.
#include "picture/save_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "export_test_support.h"
#include "picture/gif_export.h"
#include "picture/png_export.h"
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

// One row per save command. Run gets the encoded bytes, the date the picture shows and the
// dialogs, and returns the path written, or nullopt on cancel. Encode produces the bytes the file
// is expected to hold.
struct SaveCommand {
  const char* Name;
  std::optional<std::string> (*Run)(const std::vector<std::uint8_t>&, const CalendarDate&, UserDialogs&);
  std::vector<std::uint8_t> (*Encode)(const CalendarPicture&);
  const char* Dialog;
  // Matches the date {2025, 2, 1} that the fixture's Run passes.
  const char* Suggested;  // for February 2025
  FileFilter Filter;
  // The GIF dialog asks for no overwrite prompt and the PNG dialog does.
  bool OverwritePrompt;
  std::string Extension;
};

// Lets gtest print a parameter by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const SaveCommand& command) { return out << command.Name; }

// The lambdas fix each encoder to one argument, since EncodeCalendarPng also has a form that takes
// a reduction.
const SaveCommand kSaveCommands[] = {
    {"gif",
     ExportPictureCommand,
     [](const CalendarPicture& p) { return EncodeCalendarGif(p); },
     "SavePictureDialog1",
     "фев-2025.gif",
     {"GIF (*.gif)", "*.gif"},
     false,
     "gif"},
    {"png",
     ExportPngCommand,
     [](const CalendarPicture& p) { return EncodeCalendarPng(p); },
     "SavePngDialog",
     "фев-2025.png",
     {"PNG (*.png)", "*.png"},
     true,
     "png"},
};

class SavePicture : public ::testing::TestWithParam<SaveCommand> {
 protected:
  // Only the bytes and the date reach the command, so the suggested name follows February 2025
  // whatever the model shows later.
  std::optional<std::string> Run(const CalendarPicture& picture, ScriptedDialogs& dialogs) const {
    return GetParam().Run(GetParam().Encode(picture), {2025, 2, 1}, dialogs);
  }
};

// After composing, the model moves on to March and a cell is selected; the name and the file must
// still be February's.
TEST_P(SavePicture, SuggestsTheMonthInThePictureNotTheGridsAndAddsTheExtensionToANameWithout) {
  ScratchFolder dir;
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  const CalendarPicture february = Composed(model);
  model.NextMonth();
  model.panelselected(20);
  ScriptedDialogs dialogs;
  const std::string typed = (dir.Path() / "мой календарь").string();
  const std::string written = typed + "." + GetParam().Extension;
  // The name is typed without an extension, so the command writes to typed + "." + extension.
  dialogs.FileAnswers.push_back(typed);

  EXPECT_EQ(Run(february, dialogs), written) << "the path written";

  ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
  const FileDialogOptions& shown = dialogs.FileDialogs[0];
  EXPECT_EQ(shown.Name, GetParam().Dialog);
  EXPECT_EQ(model.State().Month, 3);
  EXPECT_EQ(shown.FileName, GetParam().Suggested) << "the file is named for the month it holds";
  EXPECT_EQ(shown.Filters, std::vector<FileFilter>{GetParam().Filter});
  EXPECT_EQ(shown.OverwritePrompt, GetParam().OverwritePrompt);
  EXPECT_EQ(shown.DefaultExtension, GetParam().Extension);
  EXPECT_EQ(ReadFileBytes(written), GetParam().Encode(february)) << "the file holds the older picture";
  // Nothing is written under the bare typed name.
  EXPECT_FALSE(std::filesystem::exists(typed));
}

TEST_P(SavePicture, CancelWritesNothingAndAnExistingFileIsReplaced) {
  ScratchFolder dir;
  FixedClock clock({2025, 2, 14});
  const CalendarModel model(clock);
  const CalendarPicture picture = Composed(model);
  const std::string target = dir.Write("old." + GetParam().Extension, "old bytes");
  ScriptedDialogs dialogs;
  // The first answer cancels the dialog; the second is taken by the later Run.
  dialogs.FileAnswers = {std::nullopt, target};
  EXPECT_EQ(Run(picture, dialogs), std::nullopt);
  // After the cancel, the nine old bytes are still there.
  EXPECT_EQ(ReadFileBytes(target), (std::vector<std::uint8_t>{'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'}));
  Run(picture, dialogs);
  EXPECT_EQ(ReadFileBytes(target), GetParam().Encode(picture));
}

TEST_P(SavePicture, AFailedSaveKeepsWhatWasThereAndLeavesNoTemporaryFile) {
  ScratchFolder dir;
  FixedClock clock({2025, 2, 14});
  const CalendarModel model(clock);
  const CalendarPicture picture = Composed(model);
  ScriptedDialogs dialogs;

  // The parent folder does not exist, so creation fails with a message that starts with the quoted
  // path.
  const std::string missing = (dir.Path() / "no such folder" / ("a." + GetParam().Extension)).string();
  dialogs.FileAnswers.push_back(missing);
  const std::string message = testing::ThrownMessage<EFCreateError>([&] { Run(picture, dialogs); });
  EXPECT_EQ(message.rfind("Cannot create file \"" + missing + "\". ", 0), 0u) << message;

  // A folder stands where the file would go: the write fails and the folder's contents stay.
  const std::filesystem::path folder = dir.Path() / ("a folder." + GetParam().Extension);
  std::filesystem::create_directory(folder);
  dir.Write("a folder." + GetParam().Extension + "/inside.txt", "kept");
  dialogs.FileAnswers.push_back(folder.string());
  EXPECT_THROW(Run(picture, dialogs), EFCreateError);
  EXPECT_EQ(ReadFileBytes(folder / "inside.txt").size(), 4u);

  // Only that folder is left, so neither failed save left a temporary file behind.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"a folder." + GetParam().Extension});
}

// Any existing extension is kept, whatever its case or format. A dot in a folder name does not
// count, and neither does a leading dot as in ".hidden".
TEST(WithExtension, AddsTheFormatsExtensionOnlyToANameWithout) {
  const struct {
    const char* Typed;
    const char* Written;
  } rows[] = {
      {"март", "март.gif"},
      {"/дом/анна/март", "/дом/анна/март.gif"},
      {"март.gif", "март.gif"},
      {"март.GIF", "март.GIF"},
      {"март.png", "март.png"},
      {"обои.2025/март", "обои.2025/март.gif"},
      {"март 2025.v2", "март 2025.v2"},
      {".hidden", ".hidden.gif"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Typed);
    EXPECT_EQ(WithExtension(row.Typed, "gif"), row.Written);
  }
}

// Names each test instance "gif" or "png".
std::string NameOf(const ::testing::TestParamInfo<SaveCommand>& row) { return row.param.Name; }

// Runs every SavePicture case once for each row of kSaveCommands.
INSTANTIATE_TEST_SUITE_P(Commands, SavePicture, ::testing::ValuesIn(kSaveCommands), NameOf);

}  // namespace
}  // namespace tarvin
