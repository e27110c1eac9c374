/*
 * Checks PictureLayout by composing real pictures and reading them back. Every role gets a
 * distinct colour, so LayoutChecker can find the week columns, day rows, name column, month/year
 * block and digit scale from pixel colours alone, then match each number and weekday name pixel by
 * pixel against the built-in glyphs. Screens() lists screens with their expected glyph factor,
 * which ForScreen must reach. Other tests require the T300 picture at 101 × 80, fixed messages for
 * sizes out of range, and layouts from PictureLayout::At that stay inside the screen with no two
 * areas overlapping at every factor and place.
 */
#include "picture/picture_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "picture/compose_picture.h"
#include "picture/phone_presets.h"
#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;

// Every role in a colour of its own, so that each pixel says what it belongs to.
struct RoleColors {
  // No two of these colours are equal; CheckCentredAndFilling counts every pixel other than
  // CalendarBack as part of the calendar.
  Rgb Digit{10, 20, 30};
  Rgb DayBack{250, 240, 230};
  Rgb CalendarBack{0, 0, 0};
  Rgb MonthYear{255, 255, 0};
  Rgb WeekdayName{0, 0, 200};
  Rgb WeekdayBack{190, 190, 190};
  Rgb Sunday{120, 0, 0};
  Rgb SundayBack{255, 200, 0};
};

// Converts to the colour type that CalendarModel::SetRoleColor takes.
TColor ToColor(Rgb color) { return MakeColor(color.Red, color.Green, color.Blue); }

// Both ends are inclusive, so a run from 3 to 5 has length 3.
struct Run {
  int First = 0;
  int Last = 0;
  int Length() const { return Last - First + 1; }
};

// The runs of consecutive indices 0..count-1 for which `has` holds.
template <typename Predicate>
std::vector<Run> RunsOf(int count, Predicate has) {
  // A hit that directly follows the last run extends it, and any other hit starts a new run: hits
  // at 1, 2 and 4 give {1,2} and {4,4}.
  std::vector<Run> runs;
  for (int i = 0; i < count; ++i) {
    if (!has(i)) continue;
    if (!runs.empty() && runs.back().Last == i - 1) {
      runs.back().Last = i;
    } else {
      runs.push_back({i, i});
    }
  }
  return runs;
}

// Starts inverted, so the first Add sets all four edges; since coordinates are never negative,
// Right < 0 means nothing was added.
struct Box {
  int Left = 1 << 30;
  int Top = 1 << 30;
  int Right = -1;
  int Bottom = -1;
  bool Empty() const { return Right < 0; }
  void Add(int x, int y) {
    Left = std::min(Left, x);
    Top = std::min(Top, y);
    Right = std::max(Right, x);
    Bottom = std::max(Bottom, y);
  }
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

// Holds references only, so the model, picture and colours must outlive the checker.
class LayoutChecker {
 public:
  LayoutChecker(const CalendarModel& model, const CalendarPicture& picture, const RoleColors& colors)
      : model_(model), picture_(picture), colors_(colors) {}

  // FindGrid fills columns_, rows_, names_ and scale_, which every later check reads; its ASSERTs
  // return only from FindGrid, so the fatal-failure test stops Check from running on an empty
  // grid.
  void Check() {
    FindGrid();
    if (::testing::Test::HasFatalFailure()) return;
    CheckCells();
    CheckNames();
    CheckMonthAndYear();
    CheckCentredAndFilling();
  }

 private:
  Rgb At(int x, int y) const { return picture_.Pixel(x, y); }

  // A column is any x holding a DayBack pixel; the Sunday row is drawn on SundayBack, but the six
  // other rows still mark every week column.
  void FindGrid() {
    columns_ = RunsOf(picture_.Width(), [&](int x) {
      for (int y = 0; y < picture_.Height(); ++y) {
        if (At(x, y) == colors_.DayBack) return true;
      }
      return false;
    });
    ASSERT_EQ(columns_.size(), 6u) << "week columns";
    // Rows look only between the first and last week column and accept SundayBack too, so the
    // Sunday row counts as the seventh row.
    rows_ = RunsOf(picture_.Height(), [&](int y) {
      for (int x = columns_.front().First; x <= columns_.back().Last; ++x) {
        if (At(x, y) == colors_.DayBack || At(x, y) == colors_.SundayBack) return true;
      }
      return false;
    });
    ASSERT_EQ(rows_.size(), 7u) << "rows";
    // All columns must share one width and one pitch, and the same holds for rows, so a cell is
    // found from its index alone.
    for (std::size_t i = 1; i < 6; ++i) {
      ASSERT_EQ(columns_[i].Length(), columns_[0].Length()) << "column " << i;
      ASSERT_EQ(columns_[i].First - columns_[i - 1].First, columns_[1].First - columns_[0].First) << "column " << i;
    }
    for (std::size_t i = 1; i < 7; ++i) {
      ASSERT_EQ(rows_[i].Length(), rows_[0].Length()) << "row " << i;
      ASSERT_EQ(rows_[i].First - rows_[i - 1].First, rows_[1].First - rows_[0].First) << "row " << i;
    }
    // The name column is the only span holding WeekdayBack, and it must end at least one pixel
    // before the first week.
    const std::vector<Run> names = RunsOf(picture_.Width(), [&](int x) {
      for (int y = 0; y < picture_.Height(); ++y) {
        if (At(x, y) == colors_.WeekdayBack) return true;
      }
      return false;
    });
    ASSERT_EQ(names.size(), 1u) << "name column";
    names_ = names.front();
    ASSERT_LT(names_.Last + 1, columns_.front().First) << "the name column stands left of the weeks, apart";
    // The digits' scale, from the first day's number, one digit high.
    const int firstCell = model_.CellOfDayShown(1);
    const Box one = TextBox(columns_[static_cast<std::size_t>((firstCell - 1) / 7)],
                            rows_[static_cast<std::size_t>((firstCell - 1) % 7)], TextOfRow((firstCell - 1) % 7 + 1));
    ASSERT_FALSE(one.Empty());
    ASSERT_EQ(one.Height() % 5, 0);
    // Day 1 has a single digit, five glyph pixels high, so its box height divided by 5 is the
    // scale: a 10-pixel-high digit gives scale 2.
    scale_ = one.Height() / 5;
  }

  // Row 7 is Sunday and uses the Sunday text colour; every other row uses the digit colour.
  Rgb TextOfRow(int r) const { return r == 7 ? colors_.Sunday : colors_.Digit; }

  // The box bounds only pixels of the text colour inside one cell, so neighbouring cells and the
  // gaps between them never widen it.
  Box TextBox(const Run& across, const Run& down, Rgb text) const {
    Box box;
    for (int y = down.First; y <= down.Last; ++y) {
      for (int x = across.First; x <= across.Last; ++x) {
        if (At(x, y) == text) box.Add(x, y);
      }
    }
    return box;
  }

  // The glyph's first `columns` columns, each pixel s x s, at (left, top): ink in `ink`, paper in `paper`.
  void ExpectGlyph(const Glyph& glyph, int columns, int left, int top, Rgb ink, Rgb paper) const {
    for (int y = 0; y < 5 * scale_; ++y) {
      for (int x = 0; x < columns * scale_; ++x) {
        // Dividing by the scale maps each screen pixel to the glyph pixel it enlarges.
        const bool isInk = glyph.IsInk(x / scale_, y / scale_);
        ASSERT_EQ(At(left + x, top + y), isInk ? ink : paper)
            << glyph.Name() << " pixel " << x << "," << y << " at " << left << "," << top;
      }
    }
  }

  void CheckCells() {
    // The units digit's offset in the first numbered cell, which every later cell must repeat.
    std::optional<std::pair<int, int>> unitsPlace;
    for (int c = 1; c <= 6; ++c) {
      for (int r = 1; r <= 7; ++r) {
        SCOPED_TRACE("cell column " + std::to_string(c) + " row " + std::to_string(r));
        const Run& across = columns_[static_cast<std::size_t>(c - 1)];
        const Run& down = rows_[static_cast<std::size_t>(r - 1)];
        const Rgb back = r == 7 ? colors_.SundayBack : colors_.DayBack;
        const Rgb text = TextOfRow(r);
        for (int y = down.First; y <= down.Last; ++y) {
          for (int x = across.First; x <= across.Last; ++x) {
            // A cell holds only its background and its text colour, with no third colour anywhere
            // inside it.
            ASSERT_TRUE(At(x, y) == back || At(x, y) == text) << "at " << x << "," << y;
          }
        }
        // Background between this cell and its right and lower neighbours.
        if (c < 6) {
          for (int y = down.First; y <= down.Last; ++y) ASSERT_EQ(At(across.Last + 1, y), colors_.CalendarBack);
        }
        if (r < 7) {
          for (int x = across.First; x <= across.Last; ++x) ASSERT_EQ(At(x, down.Last + 1), colors_.CalendarBack);
        }
        // The same cell numbering FindGrid uses, 7 rows to each week column.
        const auto day = model_.Grid().DayOf(7 * (c - 1) + r);
        const Box box = TextBox(across, down, text);
        if (!day) {
          ASSERT_TRUE(box.Empty()) << "an empty cell has no number";
          continue;
        }
        ASSERT_EQ(box.Height(), 5 * scale_);
        // Two digits are 3 + 1 gap + 3 = 7 glyph pixels wide, and one digit is 3.
        ASSERT_EQ(box.Width(), (*day >= 10 ? 7 : 3) * scale_);
        // The units digit sits at the box's right end, so it starts 3 scaled pixels before the
        // right edge.
        const int unitsLeft = box.Right - 3 * scale_ + 1;
        ExpectGlyph(GlyphSet::BuiltIn().Digit(*day % 10), 3, unitsLeft, box.Top, text, back);
        if (*day >= 10) {
          ExpectGlyph(GlyphSet::BuiltIn().Digit(*day / 10), 3, box.Left, box.Top, text, back);
          // Centring is checked only for two digits; a one-digit day keeps its units place, so its
          // box sits right of centre.
          EXPECT_LE(std::abs((box.Left - across.First) - (across.Last - box.Right)), scale_) << "centred across";
          EXPECT_LE(std::abs((box.Top - down.First) - (down.Last - box.Bottom)), scale_) << "centred down";
        }
        // At least one pixel of cell colour round the group, a one-digit day's empty tens place included.
        EXPECT_GE(unitsLeft - 4 * scale_, across.First + 1) << "room left of the group";
        EXPECT_LE(box.Right, across.Last - 1) << "room right of the group";
        EXPECT_GE(box.Top, down.First + 1) << "room above the group";
        EXPECT_LE(box.Bottom, down.Last - 1) << "room below the group";
        const std::pair<int, int> place{unitsLeft - across.First, box.Top - down.First};
        if (!unitsPlace) unitsPlace = place;
        EXPECT_EQ(place, *unitsPlace) << "the units digit stands at one place in every cell";
      }
    }
  }

  void CheckNames() {
    // Name rows count SundayBack as well, since the Sunday name sits on the Sunday background.
    const std::vector<Run> nameRows = RunsOf(picture_.Height(), [&](int y) {
      for (int x = names_.First; x <= names_.Last; ++x) {
        if (At(x, y) == colors_.WeekdayBack || At(x, y) == colors_.SundayBack) return true;
      }
      return false;
    });
    ASSERT_EQ(nameRows.size(), 7u);
    for (int r = 1; r <= 7; ++r) {
      SCOPED_TRACE("name row " + std::to_string(r));
      const Run& down = rows_[static_cast<std::size_t>(r - 1)];
      // Each name row must span exactly the same pixels as the grid row beside it.
      ASSERT_EQ(nameRows[static_cast<std::size_t>(r - 1)].First, down.First);
      ASSERT_EQ(nameRows[static_cast<std::size_t>(r - 1)].Last, down.Last);
      const Rgb back = r == 7 ? colors_.SundayBack : colors_.WeekdayBack;
      const Rgb text = r == 7 ? colors_.Sunday : colors_.WeekdayName;
      for (int y = down.First; y <= down.Last; ++y) {
        for (int x = names_.First; x <= names_.Last; ++x) ASSERT_TRUE(At(x, y) == back || At(x, y) == text);
      }
      const Box box = TextBox(names_, down, text);
      // Weekday glyphs are 7 glyph pixels wide and 5 high, whatever the scale.
      ASSERT_EQ(box.Width(), 7 * scale_);
      ASSERT_EQ(box.Height(), 5 * scale_);
      ExpectGlyph(GlyphSet::BuiltIn().Weekday(r), 7, box.Left, box.Top, text, back);
      EXPECT_TRUE(box.Left > names_.First && box.Right < names_.Last && box.Top > down.First && box.Bottom < down.Last)
          << "room round the name";
    }
  }

  // Counts every MonthYear pixel in the picture, which also catches stray month or year pixels
  // lying outside the block.
  void CheckMonthAndYear() {
    Box block;
    int inkPixels = 0;
    for (int y = 0; y < picture_.Height(); ++y) {
      for (int x = 0; x < picture_.Width(); ++x) {
        if (At(x, y) != colors_.MonthYear) continue;
        block.Add(x, y);
        ++inkPixels;
      }
    }
    ASSERT_FALSE(block.Empty());
    // The block must lie wholly left of the name column or wholly above the first row.
    const bool apart = block.Right < names_.First || block.Bottom < rows_.front().First;
    EXPECT_TRUE(apart) << "the month and year overlap the grid";
    // The month's and the year's digits, each pixel s x s.
    const auto inkOf = [](int digit) {
      const Glyph& glyph = GlyphSet::BuiltIn().Digit(digit);
      int count = 0;
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 3; ++x) count += glyph.IsInk(x, y) ? 1 : 0;
      }
      return count;
    };
    const int month = model_.State().Month;
    // The tens digit counts only from October on; at scale 2 each glyph ink pixel is 4 screen
    // pixels, hence the factor of scale squared below.
    int expected = inkOf(month % 10) + (month >= 10 ? inkOf(month / 10) : 0);
    for (const char digit : std::to_string(model_.State().Year)) expected += inkOf(digit - '0');
    EXPECT_EQ(inkPixels, expected * scale_ * scale_);
  }

  void CheckCentredAndFilling() {
    Box calendar;
    for (int y = 0; y < picture_.Height(); ++y) {
      for (int x = 0; x < picture_.Width(); ++x) {
        // Anything not CalendarBack belongs to the calendar, including the month and year.
        if (At(x, y) != colors_.CalendarBack) calendar.Add(x, y);
      }
    }
    // Leaves at least one background pixel between the calendar and each edge of the screen.
    EXPECT_TRUE(calendar.Left >= 1 && calendar.Top >= 1 && calendar.Right <= picture_.Width() - 2 &&
                calendar.Bottom <= picture_.Height() - 2)
        << "the calendar touches the screen's edge";
    EXPECT_LE(std::abs(calendar.Left - (picture_.Width() - 1 - calendar.Right)), 1) << "centred across";
    EXPECT_LE(std::abs(calendar.Top - (picture_.Height() - 1 - calendar.Bottom)), 1) << "centred down";
    // The calendar must fill 85% of at least one side; on a 240-wide screen that is at least 204
    // pixels across.
    EXPECT_TRUE(calendar.Width() * 100 >= 85 * picture_.Width() || calendar.Height() * 100 >= 85 * picture_.Height())
        << "the calendar is " << calendar.Width() << " x " << calendar.Height();
  }

  const CalendarModel& model_;
  const CalendarPicture& picture_;
  const RoleColors& colors_;
  std::vector<Run> columns_;
  std::vector<Run> rows_;
  Run names_;
  // Stays 1 until FindGrid measures the first day's digit.
  int scale_ = 1;

 public:
  // Exposes the scale read from the drawn digits, so a test can compare it with the factor the
  // layout reports.
  int Scale() const { return scale_; }
};

// Every preset's screen and the edges of the range, each with the glyph factor worked out by hand:
// the layout "top" needs 49s + 22 pixels across and 46s + 23 down, the layout "left" (the block
// beside the grid) 64s + 23 across and 35s + 22 down.
struct Screen {
  int Width = 0;
  int Height = 0;
  int Factor = 0;
};

const std::vector<Screen>& Screens() {
  // Worked for 1200 × 240: "top" fits s = 4, since 46·4 + 23 = 207 ≤ 240 but 46·5 + 23 = 253 >
  // 240, while "left" fits s = 6 (35·6 + 22 = 232, 64·6 + 23 = 407), so the factor is 6.
  static const std::vector<Screen> screens = {
      {128, 128, 2}, {128, 160, 2}, {130, 130, 2}, {132, 176, 2}, {120, 160, 2},    {176, 208, 3},    {176, 220, 3},
      {208, 320, 3}, {240, 320, 4}, {320, 240, 4}, {96, 65, 1},   {71, 69, 1},      {87, 57, 1},      {119, 160, 1},
      {168, 220, 2}, {217, 320, 3}, {72, 4096, 1}, {4096, 60, 1}, {4096, 4096, 83}, {4096, 2000, 56}, {1200, 240, 6},
  };
  return screens;
}

// Uses a plain x, unlike the × in the layout's own messages.
std::string SizeName(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

TEST(PictureLayout, EveryPresetScreenHasItsFactorWorkedOut) {
  for (const PhonePreset& phone : PhonePresets()) {
    // The T300's screen is tested on its own below, so it needs no row in the table.
    if (phone.Width == CalendarPicture::T300Width && phone.Height == CalendarPicture::T300Height) continue;
    SCOPED_TRACE(phone.Name());
    const bool listed = std::any_of(Screens().begin(), Screens().end(), [&](const Screen& screen) {
      return screen.Width == phone.Width && screen.Height == phone.Height;
    });
    EXPECT_TRUE(listed) << SizeName(phone.Width, phone.Height) << " has no factor in the table";
  }
}

TEST(PictureLayout, EveryScreenShowsTheDesignAtItsLargestFactor) {
  const RoleColors colors;
  for (const Screen screen : Screens()) {
    EXPECT_EQ(PictureLayout::ForScreen(screen.Width, screen.Height).Scale, screen.Factor)
        << SizeName(screen.Width, screen.Height);
    // December gives a two-digit month and February a one-digit one, so both month widths are
    // drawn on every screen.
    for (const CalendarDate month : {CalendarDate{2025, 2, 1}, CalendarDate{2024, 12, 1}}) {
      SCOPED_TRACE(SizeName(screen.Width, screen.Height) + ", month " + std::to_string(month.Month));
      FixedClock clock(month);
      CalendarModel model(clock);
      model.SetRoleColor(ColorRole::DigitColor, ToColor(colors.Digit));
      model.SetRoleColor(ColorRole::DayBackColor, ToColor(colors.DayBack));
      model.SetRoleColor(ColorRole::CalendarBackColor, ToColor(colors.CalendarBack));
      model.SetRoleColor(ColorRole::MonthYearColor, ToColor(colors.MonthYear));
      model.SetRoleColor(ColorRole::WeekdayNameColor, ToColor(colors.WeekdayName));
      model.SetRoleColor(ColorRole::WeekdayBackColor, ToColor(colors.WeekdayBack));
      model.SetRoleColor(ColorRole::SundayColor, ToColor(colors.Sunday));
      model.SetRoleColor(ColorRole::SundayBackColor, ToColor(colors.SundayBack));
      model.resetpanelscolors();
      CalendarPicture picture;
      // The picture starts at its default size, and the asserts below show that ComposePicture
      // gives it the layout's screen size.
      ComposePicture(model, PictureLayout::ForScreen(screen.Width, screen.Height), picture);
      ASSERT_EQ(picture.Width(), screen.Width);
      ASSERT_EQ(picture.Height(), screen.Height);
      LayoutChecker checker(model, picture, colors);
      checker.Check();
      EXPECT_EQ(checker.Scale(), screen.Factor) << "the digits as drawn";
    }
  }
}

TEST(PictureLayout, TheT300SizeGivesTheT300Picture) {
  EXPECT_EQ(PictureLayout::ForScreen(101, 80), PictureLayout::T300());
  FixedClock clock({2025, 2, 14});
  const CalendarModel model(clock);
  CalendarPicture t300;
  ComposePicture(model, t300);
  // Starting at 1 × 1 shows that composing through the layout resizes the picture to the T300's
  // size.
  CalendarPicture sized(1, 1);
  ComposePicture(model, PictureLayout::ForScreen(101, 80), sized);
  EXPECT_EQ(sized, t300);
}

TEST(PictureLayout, SizesOutsideTheRangeAreRefusedNamingTheLimit) {
  struct Case {
    const char* Name;
    int Width;
    int Height;
    const char* Message;
  };
  const std::string tooSmall = " слишком мал для календаря: нужно не меньше 71 × 69 (или 87 × 57 для широкого экрана)";
  const Case cases[] = {
      {"narrow", 70, 200, ""},
      {"low", 200, 56, ""},
      {"between both", 86, 68, ""},
      {"zero", 0, 0, ""},
      {"no edge round the top layout", 69, 67, ""},
      {"no edge round the left layout", 85, 55, ""},
      {"wide", 4097, 100, "big"},
      {"high", 100, 4097, "big"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      PictureLayout::ForScreen(c.Width, c.Height);
      // Reached only if ForScreen returns; a different exception type would escape the catch and
      // fail the test on its own.
      ADD_FAILURE() << "accepted";
    } catch (const ScreenSizeError& error) {
      const std::string size = std::to_string(c.Width) + " × " + std::to_string(c.Height);
      const std::string expected = std::string(c.Message) == "big"
                                       ? "экран " + size + " слишком велик: каждая сторона не больше 4096"
                                       : "экран " + size + tooSmall;
      EXPECT_EQ(error.what(), expected);
    }
  }
}

// The month and year stand above the grid unless beside it the glyphs grow larger.
TEST(PictureLayout, MonthAndYearStandBesideTheGridOnlyWhereThatDrawsLarger) {
  // At 240 × 320, "top" fits s = 4 while "left" fits only 3 (64·4 + 23 = 279 > 240), so the year
  // stands above the grid.
  const PictureLayout tall = PictureLayout::ForScreen(240, 320);
  EXPECT_EQ(tall.Scale, 4);
  EXPECT_LT(tall.YearTop, tall.FirstRowTop);
  // At 96 × 65, "top" fits no factor (46 + 23 = 69 > 65), so "left" with s = 1 is used.
  const PictureLayout low = PictureLayout::ForScreen(96, 65);
  EXPECT_EQ(low.Scale, 1);
  // At scale 1, four digits 3 wide with one-pixel gaps span 15 pixels, so the whole year ends
  // before the names start.
  EXPECT_LT(low.YearLeft + 15, low.NameLeft);
  EXPECT_EQ(low.MonthTop, low.FirstRowTop);
}

// A rectangle of the layout, both ends inclusive.
struct Area {
  int Left;
  int Top;
  int Right;
  int Bottom;
  // The usual overlap test for closed intervals on both axes: rectangles that share an edge pixel
  // meet.
  bool Meets(const Area& other) const {
    return Left <= other.Right && other.Left <= Right && Top <= other.Bottom && other.Top <= Bottom;
  }
  bool Within(const CalendarBounds& b) const {
    return Left >= b.Left && Top >= b.Top && Right <= b.Right() && Bottom <= b.Bottom();
  }
};

// Every cell and every glyph of the month/year block.
std::vector<Area> AreasOf(const PictureLayout& layout) {
  std::vector<Area> areas;
  const int digit = 3 * layout.Scale;
  const int high = 5 * layout.Scale;
  // The month's tens place is included even for a one-digit month, so nothing else may be laid out
  // in its space.
  areas.push_back(
      {layout.MonthTensLeft, layout.MonthTop, layout.MonthTensLeft + digit - 1, layout.MonthTop + high - 1});
  areas.push_back(
      {layout.MonthUnitsLeft, layout.MonthTop, layout.MonthUnitsLeft + digit - 1, layout.MonthTop + high - 1});
  for (int k = 0; k < 4; ++k) {
    const int left = layout.YearLeft + k * layout.YearPitch;
    areas.push_back({left, layout.YearTop, left + digit - 1, layout.YearTop + high - 1});
  }
  for (int r = 1; r <= 7; ++r) {
    const int top = layout.RowTop(r);
    areas.push_back({layout.NameLeft, top, layout.NameLeft + layout.NameWidth - 1, top + layout.CellHeight - 1});
    for (int c = 1; c <= 6; ++c) {
      const int left = layout.WeekLeft(c);
      areas.push_back({left, top, left + layout.CellWidth - 1, top + layout.CellHeight - 1});
    }
  }
  return areas;
}

// The layout's positions from its rectangle's corner, for layouts on screens of other sizes.
PictureLayout FromCorner(PictureLayout layout) {
  // Subtracts the calendar's corner from every horizontal and vertical position and clears the
  // screen size, so two layouts compare equal when they hold the same calendar at different places
  // on different screens.
  const CalendarBounds bounds = layout.Bounds();
  for (int* across :
       {&layout.MonthTensLeft, &layout.MonthUnitsLeft, &layout.YearLeft, &layout.NameLeft, &layout.FirstWeekLeft}) {
    *across -= bounds.Left;
  }
  for (int* down : {&layout.MonthTop, &layout.YearTop, &layout.FirstRowTop}) *down -= bounds.Top;
  layout.Width = 0;
  layout.Height = 0;
  return layout;
}

TEST(PictureLayoutAt, EveryFactorAndPlaceStandsInsideTheScreenWithNothingOverlapping) {
  const std::vector<ScreenSize> screens = {{101, 80}, {128, 160}, {176, 220}, {240, 320}};
  for (const ScreenSize screen : screens) {
    const PictureLayout largest = PictureLayout::ForScreen(screen.Width, screen.Height);
    // LargestScale must agree with the factor ForScreen chooses.
    ASSERT_EQ(PictureLayout::LargestScale(screen.Width, screen.Height), largest.Scale);
    for (int s = 1; s <= largest.Scale; ++s) {
      for (const CalendarPlace place : FixedPlaces) {
        SCOPED_TRACE(std::to_string(screen.Width) + " x " + std::to_string(screen.Height) + ", factor " +
                     std::to_string(s) + ", place " + std::to_string(static_cast<int>(place)));
        const PictureLayout layout = PictureLayout::At(screen.Width, screen.Height, s, place);
        EXPECT_EQ(layout.Scale, s);
        EXPECT_EQ(layout.Width, screen.Width);
        EXPECT_EQ(layout.Height, screen.Height);
        const CalendarBounds bounds = layout.Bounds();
        EXPECT_GE(bounds.Left, 0);
        EXPECT_GE(bounds.Top, 0);
        EXPECT_LT(bounds.Right(), screen.Width);
        EXPECT_LT(bounds.Bottom(), screen.Height);
        const std::vector<Area> areas = AreasOf(layout);
        for (std::size_t i = 0; i < areas.size(); ++i) {
          EXPECT_TRUE(areas[i].Within(bounds)) << "area " << i;
          // Compares every pair of areas once, so no two cells, names or month/year glyphs share a
          // pixel.
          for (std::size_t j = i + 1; j < areas.size(); ++j) EXPECT_FALSE(areas[i].Meets(areas[j])) << i << ", " << j;
        }
        if (s == largest.Scale) {
          // ForScreen's calendar, moved: exactly ForScreen's at the centre.
          EXPECT_EQ(FromCorner(layout), FromCorner(largest));
          if (place == CalendarPlace::Center) {
            EXPECT_EQ(layout, largest);
          }
          continue;
        }
        // A smaller factor is the smallest calendar of that factor, spaced as the T300 is.
        EXPECT_EQ(layout.Spacing(), s);
        // A smaller factor must equal ForScreen's layout on a screen exactly the size of its
        // bounds, the smallest screen that holds it.
        EXPECT_EQ(FromCorner(layout), FromCorner(PictureLayout::ForScreen(bounds.Width, bounds.Height)));
      }
    }
  }
}

TEST(PictureLayoutAt, APlaceKeepsTheSpacingAsItsMarginFromTheEdges) {
  struct PlaceCase {
    CalendarPlace Place;
    int Across;  // 0 at the left edge, 1 in the middle, 2 at the right edge
    int Down;
  };
  const std::vector<PlaceCase> cases = {
      {CalendarPlace::TopLeft, 0, 0},    {CalendarPlace::Top, 1, 0},    {CalendarPlace::TopRight, 2, 0},
      {CalendarPlace::Left, 0, 1},       {CalendarPlace::Center, 1, 1}, {CalendarPlace::Right, 2, 1},
      {CalendarPlace::BottomLeft, 0, 2}, {CalendarPlace::Bottom, 1, 2}, {CalendarPlace::BottomRight, 2, 2},
  };
  const int width = 240;
  const int height = 320;
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Place));
    const PictureLayout layout = PictureLayout::At(width, height, 2, c.Place);
    const CalendarBounds b = layout.Bounds();
    const int g = layout.Spacing();
    // For the middle, integer division rounds down, so an odd amount of spare width leaves the
    // extra pixel on the right.
    const int expectedLeft = c.Across == 0 ? g : c.Across == 2 ? width - g - b.Width : (width - b.Width) / 2;
    const int expectedTop = c.Down == 0 ? g : c.Down == 2 ? height - g - b.Height : (height - b.Height) / 2;
    EXPECT_EQ(b.Left, expectedLeft);
    EXPECT_EQ(b.Top, expectedTop);
  }
  // The largest factor leaves a few pixels: the margin shrinks to half of what is left.
  const PictureLayout full = PictureLayout::At(width, height, 0, CalendarPlace::BottomRight);
  const CalendarBounds b = full.Bounds();
  const int spareAcross = width - b.Width;
  // The right margin is the spacing, or half the spare width if that is smaller; it is measured
  // from the last pixel, width − 1.
  EXPECT_EQ(width - 1 - b.Right(), std::min(full.Spacing(), spareAcross / 2));
  // Auto is the picture's to settle; the layout alone puts it in the middle. A factor beyond the
  // largest is the largest.
  EXPECT_EQ(PictureLayout::At(width, height, 2, CalendarPlace::Auto),
            PictureLayout::At(width, height, 2, CalendarPlace::Center));
  // 9 is beyond the largest factor at 240 × 320, which is 4, so it gives ForScreen's layout.
  EXPECT_EQ(PictureLayout::At(width, height, 9, CalendarPlace::Center), PictureLayout::ForScreen(width, height));
}

TEST(PictureLayoutAt, TheBoundsHoldTheT300sCalendarWithItsSpacing) {
  // The T300 layout's bounds start at the screen's corner, and its spacing of 1 is the spacing
  // every smaller factor is checked against above.
  EXPECT_EQ(PictureLayout::T300().Bounds(), (CalendarBounds{0, 0, 91, 69}));
  EXPECT_EQ(PictureLayout::T300().Spacing(), 1);
}

}  // namespace
}  // namespace tarvin
