// The picture behind the calendar at phone sizes, with a synthetic 12-megapixel photo
// (4000 x 3000): the first compose (the picture fitted, then the calendar composed over it),
// then a repaint with the fit already kept (the calendar moved to another place; a digit colour
// changed; the calendar background's colour changed, which fills round and through a picture but
// not in an opaque one's cover, so that the fit is kept), beside the flat calendar's compose,
// against the 16 ms of a frame. The fit alone is printed too.
#include <cstdio>
#include <memory>
#include <vector>

#include "picture/background_fit.h"
#include "picture/year_export.h"
#include "support/timing.h"

namespace {

// Smooth light with hard-edged blocks and fine grain, so that no shortcut of a flat picture helps.
std::shared_ptr<const tarvin::BackgroundPicture> Photo() {
  auto picture = std::make_shared<tarvin::BackgroundPicture>();
  picture->Name = "фото.jpg";
  picture->Width = 4000;
  picture->Height = 3000;
  picture->Rgba.resize(static_cast<std::size_t>(picture->Width) * static_cast<std::size_t>(picture->Height) * 4);
  std::uint32_t grain = 12345;
  std::size_t at = 0;
  for (int y = 0; y < picture->Height; ++y) {
    for (int x = 0; x < picture->Width; ++x) {
      grain = grain * 1664525u + 1013904223u;
      const int noise = static_cast<int>(grain >> 28);
      const bool block = ((x / 250) + (y / 250)) % 3 == 0;
      picture->Rgba[at++] = static_cast<std::uint8_t>(x * 255 / picture->Width ^ noise);
      picture->Rgba[at++] = static_cast<std::uint8_t>(block ? 230 - noise : y * 255 / picture->Height);
      picture->Rgba[at++] = static_cast<std::uint8_t>(block ? 40 : 128 + noise);
      picture->Rgba[at++] = 255;
    }
  }
  return picture;
}

tarvin::MonthExport Month(int width, int height) {
  tarvin::MonthExport month;
  month.Year = 2025;
  month.Month = 2;
  month.Settings.Target = tarvin::PictureTarget::OfScreen(tarvin::ScreenSize{width, height});
  return month;
}

double ComposeMilliseconds(const tarvin::MonthExport& month) {
  tarvin::CalendarPicture picture;
  return tarvin::bench::Milliseconds([&] { tarvin::ComposeExportedMonth(month, picture); });
}

template <typename Change>
double MedianRepaint(tarvin::MonthExport month, Change change) {
  std::vector<double> spent;
  for (int round = 0; round < 21; ++round) {
    change(month, round);
    spent.push_back(ComposeMilliseconds(month));
  }
  return tarvin::bench::Median(spent);
}

}  // namespace

int main() {
  const std::shared_ptr<const tarvin::BackgroundPicture> photo = Photo();
  std::printf("the picture behind the calendar, a 4000 x 3000 photo (milliseconds; a frame is 16 ms)\n");
  std::printf("  %-11s %8s %8s %8s %8s %8s %8s\n", "screen", "flat", "fit", "first", "moved", "colour", "back");
  for (const auto& [width, height] : {std::pair{176, 220}, std::pair{240, 320}}) {
    tarvin::MonthExport month = Month(width, height);
    const double flat = MedianRepaint(month, [](tarvin::MonthExport&, int) {});
    const double fit = tarvin::bench::MedianMilliseconds(5, [&] {
      tarvin::FitBackground(*photo, width, height, tarvin::BackgroundFit::Cover, {}, {0, 0, 0});
    });
    // A copy of the picture is a new object, which no kept fit matches: the first compose as
    // the person's picture is first shown.
    std::vector<std::shared_ptr<const tarvin::BackgroundPicture>> fresh;
    for (int round = 0; round < 5; ++round) fresh.push_back(std::make_shared<const tarvin::BackgroundPicture>(*photo));
    std::vector<double> firsts;
    for (const auto& picture : fresh) {
      month.Background.Picture = picture;
      firsts.push_back(ComposeMilliseconds(month));
    }
    const double moved = MedianRepaint(month, [](tarvin::MonthExport& m, int round) {
      m.Background.Place = tarvin::FixedPlaces[static_cast<std::size_t>(round) % tarvin::FixedPlaces.size()];
    });
    const double colour = MedianRepaint(month, [](tarvin::MonthExport& m, int round) {
      m.Scheme.SetRoleColor(tarvin::ColorRole::DigitColor,
                            tarvin::MakeColor(static_cast<std::uint8_t>(round * 12), 0, 0));
    });
    const double back = tarvin::bench::Median([&] {
      std::vector<double> spent;
      for (int round = 0; round < 5; ++round) {
        month.Scheme.SetRoleColor(tarvin::ColorRole::CalendarBackColor,
                                  tarvin::MakeColor(0, static_cast<std::uint8_t>(round * 40 + 1), 0));
        spent.push_back(ComposeMilliseconds(month));
      }
      return spent;
    }());
    std::printf("  %4d x %-4d %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f  repaint -> %s\n", width, height, flat, fit,
                tarvin::bench::Median(firsts), moved, colour, back,
                moved < 16 && colour < 16 ? "under 16 ms" : "OVER 16 ms");
  }
  std::printf(
      "  flat: the calendar without a picture; fit: FitBackground alone; first: a picture not yet fitted;\n"
      "  moved, colour, back: repaints with the fit kept (another place, another digit colour, another\n"
      "  calendar background colour)\n");
  return 0;
}
