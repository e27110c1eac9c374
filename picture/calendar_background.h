// The picture behind the calendar as a wallpaper's recipe holds it: the pictures (one for every
// month, or one a month in turn), how a picture is fitted to the screen, and where and how large
// the calendar stands over it. Which colour roles show the picture is the colour scheme's part.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "picture/background_picture.h"

namespace tarvin {

// Cover fills the screen and crops what is beyond it, keeping the focus point in view; contain
// shows the whole picture with the calendar's background colour round it.
enum class BackgroundFit { Cover, Contain };

// The point of the picture kept in view by a cover fit, in per cent of its width and height.
struct FocusPoint {
  int X = 50;
  int Y = 50;
  friend bool operator==(const FocusPoint&, const FocusPoint&) = default;
};

// Where the calendar stands: chosen by the picture (where the least detail lies behind it) or
// one of nine places.
enum class CalendarPlace { Auto, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

struct CalendarBackground {
  // Month m shows Pictures[(m - 1) % size]; none is a calendar of flat colours as ever. The
  // pictures are shared and never changed, so a recipe copies them freely; two backgrounds are
  // the same only with the same picture objects.
  std::vector<std::shared_ptr<const BackgroundPicture>> Pictures;
  BackgroundFit Fit = BackgroundFit::Cover;
  FocusPoint Focus;
  CalendarPlace Place = CalendarPlace::Auto;
  // The glyph factor, 1 up to the largest the screen holds; 0 is the largest.
  int CalendarScale = 0;

  bool Empty() const { return Pictures.empty(); }
  const BackgroundPicture* PictureOf(int month) const { return SharedPictureOf(month).get(); }
  // The same picture shared, for what keeps work done on it (the fits of FittedBackground).
  std::shared_ptr<const BackgroundPicture> SharedPictureOf(int month) const {
    if (Pictures.empty() || month < 1) return nullptr;
    return Pictures[static_cast<std::size_t>(month - 1) % Pictures.size()];
  }
  friend bool operator==(const CalendarBackground&, const CalendarBackground&) = default;
};

}  // namespace tarvin
