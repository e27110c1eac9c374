// "Сохранить год в GIF..." under the session: the dialog's presets, the question before
// replacing and the way back to the dialog after "Нет" or a failed write, the target's layout in
// the files, and the note on unknown days off told once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture/output_formats.h"
#include "picture/year_export.h"
#include "session_fixture.h"
#include "support/giflib_decoder.h"
#include "support/ics_fixtures.h"

namespace tarvin {
namespace {

using testing::ReadBytes;
using testing::SessionTest;

class SessionYear : public SessionTest {
 protected:
  std::string January(const std::string& folder) {
    return ReadBytes(folder + "/" + SuggestedFileName(2025, 1, GifFormat));
  }
};

// The dialog opens with what it was last told, in the year shown; a second run over the same
// folder asks once before replacing, and "Нет" writes nothing and comes back to the dialog with
// the choices as they were, the year chosen included.
TEST_F(SessionYear, TheDialogRemembersItsAnswersAndComesBackAfterNo) {
  const YearExportChoice first{2025, scratch.File("обои"), true, "", false, ""};
  dialogs.YearAnswers = {first, first, std::nullopt, std::nullopt};
  dialogs.YesNoAnswers = {false};
  session.SaveYear();
  const std::string january = January(first.Folder);
  ASSERT_EQ(january.substr(0, 6), "GIF87a");
  session.NextYear();
  session.SaveYear();
  ASSERT_EQ(dialogs.YearPresets.size(), 3u);
  EXPECT_EQ(dialogs.YearPresets[0], (YearExportChoice{2025, "", false, "", false, ""}));
  EXPECT_EQ(dialogs.YearPresets[1], (YearExportChoice{2026, first.Folder, true, "", false, ""}));
  EXPECT_EQ(dialogs.YearPresets[2], first) << "back after Нет";
  EXPECT_EQ(dialogs.Questions.size(), 1u);
  EXPECT_EQ(dialogs.Messages.size(), 1u);
  EXPECT_EQ(January(first.Folder), january);
  session.SaveYear();  // Cancel
  EXPECT_EQ(dialogs.YearPresets.size(), 4u);
  EXPECT_EQ(dialogs.Messages.size(), 1u);
}

// A folder that cannot be made shows the error and comes back to the dialog as it was; "Да"
// replaces.
TEST_F(SessionYear, AFailedWriteComesBackToTheDialogAndYesReplaces) {
  scratch.Write("файл", "not a folder");
  const YearExportChoice blocked{2025, scratch.File("файл/обои"), false, "", false, ""};
  const YearExportChoice open{2025, scratch.File("обои"), false, "", false, ""};
  dialogs.YearAnswers = {blocked, open, open};
  dialogs.YesNoAnswers = {true};
  session.SaveYear();
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  ASSERT_EQ(dialogs.YearPresets.size(), 2u);
  EXPECT_EQ(dialogs.YearPresets[1], blocked);
  session.SaveYear();
  EXPECT_EQ(dialogs.Questions.size(), 1u);
  EXPECT_EQ(dialogs.Messages.size(), 2u);
  EXPECT_EQ(dialogs.YearPresets.size(), 3u);
}

// The folder starts where the pictures went last in this run, GIF or year, and not where a
// settings file was read.
TEST_F(SessionYear, TheDialogStartsInTheFolderOfTheLastSavedPictures) {
  std::filesystem::create_directory(testing::Utf8Path(scratch.File("картинки")));
  session.Compose();
  dialogs.FileAnswers = {scratch.File("картинки/фев-2025.gif"), scratch.Write("цвета.tvc", "[colors]\r\n")};
  session.SaveGif();
  session.LoadColors();
  dialogs.YearAnswers = {YearExportChoice{2025, scratch.File("год"), false, "", false, ""}, std::nullopt};
  session.SaveYear();
  session.SaveYear();
  ASSERT_EQ(dialogs.YearPresets.size(), 2u);
  EXPECT_EQ(dialogs.YearPresets[0].Folder, scratch.File("картинки"));
  EXPECT_EQ(dialogs.YearPresets[1].Folder, scratch.File("год"));
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(SessionYear, TheFilesAreMadeForTheTargetAndTheCalendarReadFirst) {
  session.ChoosePreset(1);
  const std::string calendar = scratch.Write("дни.ics", testing::BirthdaysCalendar);
  const YearExportChoice choice{2027, scratch.File("год"), false, calendar, false, ""};
  dialogs.YearAnswers = {choice};
  session.SaveYear();
  EXPECT_TRUE(session.Busy()) << "the calendar is read first";
  EXPECT_TRUE(dialogs.Messages.empty());
  RunReads();
  ASSERT_EQ(dialogs.Messages.size(), 1u) << (dialogs.Errors.empty() ? "" : dialogs.Errors[0]);
  const std::string march = ReadBytes(choice.Folder + "/" + SuggestedFileName(2027, 3, GifFormat));
  const testing::DecodedGif decoded = testing::DecodeWithGiflib(std::vector<std::uint8_t>(march.begin(), march.end()));
  EXPECT_EQ(decoded.ScreenWidth, session.Target().Layout.Width);
  EXPECT_EQ(decoded.ScreenHeight, session.Target().Layout.Height);
}

// 2027 has no decree yet: the note on its moved days off comes once in the run, with the year's
// closing message or after the holidays of a month.
TEST_F(SessionYear, TheNoteOnUnknownDaysOffIsToldOnce) {
  const YearExportChoice choice{2027, scratch.File("год"), true, "", false, ""};
  dialogs.YearAnswers = {choice, choice};
  dialogs.YesNoAnswers = {true};
  session.SaveYear();
  session.SaveYear();
  ASSERT_EQ(dialogs.Messages.size(), 2u);
  const std::string note = "переносы выходных на 2027 год";
  EXPECT_NE(dialogs.Messages[0].find(note), std::string::npos) << dialogs.Messages[0];
  EXPECT_EQ(dialogs.Messages[1].find(note), std::string::npos) << dialogs.Messages[1];
  clock.SetToday({2027, 3, 1});
  session.ShowToday();
  session.MarkPublicHolidays(true);
  EXPECT_EQ(dialogs.Messages.size(), 2u);
}

}  // namespace
}  // namespace tarvin
