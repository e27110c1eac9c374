/*
 * These tests cover reading and writing colour scheme files. SaveColorScheme writes the eight role
 * colours as a CRLF "[colors]" section, adding a "[picture]" section only when the roles showing
 * the picture differ from the start-up ones. LoadColorScheme reads such a file into a
 * CalendarModel: it recolours day and name cells while keeping date marks, stops partway through
 * when a colour cannot be read, and refuses an unknown picture role before changing anything. The
 * fixture owns a model on a fixed May 2025 clock and a scratch folder, and Load writes text to one
 * file there before loading it.
 */
#include "settings/color_scheme_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "support/model_snapshot.h"
#include "support/scratch_folder.h"
#include "support/scripted_environment.h"
#include "support/thrown.h"

namespace tarvin {
namespace {

using testing::ModelSnapshot;
using testing::ReadBytes;
using testing::TakeSnapshot;
using testing::WriteBytes;

// Saved files are compared byte for byte against this text: color1..color8 in role order, each
// named by its identifier, with CRLF endings.
constexpr const char* StartUpSchemeFile =
    "[colors]\r\ncolor1=clBlack\r\ncolor2=clWhite\r\ncolor3=clBlack\r\ncolor4=clYellow\r\n"
    "color5=clBlue\r\ncolor6=clSilver\r\ncolor7=clMaroon\r\ncolor8=clYellow\r\n";

using Roles = std::array<TColor, ColorRoleCount>;
// Positions follow AllColorRoles, and With indexes by the role's enum value, so this order must
// match the enum.
constexpr Roles StartUpRoles = {clBlack, clWhite, clBlack, clYellow, clBlue, clSilver, clMaroon, clYellow};
// A scheme that differs from the start-up one in every role.
constexpr Roles OtherRoles = {clNavy, clTeal, clPurple, clOlive, clGreen, clGray, clLime, clFuchsia};

// May 2025 begins on a Thursday: cells 1..3 are empty, day d is in cell d + 3.
class ColorSchemeFile : public ::testing::Test {
 protected:
  void SetRoles(const Roles& roles) {
    for (std::size_t i = 0; i < ColorRoleCount; ++i) model.SetRoleColor(AllColorRoles[i], roles[i]);
  }
  Roles CurrentRoles() const {
    Roles roles{};
    for (std::size_t i = 0; i < ColorRoleCount; ++i) roles[i] = model.RoleColor(AllColorRoles[i]);
    return roles;
  }
  // Every call writes to the same file name, replacing the previous text, and returns that path.
  std::string Load(const std::string& text) {
    const std::string path = folder.File("цвета.tvc");
    WriteBytes(path, text);
    LoadColorScheme(model, path);
    return path;
  }

  // The fixed date places the month's days in the cells as the class comment describes.
  testing::FixedClock clock{{2025, 5, 14}};
  CalendarModel model{clock};
  testing::ScratchFolder folder;
};

// Which roles show the picture behind the calendar: kept in a section of its own, and only where
// the choice is not the start-up one, so a file saved before reads and writes as it did.
struct PictureRolesCase {
  const char* Name;
  std::vector<ColorRole> Shown;
  std::string Section;  // what follows the nine colour lines
};

// For each case: set which roles show the picture, save, compare the file with the start-up text
// plus the section, then load it into a second model. That model starts with SundayColor showing
// the picture, which no case does, so equal schemes prove that loading replaces the flags, even in
// the start-up case where no section is written. The listed roles follow role order, not the order
// in Shown.
TEST_F(ColorSchemeFile, KeepsTheRolesShowingThePictureOnlyWhereTheyDifferFromTheStartUpOnes) {
  const PictureRolesCase cases[] = {
      {"start-up", {ColorRole::CalendarBackColor}, ""},
      {"two backgrounds",
       {ColorRole::DayBackColor, ColorRole::CalendarBackColor},
       "[picture]\r\nroles=color2,color3\r\n"},
      {"none", {}, "[picture]\r\nroles=\r\n"},
      {"digits alone", {ColorRole::DigitColor}, "[picture]\r\nroles=color1\r\n"},
  };
  for (const PictureRolesCase& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const ColorRole role : AllColorRoles)
      model.SetShowsPicture(role, std::find(c.Shown.begin(), c.Shown.end(), role) != c.Shown.end());
    const std::string path = folder.File("картинка.tvc");
    SaveColorScheme(model, path);
    EXPECT_EQ(ReadBytes(path), StartUpSchemeFile + c.Section);

    // A different date shows that the scheme read back does not depend on the model's date.
    testing::FixedClock otherClock({2030, 1, 1});
    CalendarModel other(otherClock);
    other.SetShowsPicture(ColorRole::SundayColor, true);
    LoadColorScheme(other, path);
    EXPECT_EQ(other.Scheme(), model.Scheme());
  }
}

// The flags start away from the start-up ones, and a file with no picture section must bring back
// ShowsPictureAtFirst for every role.
TEST_F(ColorSchemeFile, AFileWithoutThePictureSectionGivesTheStartUpRoles) {
  model.SetShowsPicture(ColorRole::DigitColor, true);
  model.SetShowsPicture(ColorRole::CalendarBackColor, false);
  Load(StartUpSchemeFile);
  for (const ColorRole role : AllColorRoles)
    EXPECT_EQ(model.Scheme().ShowsPicture(role), ColorScheme::ShowsPictureAtFirst(role)) << RoleCaption(role);
}

// The file is valid up to the unknown role, with color1 read first, yet neither the snapshot nor
// the scheme changes. This shows the picture roles are checked before any colour is applied.
TEST_F(ColorSchemeFile, AnUnknownRoleRefusesTheWholeFileBeforeAnythingChanges) {
  SetRoles(OtherRoles);
  model.SetShowsPicture(ColorRole::DayBackColor, true);
  const ModelSnapshot before = TakeSnapshot(model);
  const ColorScheme schemeBefore = model.Scheme();
  const std::string path = folder.File("чужое.tvc");
  WriteBytes(path, "[colors]\ncolor1=clRed\n[picture]\nroles=color3,digits\n");
  EXPECT_EQ(testing::ThrownMessage<std::invalid_argument>([&] { LoadColorScheme(model, path); }),
            "«digits» — не цвет календаря: картинку показывают цвета от color1 до color8");
  EXPECT_EQ(TakeSnapshot(model), before);
  EXPECT_EQ(model.Scheme(), schemeBefore);
}

// The folder holds only the named file afterwards, so saving leaves no other file behind.
TEST_F(ColorSchemeFile, SavesTheStartUpSchemeByteForByte) {
  const std::string path = folder.File("цвета.tvc");
  SaveColorScheme(model, path);
  EXPECT_EQ(ReadBytes(path), StartUpSchemeFile);
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"цвета.tvc"});
}

// Red sits in the low byte, so MakeColor(0xFF, 0x59, 0x59) is written as $005959FF. System index
// 15 has a name, while index 25 (0x19) has none and is written in hex.
TEST_F(ColorSchemeFile, WritesUnnamedColoursInHexAndSystemColoursByName) {
  model.SetRoleColor(ColorRole::DigitColor, MakeColor(0xFF, 0x59, 0x59));
  model.SetRoleColor(ColorRole::SundayBackColor, SystemColorBase + 15);
  model.SetRoleColor(ColorRole::SundayColor, SystemColorBase + 25);
  const std::string path = folder.File("mine.tvc");
  SaveColorScheme(model, path);
  EXPECT_EQ(ReadBytes(path),
            "[colors]\r\ncolor1=$005959FF\r\ncolor2=clWhite\r\ncolor3=clBlack\r\ncolor4=clYellow\r\n"
            "color5=clBlue\r\ncolor6=clSilver\r\ncolor7=$FF000019\r\ncolor8=clBtnFace\r\n");
}

// Unknown keys and sections in the old file vanish, so saving rewrites the file whole rather than
// merging into it.
TEST_F(ColorSchemeFile, SaveReplacesAnExistingFileCompletely) {
  const std::string path = folder.File("old.tvc");
  WriteBytes(path, "[colors]\ncolor1=clRed\ncolor9=clLime\n[extra]\nkey=value\n");
  SaveColorScheme(model, path);
  EXPECT_EQ(ReadBytes(path), StartUpSchemeFile);
}

TEST_F(ColorSchemeFile, StartUpSchemeSavedAndLoadedChangesNothing) {
  const ModelSnapshot before = TakeSnapshot(model);
  const std::string path = folder.File("цвета.tvc");
  SaveColorScheme(model, path);
  LoadColorScheme(model, path);
  EXPECT_EQ(TakeSnapshot(model), before);
}

// The roles mix special values, system colours with and without names, and -1. The last three are
// replaced by random 24-bit colours from a fixed seed, and each role must read back exactly in a
// fresh model.
TEST_F(ColorSchemeFile, AnySchemeReadsBackInAnotherModel) {
  std::mt19937 random(7);
  Roles roles = {clNone, clDefault, SystemColorBase + 25, SystemColorBase + 30, -1, 0, 0, 0};
  for (std::size_t i = 5; i < roles.size(); ++i) roles[i] = static_cast<TColor>(random() & 0xFFFFFFu);
  SetRoles(roles);
  const std::string path = folder.File("любые.tvc");
  SaveColorScheme(model, path);

  testing::FixedClock otherLocale({1999, 12, 31});
  CalendarModel other(otherLocale);
  LoadColorScheme(other, path);
  for (std::size_t i = 0; i < ColorRoleCount; ++i) EXPECT_EQ(other.RoleColor(AllColorRoles[i]), roles[i]) << i;
}

struct LoadCase {
  const char* Name;
  std::string Text;
  Roles Expected;
};

// With returns a copy with one role replaced, indexed by the role's enum value.
Roles With(Roles roles, ColorRole role, TColor color) {
  roles[static_cast<std::size_t>(role)] = color;
  return roles;
}

// Each case first sets every role to OtherRoles and recolours the cells and grid to match, so
// every value the load sets differs from what was there. Keys missing from the file give start-up
// colours rather than the previous ones, and other sections are ignored. Cells and grid must
// follow the new roles while State stays the same.
TEST_F(ColorSchemeFile, LoadSetsRolesAndRecoloursEverythingUnmarked) {
  const LoadCase cases[] = {
      {"empty file gives the start-up scheme", "", StartUpRoles},
      {"marks file gives the start-up scheme", "[date]\r\nmonth=5\r\n[backcolors]\r\nbcolorDAY3=clRed\r\n",
       StartUpRoles},
      {"only color2", "[colors]\r\ncolor2=clRed\r\n", With(StartUpRoles, ColorRole::DayBackColor, clRed)},
      {"identifier in capitals", "[colors]\r\ncolor4=CLAQUA\r\n",
       With(StartUpRoles, ColorRole::MonthYearColor, clAqua)},
      {"identifier as written", "[colors]\r\ncolor4=clAqua\r\n", With(StartUpRoles, ColorRole::MonthYearColor, clAqua)},
      {"hex red", "[colors]\r\ncolor1=$000000FF\r\n", With(StartUpRoles, ColorRole::DigitColor, clRed)},
      {"decimal red", "[colors]\r\ncolor1=255\r\n", With(StartUpRoles, ColorRole::DigitColor, clRed)},
      {"LF lines, odd case and blanks", "[COLORS]\n  Color8 = clnavy \n",
       With(StartUpRoles, ColorRole::SundayBackColor, clNavy)},
      {"the whole other scheme",
       "[colors]\r\ncolor1=clNavy\r\ncolor2=clTeal\r\ncolor3=clPurple\r\ncolor4=clOlive\r\ncolor5=clGreen\r\n"
       "color6=clGray\r\ncolor7=clLime\r\ncolor8=clFuchsia\r\n",
       OtherRoles},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    SetRoles(OtherRoles);
    model.resetpanelscolors();
    model.SetGridBackColor(model.RoleColor(ColorRole::CalendarBackColor));
    const CalendarState state = model.State();
    Load(c.Text);
    EXPECT_EQ(CurrentRoles(), c.Expected);
    EXPECT_EQ(model.State(), state);
    const auto role = [&](ColorRole r) { return c.Expected[static_cast<std::size_t>(r)]; };
    // Sunday cells take the Sunday roles and every other day cell takes the day roles.
    for (int n = 1; n <= DayCellCount; ++n) {
      const bool sunday = IsSundayCell(n);
      EXPECT_EQ(model.Cell(n).BackColor, role(sunday ? ColorRole::SundayBackColor : ColorRole::DayBackColor)) << n;
      EXPECT_EQ(model.Cell(n).TextColor, role(sunday ? ColorRole::SundayColor : ColorRole::DigitColor)) << n;
    }
    // Name rows before DaysInWeek take the weekday roles, and the last row takes the Sunday roles.
    for (int row = 1; row < DaysInWeek; ++row) {
      EXPECT_EQ(model.NameCell(row).BackColor, role(ColorRole::WeekdayBackColor)) << row;
      EXPECT_EQ(model.NameCell(row).TextColor, role(ColorRole::WeekdayNameColor)) << row;
    }
    EXPECT_EQ(model.NameCell(DaysInWeek).BackColor, role(ColorRole::SundayBackColor));
    EXPECT_EQ(model.NameCell(DaysInWeek).TextColor, role(ColorRole::SundayColor));
    EXPECT_EQ(model.GridBackColor(), role(ColorRole::CalendarBackColor));
  }
}

// A colour that differs from its role's colour is a mark and survives loading. Cell 9's white
// equals the start-up DayBackColor, so it counts as unmarked and becomes clAqua, the new color2.
// Cell 8 (day 5) gets color1 text, and cell 14 (day 11) gets the color8 background.
TEST_F(ColorSchemeFile, LoadKeepsDateMarks) {
  model.Cell(8).BackColor = clLime;    // Monday, day 5: background marked
  model.Cell(14).TextColor = clGreen;  // Sunday, day 11: text marked
  model.Cell(9).BackColor = clWhite;   // "marked" with the role colour itself: no mark
  model.Cell(1).TextColor = clRed;     // an empty cell carries marks like any other
  model.panelselected(10);
  const ModelSnapshot before = TakeSnapshot(model);
  Load("[colors]\r\ncolor1=clNavy\r\ncolor2=clAqua\r\ncolor7=clPurple\r\ncolor8=clOlive\r\n");

  EXPECT_EQ(model.Cell(8).BackColor, clLime);
  EXPECT_EQ(model.Cell(8).TextColor, clNavy);
  EXPECT_EQ(model.Cell(14).BackColor, clOlive);
  EXPECT_EQ(model.Cell(14).TextColor, clGreen);
  EXPECT_EQ(model.Cell(9).BackColor, clAqua);
  EXPECT_EQ(model.Cell(1).BackColor, clAqua);
  EXPECT_EQ(model.Cell(1).TextColor, clRed);
  EXPECT_EQ(model.State(), before.State);
  EXPECT_TRUE(model.Cell(10).Selected);
  for (int n = 1; n <= DayCellCount; ++n)
    EXPECT_EQ(model.Cell(n).Text, before.Cells[static_cast<std::size_t>(n - 1)].Text);
}

struct FailureCase {
  const char* Name;
  std::string Text;
  const char* Message;
  // What the load changed before it stopped, applied to the state before loading.
  std::function<void(ModelSnapshot&)> Changed;
};

// A nullopt leaves that colour of the snapshot cell as it was.
void SetCell(ModelSnapshot& s, int n, std::optional<TColor> back, std::optional<TColor> text) {
  auto& cell = s.Cells[static_cast<std::size_t>(n - 1)];
  if (back) cell.BackColor = *back;
  if (text) cell.TextColor = *text;
}

// Cells 1..last as step by step recolouring leaves them, the background of cell 5 being marked.
void RecolouredUpTo(ModelSnapshot& s, int last, TColor digit, TColor dayBack, TColor sunday, TColor sundayBack) {
  for (int n = 1; n <= last; ++n) {
    const bool isSunday = IsSundayCell(n);
    // Cell 5's background carries the fixture's clFuchsia mark, so it is left out. With May
    // starting on Thursday, cells 1..6 hold no Sunday.
    SetCell(s, n, n == 5 ? std::nullopt : std::optional(isSunday ? sundayBack : dayBack), isSunday ? sunday : digit);
  }
}

// Colours are read as they are first used while cells are recoloured in order, so an unreadable
// value throws partway through. Work already done stays done: cell 1's background takes color2
// before its text needs color1, and the first Sunday is cell 7 (day 4), which needs color8 first.
// Roles are set only after every cell, in role order.
TEST_F(ColorSchemeFile, UnreadableColourStopsTheLoadWhereItIsFirstNeeded) {
  const FailureCase cases[] = {
      {"color2 is needed first, by cell 1", "[colors]\r\ncolor1=clRed\r\ncolor2=bogus\r\n",
       "'bogus' is not a valid integer value", [](ModelSnapshot&) {}},
      {"color1 fails after cell 1 took color2", "[colors]\r\ncolor1=bogus\r\ncolor2=clAqua\r\n",
       "'bogus' is not a valid integer value", [](ModelSnapshot& s) { SetCell(s, 1, clAqua, std::nullopt); }},
      {"color8 fails at the first Sunday cell", "[colors]\r\ncolor1=clRed\r\ncolor2=clAqua\r\ncolor8=clPink\r\n",
       "'clPink' is not a valid integer value",
       [](ModelSnapshot& s) { RecolouredUpTo(s, 6, clRed, clAqua, clMaroon, clYellow); }},
      {"empty color7 fails after the Sunday background",
       "[colors]\r\ncolor1=clRed\r\ncolor2=clAqua\r\ncolor7=\r\ncolor8=clNavy\r\n", "'' is not a valid integer value",
       [](ModelSnapshot& s) {
         RecolouredUpTo(s, 6, clRed, clAqua, clMaroon, clYellow);
         SetCell(s, 7, clNavy, std::nullopt);
       }},
      {"color5 fails among the roles, after every cell",
       "[colors]\r\ncolor1=clRed\r\ncolor2=clAqua\r\ncolor3=clTeal\r\ncolor4=clLime\r\ncolor5=1e3\r\n"
       "color7=clGray\r\n",
       "'1e3' is not a valid integer value",
       [](ModelSnapshot& s) {
         RecolouredUpTo(s, DayCellCount, clRed, clAqua, clGray, clYellow);
         s.Roles[0] = clRed;
         s.Roles[1] = clAqua;
         s.Roles[2] = clTeal;
         s.Roles[3] = clLime;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every case starts from the same state, so a partial load in one case cannot leak into the
    // next.
    SetRoles(StartUpRoles);
    model.resetpanelscolors();
    model.SetGridBackColor(clBlack);
    model.Cell(5).BackColor = clFuchsia;
    ModelSnapshot expected = TakeSnapshot(model);
    // The expected snapshot is the state before loading plus what the case says happened before
    // the load stopped.
    c.Changed(expected);
    EXPECT_EQ(testing::ThrownMessage<EConvertError>([&] { Load(c.Text); }), c.Message);
    EXPECT_EQ(TakeSnapshot(model), expected);
  }
}

// About 4 MiB of random bytes with no '[' come before the section, and 1 MiB of NUL bytes after a
// following section. Only color3 must be read, and the grid background follows it.
TEST_F(ColorSchemeFile, GarbageAroundTheSectionDoesNotDisturbLoading) {
  std::mt19937 random(11);
  std::string bytes;
  // No "[" in the garbage, so the only section lines are the ones written below.
  for (int i = 0; i < (4 << 20); ++i) {
    const auto c = static_cast<char>(random());
    bytes.push_back(c == '[' ? 'x' : c);
  }
  bytes += "\r\n[colors]\r\ncolor3=clTeal\r\n[after]\r\n";
  bytes += std::string(1 << 20, '\0');
  Load(bytes);
  EXPECT_EQ(CurrentRoles(), With(StartUpRoles, ColorRole::CalendarBackColor, clTeal));
  EXPECT_EQ(model.GridBackColor(), clTeal);
}

// A missing file loads like an empty one, giving the start-up scheme without throwing.
TEST_F(ColorSchemeFile, AbsentFileLoadsTheStartUpScheme) {
  SetRoles(OtherRoles);
  LoadColorScheme(model, folder.File("нет такого.tvc"));
  EXPECT_EQ(CurrentRoles(), StartUpRoles);
}

}  // namespace
}  // namespace tarvin
