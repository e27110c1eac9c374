#include "picture/fit_colors_to_gif.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "model/role_paint.h"
#include "picture/compose_picture.h"
#include "picture/gif_color_report.h"
#include "picture/phone_presets.h"

namespace tarvin {
namespace {

using ColorKey = std::uint32_t;

ColorKey KeyOf(Rgb color) {
  return std::uint32_t{color.Red} << 16 | std::uint32_t{color.Green} << 8 | std::uint32_t{color.Blue};
}

// Every colour the model can put on screen or into a picture.
std::vector<Rgb> ColorsOf(const CalendarModel& model) {
  std::vector<Rgb> colors;
  for (const ColorRole role : AllColorRoles) colors.push_back(ColorToRgb(model.RoleColor(role)));
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    colors.push_back(ColorToRgb(model.Cell(cell).BackColor));
    colors.push_back(ColorToRgb(model.Cell(cell).TextColor));
  }
  for (int row = 1; row <= DaysInWeek; ++row) {
    colors.push_back(ColorToRgb(model.NameCell(row).BackColor));
    colors.push_back(ColorToRgb(model.NameCell(row).TextColor));
  }
  colors.push_back(ColorToRgb(model.GridBackColor()));
  return colors;
}

// What the file can hold: the colours of its table.
using GifTable = std::vector<Rgb>;

// Adds what the file holds at each pixel of picture for that pixel's colour.
void LearnFrom(const CalendarPicture& picture, const GifReductionOptions& options, std::map<ColorKey, Rgb>& gifColor,
               GifTable* table = nullptr) {
  const GifPictureColors frame = ReduceForGif(picture, options);
  if (table != nullptr) *table = frame.Table;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) gifColor.try_emplace(KeyOf(picture.Pixel(x, y)), frame.At(x, y));
  }
}

// The colour each of the model's colours gets in the GIF of its own picture. A colour the picture
// does not show (the text colour of an empty cell, a role every cell of which is marked) is
// reduced in a picture of such colours alone; the window's cube maps each pixel on its own, so
// that is the colour any picture would give it.
std::map<ColorKey, Rgb> GifColorsOf(const CalendarModel& model, const CalendarPicture& picture,
                                    const GifReductionOptions& options, GifTable& table) {
  std::map<ColorKey, Rgb> gifColor;
  LearnFrom(picture, options, gifColor, &table);
  std::vector<Rgb> unseen;
  for (const Rgb color : ColorsOf(model)) {
    if (!gifColor.contains(KeyOf(color))) unseen.push_back(color);
  }
  if (unseen.empty()) return gifColor;
  CalendarPicture others;
  others.FillRect(0, 0, others.Width() - 1, others.Height() - 1, unseen.front());
  for (std::size_t i = 0; i < unseen.size(); ++i) {
    const int at = static_cast<int>(i);
    others.SetPixel(at % others.Width(), at / others.Width(), unseen[i]);
  }
  LearnFrom(others, options, gifColor);
  return gifColor;
}

// What the person will see of a colour the file holds: the display's colour, or the file's own
// where the display is not known.
class Seen {
 public:
  explicit Seen(std::optional<DisplayBits> display) : display_(display) {}
  Rgb operator()(Rgb held) const { return display_ ? AsDisplayShows(held, *display_) : held; }

 private:
  std::optional<DisplayBits> display_;
};

// Two colours seen as one, or a pair readable as `text` on `back` seen too faint.
bool Hidden(Rgb text, Rgb back, Rgb seenText, Rgb seenBack) {
  if (text != back && seenText == seenBack) return true;
  return ContrastRatio(text, back) >= MinimumGifContrast && ContrastRatio(seenText, seenBack) < MinimumGifContrast;
}

// The calendar over the person's picture, composed from a model's colours: the fit of the
// picture takes the calendar background's colour as its fill, so it is fitted for each.
class OverPicture {
 public:
  OverPicture(const PictureTarget& target, const MonthBackground& background)
      : target_(target), background_(background) {}

  PictureComposition Compose(const CalendarModel& model, CalendarPicture& picture) const {
    const PlacedBackground placed = PlaceBackground(background_, target_.Layout.Width, target_.Layout.Height,
                                                    ColorToRgb(model.RoleColor(ColorRole::CalendarBackColor)));
    return ComposeOverPicture(model, placed.Layout, PictureBehind::Of(*placed.Fitted, model.Scheme(), target_.Display),
                              picture);
  }

 private:
  const PictureTarget& target_;
  const MonthBackground& background_;
};

// What a text stands on before the fit and after it: its back colours, or over the picture what
// stands round its glyphs in each composition; nothing for a text the picture takes or hides.
struct Backs {
  Rgb Before;
  Rgb After;
};

class TextBacks {
 public:
  TextBacks(const PictureComposition* before, const PictureComposition* after, std::optional<DisplayBits> display)
      : before_(before), after_(after), display_(display) {}

  std::optional<Backs> Of(ColorRole text, ColorRole back, int day, bool ownText, bool ownBack, Backs plain) const {
    if (before_ == nullptr || after_ == nullptr) return plain;
    if (!ownText && before_->ShowsRole(text)) return std::nullopt;
    if (ownBack || !before_->ShowsRole(back)) return plain;
    const std::optional<Rgb> was = BehindText(*before_, text, day, display_);
    const std::optional<Rgb> now = BehindText(*after_, text, day, display_);
    if (!was || !now) return std::nullopt;
    return Backs{*was, *now};
  }

 private:
  const PictureComposition* before_;
  const PictureComposition* after_;
  std::optional<DisplayBits> display_;
};

// Text the fit would hide: as the pair was before the fit, or as the report of the fitted picture
// judges it, where the fitted colours are the picture's.
bool HidesText(Rgb text, Rgb back, Rgb fittedText, Rgb fittedBack, const Seen& seen) {
  return Hidden(text, back, seen(fittedText), seen(fittedBack)) ||
         Hidden(fittedText, fittedBack, seen(fittedText), seen(fittedBack));
}

std::uint32_t SquaredDistance(Rgb first, Rgb second) {
  const auto square = [](int a, int b) { return static_cast<std::uint32_t>((a - b) * (a - b)); };
  return square(first.Red, second.Red) + square(first.Green, second.Green) + square(first.Blue, second.Blue);
}

// The table colour nearest `text` that reads on `back`. The cube rounds each channel on its own and
// measures no distance; the table lookups measure the squared distance and take the first on a
// tie, and so does this. Black or white always reads at more than 4:1 on any
// colour, so with them in the table there is one; without any, the text stays.
TColor NearestReadable(Rgb text, Rgb back, const GifTable& table, const Seen& seen, TColor otherwise) {
  const Rgb* best = nullptr;
  for (const Rgb& candidate : table) {
    if (ContrastRatio(candidate, back) < MinimumGifContrast) continue;
    if (ContrastRatio(seen(candidate), seen(back)) < MinimumGifContrast) continue;
    if (best == nullptr || SquaredDistance(candidate, text) < SquaredDistance(*best, text)) best = &candidate;
  }
  return best == nullptr ? otherwise : MakeColor(best->Red, best->Green, best->Blue);
}

// Where a role's text is drawn unmarked: the cells of its kind whose text followed the role before
// the fit, and the name cells that preview it.
void GiveRoleText(CalendarModel& model, const CalendarModel& before, ColorRole role, TColor color) {
  model.SetRoleColor(role, color);
  for (const RolePaint& paint : RolePaints) {
    if (paint.Role != role || paint.Layer != PaintedLayer::Text) continue;
    for (int cell = 1; cell <= DayCellCount; ++cell) {
      if (ElementOfCell(cell) != paint.Element || before.MarkOf(cell).Text) continue;
      model.Cell(cell).TextColor = color;
    }
    for (int row = 1; row <= DaysInWeek; ++row) {
      if (ElementOfNameRow(row) == paint.Element) model.NameCell(row).TextColor = color;
    }
  }
}

// After the plain fit, text that it would hide takes the nearest colour that still reads: first
// the roles' pairs, then each day whose cell carries a mark, against the colours it now has.
void KeepTextReadable(CalendarModel& model, const CalendarModel& before, const GifTable& table, const Seen& seen,
                      const TextBacks& backs) {
  for (const RolePair pair : RolePairs) {
    const Rgb text = ColorToRgb(before.RoleColor(pair.Text));
    const auto on = backs.Of(pair.Text, pair.Back, 0, false, false,
                             {ColorToRgb(before.RoleColor(pair.Back)), ColorToRgb(model.RoleColor(pair.Back))});
    if (!on || !HidesText(text, on->Before, ColorToRgb(model.RoleColor(pair.Text)), on->After, seen)) continue;
    GiveRoleText(model, before, pair.Text, NearestReadable(text, on->After, table, seen, model.RoleColor(pair.Text)));
  }
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    const DayCell& was = before.Cell(cell);
    DayCell& now = model.Cell(cell);
    if (was.Text.empty()) continue;
    const Rgb text = ColorToRgb(was.TextColor);
    const CellMark mark = before.MarkOf(cell);
    const bool sunday = IsSundayCell(cell);
    const auto on = backs.Of(sunday ? ColorRole::SundayColor : ColorRole::DigitColor,
                             sunday ? ColorRole::SundayBackColor : ColorRole::DayBackColor,
                             mark.Any() ? before.Grid().DayOf(cell).value_or(0) : 0, mark.Text, mark.Back,
                             {ColorToRgb(was.BackColor), ColorToRgb(now.BackColor)});
    if (!on || !HidesText(text, on->Before, ColorToRgb(now.TextColor), on->After, seen)) continue;
    now.TextColor = NearestReadable(text, on->After, table, seen, now.TextColor);
  }
}

}  // namespace

void FitColorsToGif(CalendarModel& model, const PictureTarget& target, const GifReductionOptions& options) {
  FitColorsToGif(model, target, options, MonthBackground{});
}

void FitColorsToGif(CalendarModel& model, const PictureTarget& target, const GifReductionOptions& options,
                    const MonthBackground& background) {
  const CalendarModel before = model;
  const OverPicture over(target, background);
  CalendarPicture picture;
  std::optional<PictureComposition> beforeOver;
  if (background.Picture) {
    beforeOver = over.Compose(model, picture);
  } else {
    ComposePicture(model, target.Layout, picture);
  }
  GifTable table;
  const std::map<ColorKey, Rgb> gifColor = GifColorsOf(model, picture, options, table);
  const auto fitted = [&gifColor](TColor color) {
    const Rgb held = gifColor.at(KeyOf(ColorToRgb(color)));
    return MakeColor(held.Red, held.Green, held.Blue);
  };
  for (const ColorRole role : AllColorRoles) model.SetRoleColor(role, fitted(model.RoleColor(role)));
  // Each cell and name cell is fitted from its own colour, so a cell that showed its role's
  // colour shows the fitted role colour and a mark shows its own colour fitted.
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    DayCell& own = model.Cell(cell);
    own.BackColor = fitted(own.BackColor);
    own.TextColor = fitted(own.TextColor);
  }
  for (int row = 1; row <= DaysInWeek; ++row) {
    WeekdayNameCell& name = model.NameCell(row);
    name.BackColor = fitted(name.BackColor);
    name.TextColor = fitted(name.TextColor);
  }
  model.SetGridBackColor(fitted(model.GridBackColor()));
  std::optional<PictureComposition> afterOver;
  if (background.Picture) afterOver = over.Compose(model, picture);
  KeepTextReadable(model, before, table, Seen(target.Display),
                   TextBacks(beforeOver ? &*beforeOver : nullptr, afterOver ? &*afterOver : nullptr, target.Display));
}

}  // namespace tarvin
