// What the GIF does to the picture's colours: every colour of a composed picture with the colour
// the saved file holds in its place, and the text/background pairs that the file makes one
// colour or too faint to read although the window tells them apart.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "model/calendar_model.h"
#include "picture/calendar_picture.h"
#include "picture/compose_picture.h"
#include "picture/gif_export.h"
#include "picture/phone_presets.h"

namespace tarvin {

// Text on a background below this WCAG contrast ratio is reported as hard to read. WCAG asks
// 3:1 of large text; the start-up scheme's faintest pair, blue names on the grey the cube saves
// for silver, has 3.02:1 in the GIF and reads on the phone, so the line sits well below it, at
// 2:1. Neighbouring cube greys in the bright half (153 and 204, 1.77:1) fall under it.
inline constexpr double MinimumGifContrast = 2.0;

// The pairs of roles drawn on each other in the picture: day numbers on their cells, the weekday
// names on their column, the Sunday names and numbers, the month and year on the calendar's
// background.
struct RolePair {
  ColorRole Text;
  ColorRole Back;
};

inline constexpr std::array<RolePair, 4> RolePairs = {{
    {ColorRole::DigitColor, ColorRole::DayBackColor},
    {ColorRole::WeekdayNameColor, ColorRole::WeekdayBackColor},
    {ColorRole::SundayColor, ColorRole::SundayBackColor},
    {ColorRole::MonthYearColor, ColorRole::CalendarBackColor},
}};

// WCAG's contrast ratio of two sRGB colours, from 1 (equal) to 21 (black and white).
double ContrastRatio(Rgb first, Rgb second);

// What stands behind a text drawn over the picture, as the glyphs of `over` with that text role
// and day (0: the role's unmarked glyphs) found it: the faintest of them as `display` shows
// them. Nothing where no such glyph stood over the picture.
std::optional<Rgb> BehindText(const PictureComposition& over, ColorRole text, int day,
                              std::optional<DisplayBits> display);

// One colour of the picture.
struct GifColor {
  Rgb Picture;
  Rgb Gif;        // what the file holds in its place (for most of its pixels, when dithered)
  Rgb Shown;      // what the phone's display shows for it; Gif when no display is given
  int Index = 0;  // that colour's entry in the file's colour table
  int PixelCount = 0;
  std::vector<ColorRole> Roles;  // the roles of this colour
  std::vector<int> MarkedDays;   // the marked days that carry it as text or background colour

  bool Changed() const { return Picture != Gif || Gif != Shown; }
};

enum class PairProblem {
  Merged,       // two colours in the picture, one in the file or on the display
  LowContrast,  // readable in the picture by MinimumGifContrast, not in the file or on the display
};

// Text drawn on a background: a role's text on its background, or a marked day's own colours
// (then the roles are those its cell has unmarked).
struct ColorPair {
  ColorRole TextRole = ColorRole::DigitColor;
  ColorRole BackRole = ColorRole::DayBackColor;
  int Day = 0;  // a marked day's number; 0 for a pair of roles
  Rgb Text;
  Rgb Back;
};

struct PairWarning {
  ColorPair Pair;
  PairProblem Problem = PairProblem::Merged;
  Rgb GifText;  // on the display, when the report is made for one
  Rgb GifBack;
  double PictureContrast = 1;
  double GifContrast = 1;
  bool OnDisplay = false;  // judged on the display's colours, which merge or fade what the file keeps
};

// A pair that reads badly already in the picture, as the window shows it: the file cannot be
// blamed for it, yet it should not pass in silence.
struct FaintPair {
  ColorPair Pair;
  double Contrast = 1;
};

struct GifColorReport {
  GifPictureColors Frame;        // the picture as the file holds it
  std::vector<GifColor> Colors;  // every colour of the picture, in the order rows meet them
  std::vector<PairWarning> Warnings;
  std::vector<FaintPair> FaintInWindow;  // below MinimumGifContrast in the picture itself

  std::vector<GifColor> Changes() const;
  // Nothing changes colour and nothing warns, as when the reduction keeps every colour.
  bool Empty() const { return Changes().empty() && Warnings.empty(); }
};

// `model` is the one the picture was composed from: it says which colour plays which role and
// which days are marked. A pair is looked at only where both its colours are in the picture.
// With a display, readability is judged on the colours it shows: two colours of the file that
// the display shows as one are merged. For a picture composed over the person's picture
// (`over`, from ComposeOverPicture), a text over a role that shows the picture is judged against
// what stands round its glyphs in the composed picture (GlyphOverPicture::Behind, the faintest
// glyph of the pair on the display), not against the role's colour; a text whose own role shows
// the picture has no colour to judge and is left out. Without `over` nothing changes.
GifColorReport ReportGifColors(const CalendarPicture& picture, const CalendarModel& model,
                               const GifReductionOptions& options = {},
                               std::optional<DisplayBits> display = std::nullopt,
                               const PictureComposition* over = nullptr);

// The same from the reduction the GIF file was written with (EncodeCalendarGifAndFrame), so that
// the picture is reduced once. Throws std::invalid_argument for a frame of another size.
GifColorReport ReportGifColorsOfFrame(const CalendarPicture& picture, const CalendarModel& model,
                                      GifPictureColors frame, std::optional<DisplayBits> display = std::nullopt,
                                      const PictureComposition* over = nullptr);

// One line each, in Russian, for the window and tarvin-cli. A change names the file's colour
// only where it differs from the picture's: "«цифры»: (0, 0, 51) → на экране (0, 0, 0), …".
std::string DescribeChange(const GifColor& color);
std::string DescribeWarning(const PairWarning& warning);
// "уже в окне плохо читается: «цифры» на «фон цифр», 1,18:1".
std::string DescribeFaintPair(const FaintPair& faint);

}  // namespace tarvin
