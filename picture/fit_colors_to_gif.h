// "Подогнать цвета под телефон": every colour of the calendar becomes the colour the saved GIF
// of the target's picture holds in its place, so the window shows what the phone will, while the
// GIF's bytes stay the same; only text the phone would not show readably takes a colour that
// reads on the target's display.
#pragma once

#include "model/calendar_model.h"
#include "picture/gif_export.h"
#include "picture/month_background.h"
#include "picture/picture_target.h"

namespace tarvin {

// Roles, the cells' own colours (marks stay marks, unmarked cells follow their roles), the
// weekday-name column and the grid background, in one step. The month, the selection and the
// day numbers stay as they are. The fit hides no text: where a pair that read in the picture
// (MinimumGifContrast), or reads in the fitted picture, would merge or fade as the target's
// display shows the file (as the file holds it, for a target whose display is not known), the
// text takes the file's colour nearest to it that reads there on the fitted background. The
// colour report of the fitted picture, judged on that display, then warns of nothing.
void FitColorsToGif(CalendarModel& model, const PictureTarget& target, const GifReductionOptions& options = {});

// The same for a calendar over the person's picture (the roles that show it as the model's
// scheme says): the file's colours are learnt from the picture composed over it, and a text over
// a role that shows the picture is judged by what stands round its glyphs there (BehindText),
// before the fit and after it, not by the role's colour; a text whose own role shows the picture
// keeps the plain fit's colour. With no picture in `background`, exactly the call above.
void FitColorsToGif(CalendarModel& model, const PictureTarget& target, const GifReductionOptions& options,
                    const MonthBackground& background);

}  // namespace tarvin
