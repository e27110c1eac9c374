#include "picture/fit_colors_to_gif.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "picture/compose_picture.h"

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

// Adds what the file holds at each pixel of picture for that pixel's colour.
void LearnFrom(const CalendarPicture& picture, const GifReductionOptions& options, std::map<ColorKey, Rgb>& gifColor) {
  const GifPictureColors frame = ReduceForGif(picture, options);
  for (int y = 0; y < CalendarPicture::T300Height; ++y) {
    for (int x = 0; x < CalendarPicture::T300Width; ++x) gifColor.try_emplace(KeyOf(picture.Pixel(x, y)), frame.At(x, y));
  }
}

// The colour each of the model's colours gets in the GIF of its own picture. A colour the picture
// does not show (the text colour of an empty cell, a role every cell of which is marked) is
// reduced in a picture of such colours alone; the window's cube maps each pixel on its own, so
// that is the colour any picture would give it.
std::map<ColorKey, Rgb> GifColorsOf(const CalendarModel& model, const GifReductionOptions& options) {
  std::map<ColorKey, Rgb> gifColor;
  CalendarPicture picture;
  ComposePicture(model, picture);
  LearnFrom(picture, options, gifColor);
  std::vector<Rgb> unseen;
  for (const Rgb color : ColorsOf(model)) {
    if (!gifColor.contains(KeyOf(color))) unseen.push_back(color);
  }
  if (unseen.empty()) return gifColor;
  CalendarPicture others;
  others.FillRect(0, 0, CalendarPicture::T300Width - 1, CalendarPicture::T300Height - 1, unseen.front());
  for (std::size_t i = 0; i < unseen.size(); ++i) {
    const int at = static_cast<int>(i);
    others.SetPixel(at % CalendarPicture::T300Width, at / CalendarPicture::T300Width, unseen[i]);
  }
  LearnFrom(others, options, gifColor);
  return gifColor;
}

}  // namespace

void FitColorsToGif(CalendarModel& model, const GifReductionOptions& options) {
  const std::map<ColorKey, Rgb> gifColor = GifColorsOf(model, options);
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
}

}  // namespace tarvin
