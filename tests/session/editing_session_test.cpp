// The session's commands as a front end forwards them: navigation, the day cells and the grid's
// keys, the role colours, the marks of the selected date, the settings files, the picture and
// its saving, the help texts, and errors that end in the error box.
#include "session/editing_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/commands.h"
#include "model/edit_history.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "session_fixture.h"

namespace tarvin {
namespace {

using testing::ReadBytes;
using testing::SessionTest;

// Builds the picture straight from the session's current model and target layout. Tests compare it
// with the picture the session stored when it composed.
class EditingSessionCommands : public SessionTest {
 protected:
  CalendarPicture ComposedNow() const {
    CalendarPicture picture;
    ComposePicture(session.Model(), session.Target().Layout, picture);
    return picture;
  }
};

// The fixture's clock stands at 14 February 2025. FindSelectedCell gives 0 when no cell is
// selected.
TEST_F(EditingSessionCommands, StartsOnTodaysMonthWithNothingSelectedNoPictureAndNoStep) {
  EXPECT_EQ(session.Model().State(), (CalendarState{2025, 2, 14}));
  EXPECT_EQ(session.Model().FindSelectedCell(), 0);
  EXPECT_FALSE(session.HasPicture());
  EXPECT_FALSE(session.CanUndo());
  EXPECT_FALSE(session.CanRedo());
  EXPECT_FALSE(session.Busy());
  EXPECT_EQ(session.TakeRead(), nullptr);
}

TEST_F(EditingSessionCommands, EachNavigationShowsItsMonthAndDropsSelectionAndMarks) {
  const struct {
    const char* Name;
    void (EditingSession::*Command)();
    CalendarState Reached;
  } rows[] = {
      {"previous year", &EditingSession::PreviousYear, {2024, 2, 1}},
      {"previous month", &EditingSession::PreviousMonth, {2025, 1, 1}},
      {"next month", &EditingSession::NextMonth, {2025, 3, 1}},
      {"next year", &EditingSession::NextYear, {2026, 2, 1}},
      {"today", &EditingSession::ShowToday, {2025, 2, 14}},
  };
  // Each row marks day 5 red and then navigates. Afterwards no cell may still show red. Non-today
  // commands land on day 1 of the reached month, while "today" lands on the 14th.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    session.SelectCell(CellOf(5));
    // ColorAnswers scripts the replies of the next colour dialogs in order, and each dialog takes
    // one.
    dialogs.ColorAnswers = {clRed};
    session.ChangeSelectedBackColor();
    ASSERT_EQ(session.Model().Cell(CellOf(5)).BackColor, clRed);
    (session.*row.Command)();
    EXPECT_EQ(session.Model().State(), row.Reached);
    // Every cell is checked, not only cell 5, because a new month puts its days in other cells.
    for (int cell = 1; cell <= DayCellCount; ++cell) EXPECT_NE(session.Model().Cell(cell).BackColor, clRed);
    // Returns to 14 February so each row starts from the same month. For the "today" row the month
    // stays the same, yet the mark must still be gone.
    session.ShowToday();
  }
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(EditingSessionCommands, ADayCellAndTheGridsKeysSelectADayAndNeverAnEmptyCell) {
  session.SelectCell(CellOf(10));
  EXPECT_EQ(session.Model().FindSelectedCell(), CellOf(10));
  // Selecting a cell without a day leaves the earlier selection as it was.
  session.SelectCell(1);  // February 2025 begins on a Saturday: cell 1 is empty
  EXPECT_EQ(session.Model().FindSelectedCell(), CellOf(10));

  const struct {
    GridKey Key;
    int Day;  // the day selected after the key, from day 10
  } rows[] = {{GridKey::Right, 17}, {GridKey::Left, 3}, {GridKey::Down, 11},
              {GridKey::Up, 9},     {GridKey::Home, 1}, {GridKey::End, 28}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Day);
    session.SelectCell(CellOf(10));
    session.PressGridKey(row.Key);
    EXPECT_EQ(session.Model().FindSelectedCell(), CellOf(row.Day));
  }
  session.SelectCell(CellOf(28));
  session.PressGridKey(GridKey::Right);
  // Selection stays on day 28, because there is no day 35.
  EXPECT_EQ(session.Model().FindSelectedCell(), CellOf(28)) << "a key that leaves the month selects nothing";
  EXPECT_FALSE(session.CanUndo()) << "selecting is no step";
}

TEST_F(EditingSessionCommands, EachRoleTakesTheColourChosenAndCancelKeepsIt) {
  for (const ColorRole role : AllColorRoles) {
    SCOPED_TRACE(RoleCaption(role));
    const TColor before = session.Model().RoleColor(role);
    // The first answer picks a colour. The nullopt answers the second dialog with Cancel.
    dialogs.ColorAnswers = {MakeColor(1, 2, 3), std::nullopt};
    session.ChangeRole(role);
    // The dialog opens preset to the role's colour before the change.
    EXPECT_EQ(dialogs.ColorPresets.back(), before);
    EXPECT_EQ(session.Model().RoleColor(role), MakeColor(1, 2, 3));
    session.ChangeRole(role);
    EXPECT_EQ(session.Model().RoleColor(role), MakeColor(1, 2, 3));
  }
}

TEST_F(EditingSessionCommands, TheSelectedDateIsMarkedAndResetAndWithoutOneTheMessageSaysSo) {
  session.SelectCell(CellOf(5));
  dialogs.ColorAnswers = {clRed, clLime};
  session.ChangeSelectedBackColor();
  session.ChangeSelectedTextColor();
  EXPECT_EQ(session.Model().Cell(CellOf(5)).BackColor, clRed);
  EXPECT_EQ(session.Model().Cell(CellOf(5)).TextColor, clLime);
  session.ResetSelectedMark();
  // Resetting gives the cell back the colour the scheme sets for it.
  EXPECT_EQ(session.Model().Cell(CellOf(5)).BackColor, session.Model().SchemeBackColor(CellOf(5)));
  dialogs.ColorAnswers = {clRed};
  session.ChangeSelectedBackColor();
  session.ResetAllMarks();
  EXPECT_EQ(session.Model().Cell(CellOf(5)).BackColor, session.Model().SchemeBackColor(CellOf(5)));
  // ResetAllMarks clears colours but not the selection.
  EXPECT_EQ(session.Model().FindSelectedCell(), CellOf(5)) << "the selection stays";

  // Navigation drops the selection, so each mark command below has no date to act on. Each one
  // shows only the message and does nothing else.
  session.NextMonth();
  for (void (EditingSession::*command)() :
       {&EditingSession::ChangeSelectedBackColor, &EditingSession::ChangeSelectedTextColor,
        &EditingSession::ResetSelectedMark}) {
    dialogs.Messages.clear();
    (session.*command)();
    EXPECT_EQ(dialogs.Messages, std::vector<std::string>{NoDateSelectedMessage});
  }
}

TEST_F(EditingSessionCommands, ColoursAndMarksGoToFilesAndComeBack) {
  dialogs.ColorAnswers = {clNavy};
  session.ChangeRole(ColorRole::DayBackColor);
  session.SelectCell(CellOf(5));
  dialogs.ColorAnswers = {clRed};
  session.ChangeSelectedBackColor();
  // FileAnswers go to the file dialogs in call order: the first to SaveColors, the second to
  // SaveMarks. FileDialogs records the name each dialog suggested.
  dialogs.FileAnswers = {scratch.File("цвета.tvc"), scratch.File("Февраль.tvd")};
  session.SaveColors();
  session.SaveMarks();
  EXPECT_EQ(dialogs.FileDialogs[0].FileName, "цвета.tvc");
  EXPECT_EQ(dialogs.FileDialogs[1].FileName, "Февраль.tvd");
  const CalendarSnapshot saved = session.Model().Snapshot();

  session.NextMonth();
  dialogs.ColorAnswers = {clWhite};
  session.ChangeRole(ColorRole::DayBackColor);
  dialogs.FileAnswers = {scratch.File("цвета.tvc"), scratch.File("Февраль.tvd")};
  session.LoadColors();
  // Loading marks also brings back their month, so the model shows February again.
  session.LoadMarks();
  EXPECT_EQ(session.Model().RoleColor(ColorRole::DayBackColor), clNavy);
  EXPECT_EQ(session.Model().State().Month, 2);
  EXPECT_EQ(session.Model().Cell(CellOf(5)).BackColor, clRed);
  // An unmarked day keeps the colour from the loaded scheme (navy), not the white set later.
  EXPECT_EQ(session.Model().Cell(CellOf(6)).BackColor, saved.Grid.Cell(CellOf(6)).BackColor);
  EXPECT_TRUE(dialogs.Errors.empty());

  // Both dialogs are cancelled.
  dialogs.FileAnswers = {std::nullopt, std::nullopt};
  const CalendarSnapshot before = session.Model().Snapshot();
  session.LoadColors();
  session.LoadMarks();
  EXPECT_EQ(session.Model().Snapshot(), before) << "Cancel changes nothing";
}

// A front end handed a file's bytes loads them as the file would be loaded, one step of the same
// name, and saves the bytes the file would hold; a text that fails half-way fails as the file.
TEST_F(EditingSessionCommands, ColoursAndMarksAsTextAreTheFilesCommands) {
  // Colors selects which load and text pair a row uses. The "bad" rows fail part-way, so the
  // state, the undo step's name and the error list must match between file and text even when
  // partial.
  const struct {
    const char* Name;
    std::string Text;
    bool Colors;
  } rows[] = {
      {"a scheme", "[colors]\r\ncolor2=clNavy\r\ncolor7=$00C08040\r\n", true},
      {"a scheme bad at its second key", "[colors]\r\ncolor2=clNavy\r\ncolor1=зелёный\r\n", true},
      {"marks of May", "[date]\nmonth=5\n[backcolors]\nbcolorDAY3=clRed\n[fontcolors]\nfcolorDAY31=clLime\n", false},
      {"marks bad at their tenth day", "[date]\nmonth=5\n[backcolors]\nbcolorDAY3=clRed\nbcolorDAY10=clPink\n", false},
      {"marks of a month 13", "[date]\nmonth=13\n", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    testing::ScriptedDialogs byFile;
    testing::ScriptedDialogs byText;
    // Fresh sessions for each row, sharing the fixture's clock so both start on the same month.
    EditingSession fromFile(byFile, clock);
    EditingSession fromText(byText, clock);
    byFile.FileAnswers = {scratch.Write("файл", row.Text)};
    if (row.Colors) {
      fromFile.LoadColors();
      fromText.LoadColorsText(row.Text);
    } else {
      fromFile.LoadMarks();
      fromText.LoadMarksText(row.Text);
    }
    EXPECT_EQ(fromText.State(), fromFile.State());
    EXPECT_EQ(fromText.UndoName(), fromFile.UndoName());
    EXPECT_EQ(byText.Errors, byFile.Errors);
    // Saves from the file session, so the bytes can be compared with the text session's ColorsText
    // and MarksText.
    byFile.FileAnswers = {scratch.File("цвета.tvc"), scratch.File("пометки.tvd")};
    fromFile.SaveColors();
    fromFile.SaveMarks();
    EXPECT_EQ(fromText.ColorsText(), ReadBytes(scratch.File("цвета.tvc")));
    EXPECT_EQ(fromText.MarksText(), ReadBytes(scratch.File("пометки.tvd")));
  }
}

TEST_F(EditingSessionCommands, ThePictureIsTheCalendarAsItWasWhenComposed) {
  session.SaveGif();
  session.SavePng();
  // Without a composed picture, saving opens no dialog at all.
  EXPECT_TRUE(dialogs.FileDialogs.empty()) << "nothing to save before the first picture";

  session.SelectCell(CellOf(10));
  dialogs.ColorAnswers = {clRed};
  session.ChangeSelectedBackColor();
  const auto revision = session.PictureRevision();
  session.Compose();
  ASSERT_TRUE(session.HasPicture());
  // Compose raises PictureRevision, which tells a front end that the picture changed.
  EXPECT_GT(session.PictureRevision(), revision);
  const CalendarPicture expected = ComposedNow();
  EXPECT_EQ(session.Picture(), expected);
  // The snapshot kept with the picture may differ from the model only in the selection.
  EXPECT_TRUE(SameApartFromSelection(session.ComposedFrom().Snapshot(), session.Model().Snapshot()));

  const auto composed = session.PictureRevision();
  session.NextMonth();
  dialogs.ColorAnswers = {clGreen};
  session.ChangeRole(ColorRole::CalendarBackColor);
  // Changes after composing leave the stored picture and its revision alone until the next
  // Compose.
  EXPECT_EQ(session.Picture(), expected);
  EXPECT_EQ(session.PictureRevision(), composed);
  EXPECT_EQ(session.ComposedFrom().State().Month, 2);

  dialogs.FileAnswers = {scratch.File("фев-2025.gif")};
  session.SaveGif();
  EXPECT_EQ(dialogs.FileDialogs.back().Name, "SavePictureDialog1");
  // The suggested name comes from the snapshot the picture was composed from, here February.
  EXPECT_EQ(dialogs.FileDialogs.back().FileName, "фев-2025.gif") << "the month pictured, not the month shown";
  const std::vector<std::uint8_t> gif = EncodeCalendarGif(expected);
  EXPECT_EQ(ReadBytes(scratch.File("фев-2025.gif")), std::string(gif.begin(), gif.end()));
  dialogs.FileAnswers = {scratch.File("фев-2025.png")};
  session.SavePng();
  EXPECT_EQ(dialogs.FileDialogs.back().Name, "SavePngDialog");
  // A PNG file starts with a byte 0x89 and then the letters PNG.
  EXPECT_EQ(ReadBytes(scratch.File("фев-2025.png")).substr(1, 3), "PNG");
  EXPECT_TRUE(dialogs.Errors.empty());
}

TEST_F(EditingSessionCommands, HelpAndAboutShowTheirTexts) {
  session.ShowHelp();
  session.ShowAbout();
  EXPECT_EQ(dialogs.Messages, (std::vector<std::string>{HelpText(), AboutText()}));
}

// A command that fails ends in the error box with the core's message, and leaves the session in
// the state it reached.
TEST_F(EditingSessionCommands, AFailureEndsInTheErrorBoxAndNeverLeavesTheSession) {
  session.Compose();
  // The folder does not exist in the scratch area, so writing fails. The session must catch the
  // failure and report it in the error box with the file's name.
  dialogs.FileAnswers = {scratch.File("нет/фев-2025.gif")};
  EXPECT_NO_THROW(session.SaveGif());
  ASSERT_EQ(dialogs.Errors.size(), 1u);
  EXPECT_NE(dialogs.Errors[0].find("фев-2025.gif"), std::string::npos) << dialogs.Errors[0];

  scratch.Write("цвета.tvc", "[colors]\r\ncolor1=clPink\r\ncolor2=clRed\r\n");
  dialogs.FileAnswers = {scratch.File("цвета.tvc")};
  EXPECT_NO_THROW(session.LoadColors());
  ASSERT_EQ(dialogs.Errors.size(), 2u);
  // The core's message reaches the error box word for word.
  EXPECT_EQ(dialogs.Errors[1], "'clPink' is not a valid integer value");
  // A partial load is not rolled back: its values stay, and it counts as an undoable step.
  EXPECT_EQ(session.Model().Cell(1).BackColor, clRed) << "what was read before the fault stays";
  EXPECT_TRUE(session.CanUndo()) << "and can be taken back";
}

}  // namespace
}  // namespace tarvin
