// The window's commands driven by object name as a person drives them: navigation, selecting a
// day, marking dates, the colour buttons and the help items. Each test checks the model and what
// the controls show.
#include <QLabel>
#include <optional>
#include <vector>

#include "model/commands.h"
#include "window_fixture.h"

namespace tarvin {
namespace {

using testing::February2025Offset;
using testing::WindowTest;

// These are what the stubbed colour dialog answers when a day is marked. Marked is the background
// and MarkedText the text, in the order N10 then N11 take them.
constexpr TColor Marked = clRed;
constexpr TColor MarkedText = clLime;
constexpr TColor NewRole = clFuchsia;  // no role starts in it

// Fixture whose helpers read the month title and mark day 5 through the real menu items.
class TForm1Commands : public WindowTest {
 protected:
  // Selects day 5 (Wednesday, cell 10) and gives it its own background and text colours.
  void MarkDay5() {
    // The two queued answers are used up in order: N10 takes the first for the background, N11 the
    // second for the text.
    Click("Paneld10");
    dialogs.ColorAnswers = {Marked, MarkedText};
    Choose("N10");
    Choose("N11");
  }
  std::string Title() { return Find<QLabel>("Label3")->text().toStdString(); }
};

// FirstDayCell is the cell that shows day 1 of the new month. The week starts on Monday, so a
// month beginning on a Sunday, like February 2026, puts it in Paneld7.
struct NavigationRow {
  std::string Name;
  std::string Button;
  std::string Title;
  CalendarState State;
  std::string FirstDayCell;
};

TEST_F(TForm1Commands, NavigationShowsTheNewMonthAndDropsSelectionAndMarks) {
  const std::vector<NavigationRow> rows = {
      {"previous year", "Button10", "Февраль 2024", {2024, 2, 1}, "Paneld4"},
      {"previous month", "Button11", "Январь 2025", {2025, 1, 1}, "PanelD3"},
      {"next month", "Button12", "Март 2025", {2025, 3, 1}, "Paneld6"},
      {"next year", "Button13", "Февраль 2026", {2026, 2, 1}, "Paneld7"},
  };
  for (const NavigationRow& row : rows) {
    SCOPED_TRACE(row.Name);
    // Each row first returns to today's month and marks day 5 there, so the rows do not depend on
    // one another.
    Click("Button14");  // back to February 2025
    MarkDay5();
    Click(row.Button);
    EXPECT_EQ(Title(), row.Title);
    EXPECT_EQ(form.Model().State(), row.State);
    EXPECT_EQ(form.Model().FindSelectedCell(), 0);
    EXPECT_FALSE(Cell("Paneld10")->IsSelected());
    EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));
    EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(clBlack));
    EXPECT_EQ(Cell(row.FirstDayCell)->Text(), "1");
  }
}

TEST_F(TForm1Commands, TodaySelectsTodaysCell) {
  // Leaving the month and coming back through Button14 must land on today's date and select its
  // cell, not day 1.
  Click("Button13");
  Click("Button11");
  Click("Button14");
  EXPECT_EQ(Title(), "Февраль 2025");
  EXPECT_EQ(form.Model().State(), (CalendarState{2025, 2, 14}));
  EXPECT_TRUE(Cell("Paneld19")->IsSelected());
  EXPECT_EQ(form.Model().FindSelectedCell(), 14 + February2025Offset);
}

// Every one of the 42 cells answers its own click: a cell with a day becomes the selected one,
// an empty cell changes nothing.
TEST_F(TForm1Commands, EachDayCellSelectsItselfWhenItCarriesADay) {
  // This keeps the last cell that carries a day. Clicking an empty cell leaves both the model and
  // this value unchanged.
  int selected = 0;
  std::string selectedName;
  for (int n = 1; n <= 42; ++n) {
    // Cells 1 to 3, 9 and 16 are named with a capital D; the rest use a small d.
    const bool capital = n <= 3 || n == 9 || n == 16;
    const std::string name = (capital ? "PanelD" : "Paneld") + std::to_string(n);
    SCOPED_TRACE(name);
    Click(name);
    // Only cells whose day falls in 1 to 28 carry a day. The cells before February2025Offset and
    // those after day 28 are empty.
    const int day = n - February2025Offset;
    if (day >= 1 && day <= 28) {
      selected = n;
      selectedName = name;
    }
    EXPECT_EQ(form.Model().FindSelectedCell(), selected);
    if (selected == 0) continue;
    EXPECT_TRUE(Cell(selectedName)->IsSelected());
    EXPECT_EQ(form.Model().State().Day, selected - February2025Offset);
  }
  // The last cell with a day is 28 + February2025Offset. Clicking it moved the selection off
  // Paneld32.
  EXPECT_EQ(selectedName, "Paneld33");
  EXPECT_FALSE(Cell("Paneld32")->IsSelected());
}

TEST_F(TForm1Commands, MarkingTheSelectedDateColoursItsCell) {
  MarkDay5();
  // Each marking dialog opens on the cell's current colour: white for the background and black for
  // the text.
  EXPECT_EQ(dialogs.ColorPresets, (std::vector<TColor>{clWhite, clBlack}));
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(Marked));
  EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(MarkedText));
  EXPECT_TRUE(Cell("Paneld10")->IsSelected());
  Choose("N15");
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));
  EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(clBlack));
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(TForm1Commands, ResettingASundayGivesItTheSundayColours) {
  Click("Paneld7");
  dialogs.ColorAnswers = {Marked};
  Choose("N10");
  EXPECT_EQ(Cell("Paneld7")->BackColor(), Shown(Marked));
  // Resetting a Sunday brings back the Sunday role colours, yellow on maroon, not the weekday
  // white on black.
  Choose("N15");
  EXPECT_EQ(Cell("Paneld7")->BackColor(), Shown(clYellow));
  EXPECT_EQ(Cell("Paneld7")->TextColor(), Shown(clMaroon));
}

TEST_F(TForm1Commands, CancelInTheMarkingDialogLeavesTheCell) {
  Click("Paneld10");
  // An empty answer stands for Cancel in the colour dialog.
  dialogs.ColorAnswers = {std::nullopt};
  Choose("N10");
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));
}

TEST_F(TForm1Commands, ResetAllMarksClearsEveryMarkAndKeepsTheSelection) {
  MarkDay5();
  Click("Paneld7");
  dialogs.ColorAnswers = {Marked};
  Choose("N10");
  // N12 clears every mark on the page. Paneld7 stays selected because it was clicked last, and it
  // returns to the Sunday colours.
  Choose("N12");
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));
  EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(clBlack));
  EXPECT_EQ(Cell("Paneld7")->BackColor(), Shown(clYellow));
  EXPECT_TRUE(Cell("Paneld7")->IsSelected());
  EXPECT_TRUE(dialogs.Messages.empty());
}

TEST_F(TForm1Commands, MarkingWithoutASelectedDateSaysSo) {
  for (const char* item : {"N10", "N11", "N15"}) {
    SCOPED_TRACE(item);
    dialogs.Messages.clear();
    // Day 14 is selected, then Button12 moves to the next month, which drops the selection. No
    // colour dialog opens, so ColorPresets stays empty.
    Click("Paneld19");
    Click("Button12");
    Choose(item);
    EXPECT_EQ(dialogs.Messages, std::vector<std::string>{"Не выбрана дата!"});
    EXPECT_TRUE(dialogs.ColorPresets.empty());
  }
}

enum class Side { Back, Text };

struct Painted {
  std::string Control;
  Side Which;
};

struct RoleRow {
  std::string Button;
  std::string Swatch;
  ColorRole Role;
  std::vector<Painted> Takes;  // what shows the new role colour afterwards
  std::vector<Painted> Keeps;  // what stays as it was
};

TEST_F(TForm1Commands, EachRoleButtonPaintsItsSwatchAndWhatPreviewsTheRole) {
  const std::vector<RoleRow> rows = {
      {"Button2",
       "Panel2",
       ColorRole::DigitColor,
       {{"PanelD1", Side::Text}, {"Paneld13", Side::Text}},
       {{"Paneld7", Side::Text}, {"PanelT1", Side::Text}, {"PanelD1", Side::Back}}},
      {"Button3",
       "Panel3",
       ColorRole::DayBackColor,
       {{"PanelD1", Side::Back}, {"Paneld41", Side::Back}},
       {{"Paneld42", Side::Back}, {"PanelT1", Side::Back}}},
      {"Button4",
       "Panel4",
       ColorRole::CalendarBackColor,
       {{"Panel9", Side::Back}},
       {{"PanelD1", Side::Back}, {"Paneld7", Side::Back}}},
      {"Button5",
       "Panel5",
       ColorRole::MonthYearColor,
       {},
       {{"PanelD1", Side::Back}, {"PanelD1", Side::Text}, {"Panel9", Side::Back}, {"PanelT1", Side::Text}}},
      {"Button7",
       "Panel6",
       ColorRole::WeekdayNameColor,
       {{"PanelT1", Side::Text}, {"PanelT6", Side::Text}},
       {{"PanelT7", Side::Text}, {"PanelD1", Side::Text}}},
      {"Button15",
       "Panel10",
       ColorRole::WeekdayBackColor,
       {{"PanelT1", Side::Back}, {"PanelT6", Side::Back}},
       {{"PanelT7", Side::Back}}},
      {"Button8",
       "Panel7",
       ColorRole::SundayColor,
       {{"PanelT7", Side::Text}, {"Paneld7", Side::Text}, {"Paneld42", Side::Text}},
       {{"Paneld41", Side::Text}, {"Paneld7", Side::Back}}},
      {"Button9",
       "Panel8",
       ColorRole::SundayBackColor,
       {{"PanelT7", Side::Back}, {"Paneld7", Side::Back}, {"Paneld42", Side::Back}},
       {{"Paneld41", Side::Back}, {"PanelT6", Side::Back}}},
  };
  // This reads the background or the text colour of a control, whichever the row names.
  const auto shown = [this](const Painted& p) {
    return p.Which == Side::Back ? Cell(p.Control)->BackColor() : Cell(p.Control)->TextColor();
  };
  for (const RoleRow& row : rows) {
    SCOPED_TRACE(row.Button);
    std::vector<QColor> before;
    // The colours a role must not touch are recorded before the change, so they are compared with
    // their own earlier values.
    for (const Painted& p : row.Keeps) before.push_back(shown(p));
    dialogs.ColorPresets.clear();
    dialogs.ColorAnswers = {NewRole};
    Click(row.Button);
    // The role dialog opens on the role's default colour, because each row leaves its role back at
    // the default.
    EXPECT_EQ(dialogs.ColorPresets, std::vector<TColor>{DefaultRoleColor(row.Role)});
    EXPECT_EQ(form.Model().RoleColor(row.Role), NewRole);
    EXPECT_EQ(Cell(row.Swatch)->BackColor(), Shown(NewRole));
    for (const Painted& p : row.Takes) EXPECT_EQ(shown(p), Shown(NewRole)) << p.Control;
    for (std::size_t i = 0; i < row.Keeps.size(); ++i)
      EXPECT_EQ(shown(row.Keeps[i]), before[i]) << row.Keeps[i].Control;
    // Put the role back for the next row.
    dialogs.ColorAnswers = {DefaultRoleColor(row.Role)};
    Click(row.Button);
  }
}

TEST_F(TForm1Commands, CancelInARoleDialogStillRemovesTheMarksOfItsKind) {
  MarkDay5();
  Click("Paneld7");
  dialogs.ColorAnswers = {Marked};
  Choose("N10");
  dialogs.ColorAnswers = {std::nullopt};
  // Cancelling the role dialog keeps the role colour but still removes background marks from
  // ordinary days. The text mark and the Sunday's background mark are left alone.
  Click("Button3");
  EXPECT_EQ(form.Model().RoleColor(ColorRole::DayBackColor), clWhite);
  EXPECT_EQ(Cell("Paneld10")->BackColor(), Shown(clWhite));     // background mark gone
  EXPECT_EQ(Cell("Paneld10")->TextColor(), Shown(MarkedText));  // text mark stays
  EXPECT_EQ(Cell("Paneld7")->BackColor(), Shown(Marked));       // a Sunday mark stays
  dialogs.ColorAnswers = {std::nullopt};
  // Cancelling the Sunday background dialog removes the Sunday's mark, so Paneld7 returns to
  // yellow.
  Click("Button9");
  EXPECT_EQ(Cell("Paneld7")->BackColor(), Shown(clYellow));
}

TEST_F(TForm1Commands, HelpItemsShowTheirTexts) {
  Choose("N7");
  Choose("N8");
  EXPECT_EQ(dialogs.Messages, (std::vector<std::string>{HelpText(), AboutText()}));
  EXPECT_TRUE(dialogs.Messages.front().starts_with("Работа с программой:\r\n\r\n1. Выберите месяц и год"));
}

TEST_F(TForm1Commands, SelectedCellShowsTheRaisedFrameOnScreen) {
  Click("Paneld19");
  const QImage selected = Cell("Paneld19")->grab().toImage();
  const QImage plain = Cell("Paneld18")->grab().toImage();
  const QColor light = Cell("Paneld19")->palette().color(QPalette::Light);
  const QColor dark = Cell("Paneld19")->palette().color(QPalette::Dark);
  // The light edge sits at the top-left, pixel (1, 1), and the dark edge near the lower right at
  // (18, 14). An unselected cell shows plain white there.
  EXPECT_EQ(selected.pixel(1, 1), light.rgb());
  EXPECT_EQ(selected.pixel(18, 14), dark.rgb());
  EXPECT_EQ(plain.pixel(1, 1), Shown(clWhite).rgb());
  Click("Paneld18");
  // Selecting another cell takes the frame off the old one.
  EXPECT_EQ(Cell("Paneld19")->grab().toImage().pixel(1, 1), Shown(clWhite).rgb());
}

}  // namespace
}  // namespace tarvin
