/*
 * Draws a month's calendar into a CalendarPicture, optionally over a person's picture. Composer
 * fills the background, the month and year digits, the weekday-name column and the day cells. When
 * given a PaintLog, Composer also records who painted each pixel and where each glyph sits.
 * ComposeOverPicture uses that log to copy the fitted picture into every pixel whose painter shows
 * it. It then runs Outliner, which judges each logged glyph by the contrast of the pixels ringing
 * its ink and paints an outline where too few read. The order is fixed: Compose fills the log,
 * then the copy, then the outlining, which reads the copied pixels.
 */
#include "picture/compose_picture.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "model/calendar_date.h"
#include "picture/text_contrast.h"

namespace tarvin {
namespace {

inline constexpr int NameGlyphColumns = 7;  // the weekday glyphs' columns 7..10 are never read
inline constexpr int PictureColumns = 7;    // the weekday names, then the six week columns
inline constexpr int YearDigits = 4;

// Who painted a pixel: a role, whether in a colour of the cell's own mark, whether as a glyph's
// ink; or nobody (outside the calendar's rectangle).
using Painter = std::uint8_t;
// A Painter keeps the role in its low three bits, since RoleOf masks with 7, and the flags above
// them. A role value of 8 or more would therefore collide with the flags.
inline constexpr Painter OwnColor = 8;
inline constexpr Painter Ink = 16;
inline constexpr Painter Outside = 32;

// For example, a role of value 3 painted in the cell's own colour as ink packs to 3 | 8 | 16 = 27.
Painter PainterOf(ColorRole role, bool own, bool ink) {
  return static_cast<Painter>(static_cast<int>(role) | (own ? OwnColor : 0) | (ink ? Ink : 0));
}
ColorRole RoleOf(Painter painter) { return static_cast<ColorRole>(painter & 7); }

// A glyph as drawn: enough to find its ink and the pixels round it again.
struct DrawnGlyph {
  // Borrowed from the GlyphSet. Outliner dereferences it after composing to find the ink again.
  const Glyph* Shape = nullptr;
  int Left = 0;
  int Top = 0;
  int Columns = 0;
  ColorRole TextRole = ColorRole::DigitColor;
  ColorRole BackRole = ColorRole::DayBackColor;
  bool OwnText = false;
  int Day = 0;
  Rgb Text;
};

// What the composer tells of each pixel and glyph, for the picture behind.
struct PaintLog {
  // One entry per pixel, row-major, width times height. The glyphs are kept in drawing order.
  std::vector<Painter> Painters;
  std::vector<DrawnGlyph> Glyphs;
};

class Composer {
 public:
  // Without a log, log_ stays null and every Log call returns at once, so plain composing records
  // nothing.
  Composer(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture, const GlyphSet& glyphs)
      : model_(model), layout_(layout), picture_(picture), glyphs_(glyphs) {}
  Composer(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture, const GlyphSet& glyphs,
           PaintLog& log)
      : model_(model), layout_(layout), picture_(picture), glyphs_(glyphs), log_(&log) {}

  void Compose() {
    const CalendarState& state = model_.State();
    const int monthLength = DaysInMonth(state.Year, state.Month);
    picture_.Resize(layout_.Width, layout_.Height);
    if (log_ != nullptr) {
      // Every entry starts as Outside, and only the calendar's bounds are then marked with the
      // background role. A pixel filled with the background colour outside the bounds therefore
      // still counts as Outside.
      log_->Painters.assign(static_cast<std::size_t>(layout_.Width) * static_cast<std::size_t>(layout_.Height),
                            Outside);
      log_->Glyphs.clear();
    }
    picture_.FillRect(0, 0, layout_.Width - 1, layout_.Height - 1,
                      ColorToRgb(model_.RoleColor(ColorRole::CalendarBackColor)));
    const CalendarBounds bounds = layout_.Bounds();
    Log(bounds.Left, bounds.Top, bounds.Right(), bounds.Bottom(),
        PainterOf(ColorRole::CalendarBackColor, false, false));
    DrawMonthAndYear();

    // Walk the week columns left to right and in each the rows Monday to Sunday; a day is drawn
    // in the first cell of the walk whose row is its weekday, so day d lands in cell f + d - 1.
    int day = 1;
    int cellNumber = 1;
    // Column 1 is the weekday-name column. The other six columns hold 6 x 7 = 42 day cells,
    // numbered without the name column.
    for (int c = 1; c <= PictureColumns; ++c) {
      for (int r = 1; r <= DaysInWeek; ++r) {
        if (c == 1) {
          DrawNameCell(r);
          continue;
        }
        // The number advances for every week cell, empty or not, so cells run 1..42 down each
        // column and then to the next.
        const int number = cellNumber++;
        const DayCell& cell = model_.Cell(number);
        const CellMark mark = model_.MarkOf(number);
        const bool sunday = IsSundayCell(number);
        const Roles roles{sunday ? ColorRole::SundayColor : ColorRole::DigitColor,
                          sunday ? ColorRole::SundayBackColor : ColorRole::DayBackColor, mark.Text, 0};
        const int left = layout_.WeekLeft(c - 1);
        const int top = layout_.RowTop(r);
        Fill(left, top, left + layout_.CellWidth - 1, top + layout_.CellHeight - 1, ColorToRgb(cell.BackColor),
             PainterOf(roles.Back, mark.Back, false));
        // If the 1st falls on row 3, cells 1 and 2 get only their background, and day 1 lands in
        // cell 3.
        if (day <= monthLength && WeekdayOf(state.Year, state.Month, day) == r) {
          const Rgb ink = ColorToRgb(cell.TextColor);
          // Day is kept only for a marked cell, so the report can name which day's mark it judges.
          const Roles dayRoles{roles.Text, roles.Back, roles.OwnText, mark.Any() ? day : 0};
          DrawDigit(day % 10, left + layout_.UnitsOffset, top + layout_.GlyphOffset, ink, dayRoles);
          // The units digit is always drawn; the tens digit only from day 10 on, at its own
          // offset.
          if (day >= 10) DrawDigit(day / 10, left + layout_.TensOffset, top + layout_.GlyphOffset, ink, dayRoles);
          ++day;
        }
      }
    }
  }

 private:
  // The roles a glyph's ink and the paper behind it play.
  struct Roles {
    ColorRole Text;
    ColorRole Back;
    bool OwnText = false;
    int Day = 0;
  };

  void Log(int left, int top, int right, int bottom, Painter painter) {
    if (log_ == nullptr) return;
    const int width = layout_.Width;
    // Clamps the rectangle to the picture, so a rectangle reaching past an edge is logged only
    // where it lies inside.
    for (int y = std::max(top, 0); y <= std::min(bottom, layout_.Height - 1); ++y) {
      const auto row = log_->Painters.begin() + static_cast<std::ptrdiff_t>(y) * width;
      std::fill(row + std::max(left, 0), row + std::min(right, width - 1) + 1, painter);
    }
  }

  void Fill(int left, int top, int right, int bottom, Rgb color, Painter painter) {
    picture_.FillRect(left, top, right, bottom, color);
    Log(left, top, right, bottom, painter);
  }

  // Sets the ink pixels of the glyph's first `columns` columns, each as a scale x scale block;
  // paper is never drawn.
  void DrawGlyph(const Glyph& glyph, int left, int top, int columns, Rgb ink, const Roles& roles) {
    const int scale = layout_.Scale;
    const Painter painter = PainterOf(roles.Text, roles.OwnText, true);
    for (int x = 0; x < columns; ++x) {
      for (int y = 0; y < glyph.Height(); ++y) {
        if (!glyph.IsInk(x, y)) continue;
        const int blockLeft = left + x * scale;
        const int blockTop = top + y * scale;
        Fill(blockLeft, blockTop, blockLeft + scale - 1, blockTop + scale - 1, ink, painter);
      }
    }
    // Logged after its ink, with enough for Outliner to rebuild the ink pixels through IsInk.
    if (log_ != nullptr)
      log_->Glyphs.push_back({&glyph, left, top, columns, roles.Text, roles.Back, roles.OwnText, roles.Day, ink});
  }

  void DrawDigit(int digit, int left, int top, Rgb ink, const Roles& roles) {
    const Glyph& glyph = glyphs_.Digit(digit);
    DrawGlyph(glyph, left, top, glyph.Width(), ink, roles);
  }

  void DrawMonthAndYear() {
    const Rgb ink = ColorToRgb(model_.RoleColor(ColorRole::MonthYearColor));
    // Month and year carry no mark of their own, so OwnText stays false and Day stays 0.
    const Roles roles{ColorRole::MonthYearColor, ColorRole::CalendarBackColor};
    const int month = model_.State().Month;
    if (month >= 10) DrawDigit(month / 10, layout_.MonthTensLeft, layout_.MonthTop, ink, roles);
    DrawDigit(month % 10, layout_.MonthUnitsLeft, layout_.MonthTop, ink, roles);
    const std::string year = FourDigitYear(model_.State().Year);
    for (int k = 0; k < YearDigits; ++k) {
      // FourDigitYear gives four characters, leading zeros included; subtracting '0' turns each
      // into the digit's glyph index.
      DrawDigit(year[static_cast<std::size_t>(k)] - '0', layout_.YearLeft + k * layout_.YearPitch, layout_.YearTop, ink,
                roles);
    }
  }

  void DrawNameCell(int r) {
    // The last row, DaysInWeek, is Sunday's and takes the Sunday roles.
    const bool sunday = r == DaysInWeek;
    const Roles roles{sunday ? ColorRole::SundayColor : ColorRole::WeekdayNameColor,
                      sunday ? ColorRole::SundayBackColor : ColorRole::WeekdayBackColor};
    const int top = layout_.RowTop(r);
    Fill(layout_.NameLeft, top, layout_.NameLeft + layout_.NameWidth - 1, top + layout_.CellHeight - 1,
         ColorToRgb(model_.RoleColor(roles.Back)), PainterOf(roles.Back, false, false));
    DrawGlyph(glyphs_.Weekday(r), layout_.NameLeft + layout_.NameGlyphOffset, top + layout_.GlyphOffset,
              NameGlyphColumns, ColorToRgb(model_.RoleColor(roles.Text)), roles);
  }

  const CalendarModel& model_;
  const PictureLayout& layout_;
  CalendarPicture& picture_;
  const GlyphSet& glyphs_;
  PaintLog* log_ = nullptr;
};

bool ShowsPictureAt(Painter painter, const PictureBehind& behind) {
  // Outside the calendar the picture always shows. A pixel in a cell's own colour never shows it.
  // Otherwise the painter's role decides.
  if (painter == Outside) return true;
  return (painter & OwnColor) == 0 && behind.ShowsRole(RoleOf(painter));
}

// The contrast line of the colour report (MinimumGifContrast), as a whole ratio.
inline constexpr int ReadableContrast = 2;

// Judges each glyph in a solid colour against the picture round it and outlines it where it
// would not read (see ComposeOverPicture).
class Outliner {
 public:
  Outliner(const CalendarModel& model, const PictureLayout& layout, const PictureBehind& behind, const PaintLog& log,
           CalendarPicture& picture)
      : model_(model), layout_(layout), behind_(behind), log_(log), picture_(picture) {}

  std::vector<GlyphOverPicture> Outline() {
    std::vector<GlyphOverPicture> judged;
    for (const DrawnGlyph& glyph : log_.Glyphs) {
      // Glyphs in their own colour are always judged, even when their role shows the picture.
      if (!glyph.OwnText && behind_.ShowsRole(glyph.TextRole)) continue;  // cut out of the picture
      FindRing(glyph);
      if (ring_.empty()) continue;
      // More than an eighth of the ring under the line is the ring's eighth-faintest pixel under it.
      const std::size_t eighth = ring_.size() / 8;
      // With a ring of 20 pixels, eighth is 2, and nth_element puts the third-faintest at index 2.
      // If that one reads under 2:1, then three of 20 (more than 2.5) do. A ring of fewer than 8
      // pixels has eighth 0, so its faintest pixel decides.
      std::nth_element(ring_.begin(), ring_.begin() + static_cast<std::ptrdiff_t>(eighth), ring_.end(),
                       [&](const Ringed& a, const Ringed& b) { return a.Contrast < b.Contrast; });
      // Before any outline, Behind is the judged ring pixel's colour as it now stands in the
      // picture.
      GlyphOverPicture over{glyph.TextRole, glyph.BackRole, glyph.Day, glyph.Text, ring_[eighth].Color, false};
      if (!ring_[eighth].Contrast.AtLeast(ReadableContrast)) {
        over.Behind = OutlineColor(glyph);
        over.Outlined = true;
        // The whole ring takes the outline, not only the faint pixels. Ring pixels lie within one
        // pixel of the ink, so the outline is 1 pixel wide at any scale.
        for (const Ringed& pixel : ring_) picture_.SetPixel(pixel.X, pixel.Y, over.Behind);
      }
      judged.push_back(over);
    }
    return judged;
  }

 private:
  struct Ringed {
    int X = 0;
    int Y = 0;
    Rgb Color;
    TextContrast Contrast;
  };

  // With a known display, both sides of every contrast are compared as that display shows them.
  Rgb Shown(Rgb color) const { return behind_.Display ? AsDisplayShows(color, *behind_.Display) : color; }

  bool IsInk(const DrawnGlyph& glyph, int x, int y) const {
    const int scale = layout_.Scale;
    // Pixels left of or above the glyph are rejected first: integer division truncates toward
    // zero, so x = Left - 1 at scale 2 would otherwise give column 0.
    if (x < glyph.Left || y < glyph.Top) return false;
    const int column = (x - glyph.Left) / scale;
    const int row = (y - glyph.Top) / scale;
    return column < glyph.Columns && row < glyph.Shape->Height() && glyph.Shape->IsInk(column, row);
  }

  // The pixels showing the picture that touch the glyph's ink, with their contrast to it.
  void FindRing(const DrawnGlyph& glyph) {
    ring_.clear();
    const int scale = layout_.Scale;
    const Rgb text = Shown(glyph.Text);
    // The scan box reaches one pixel past the ink on each side, since Left + Columns * scale is
    // the first column after it, clamped to the picture.
    const int right = std::min(glyph.Left + glyph.Columns * scale, layout_.Width - 1);
    const int bottom = std::min(glyph.Top + glyph.Shape->Height() * scale, layout_.Height - 1);
    for (int y = std::max(glyph.Top - 1, 0); y <= bottom; ++y) {
      for (int x = std::max(glyph.Left - 1, 0); x <= right; ++x) {
        const Painter painter = log_.Painters[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout_.Width) +
                                              static_cast<std::size_t>(x)];
        // Skips ink of any glyph, pixels that do not show the picture, and pixels with no ink of
        // this glyph among their eight neighbours.
        if ((painter & Ink) != 0 || !ShowsPictureAt(painter, behind_) || !TouchesInk(glyph, x, y)) continue;
        // Reads the composed picture, so the fitted picture's pixel is seen, or an outline an
        // earlier glyph already painted there.
        const Rgb color = picture_.Pixel(x, y);
        ring_.push_back({x, y, color, ContrastOf(text, Shown(color))});
      }
    }
  }

  bool TouchesInk(const DrawnGlyph& glyph, int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (IsInk(glyph, x + dx, y + dy)) return true;
      }
    }
    return false;
  }

  Rgb OutlineColor(const DrawnGlyph& glyph) const {
    const Rgb text = Shown(glyph.Text);
    const Rgb own = ColorToRgb(model_.RoleColor(glyph.BackRole));
    if (ContrastOf(text, Shown(own)).AtLeast(ReadableContrast)) return own;
    const Rgb black{0, 0, 0};
    const Rgb white{255, 255, 255};
    // Takes whichever of black and white contrasts more with the text; a tie goes to white.
    return ContrastOf(text, Shown(white)) < ContrastOf(text, Shown(black)) ? black : white;
  }

  const CalendarModel& model_;
  const PictureLayout& layout_;
  const PictureBehind& behind_;
  const PaintLog& log_;
  CalendarPicture& picture_;
  std::vector<Ringed> ring_;
};

}  // namespace

PictureBehind PictureBehind::Of(const CalendarPicture& fitted, const ColorScheme& scheme,
                                std::optional<DisplayBits> display) {
  PictureBehind behind{&fitted, {}, display};
  for (const ColorRole role : AllColorRoles) behind.Shows[static_cast<std::size_t>(role)] = scheme.ShowsPicture(role);
  return behind;
}

PictureComposition ComposeOverPicture(const CalendarModel& model, const PictureLayout& layout,
                                      const PictureBehind& behind, CalendarPicture& picture, const GlyphSet& glyphs) {
  // Throws std::invalid_argument when no picture is given or its size differs from the layout's.
  // Without this check, the pixel copy below would read outside the fitted picture.
  if (behind.Fitted == nullptr || behind.Fitted->Width() != layout.Width || behind.Fitted->Height() != layout.Height)
    throw std::invalid_argument("the picture behind is not fitted to the layout's screen");
  PaintLog log;
  Composer(model, layout, picture, glyphs, log).Compose();
  for (int y = 0; y < layout.Height; ++y) {
    for (int x = 0; x < layout.Width; ++x) {
      const Painter painter = log.Painters[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.Width) +
                                           static_cast<std::size_t>(x)];
      // Copies the fitted picture only where the log says that pixel shows it; every other pixel
      // keeps the colour Compose drew.
      if (ShowsPictureAt(painter, behind)) picture.SetPixel(x, y, behind.Fitted->Pixel(x, y));
    }
  }
  // Outlining must follow the copy, since the ring is judged on the picture pixels now in place.
  return {behind.Shows, Outliner(model, layout, behind, log, picture).Outline()};
}

void ComposePicture(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture,
                    const GlyphSet& glyphs) {
  Composer(model, layout, picture, glyphs).Compose();
}

void ComposePicture(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs) {
  // Uses the T300 layout.
  ComposePicture(model, PictureLayout::T300(), picture, glyphs);
}

}  // namespace tarvin
