/*
 * Reduces the picture to a GIF table and indices, maps each table entry once through the display's
 * bits, then paints each pixel from its index.
 */
#include "picture/phone_display.h"

namespace tarvin {

CalendarPicture ShownOnPhone(const CalendarPicture& picture, const GifReductionOptions& options, DisplayBits display) {
  const GifPictureColors frame = ReduceForGif(picture, options);
  std::vector<Rgb> shownTable;
  for (const Rgb entry : frame.Table) shownTable.push_back(AsDisplayShows(entry, display));
  CalendarPicture shown(picture.Width(), picture.Height());
  // Indices run row by row, so at equals y * width + x.
  std::size_t at = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x, ++at) shown.SetPixel(x, y, shownTable.at(frame.Indices.at(at)));
  }
  return shown;
}

}  // namespace tarvin
