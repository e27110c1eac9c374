#include "picture/background_fit.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "picture/picture_layout.h"

namespace tarvin {
namespace {

// One axis of the resampling: for each screen pixel the source pixels it reads and their integer
// weights, which sum to Unit for every screen pixel.
struct AxisTaps {
  std::vector<int> Begin;  // screen pixel i's taps are Begin[i] .. Begin[i + 1] - 1
  std::vector<int> Source;
  std::vector<std::uint32_t> Weight;
  std::uint32_t Unit = 1;
};

// Shrinking: source pixel j spans [j * dest, (j + 1) * dest) and screen pixel i spans
// [i * source, (i + 1) * source) on a common scale, so the overlaps are whole numbers summing to
// `source`: exact area averaging. Enlarging: the screen pixel's centre sits at
// ((2i + 1) * source - dest) / (2 * dest) source pixels, and the two source pixels round it are
// weighted by their nearness in units of 1 / (2 * dest); beyond the first and last centres the
// edge pixel alone.
AxisTaps TapsOf(int source, int dest) {
  AxisTaps taps;
  taps.Begin.reserve(static_cast<std::size_t>(dest) + 1);
  const auto add = [&taps](int at, long long weight) {
    if (weight == 0) return;
    taps.Source.push_back(at);
    taps.Weight.push_back(static_cast<std::uint32_t>(weight));
  };
  if (dest <= source) {
    taps.Unit = static_cast<std::uint32_t>(source);
    for (long long i = 0; i < dest; ++i) {
      taps.Begin.push_back(static_cast<int>(taps.Source.size()));
      const long long from = i * source;
      const long long to = from + source;
      for (long long j = from / dest; j * dest < to; ++j)
        add(static_cast<int>(j), std::min(to, (j + 1) * dest) - std::max(from, j * dest));
    }
  } else {
    const long long unit = 2LL * dest;
    taps.Unit = static_cast<std::uint32_t>(unit);
    for (long long i = 0; i < dest; ++i) {
      taps.Begin.push_back(static_cast<int>(taps.Source.size()));
      const long long at = (2 * i + 1) * source - dest;
      if (at <= 0) {
        add(0, unit);
        continue;
      }
      const long long j = at / unit;
      const long long frac = at % unit;
      if (j >= source - 1) {
        add(source - 1, unit);
        continue;
      }
      add(static_cast<int>(j), unit - frac);
      add(static_cast<int>(j + 1), frac);
    }
  }
  taps.Begin.push_back(static_cast<int>(taps.Source.size()));
  return taps;
}

// The part of the picture that is read and the part of the screen it lands on.
struct Window {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// a / b rounded to the nearest, halves up, for b > 0 and any a.
long long RoundedDiv(long long a, long long b) {
  const long long twice = 2 * a + b;
  const long long d = 2 * b;
  return twice >= 0 ? twice / d : -((-twice + d - 1) / d);
}

// The side of the picture that matches the screen's other side in proportion, within 1 .. limit.
int Proportional(long long side, long long screenSide, long long screenOther, int limit) {
  return static_cast<int>(std::clamp<long long>(RoundedDiv(side * screenSide, screenOther), 1, limit));
}

// The crop window's start: the focus as near its middle as 0 .. length - window allows.
int CropStart(int length, int window, int focusPerCent) {
  const long long focus = std::clamp(focusPerCent, 0, 100);
  const long long start = RoundedDiv(focus * length * 2 - 100LL * window, 200);
  return static_cast<int>(std::clamp<long long>(start, 0, length - window));
}

// One source row filtered across into 4 sums per screen pixel: red, green and blue premultiplied
// by alpha, then alpha; each sum is Unit (at most 16384) times a value of at most 255 * 255.
void FilterRow(const std::uint8_t* row, const AxisTaps& across, std::vector<std::uint32_t>& out) {
  const std::size_t count = across.Begin.size() - 1;
  out.resize(count * 4);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    for (int t = across.Begin[i]; t < across.Begin[i + 1]; ++t) {
      const std::uint8_t* pixel = row + static_cast<std::size_t>(across.Source[static_cast<std::size_t>(t)]) * 4;
      const std::uint32_t weight = across.Weight[static_cast<std::size_t>(t)];
      const std::uint32_t a = pixel[3];
      red += weight * (pixel[0] * a);
      green += weight * (pixel[1] * a);
      blue += weight * (pixel[2] * a);
      alpha += weight * a;
    }
    out[i * 4] = red;
    out[i * 4 + 1] = green;
    out[i * 4 + 2] = blue;
    out[i * 4 + 3] = alpha;
  }
}

// The source window resampled into the screen's part, every pixel composited over `fill`.
void Resample(const BackgroundPicture& picture, const Window& from, const Window& to, Rgb fill,
              CalendarPicture& screen) {
  const AxisTaps across = TapsOf(from.Width, to.Width);
  const AxisTaps down = TapsOf(from.Height, to.Height);
  const std::uint64_t unit = std::uint64_t{across.Unit} * down.Unit * 255;
  const std::size_t count = static_cast<std::size_t>(to.Width);
  // Rows filtered across for the previous screen row, which the next one mostly reads again.
  std::vector<std::pair<int, std::vector<std::uint32_t>>> kept, filtered;
  std::vector<std::uint64_t> sums(count * 4);
  for (int y = 0; y < to.Height; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    filtered.clear();
    for (int t = down.Begin[static_cast<std::size_t>(y)]; t < down.Begin[static_cast<std::size_t>(y) + 1]; ++t) {
      const int sourceRow = down.Source[static_cast<std::size_t>(t)];
      const auto old =
          std::find_if(kept.begin(), kept.end(), [sourceRow](const auto& row) { return row.first == sourceRow; });
      if (old != kept.end()) {
        filtered.push_back(std::move(*old));
      } else {
        filtered.emplace_back(sourceRow, std::vector<std::uint32_t>{});
        FilterRow(&picture.Rgba[picture.Index(from.Left, from.Top + sourceRow)], across, filtered.back().second);
      }
      const std::uint64_t weight = down.Weight[static_cast<std::size_t>(t)];
      const std::vector<std::uint32_t>& row = filtered.back().second;
      for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += weight * row[k];
    }
    std::swap(kept, filtered);
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t behind = unit - sums[i * 4 + 3];
      const auto channel = [&](std::size_t c, std::uint8_t fillChannel) {
        return static_cast<std::uint8_t>((sums[i * 4 + c] + fillChannel * behind + unit / 2) / unit);
      };
      screen.SetPixel(to.Left + static_cast<int>(i), to.Top + y,
                      {channel(0, fill.Red), channel(1, fill.Green), channel(2, fill.Blue)});
    }
  }
}

}  // namespace

CalendarPicture FitBackground(const BackgroundPicture& picture, int width, int height, BackgroundFit fit,
                              FocusPoint focus, Rgb fill) {
  if (picture.Width < 1 || picture.Height < 1 ||
      picture.Rgba.size() != static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 4) {
    throw std::invalid_argument("a picture without pixels cannot be fitted");
  }
  if (width < 1 || height < 1 || width > PictureLayout::MaxSide || height > PictureLayout::MaxSide) {
    throw std::invalid_argument("no screen to fit a picture to");
  }
  CalendarPicture screen(width, height);
  const long long w = picture.Width;
  const long long h = picture.Height;
  const bool wider = w * height >= h * width;
  if (fit == BackgroundFit::Cover) {
    Window from{0, 0, picture.Width, picture.Height};
    if (wider) {
      from.Width = Proportional(h, width, height, picture.Width);
      from.Left = CropStart(picture.Width, from.Width, focus.X);
    } else {
      from.Height = Proportional(w, height, width, picture.Height);
      from.Top = CropStart(picture.Height, from.Height, focus.Y);
    }
    Resample(picture, from, {0, 0, width, height}, fill, screen);
    return screen;
  }
  Window to{0, 0, width, height};
  if (wider) {
    to.Height = Proportional(h, width, w, height);
  } else {
    to.Width = Proportional(w, height, h, width);
  }
  to.Left = (width - to.Width) / 2;
  to.Top = (height - to.Height) / 2;
  screen.FillRect(0, 0, width - 1, height - 1, fill);
  Resample(picture, {0, 0, picture.Width, picture.Height}, to, fill, screen);
  return screen;
}

}  // namespace tarvin
