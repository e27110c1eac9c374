/*
 * Takes one month's shared picture, with the background's fit, focus, place and calendar scale,
 * out of a calendar background. It then fits that picture to a screen of the given size, using
 * `fill`, and lays the calendar out over the fitted result.
 */
#include "picture/month_background.h"

#include "picture/calendar_place.h"
#include "picture/fitted_backgrounds.h"

namespace tarvin {

MonthBackground MonthBackground::Of(const CalendarBackground& background, int month) {
  return {background.SharedPictureOf(month), background.Fit, background.Focus, background.Place,
          background.CalendarScale};
}

PlacedBackground PlaceBackground(const MonthBackground& background, int width, int height, Rgb fill) {
  PictureLayout::ForScreen(width, height);  // refuses a screen the calendar does not fit before the fit
  std::shared_ptr<const CalendarPicture> fitted =
      FittedBackground(background.Picture, width, height, background.Fit, background.Focus, fill);
  // The layout is read from the fitted picture, not the month's own, so it follows the screen's
  // width and height.
  PictureLayout layout = LayoutOverPicture(*fitted, background.CalendarScale, background.Place);
  return {std::move(fitted), std::move(layout)};
}

}  // namespace tarvin
