/*
 * Tests the four settings commands, each of which asks through UserDialogs for a file and then
 * saves or loads a colour scheme or date marks. ScriptedDialogs records the options of each file
 * dialog in FileDialogs and hands out FileAnswers in the order the dialogs open; a nullopt answer
 * stands for Cancel. A fixed clock starts the model on May 2025.
 */
#include "settings/settings_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/model_snapshot.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::ReadBytes;
using testing::TakeSnapshot;
using testing::WriteBytes;

using Command = void (*)(CalendarModel&, UserDialogs&);

// Opens marks the open dialogs, which must require an existing file and offer both filters. The
// save dialogs must ask before overwriting and offer no filters.
struct DialogCase {
  const char* Name;
  Command Run;
  const char* Dialog;
  const char* FileName;
  bool Opens;
};

// The file names are the suggested names; saving marks suggests the month's full name, and loading
// marks suggests a pattern.
const DialogCase DialogCases[] = {
    {"save colours", SaveColorsCommand, "SaveDialog1", "цвета.tvc", false},
    {"load colours", LoadColorsCommand, "OpenDialog1", "цвета.tvc", true},
    {"save marks", SaveMarksCommand, "SaveDialog1", "Май.tvd", false},
    {"load marks", LoadMarksCommand, "OpenDialog1", "*.tvd", true},
};

class SettingsCommands : public ::testing::Test {
 protected:
  testing::FixedClock clock{{2025, 5, 14}};
  CalendarModel model{clock};
  testing::ScriptedDialogs dialogs;
  testing::ScratchFolder folder;
};

TEST_F(SettingsCommands, EachOpensItsDialogAndCancelChangesNothing) {
  // The model is changed before the snapshot, so a load that ran after Cancel would show up as a
  // difference.
  model.Cell(8).BackColor = clLime;
  model.panelselected(9);
  const auto before = TakeSnapshot(model);
  for (const auto& c : DialogCases) {
    SCOPED_TRACE(c.Name);
    dialogs.FileDialogs.clear();
    // One nullopt answer cancels the single dialog the command opens.
    dialogs.FileAnswers = {std::nullopt};
    c.Run(model, dialogs);
    ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
    const FileDialogOptions& options = dialogs.FileDialogs.front();
    EXPECT_EQ(options.Name, c.Dialog);
    EXPECT_EQ(options.FileName, c.FileName);
    if (c.Opens) {
      EXPECT_TRUE(options.FileMustExist);
      EXPECT_EQ(options.Filters,
                (std::vector<FileFilter>{{"настройки цвета", "*.tvc"}, {"настройки цветов помеченных дат", "*.tvd"}}));
    } else {
      EXPECT_TRUE(options.OverwritePrompt);
      EXPECT_TRUE(options.Filters.empty());
    }
    EXPECT_EQ(TakeSnapshot(model), before);
    // Nothing written under the suggested name either, relative to the working folder.
    EXPECT_FALSE(std::filesystem::exists(testing::Utf8Path(c.FileName)));
  }
}

TEST_F(SettingsCommands, MarksFileIsSuggestedUnderTheMonthsFullName) {
  // January, February and December cover the first, an ordinary and the last month.
  const std::pair<int, const char*> months[] = {{1, "Январь.tvd"}, {2, "Февраль.tvd"}, {12, "Декабрь.tvd"}};
  for (const auto& [month, name] : months) {
    SCOPED_TRACE(name);
    // Day 1 of each month in 2024, so only the month decides the suggested name.
    model.DrawCalendar({2024, month, 1});
    dialogs.FileDialogs.clear();
    dialogs.FileAnswers = {std::nullopt};
    SaveMarksCommand(model, dialogs);
    ASSERT_EQ(dialogs.FileDialogs.size(), 1u);
    EXPECT_EQ(dialogs.FileDialogs.front().FileName, name);
  }
}

TEST_F(SettingsCommands, ColoursAndMarksGoThroughTheChosenFiles) {
  const std::string scheme = folder.File("мои цвета.tvc");
  const std::string marks = folder.File("май.tvd");
  model.SetRoleColor(ColorRole::DigitColor, clNavy);
  // Resetting after the role change makes every cell use the navy digit colour, so text is not a
  // mark; the red background on cell 6 is day 3's only mark.
  model.resetpanelscolors();
  model.Cell(6).BackColor = clRed;
  // The first answer goes to the scheme save and the second to the marks save.
  dialogs.FileAnswers = {scheme, marks};
  SaveColorsCommand(model, dialogs);
  SaveMarksCommand(model, dialogs);
  // Day 3's navy text is not saved as a mark because it matches its role colour.
  EXPECT_EQ(ReadBytes(marks), "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n");

  testing::FixedClock otherLocale({2025, 1, 1});
  // The second model starts in January, so loading the marks must move it to May.
  CalendarModel other(otherLocale);
  dialogs.FileAnswers = {scheme, marks};
  LoadColorsCommand(other, dialogs);
  LoadMarksCommand(other, dialogs);
  EXPECT_EQ(other.RoleColor(ColorRole::DigitColor), clNavy);
  EXPECT_EQ(other.State(), (CalendarState{2025, 5, 1}));
  EXPECT_EQ(other.Cell(6).BackColor, clRed);
  // Day 3's text comes from the loaded scheme's digit colour.
  EXPECT_EQ(other.Cell(6).TextColor, clNavy);
}

}  // namespace
}  // namespace tarvin
