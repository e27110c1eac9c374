#include "picture/calendar_place.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tarvin {
namespace {

// Luminance in units of 1/10000 of a channel step.
int LuminanceOf(Rgb color) { return 2126 * color.Red + 7152 * color.Green + 722 * color.Blue; }

// Sums of each pixel's differences to its right and lower neighbours, as a table of running
// sums (entry (x, y) holds the sum over all pixels left of x and above y), so that every place's
// rectangle costs four look-ups. Differences across the rectangle's right and bottom edges are
// taken back out by the edge sums.
class DetailTable {
 public:
  explicit DetailTable(const CalendarPicture& picture)
      : width_(picture.Width()), height_(picture.Height()), across_(Table()), down_(Table()) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const int here = LuminanceOf(picture.Pixel(x, y));
        const long long right = x + 1 < width_ ? std::abs(here - LuminanceOf(picture.Pixel(x + 1, y))) : 0;
        const long long below = y + 1 < height_ ? std::abs(here - LuminanceOf(picture.Pixel(x, y + 1))) : 0;
        Add(across_, x, y, right);
        Add(down_, x, y, below);
      }
    }
  }

  long long Within(const CalendarBounds& b) const {
    // The last column's differences to its right and the last row's to below lie outside.
    return Sum(across_, b.Left, b.Top, b.Right() - 1, b.Bottom()) +
           Sum(down_, b.Left, b.Top, b.Right(), b.Bottom() - 1);
  }

 private:
  std::vector<long long> Table() const {
    return std::vector<long long>(static_cast<std::size_t>(width_ + 1) * static_cast<std::size_t>(height_ + 1));
  }
  std::size_t At(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_ + 1) + static_cast<std::size_t>(x);
  }
  void Add(std::vector<long long>& table, int x, int y, long long value) const {
    table[At(x + 1, y + 1)] = value + table[At(x, y + 1)] + table[At(x + 1, y)] - table[At(x, y)];
  }
  // Over x in left .. right, y in top .. bottom; nothing for an empty range.
  long long Sum(const std::vector<long long>& table, int left, int top, int right, int bottom) const {
    if (right < left || bottom < top) return 0;
    return table[At(right + 1, bottom + 1)] - table[At(left, bottom + 1)] - table[At(right + 1, top)] +
           table[At(left, top)];
  }

  int width_;
  int height_;
  std::vector<long long> across_;
  std::vector<long long> down_;
};

}  // namespace

long long DetailBehind(const CalendarPicture& fitted, const CalendarBounds& bounds) {
  return DetailTable(fitted).Within(bounds);
}

CalendarPlace LeastDetailPlace(const CalendarPicture& fitted, int scale) {
  const DetailTable table(fitted);
  CalendarPlace best = FixedPlaces.front();
  long long least = -1;
  for (const CalendarPlace place : FixedPlaces) {
    const long long detail = table.Within(PictureLayout::At(fitted.Width(), fitted.Height(), scale, place).Bounds());
    if (least < 0 || detail < least) {
      least = detail;
      best = place;
    }
  }
  return best;
}

PictureLayout LayoutOverPicture(const CalendarPicture& fitted, int scale, CalendarPlace place) {
  if (place == CalendarPlace::Auto) place = LeastDetailPlace(fitted, scale);
  return PictureLayout::At(fitted.Width(), fitted.Height(), scale, place);
}

}  // namespace tarvin
