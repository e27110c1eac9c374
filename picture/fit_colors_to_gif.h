// "Подогнать цвета под телефон": every colour of the calendar becomes the colour the saved GIF
// holds in its place, so the window shows what the phone will, while the GIF's bytes stay
// the same; only text the GIF would hide takes a colour that reads.
#pragma once

#include "model/calendar_model.h"
#include "picture/gif_export.h"

namespace tarvin {

// Roles, the cells' own colours (marks stay marks, unmarked cells follow their roles), the
// weekday-name column and the grid background, in one step. The month, the selection and the
// day numbers stay as they are. The fit hides no text: where the file's colours of a pair merge,
// or make a pair readable in the picture (MinimumGifContrast) too faint, the text takes the
// file's colour nearest to it that reads on the fitted background.
void FitColorsToGif(CalendarModel& model, const GifReductionOptions& options = {});

}  // namespace tarvin
