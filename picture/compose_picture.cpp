#include "picture/compose_picture.h"

#include "model/calendar_date.h"

namespace tarvin {
namespace {

inline constexpr int NameGlyphColumns = 7;  // the weekday glyphs' columns 7..10 are never read
inline constexpr int PictureColumns = 7;    // the weekday names, then the six week columns
inline constexpr int YearDigits = 4;

// Sets the ink pixels of the glyph's first `columns` columns, each as a scale x scale block;
// paper is never drawn.
void DrawGlyph(CalendarPicture& picture, const Glyph& glyph, int left, int top, int columns, int scale, Rgb ink) {
  for (int x = 0; x < columns; ++x) {
    for (int y = 0; y < glyph.Height(); ++y) {
      if (!glyph.IsInk(x, y)) continue;
      const int blockLeft = left + x * scale;
      const int blockTop = top + y * scale;
      picture.FillRect(blockLeft, blockTop, blockLeft + scale - 1, blockTop + scale - 1, ink);
    }
  }
}

class Composer {
 public:
  Composer(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture, const GlyphSet& glyphs)
      : model_(model), layout_(layout), picture_(picture), glyphs_(glyphs) {}

  void Compose() {
    const CalendarState& state = model_.State();
    const int monthLength = DaysInMonth(state.Year, state.Month);
    picture_.Resize(layout_.Width, layout_.Height);
    picture_.FillRect(0, 0, layout_.Width - 1, layout_.Height - 1,
                      ColorToRgb(model_.RoleColor(ColorRole::CalendarBackColor)));
    DrawMonthAndYear();

    // Walk the week columns left to right and in each the rows Monday to Sunday; a day is drawn
    // in the first cell of the walk whose row is its weekday, so day d lands in cell f + d - 1.
    int day = 1;
    int cellNumber = 1;
    for (int c = 1; c <= PictureColumns; ++c) {
      for (int r = 1; r <= DaysInWeek; ++r) {
        if (c == 1) {
          DrawNameCell(r);
          continue;
        }
        const DayCell& cell = model_.Cell(cellNumber++);
        const int left = layout_.WeekLeft(c - 1);
        const int top = layout_.RowTop(r);
        picture_.FillRect(left, top, left + layout_.CellWidth - 1, top + layout_.CellHeight - 1,
                          ColorToRgb(cell.BackColor));
        if (day <= monthLength && WeekdayOf(state.Year, state.Month, day) == r) {
          const Rgb ink = ColorToRgb(cell.TextColor);
          DrawDigit(day % 10, left + layout_.UnitsOffset, top + layout_.GlyphOffset, ink);
          if (day >= 10) DrawDigit(day / 10, left + layout_.TensOffset, top + layout_.GlyphOffset, ink);
          ++day;
        }
      }
    }
  }

 private:
  void DrawDigit(int digit, int left, int top, Rgb ink) {
    const Glyph& glyph = glyphs_.Digit(digit);
    DrawGlyph(picture_, glyph, left, top, glyph.Width(), layout_.Scale, ink);
  }

  void DrawMonthAndYear() {
    const Rgb ink = ColorToRgb(model_.RoleColor(ColorRole::MonthYearColor));
    const int month = model_.State().Month;
    if (month >= 10) DrawDigit(month / 10, layout_.MonthTensLeft, layout_.MonthTop, ink);
    DrawDigit(month % 10, layout_.MonthUnitsLeft, layout_.MonthTop, ink);
    const std::string year = FourDigitYear(model_.State().Year);
    for (int k = 0; k < YearDigits; ++k) {
      DrawDigit(year[static_cast<std::size_t>(k)] - '0', layout_.YearLeft + k * layout_.YearPitch, layout_.YearTop,
                ink);
    }
  }

  void DrawNameCell(int r) {
    const bool sunday = r == DaysInWeek;
    const Rgb back = ColorToRgb(model_.RoleColor(sunday ? ColorRole::SundayBackColor : ColorRole::WeekdayBackColor));
    const Rgb ink = ColorToRgb(model_.RoleColor(sunday ? ColorRole::SundayColor : ColorRole::WeekdayNameColor));
    const int top = layout_.RowTop(r);
    picture_.FillRect(layout_.NameLeft, top, layout_.NameLeft + layout_.NameWidth - 1, top + layout_.CellHeight - 1,
                      back);
    DrawGlyph(picture_, glyphs_.Weekday(r), layout_.NameLeft + layout_.NameGlyphOffset, top + layout_.GlyphOffset,
              NameGlyphColumns, layout_.Scale, ink);
  }

  const CalendarModel& model_;
  const PictureLayout& layout_;
  CalendarPicture& picture_;
  const GlyphSet& glyphs_;
};

}  // namespace

void ComposePicture(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture,
                    const GlyphSet& glyphs) {
  Composer(model, layout, picture, glyphs).Compose();
}

void ComposePicture(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs) {
  ComposePicture(model, PictureLayout::T300(), picture, glyphs);
}

}  // namespace tarvin
