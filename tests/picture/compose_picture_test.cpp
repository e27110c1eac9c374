/*
 * Draws a calendar model into a CalendarPicture with ComposePicture and checks single pixels and
 * whole rectangles against the layout those pixels imply: the month and year digits at the top, a
 * weekday-name column, then one column per week whose seven rows are the weekdays. Each test fixes
 * today through FixedClock, builds a CalendarModel on it, composes a picture and compares it using
 * two helpers, one for a 3x5 digit block against kDigits and one for a filled rectangle. Going by
 * the coordinates checked, the cell in week column c and weekday row r spans x = 25 + 11(c − 2) to
 * nine pixels further and y = 13 + 8(r − 1) to six pixels further. Its digits start one row down,
 * the tens at offset 2 and the units at offset 6.
 */
#include "picture/compose_picture.h"

#include <gtest/gtest.h>

#include "support/scripted_environment.h"

namespace tarvin {
namespace {

using testing::FixedClock;

// The start-up scheme's colours as the composed picture holds them; Rgb equality compares every
// channel exactly, so a near colour fails.
const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kYellow{255, 255, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kMaroon{128, 0, 0};
const Rgb kSilver{192, 192, 192};

// The 3x5 digit patterns, rows from the top.
const char* const kDigits[10][5] = {{"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
                                    {"###", "..#", "###", "#..", "###"}, {"###", "..#", "###", "..#", "###"},
                                    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
                                    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", "..#", "..#", "..#"},
                                    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "..#"}};

// The 3x5 block at (left, top) shows `digit` in `ink` on `paper`.
void ExpectDigit(const CalendarPicture& picture, int digit, int left, int top, Rgb ink, Rgb paper) {
  // Rows outer, columns inner, so a failure names the first wrong pixel in reading order; the
  // ASSERT returns from this helper only, and the calling test goes on.
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) {
      const bool isInk = kDigits[digit][y][x] == '#';
      ASSERT_EQ(picture.Pixel(left + x, top + y), isInk ? ink : paper)
          << "digit " << digit << " pixel " << x << "," << y << " at " << left << "," << top;
    }
  }
}

// Both corners are inclusive: ExpectFilled(p, 24, 13, 24, 67, c) checks the one-pixel column x =
// 24 from y = 13 to 67.
void ExpectFilled(const CalendarPicture& picture, int left, int top, int right, int bottom, Rgb color) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) ASSERT_EQ(picture.Pixel(x, y), color) << "at " << x << "," << y;
  }
}

// A new picture each time, so nothing left from an earlier composition can show;
// EveryPixelIsSetOnEachComposition checks the case of reusing one.
CalendarPicture Compose(const CalendarModel& model) {
  CalendarPicture picture;
  ComposePicture(model, picture);
  return picture;
}

TEST(ComposePicture, February2025InTheStartUpScheme) {
  FixedClock clock({2025, 2, 14});
  const CalendarModel model(clock);
  const CalendarPicture picture = Compose(model);

  // Month "2" without a leading zero, year "2025", all in yellow on the black background.
  ExpectFilled(picture, 0, 0, 5, 6, kBlack);
  // Month units at x = 6; a one-digit month leaves the tens block at x = 1 black, which the
  // ExpectFilled above covers. The year's four digits follow on row 7 at x = 1 + 4k.
  ExpectDigit(picture, 2, 6, 1, kYellow, kBlack);
  ExpectDigit(picture, 2, 1, 7, kYellow, kBlack);
  ExpectDigit(picture, 0, 5, 7, kYellow, kBlack);
  ExpectDigit(picture, 2, 9, 7, kYellow, kBlack);
  ExpectDigit(picture, 5, 13, 7, kYellow, kBlack);

  // Name column: silver with blue "ПН" for Monday, yellow with maroon "ВС" for Sunday.
  EXPECT_EQ(picture.Pixel(12, 13), kSilver);
  // The name glyphs start one pixel in from the column's corner (12, 13); Sunday's row starts at y
  // = 61, so its ink begins at 62.
  EXPECT_EQ(picture.Pixel(13, 14), kBlue);    // "П" top bar
  EXPECT_EQ(picture.Pixel(14, 15), kSilver);  // inside the "П"
  EXPECT_EQ(picture.Pixel(20, 14), kSilver);  // glyph column 7 is never drawn
  EXPECT_EQ(picture.Pixel(23, 19), kSilver);
  EXPECT_EQ(picture.Pixel(12, 61), kYellow);
  EXPECT_EQ(picture.Pixel(13, 62), kMaroon);

  // Day 1 (Saturday) in cell 6: black on white; day 2 (Sunday) in cell 7: maroon on yellow.
  ExpectDigit(picture, 1, 31, 54, kBlack, kWhite);
  // Day 1 has one digit, so the tens block x = 27..29 keeps the cell's white; 1 February 2025 is a
  // Saturday, so its cell is week column 2, row 6, glyph top 13 + 8·5 + 1 = 54.
  ExpectFilled(picture, 27, 54, 29, 58, kWhite);  // no leading zero
  ExpectDigit(picture, 2, 31, 62, kMaroon, kYellow);
  // Day 28 in cell 33: c = 6, r = 5.
  ExpectDigit(picture, 2, 71, 46, kBlack, kWhite);
  // Cell 33 gives c = 2 + (33 − 1) / 7 = 6 and r = (33 − 1) mod 7 + 1 = 5, so the cell's left is
  // 25 + 11·4 = 69, the tens at 71, the units at 75, the glyph top 13 + 8·4 + 1 = 46.
  ExpectDigit(picture, 8, 75, 46, kBlack, kWhite);
  // Empty cells 1 (Monday, c = 2) and 42 (Sunday, c = 7) in their own colours.
  ExpectFilled(picture, 25, 13, 34, 19, kWhite);
  // Cell 42, the last of six weeks, is c = 7, r = 7: x 80..89, y 61..67, yellow like every Sunday
  // cell even with no day in it.
  ExpectFilled(picture, 80, 61, 89, 67, kYellow);

  // Gaps and margins keep the background.
  ExpectFilled(picture, 24, 13, 24, 67, kBlack);
  // Like the column x = 24, the row y = 20 between weekday rows 1 and 2 is a gap; the margins
  // right of x = 89, below y = 67 and left of x = 12 keep the background too.
  ExpectFilled(picture, 12, 20, 89, 20, kBlack);
  ExpectFilled(picture, 90, 0, 100, 79, kBlack);
  ExpectFilled(picture, 0, 68, 100, 79, kBlack);
  ExpectFilled(picture, 0, 12, 11, 67, kBlack);
}

// Each case composes the named month and checks the day at the column and row its weekday gives; a
// case's tensLeft and unitsLeft follow the same 11-pixel column pitch.
TEST(ComposePicture, DaysLandInTheRowOfTheirWeekday) {
  struct Case {
    const char* name;
    CalendarDate month;
    int day;
    int tensLeft;  // 0 for one digit
    int unitsLeft;
    int top;
  } const cases[] = {
      {"a month beginning on Monday puts day 1 at c=2, r=1", {2025, 9, 1}, 1, 0, 31, 14},
      {"a 31-day month from Sunday ends at c=7, r=2", {2026, 3, 1}, 31, 82, 86, 22},
      {"a 31-day month from Saturday ends at c=7, r=1", {2026, 8, 1}, 31, 82, 86, 14},
      {"day 10 of February 2025 (Monday) at c=4, r=1", {2025, 2, 1}, 10, 49, 53, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FixedClock clock(c.month);
    const CalendarModel model(clock);
    const CalendarPicture picture = Compose(model);
    // IsSundayCell picks maroon on yellow or black on white, so a case need not state its day's
    // weekday.
    const Rgb ink = IsSundayCell(model.CellOfDayShown(c.day)) ? kMaroon : kBlack;
    const Rgb paper = IsSundayCell(model.CellOfDayShown(c.day)) ? kYellow : kWhite;
    // day % 10 and day / 10 split the number: day 31 gives a units 1 at x = 86 and a tens 3 at 82;
    // tensLeft 0 marks a one-digit day, whose tens block goes unchecked.
    ExpectDigit(picture, c.day % 10, c.unitsLeft, c.top, ink, paper);
    if (c.tensLeft != 0) ExpectDigit(picture, c.day / 10, c.tensLeft, c.top, ink, paper);
  }
}

TEST(ComposePicture, MonthAndYearDigits) {
  struct Case {
    CalendarDate month;
    int monthTens;  // -1: the tens position keeps the background
    int monthUnits;
    int year[4];
  } const cases[] = {
      {{2025, 12, 1}, 1, 2, {2, 0, 2, 5}}, {{2025, 10, 1}, 1, 0, {2, 0, 2, 5}}, {{1999, 9, 1}, -1, 9, {1, 9, 9, 9}},
      {{987, 3, 1}, -1, 3, {0, 9, 8, 7}},  {{1, 1, 1}, -1, 1, {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.month.Year << "-" << c.month.Month);
    FixedClock clock(c.month);
    const CalendarPicture picture = Compose(CalendarModel(clock));
    // A month below 10 draws no tens digit, so its block x 1..3, y 1..5 keeps the black
    // background.
    if (c.monthTens < 0) {
      ExpectFilled(picture, 1, 1, 3, 5, kBlack);
    } else {
      ExpectDigit(picture, c.monthTens, 1, 1, kYellow, kBlack);
    }
    ExpectDigit(picture, c.monthUnits, 6, 1, kYellow, kBlack);
    // The year is always four digits with leading zeros: 987 draws 0 9 8 7 and year 1 draws 0 0 0
    // 1, at x = 1, 5, 9, 13.
    for (int k = 0; k < 4; ++k) ExpectDigit(picture, c.year[k], 1 + 4 * k, 7, kYellow, kBlack);
  }
}

TEST(ComposePicture, MarkedCellsAreDrawnInTheirOwnColoursEmptyOnesIncluded) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  // Cell 1 holds no day in February 2025, whose first day is in cell 6, yet its red back colour
  // fills the whole cell.
  model.Cell(1).BackColor = clRed;    // empty
  model.Cell(10).BackColor = clNavy;  // day 5, Wednesday: c = 3, r = 3
  model.Cell(10).TextColor = clLime;
  model.SetRoleColor(ColorRole::DigitColor, clFuchsia);  // a role alone reaches no cell
  const CalendarPicture picture = Compose(model);
  ExpectFilled(picture, 25, 13, 34, 19, Rgb{255, 0, 0});
  ExpectDigit(picture, 5, 42, 30, Rgb{0, 255, 0}, Rgb{0, 0, 128});
  // Day 6 is in cell 11 (c = 3, r = 4, glyph top 38) and still black on white, though the
  // DigitColor role was set to fuchsia.
  ExpectDigit(picture, 6, 42, 38, kBlack, kWhite);
}

TEST(ComposePicture, SystemColoursAreDrawnInTheirCurrentValue) {
  FixedClock clock({2025, 2, 14});
  CalendarModel model(clock);
  model.SetRoleColor(ColorRole::CalendarBackColor, SystemColorBase + 15);  // button face
  // SystemColorBase + 15 names a system colour rather than an RGB value; ColorToRgb gives its
  // current value, which the pixel must equal.
  EXPECT_EQ(Compose(model).Pixel(0, 0), ColorToRgb(SystemColorBase + 15));
  // Without this, the check above could pass by both sides being the scheme's black.
  EXPECT_NE(ColorToRgb(SystemColorBase + 15), kBlack);
}

TEST(ComposePicture, EveryPixelIsSetOnEachComposition) {
  // 29 February 2024 puts a leap-year month under test.
  FixedClock clock({2024, 2, 29});
  const CalendarModel model(clock);
  CalendarPicture dirty;
  // Every pixel is first set to a colour no role uses, so any pixel ComposePicture skipped would
  // differ from the fresh composition.
  dirty.FillRect(0, 0, CalendarPicture::T300Width - 1, CalendarPicture::T300Height - 1, Rgb{1, 2, 3});
  ComposePicture(model, dirty);
  EXPECT_EQ(dirty, Compose(model));
  // A second pass over the already composed picture must change nothing, so the result depends on
  // the model alone.
  ComposePicture(model, dirty);
  EXPECT_EQ(dirty, Compose(model));
}

}  // namespace
}  // namespace tarvin
