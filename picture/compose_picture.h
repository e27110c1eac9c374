// Composes the calendar picture of the month shown, pixel by pixel from the built-in glyphs:
// month and year digits, the weekday-name column, then the six week columns of day cells, each
// day drawn in its cell's own colours, everything where the picture's layout puts it.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"
#include "picture/glyph_set.h"
#include "picture/phone_presets.h"
#include "picture/picture_layout.h"

namespace tarvin {

// The picture takes the layout's size; every pixel is set on each call. Years below 1000 are
// drawn with leading zeros.
void ComposePicture(const CalendarModel& model, const PictureLayout& layout, CalendarPicture& picture,
                    const GlyphSet& glyphs = GlyphSet::BuiltIn());

// The T300's picture, 101 x 80.
void ComposePicture(const CalendarModel& model, CalendarPicture& picture, const GlyphSet& glyphs = GlyphSet::BuiltIn());

// What stands behind the calendar: the person's picture fitted to the screen (FitBackground),
// which roles show it in place of their colours, and the display whose colours say whether a
// glyph over it reads (the colours themselves where the display is not known).
struct PictureBehind {
  const CalendarPicture* Fitted = nullptr;  // the layout's size; borrowed
  std::array<bool, ColorRoleCount> Shows{};
  std::optional<DisplayBits> Display;

  bool ShowsRole(ColorRole role) const { return Shows[static_cast<std::size_t>(role)]; }
  static PictureBehind Of(const CalendarPicture& fitted, const ColorScheme& scheme, std::optional<DisplayBits> display);
};

// A glyph drawn in a solid colour over pixels that show the picture, and what stands round it
// in the composed picture: the outline's colour where it has one, else the judged pixel of the
// picture (see ComposeOverPicture). The colour report judges the text by it.
struct GlyphOverPicture {
  ColorRole TextRole = ColorRole::DigitColor;
  ColorRole BackRole = ColorRole::DayBackColor;
  int Day = 0;  // the day of a cell carrying a mark of its own; 0 otherwise
  Rgb Text;
  Rgb Behind;
  bool Outlined = false;
};

// What composing over the picture found: which roles showed it, and each glyph judged over it.
struct PictureComposition {
  std::array<bool, ColorRoleCount> Shows{};
  std::vector<GlyphOverPicture> Glyphs;

  bool ShowsRole(ColorRole role) const { return Shows[static_cast<std::size_t>(role)]; }
};

// The calendar over the picture. Every pixel a role paints takes the picture's pixel where that
// role shows the picture, else the role's colour as ComposePicture draws it; outside the
// calendar's cells and glyphs the calendar background's role decides, and outside the calendar's
// rectangle (PictureLayout::Bounds) the picture always shows. A day cell carrying a mark of
// its own (a colour set by hand or by a date source, one that differs from its role's) keeps
// its marked colours: the mark is the point of the cell, and a picture behind it would hide it.
// Each layer counts alone: a cell marked in its text only shows the picture behind the text if
// its role does.
//
// Readability: a glyph in a solid colour is judged against the ring of pixels that touch its
// ink (8-neighbourhood) and show the picture, on the display: where more than an eighth of them
// read under 2:1 (MinimumGifContrast), those ring pixels all take the outline colour, a 1-pixel
// outline at any glyph factor. The outline colour is the back role's own colour (the colour the
// person chose for what stands behind this text) where that reads at 2:1 against the text on
// the display; else black or white, whichever reads more. A glyph whose role shows the picture is
// not judged: it has no colour of its own.
PictureComposition ComposeOverPicture(const CalendarModel& model, const PictureLayout& layout,
                                      const PictureBehind& behind, CalendarPicture& picture,
                                      const GlyphSet& glyphs = GlyphSet::BuiltIn());

}  // namespace tarvin
