#include "picture/compose_picture.h"

#include "model/calendar_date.h"

namespace tarvin {
namespace {

// Where things stand in the picture (inclusive pixel ranges; rows r = 1..7, columns c = 1..7
// where column 1 is the weekday names and 2..7 the six week columns).
inline constexpr int MonthTop = 1;
inline constexpr int MonthTensLeft = 1;
inline constexpr int MonthUnitsLeft = 6;
inline constexpr int YearTop = 7;
inline constexpr int NameColumnLeft = 12;
inline constexpr int NameColumnRight = 23;
inline constexpr int NameGlyphLeft = 13;
inline constexpr int NameGlyphColumns = 7;  // the weekday glyphs' columns 7..10 are never read
inline constexpr int PictureColumns = 7;

constexpr int RowTop(int r) { return 8 * r + 5; }
constexpr int RowBottom(int r) { return 8 * r + 11; }
constexpr int GlyphTop(int r) { return 8 * r + 6; }
constexpr int CellLeft(int c) { return 11 * c + 3; }
constexpr int CellRight(int c) { return 11 * c + 12; }
constexpr int UnitsLeft(int c) { return 11 * c + 9; }
constexpr int TensLeft(int c) { return 11 * c + 5; }
constexpr int YearDigitLeft(int k) { return 4 * k - 3; }

// Sets the ink pixels of the glyph's first `columns` columns; paper is never drawn.
void DrawGlyph(CalendarPicture& picture, const Glyph& glyph, int left, int top, int columns, Rgb ink) {
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < glyph.Height(); ++y) {
      if (glyph.IsInk(x, y)) picture.SetPixel(left + x, top + y, ink);
    }
  }
}

void DrawDigit(CalendarPicture& picture, const GlyphSet& glyphs, int digit, int left, int top, Rgb ink) {
  const Glyph& glyph = glyphs.Digit(digit);
  DrawGlyph(picture, glyph, left, top, glyph.Width(), ink);
}

void DrawMonthAndYear(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs) {
  const Rgb ink = ColorToRgb(model.RoleColor(ColorRole::MonthYearColor));
  const int month = model.State().Month;
  if (month >= 10) DrawDigit(picture, glyphs, month / 10, MonthTensLeft, MonthTop, ink);
  DrawDigit(picture, glyphs, month % 10, MonthUnitsLeft, MonthTop, ink);
  const std::string year = FourDigitYear(model.State().Year);
  for (int k = 1; k <= 4; ++k) {
    DrawDigit(picture, glyphs, year[static_cast<std::size_t>(k - 1)] - '0', YearDigitLeft(k), YearTop, ink);
  }
}

void DrawNameCell(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs, int r) {
  const bool sunday = r == DaysInWeek;
  const Rgb back = ColorToRgb(model.RoleColor(sunday ? ColorRole::SundayBackColor : ColorRole::WeekdayBackColor));
  const Rgb ink = ColorToRgb(model.RoleColor(sunday ? ColorRole::SundayColor : ColorRole::WeekdayNameColor));
  picture.FillRect(NameColumnLeft, RowTop(r), NameColumnRight, RowBottom(r), back);
  DrawGlyph(picture, glyphs.Weekday(r), NameGlyphLeft, GlyphTop(r), NameGlyphColumns, ink);
}

}  // namespace

void ComposePicture(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs) {
  const CalendarState& state = model.State();
  const int monthLength = DaysInMonth(state.Year, state.Month);
  picture.FillRect(0, 0, CalendarPicture::T300Width - 1, CalendarPicture::T300Height - 1,
                   ColorToRgb(model.RoleColor(ColorRole::CalendarBackColor)));
  DrawMonthAndYear(model, picture, glyphs);

  // Walk the week columns left to right and in each the rows Monday to Sunday; a day is drawn
  // in the first cell of the walk whose row is its weekday, so day d lands in cell f + d - 1.
  int day = 1;
  int cellNumber = 1;
  for (int c = 1; c <= PictureColumns; ++c) {
    for (int r = 1; r <= DaysInWeek; ++r) {
      if (c == 1) {
        DrawNameCell(model, picture, glyphs, r);
        continue;
      }
      const DayCell& cell = model.Cell(cellNumber++);
      picture.FillRect(CellLeft(c), RowTop(r), CellRight(c), RowBottom(r), ColorToRgb(cell.BackColor));
      if (day <= monthLength && WeekdayOf(state.Year, state.Month, day) == r) {
        const Rgb ink = ColorToRgb(cell.TextColor);
        DrawDigit(picture, glyphs, day % 10, UnitsLeft(c), GlyphTop(r), ink);
        if (day >= 10) DrawDigit(picture, glyphs, day / 10, TensLeft(c), GlyphTop(r), ink);
        ++day;
      }
    }
  }
}

}  // namespace tarvin
