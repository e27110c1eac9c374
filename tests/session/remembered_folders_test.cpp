// Which folder each file dialog starts in: the folder of the last file of its kind, else of the
// last file of any kind, else the dialog's own; the kind told by the name the dialog suggests.
#include "session/remembered_folders.h"

#include <gtest/gtest.h>

#include "model/dialog_options.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

// The kind comes from the extension of the name the dialog suggests, and a pattern such as "*.tvd"
// counts too. Both .gif and .png are Picture. A name without a known extension is Other. The
// calendar dialog comes out as Calendar.
TEST(FileKindOf, TellsTheKindByTheSuggestedNamesExtension) {
  const struct {
    FileDialogOptions Options;
    FileKind Expected;
  } rows[] = {
      {OpenDialog1("цвета.tvc"), FileKind::Colors},
      {SaveDialog1("цвета.tvc"), FileKind::Colors},
      {OpenDialog1("*.tvd"), FileKind::Marks},
      {SaveDialog1("Февраль.tvd"), FileKind::Marks},
      {OpenCalendarDialog(), FileKind::Calendar},
      {SavePictureDialog1("фев-2025.gif"), FileKind::Picture},
      {SavePngDialog("фев-2025.png"), FileKind::Picture},
      {SaveDialog1("заметки"), FileKind::Other},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Options.FileName);
    EXPECT_EQ(FileKindOf(row.Options), row.Expected);
  }
}

TEST(RememberedFolders, EachKindStartsWhereItsLastFileWasAndANewKindWhereAnyWas) {
  testing::ScriptedDialogs person;
  RememberedFolders dialogs(person);
  // The answers are consumed by the six dialogs in order. The last four are cancelled.
  person.FileAnswers = {"/дом/цвета/мои.tvc", "/дом/картинки/фев-2025.gif", std::nullopt, std::nullopt, std::nullopt,
                        std::nullopt};
  dialogs.RunOpenDialog(OpenDialog1("цвета.tvc"));
  dialogs.RunSaveDialog(SavePictureDialog1("фев-2025.gif"));
  dialogs.RunSaveDialog(SaveDialog1("цвета.tvc"));
  dialogs.RunSaveDialog(SavePngDialog("фев-2025.png"));
  dialogs.RunOpenDialog(OpenCalendarDialog());
  dialogs.RunOpenDialog(OpenCalendarDialog());
  ASSERT_EQ(person.FileDialogs.size(), 6u);
  // Tracing: the colours file chosen in /дом/цвета sets the Colors folder and the any-kind folder.
  // The new Picture kind therefore starts there. The GIF then moves both Picture and any-kind to
  // /дом/картинки. Colors still opens in /дом/цвета, the PNG opens where the GIF went, and the
  // never-used Calendar opens at the any-kind folder.
  EXPECT_EQ(person.FileDialogs[0].Folder, "") << "the dialog's own before any file";
  EXPECT_EQ(person.FileDialogs[1].Folder, "/дом/цвета") << "a new kind: where the last file was";
  EXPECT_EQ(person.FileDialogs[2].Folder, "/дом/цвета");
  EXPECT_EQ(person.FileDialogs[3].Folder, "/дом/картинки");
  EXPECT_EQ(person.FileDialogs[4].Folder, "/дом/картинки");
  EXPECT_EQ(person.FileDialogs[5].Folder, "/дом/картинки") << "Cancel remembers nothing";
  EXPECT_EQ(dialogs.FolderFor(FileKind::Picture), "/дом/картинки");
  EXPECT_EQ(dialogs.FolderFor(FileKind::Calendar), "/дом/картинки");
}

TEST(RememberedFolders, AFolderTheCommandGivesIsKept) {
  testing::ScriptedDialogs person;
  RememberedFolders dialogs(person);
  FileDialogOptions options = OpenCalendarDialog();
  // A folder the command already set is passed to the dialog unchanged, not replaced by a
  // remembered one.
  options.Folder = "/где-то";
  person.FileAnswers = {std::nullopt};
  dialogs.RunOpenDialog(options);
  EXPECT_EQ(person.FileDialogs[0].Folder, "/где-то");
  // RememberFolder also sets the any-kind folder, so a kind with no file of its own (Colors)
  // starts there.
  dialogs.RememberFolder(FileKind::Picture, "/дом/год");
  EXPECT_EQ(dialogs.FolderFor(FileKind::Picture), "/дом/год");
  EXPECT_EQ(dialogs.FolderFor(FileKind::Colors), "/дом/год");
}

}  // namespace
}  // namespace tarvin
