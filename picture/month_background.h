// The picture behind one month's calendar with how it stands, and the step every road takes
// with it: the picture fitted to the screen and the calendar laid out over it.
#pragma once

#include <memory>

#include "model/color.h"
#include "picture/background_picture.h"
#include "picture/calendar_background.h"
#include "picture/calendar_picture.h"
#include "picture/picture_layout.h"

namespace tarvin {

// None is a calendar of flat colours, byte for byte as ever. Which roles show the picture is the
// colour scheme's part.
struct MonthBackground {
  std::shared_ptr<const BackgroundPicture> Picture;
  BackgroundFit Fit = BackgroundFit::Cover;
  FocusPoint Focus;
  CalendarPlace Place = CalendarPlace::Auto;
  int CalendarScale = 0;  // 1 .. the largest the screen holds; 0 is the largest

  // Month m's picture of the background (CalendarBackground::PictureOf) with its settings.
  static MonthBackground Of(const CalendarBackground& background, int month);
};

struct PlacedBackground {
  std::shared_ptr<const CalendarPicture> Fitted;
  PictureLayout Layout;
};

// The picture fitted to a width x height screen with `fill` (the calendar background's colour)
// round and through it, kept for the next repaint (FittedBackground), and the calendar at its
// factor and place over it (LayoutOverPicture). Throws ScreenSizeError as
// PictureLayout::ForScreen.
PlacedBackground PlaceBackground(const MonthBackground& background, int width, int height, Rgb fill);

}  // namespace tarvin
