#include "picture/gif_color_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <utility>

#include "picture/text_contrast.h"

namespace tarvin {
namespace {

using ColorKey = std::uint32_t;

// A GIF colour table holds at most this many entries.
inline constexpr std::size_t MaxGifColors = 256;

ColorKey KeyOf(Rgb color) {
  return std::uint32_t{color.Red} << 16 | std::uint32_t{color.Green} << 8 | std::uint32_t{color.Blue};
}

// sRGB's transfer curve undone: a channel's share of linear light.
double LinearChannel(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(Rgb color) {
  return 0.2126 * LinearChannel(color.Red) + 0.7152 * LinearChannel(color.Green) + 0.0722 * LinearChannel(color.Blue);
}

// The picture's colours by their key, each with its place in the list of colours: open
// addressing in a table kept at least twice as large as the colours it holds, so that a picture
// composed over a photo (a colour for almost every pixel) costs a step or two a pixel.
class ColorPlaces {
 public:
  static constexpr std::uint32_t None = 0xFFFFFFFF;

  ColorPlaces() : slots_(std::size_t{1} << bits_, {0, None}) {}

  // The key's place, or None.
  std::uint32_t Find(ColorKey key) const { return slots_[SlotOf(key)].Place; }
  // The key's place, given `place` when it is new.
  std::uint32_t Add(ColorKey key, std::uint32_t place) {
    Slot& slot = slots_[SlotOf(key)];
    if (slot.Place != None) return slot.Place;
    slot = {key, place};
    if (++count_ * 2 > slots_.size()) Grow();
    return place;
  }

 private:
  struct Slot {
    ColorKey Key;
    std::uint32_t Place;
  };

  std::size_t SlotOf(ColorKey key) const {
    // The high bits of a multiplicative hash: the low ones of a key alone would crowd a gradient.
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> (64 - bits_));
    while (slots_[at].Place != None && slots_[at].Key != key) at = (at + 1) & mask;
    return at;
  }

  void Grow() {
    std::vector<Slot> old(slots_.size() * 2, {0, None});
    ++bits_;
    std::swap(old, slots_);
    for (const Slot& slot : old) {
      if (slot.Place != None) slots_[SlotOf(slot.Key)] = slot;
    }
  }

  int bits_ = 10;
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

// The picture's colours in the order rows meet them, each with the entry of the file's table
// that most of its pixels get (the lowest of equals): with dithering one colour may be spread
// over several. The pixels are then taken colour by colour, so that each colour's counts of
// table entries are one table used again, cleared where it was counted.
std::vector<GifColor> CollectColors(const CalendarPicture& picture, const GifPictureColors& frame,
                                    std::optional<DisplayBits> display, ColorPlaces& places) {
  std::vector<GifColor> colors;
  const std::vector<Rgb>& pixels = picture.Pixels();
  if (frame.Indices.size() != pixels.size()) throw std::invalid_argument("the GIF frame is not the picture's");
  // A composed picture runs in long stretches of one colour: a pixel like the one before it
  // is not looked up.
  std::vector<std::uint32_t> placeOf(pixels.size());
  std::uint32_t current = ColorPlaces::None;
  ColorKey currentKey = 0;
  for (std::size_t at = 0; at < pixels.size(); ++at) {
    const ColorKey key = KeyOf(pixels[at]);
    if (current == ColorPlaces::None || key != currentKey) {
      currentKey = key;
      current = places.Add(key, static_cast<std::uint32_t>(colors.size()));
      if (current == colors.size()) colors.push_back({pixels[at], {}, {}, 0, 0, {}, {}});
    }
    ++colors[current].PixelCount;
    placeOf[at] = current;
  }
  // Each colour's table entries, gathered colour by colour.
  std::vector<std::size_t> start(colors.size() + 1, 0);
  for (std::size_t i = 0; i < colors.size(); ++i)
    start[i + 1] = start[i] + static_cast<std::size_t>(colors[i].PixelCount);
  std::vector<std::uint8_t> entries(pixels.size());
  {
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    for (std::size_t at = 0; at < pixels.size(); ++at) entries[next[placeOf[at]]++] = frame.Indices[at];
  }
  std::array<int, MaxGifColors> counts{};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    const auto from = entries.begin() + static_cast<std::ptrdiff_t>(start[i]);
    const auto to = entries.begin() + static_cast<std::ptrdiff_t>(start[i + 1]);
    int most = 0;
    std::uint8_t index = 0;
    for (auto entry = from; entry != to; ++entry) {
      const int count = ++counts[*entry];
      if (count > most || (count == most && *entry < index)) {
        most = count;
        index = *entry;
      }
    }
    for (auto entry = from; entry != to; ++entry) counts[*entry] = 0;
    colors[i].Index = index;
    colors[i].Gif = frame.Table.at(index);
    colors[i].Shown = display ? AsDisplayShows(colors[i].Gif, *display) : colors[i].Gif;
  }
  return colors;
}

// The colours a cell carries as marks: those that differ from its roles'.
struct CellMarks {
  std::optional<Rgb> Back;
  std::optional<Rgb> Text;
};

CellMarks MarksOf(const CalendarModel& model, int cell) {
  CellMarks marks;
  const DayCell& own = model.Cell(cell);
  const CellMark mark = model.MarkOf(cell);
  if (mark.Back) marks.Back = ColorToRgb(own.BackColor);
  if (mark.Text) marks.Text = ColorToRgb(own.TextColor);
  return marks;
}

// The roles in their order, then the marked days in the cells' order, each given to the colours
// it uses; the model is read once, whatever the number of colours.
void NameUsers(std::vector<GifColor>& colors, const CalendarModel& model, const ColorPlaces& places) {
  const auto colorOf = [&](Rgb rgb) -> GifColor* {
    const std::uint32_t place = places.Find(KeyOf(rgb));
    return place == ColorPlaces::None ? nullptr : &colors[place];
  };
  for (const ColorRole role : AllColorRoles) {
    if (GifColor* color = colorOf(ColorToRgb(model.RoleColor(role)))) color->Roles.push_back(role);
  }
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    const auto day = model.Grid().DayOf(cell);
    if (!day) continue;
    const CellMarks marks = MarksOf(model, cell);
    GifColor* back = marks.Back ? colorOf(*marks.Back) : nullptr;
    GifColor* text = marks.Text ? colorOf(*marks.Text) : nullptr;
    if (back != nullptr) back->MarkedDays.push_back(*day);
    if (text != nullptr && text != back) text->MarkedDays.push_back(*day);
  }
}

// A pair as the picture shows it: over the person's picture, a solid text against what stands
// round its glyphs; nothing for a text cut out of the picture or one the picture hides.
std::optional<ColorPair> AsComposed(ColorPair pair, bool ownText, bool ownBack, const PictureComposition* over,
                                    std::optional<DisplayBits> display) {
  if (over == nullptr) return pair;
  if (!ownText && over->ShowsRole(pair.TextRole)) return std::nullopt;
  if (ownBack || !over->ShowsRole(pair.BackRole)) return pair;
  const std::optional<Rgb> behind = BehindText(*over, pair.TextRole, pair.Day, display);
  if (!behind) return std::nullopt;
  pair.Back = *behind;
  return pair;
}

// Every pair of text on background the model draws: the four of the roles, then each marked day.
std::vector<ColorPair> PairsOf(const CalendarModel& model, const PictureComposition* over,
                               std::optional<DisplayBits> display) {
  std::vector<ColorPair> pairs;
  const auto add = [&](const ColorPair& pair, bool ownText, bool ownBack) {
    if (auto composed = AsComposed(pair, ownText, ownBack, over, display)) pairs.push_back(*composed);
  };
  for (const RolePair roles : RolePairs) {
    add({roles.Text, roles.Back, 0, ColorToRgb(model.RoleColor(roles.Text)), ColorToRgb(model.RoleColor(roles.Back))},
        false, false);
  }
  for (int cell = 1; cell <= DayCellCount; ++cell) {
    const auto day = model.Grid().DayOf(cell);
    const CellMarks marks = MarksOf(model, cell);
    if (!day || (!marks.Back && !marks.Text)) continue;
    const bool sunday = IsSundayCell(cell);
    add({sunday ? ColorRole::SundayColor : ColorRole::DigitColor,
         sunday ? ColorRole::SundayBackColor : ColorRole::DayBackColor, *day, ColorToRgb(model.Cell(cell).TextColor),
         ColorToRgb(model.Cell(cell).BackColor)},
        marks.Text.has_value(), marks.Back.has_value());
  }
  return pairs;
}

// What the file does to a pair, if anything worth a warning: distinct colours merged, or a
// contrast that was enough in the picture and is not in the file.
std::optional<PairWarning> Judge(const ColorPair& pair, const GifColor& text, const GifColor& back) {
  PairWarning warning{pair,
                      PairProblem::Merged,
                      text.Shown,
                      back.Shown,
                      ContrastRatio(pair.Text, pair.Back),
                      ContrastRatio(text.Shown, back.Shown),
                      text.Shown != text.Gif || back.Shown != back.Gif};
  if (pair.Text != pair.Back && text.Shown == back.Shown) return warning;
  if (warning.GifContrast < MinimumGifContrast && warning.PictureContrast >= MinimumGifContrast) {
    warning.Problem = PairProblem::LowContrast;
    return warning;
  }
  return std::nullopt;
}

std::string ColorText(Rgb color) {
  std::string text = "(";
  text += std::to_string(color.Red);
  text += ", ";
  text += std::to_string(color.Green);
  text += ", ";
  text += std::to_string(color.Blue);
  text += ")";
  return text;
}

// A ratio with a decimal comma, as Russian writes it, whatever the machine's locale: "1,77:1".
// Cut, not rounded, so that a ratio under the line is never written as the line itself.
std::string RatioText(double ratio, int decimals) {
  long long unit = 1;
  for (int i = 0; i < decimals; ++i) unit *= 10;
  const auto units = static_cast<long long>(std::floor(ratio * static_cast<double>(unit)));
  std::string text = std::to_string(units / unit);
  if (decimals > 0) {
    const std::string fraction = std::to_string(units % unit);
    text += ',' + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
  }
  return text + ":1";
}

std::string Quoted(ColorRole role) { return std::string("«") + RoleCaption(role) + "»"; }

std::string PairName(const ColorPair& pair) {
  if (pair.Day != 0) return "помеченный день " + std::to_string(pair.Day);
  return Quoted(pair.TextRole) + " на " + Quoted(pair.BackRole);
}

}  // namespace

double ContrastRatio(Rgb first, Rgb second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<GifColor> GifColorReport::Changes() const {
  std::vector<GifColor> changed;
  for (const GifColor& color : Colors) {
    if (color.Changed()) changed.push_back(color);
  }
  return changed;
}

std::optional<Rgb> BehindText(const PictureComposition& over, ColorRole text, int day,
                              std::optional<DisplayBits> display) {
  const auto shown = [&display](Rgb color) { return display ? AsDisplayShows(color, *display) : color; };
  std::optional<Rgb> faintest;
  TextContrast least;
  for (const GlyphOverPicture& glyph : over.Glyphs) {
    if (glyph.TextRole != text || glyph.Day != day) continue;
    const TextContrast contrast = ContrastOf(shown(glyph.Text), shown(glyph.Behind));
    if (!faintest || contrast < least) {
      faintest = glyph.Behind;
      least = contrast;
    }
  }
  return faintest;
}

GifColorReport ReportGifColors(const CalendarPicture& picture, const CalendarModel& model,
                               const GifReductionOptions& options, std::optional<DisplayBits> display,
                               const PictureComposition* over) {
  return ReportGifColorsOfFrame(picture, model, ReduceForGif(picture, options), display, over);
}

GifColorReport ReportGifColorsOfFrame(const CalendarPicture& picture, const CalendarModel& model,
                                      GifPictureColors frame, std::optional<DisplayBits> display,
                                      const PictureComposition* over) {
  GifColorReport report;
  report.Frame = std::move(frame);
  ColorPlaces places;
  report.Colors = CollectColors(picture, report.Frame, display, places);
  NameUsers(report.Colors, model, places);
  for (const ColorPair& pair : PairsOf(model, over, display)) {
    const std::uint32_t text = places.Find(KeyOf(pair.Text));
    const std::uint32_t back = places.Find(KeyOf(pair.Back));
    if (text == ColorPlaces::None || back == ColorPlaces::None) continue;
    if (const double contrast = ContrastRatio(pair.Text, pair.Back); contrast < MinimumGifContrast) {
      report.FaintInWindow.push_back({pair, contrast});
    }
    if (auto warning = Judge(pair, report.Colors[text], report.Colors[back])) report.Warnings.push_back(*warning);
  }
  return report;
}

std::string DescribeChange(const GifColor& color) {
  std::string users;
  for (const ColorRole role : color.Roles) users += (users.empty() ? "" : ", ") + Quoted(role);
  for (const int day : color.MarkedDays) users += (users.empty() ? "" : ", ") + ("пометка дня " + std::to_string(day));
  if (users.empty()) users = "цвет";
  // A colour the file keeps is not said twice: only the display changes it.
  std::string change = ColorText(color.Picture) + " → ";
  if (color.Gif != color.Picture) change += ColorText(color.Gif);
  if (color.Shown != color.Gif)
    change += (color.Gif != color.Picture ? ", на экране " : "на экране ") + ColorText(color.Shown);
  return users + ": " + change + ", точек: " + std::to_string(color.PixelCount);
}

std::string DescribeWarning(const PairWarning& warning) {
  const std::string name = PairName(warning.Pair);
  const std::string where = warning.OnDisplay ? "на экране телефона" : "в GIF";
  if (warning.Problem == PairProblem::Merged) {
    return name + ": " + where + " текст и фон одного цвета " + ColorText(warning.GifText) + " — текста не видно";
  }
  return name + ": контраст " + where + " " + RatioText(warning.GifContrast, 2) + " (в окне " +
         RatioText(warning.PictureContrast, 2) + "), меньше " + RatioText(MinimumGifContrast, 0) +
         " — текст плохо виден";
}

std::string DescribeFaintPair(const FaintPair& faint) {
  return "уже в окне плохо читается: " + PairName(faint.Pair) + ", " + RatioText(faint.Contrast, 2);
}

}  // namespace tarvin
