/*
 * Tests the commands that act on a CalendarModel through UserDialogs. ScriptedDialogs answers
 * colour dialogs from ColorAnswers in order, where nullopt stands for Cancel, and records each
 * preset colour and each message. Every test starts on February 2025 with no cell selected. Role
 * commands change one scheme colour and repaint what it covers. Selected-date commands need a
 * selected date and show a message without one. Reset commands return cells to their scheme
 * colours.
 */
#include "model/commands.h"

#include <gtest/gtest.h>

#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;
using testing::ScriptedDialogs;

class Commands : public ::testing::Test {
 protected:
  FixedClock clock{{2025, 2, 14}};  // February 2025: day 1 in cell 6, day 3 (Monday) in cell 8
  CalendarModel model{clock};
  ScriptedDialogs dialogs;

  // Marks both colours of two weekday cells and two Sunday cells.
  void MarkSomeCells() {
    // Cells 1 (blank) and 8 (day 3) are weekday cells; cells 7 (day 2) and 14 (day 9) are Sunday
    // cells.
    for (int n : {1, 8, 7, 14}) {
      model.Cell(n).BackColor = clGreen;
      model.Cell(n).TextColor = clFuchsia;
    }
  }
};

// The flags list which elements a role repaints: day-cell text and background, split into weekday
// and Sunday cells; name-cell text and background, split the same way; and the grid background.
struct RoleCase {
  const char* name;
  ColorRole role;
  bool weekdayText, weekdayBack, sundayText, sundayBack;
  bool nameText, nameBack, sundayNameText, sundayNameBack, grid;
};

// The month role repaints no cell. The Sunday colour covers both the Sunday day cells' text and
// the Sunday name cell's text.
const RoleCase kRoleCases[] = {
    {"цифры", ColorRole::DigitColor, true, false, false, false, false, false, false, false, false},
    {"фон цифр", ColorRole::DayBackColor, false, true, false, false, false, false, false, false, false},
    {"задний фон", ColorRole::CalendarBackColor, false, false, false, false, false, false, false, false, true},
    {"месяц", ColorRole::MonthYearColor, false, false, false, false, false, false, false, false, false},
    {"дни недели", ColorRole::WeekdayNameColor, false, false, false, false, true, false, false, false, false},
    {"фон дн нед", ColorRole::WeekdayBackColor, false, false, false, false, false, true, false, false, false},
    {"вых. дни", ColorRole::SundayColor, false, false, true, false, false, false, true, false, false},
    {"фон вых. дн", ColorRole::SundayBackColor, false, false, false, true, false, false, false, true, false},
};

// The colour command, the cells' unmarked colours and the name column read one table: what a
// role's button paints is exactly what "Сбросить все пометки" gives the cells afterwards.
TEST_F(Commands, WhatARoleButtonPaintsIsWhatTheUnmarkedCellsShow) {
  // Each pass picks teal for one role and then resets a copy of the model. Equal snapshots mean
  // the role command painted exactly the colours the reset gives.
  for (const ColorRole role : AllColorRoles) {
    SCOPED_TRACE(RoleCaption(role));
    CalendarModel painted{clock};
    dialogs.ColorAnswers.push_back(clTeal);
    ChangeRoleColor(painted, dialogs, role);
    CalendarModel reset = painted;
    ResetAllMarks(reset);
    EXPECT_EQ(reset.Snapshot(), painted.Snapshot());
  }
}

// Every case starts from a fresh marked model. The last preset shows the dialog opening on the
// role's current colour. Elements the role does not cover must keep their marks, so they are
// compared with before rather than with scheme colours.
TEST_F(Commands, EachRoleCommandPaintsExactlyItsPreviewElements) {
  for (const RoleCase& c : kRoleCases) {
    SCOPED_TRACE(c.name);
    CalendarModel marked(clock);
    for (int n : {1, 8, 7, 14}) {
      marked.Cell(n).BackColor = clGreen;
      marked.Cell(n).TextColor = clFuchsia;
    }
    const CalendarModel before = marked;
    const TColor chosen = MakeColor(1, 2, 3);
    dialogs.ColorAnswers.push_back(chosen);

    ChangeRoleColor(marked, dialogs, c.role);

    EXPECT_EQ(dialogs.ColorPresets.back(), before.RoleColor(c.role));
    EXPECT_EQ(marked.RoleColor(c.role), chosen);
    for (int n = 1; n <= DayCellCount; ++n) {
      SCOPED_TRACE(::testing::Message() << "cell " << n);
      const bool sunday = IsSundayCell(n);
      EXPECT_EQ(marked.Cell(n).TextColor, (sunday ? c.sundayText : c.weekdayText) ? chosen : before.Cell(n).TextColor);
      EXPECT_EQ(marked.Cell(n).BackColor, (sunday ? c.sundayBack : c.weekdayBack) ? chosen : before.Cell(n).BackColor);
    }
    for (int row = 1; row <= 7; ++row) {
      SCOPED_TRACE(::testing::Message() << "name row " << row);
      const bool sunday = row == 7;
      EXPECT_EQ(marked.NameCell(row).TextColor,
                (sunday ? c.sundayNameText : c.nameText) ? chosen : before.NameCell(row).TextColor);
      EXPECT_EQ(marked.NameCell(row).BackColor,
                (sunday ? c.sundayNameBack : c.nameBack) ? chosen : before.NameCell(row).BackColor);
    }
    EXPECT_EQ(marked.GridBackColor(), c.grid ? chosen : before.GridBackColor());
    // A role command neither moves the month nor changes the selection.
    EXPECT_EQ(marked.State(), before.State());
  }
}

// Cancel keeps the role's colour, white, yet still removes cell 8's background mark. Cell 8's text
// mark stays, and so does Sunday cell 7's background, because the day background covers only
// weekday cells.
TEST_F(Commands, CancelInARoleCommandStillRemovesTheMarksOfItsKind) {
  model.Cell(8).BackColor = clRed;   // Monday 3 February, background mark
  model.Cell(8).TextColor = clLime;  // and a text mark
  model.Cell(7).BackColor = clRed;   // Sunday 2 February
  dialogs.ColorAnswers.push_back(std::nullopt);

  ChangeRoleColor(model, dialogs, ColorRole::DayBackColor);

  EXPECT_EQ(model.RoleColor(ColorRole::DayBackColor), clWhite);
  EXPECT_EQ(model.Cell(8).BackColor, clWhite);
  EXPECT_EQ(model.Cell(8).TextColor, clLime);
  EXPECT_EQ(model.Cell(7).BackColor, clRed);
}

// Once navigation has dropped the selection, each of the three commands shows the message, and
// none of them opens a colour dialog.
TEST_F(Commands, MarkingWithoutASelectedDateShowsTheMessage) {
  using Command = void (*)(CalendarModel&, UserDialogs&);
  const Command commands[] = {&ChangeSelectedBackColor, &ChangeSelectedTextColor, &ResetSelectedMark};
  MarkSomeCells();
  model.panelselected(9);
  model.NextMonth();  // navigation drops the selection
  for (const Command command : commands) command(model, dialogs);
  EXPECT_EQ(dialogs.Messages, (std::vector<std::string>(3, "Не выбрана дата!")));
  EXPECT_TRUE(dialogs.ColorPresets.empty());
}

// Each dialog opens on the cell's current colour: white, then black, then the red just chosen.
// Cancel in the third dialog leaves red in place. The reset then restores the weekday scheme
// colours without a message.
TEST_F(Commands, MarksBothColoursOfTheSelectedDateAndResetsThem) {
  model.panelselected(10);  // Wednesday 5 February
  dialogs.ColorAnswers = {clRed, clLime, std::nullopt};
  ChangeSelectedBackColor(model, dialogs);
  ChangeSelectedTextColor(model, dialogs);
  ChangeSelectedBackColor(model, dialogs);  // Cancel keeps the colour it had
  EXPECT_EQ(dialogs.ColorPresets, (std::vector<TColor>{clWhite, clBlack, clRed}));
  EXPECT_EQ(model.Cell(10).BackColor, clRed);
  EXPECT_EQ(model.Cell(10).TextColor, clLime);
  EXPECT_EQ(model.FindSelectedCell(), 10);

  ResetSelectedMark(model, dialogs);
  EXPECT_EQ(model.Cell(10).BackColor, clWhite);
  EXPECT_EQ(model.Cell(10).TextColor, clBlack);
  EXPECT_TRUE(dialogs.Messages.empty());
}

// A Sunday cell resets to the Sunday scheme colours even when it has been given weekday colours.
TEST_F(Commands, ResettingASundayDateGivesItTheSundayColours) {
  model.panelselected(14);  // Sunday 9 February
  model.Cell(14).BackColor = clWhite;
  model.Cell(14).TextColor = clBlack;
  ResetSelectedMark(model, dialogs);
  EXPECT_EQ(model.Cell(14).BackColor, clYellow);
  EXPECT_EQ(model.Cell(14).TextColor, clMaroon);
}

// ResetAllMarks takes no dialogs. It returns every cell to its scheme colours, whether or not a
// date is selected.
TEST_F(Commands, ResetAllMarksNeedsNoSelection) {
  MarkSomeCells();
  ResetAllMarks(model);
  for (int n = 1; n <= DayCellCount; ++n) {
    EXPECT_EQ(model.Cell(n).BackColor, model.SchemeBackColor(n));
    EXPECT_EQ(model.Cell(n).TextColor, model.SchemeTextColor(n));
  }
  EXPECT_TRUE(dialogs.Messages.empty());
}

// Both texts use CRLF line breaks. The about text is checked only by its opening, where rfind from
// position 0 finds it only at the start, and by its ending.
TEST(HelpTexts, AreTheGuideAndTheAboutNoteWithCrLfLines) {
  EXPECT_EQ(HelpText(),
            "Работа с программой:\r\n\r\n1. Выберите месяц и год\r\n2. Измените цвета, если нужно...\r\n"
            "3. Нажмите кнопку \"Сгенерировать\"\r\n4. Нажмите кнопку \"Сохранить GIF\"\r\n"
            "5. Перешлите картинку на телефон.\r\n6. Все!");
  const std::string about = AboutText();
  EXPECT_EQ(about.rfind("Программа генерирует календарь специально\r\nдля использования в сотовом телефоне\r\n"
                        "Sony Ericsson T300 в качестве фона\r\n\r\n",
                        0),
            0u);
  EXPECT_TRUE(about.ends_with("\r\n\r\n< посвящается моей любимой девушке >"));
}

}  // namespace
}  // namespace tarvin
