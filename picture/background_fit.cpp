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

// Bytes taken per step of the row loops: a fixed count lets the compiler replace the whole step
// by vector code even under its cheapest cost model (-O2). The pointers are restrict: a byte
// pointer may alias the sums, which would keep the compiler from vector code.
inline constexpr std::size_t StepBytes = 64;

// Baseline x86-64 has no 32-bit lane multiply; the compiler also builds a copy for CPUs with
// AVX2 and picks one when the program loads.
#if defined(__x86_64__) && defined(__GNUC__)
#define TARVIN_FIT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TARVIN_FIT_CLONES
#endif

// sums[k] += row[k] for the `count` bytes of a row.
TARVIN_FIT_CLONES void AddBytes(const std::uint8_t* __restrict row, std::size_t count, std::uint32_t* __restrict sums) {
  std::size_t k = 0;
  for (; k + StepBytes <= count; k += StepBytes) {
    for (std::size_t i = 0; i < StepBytes; ++i) sums[k + i] += row[k + i];
  }
  for (; k < count; ++k) sums[k] += row[k];
}

// The same with each colour byte times `colorWeight` and each alpha byte times `alphaWeight`:
// what an opaque pixel's sums are, with 255 as the colour's part of the weight.
TARVIN_FIT_CLONES void AddWeightedBytes(const std::uint8_t* __restrict row, std::size_t count,
                                        std::uint32_t colorWeight, std::uint32_t alphaWeight,
                                        std::uint32_t* __restrict sums) {
  std::size_t k = 0;
  for (; k + StepBytes <= count; k += StepBytes) {
    for (std::size_t i = k; i < k + StepBytes; i += 4) {
      sums[i] += colorWeight * row[i];
      sums[i + 1] += colorWeight * row[i + 1];
      sums[i + 2] += colorWeight * row[i + 2];
      sums[i + 3] += alphaWeight * row[i + 3];
    }
  }
  for (; k < count; k += 4) {
    sums[k] += colorWeight * row[k];
    sums[k + 1] += colorWeight * row[k + 1];
    sums[k + 2] += colorWeight * row[k + 2];
    sums[k + 3] += alphaWeight * row[k + 3];
  }
}

// sums[k] = bytes[k] times the colour's or alpha's weight.
TARVIN_FIT_CLONES void SetWeighted(const std::uint32_t* __restrict bytes, std::size_t count, std::uint32_t colorWeight,
                                   std::uint32_t alphaWeight, std::uint32_t* __restrict sums) {
  for (std::size_t k = 0; k < count; k += 4) {
    sums[k] = colorWeight * bytes[k];
    sums[k + 1] = colorWeight * bytes[k + 1];
    sums[k + 2] = colorWeight * bytes[k + 2];
    sums[k + 3] = alphaWeight * bytes[k + 3];
  }
}

// Whether every column's alpha sum is `alpha`: one test of a whole row for an opaque picture.
TARVIN_FIT_CLONES bool AlphaEverywhere(const std::uint32_t* __restrict sums, std::size_t count, std::uint32_t alpha) {
  std::uint32_t differs = 0;
  for (std::size_t k = 3; k < count; k += 4) differs |= sums[k] ^ alpha;
  return differs == 0;
}

// The source window resampled into the screen's part, every pixel composited over `fill`.
// Down first, then across: each screen row sums its source rows column by column, then each
// screen pixel sums its columns. Every sum is an exact integer, so the order gives the very
// sums, and the pixels, of weighting each source pixel by both overlaps. A column's sum is at
// most the down taps' unit (16384, or 2 * 4096 when enlarging) times 255 * 255, within 32 bits.
//
// Down, the rows are summed as though opaque (red, green and blue times 255 in place of alpha;
// the rows a screen row covers whole, most of them when shrinking, as plain bytes multiplied
// out once). The weights of a column sum to the unit, so its alpha sum is 255 times the unit
// exactly when every pixel of it is opaque; any other column is summed again premultiplied.
// Tells whether any of `fill` is in a pixel.
bool Resample(const BackgroundPicture& picture, const Window& from, const Window& to, Rgb fill,
              CalendarPicture& screen) {
  const AxisTaps across = TapsOf(from.Width, to.Width);
  const AxisTaps down = TapsOf(from.Height, to.Height);
  const std::uint64_t unit = std::uint64_t{across.Unit} * down.Unit * 255;
  const std::uint32_t opaque = 255 * down.Unit;
  // The weight of a source row a screen row covers whole.
  const std::uint32_t whole = from.Height >= to.Height ? static_cast<std::uint32_t>(to.Height) : down.Unit;
  const std::size_t columns = static_cast<std::size_t>(from.Width);
  const std::size_t count = static_cast<std::size_t>(to.Width);
  std::vector<std::uint32_t> wholeBytes(columns * 4);
  std::vector<std::uint32_t> column(columns * 4);
  std::vector<std::uint64_t> sums(count * 4);
  bool fillShows = false;
  const auto rowAt = [&](std::size_t tap) {
    return &picture.Rgba[picture.Index(from.Left, from.Top + down.Source[tap])];
  };
  for (int y = 0; y < to.Height; ++y) {
    const auto first = static_cast<std::size_t>(down.Begin[static_cast<std::size_t>(y)]);
    const auto last = static_cast<std::size_t>(down.Begin[static_cast<std::size_t>(y) + 1]);
    std::fill(wholeBytes.begin(), wholeBytes.end(), 0);
    for (std::size_t t = first; t < last; ++t) {
      if (down.Weight[t] == whole) AddBytes(rowAt(t), column.size(), wholeBytes.data());
    }
    SetWeighted(wholeBytes.data(), column.size(), 255 * whole, whole, column.data());
    for (std::size_t t = first; t < last; ++t) {
      const std::uint32_t weight = down.Weight[t];
      if (weight != whole) AddWeightedBytes(rowAt(t), column.size(), 255 * weight, weight, column.data());
    }
    if (!AlphaEverywhere(column.data(), column.size(), opaque)) {
      for (std::size_t x = 0; x < columns; ++x) {
        std::uint32_t* sum = &column[x * 4];
        if (sum[3] == opaque) continue;
        std::fill(sum, sum + 4, 0);
        for (std::size_t t = first; t < last; ++t) {
          const std::uint8_t* pixel = rowAt(t) + x * 4;
          const std::uint32_t weight = down.Weight[t];
          const std::uint32_t a = pixel[3];
          sum[0] += weight * (pixel[0] * a);
          sum[1] += weight * (pixel[1] * a);
          sum[2] += weight * (pixel[2] * a);
          sum[3] += weight * a;
        }
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      std::uint64_t red = 0, green = 0, blue = 0, alpha = 0;
      for (auto t = static_cast<std::size_t>(across.Begin[i]); t < static_cast<std::size_t>(across.Begin[i + 1]); ++t) {
        const std::uint32_t* sum = &column[static_cast<std::size_t>(across.Source[t]) * 4];
        const std::uint64_t weight = across.Weight[t];
        red += weight * sum[0];
        green += weight * sum[1];
        blue += weight * sum[2];
        alpha += weight * sum[3];
      }
      sums[i * 4] = red;
      sums[i * 4 + 1] = green;
      sums[i * 4 + 2] = blue;
      sums[i * 4 + 3] = alpha;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t behind = unit - sums[i * 4 + 3];
      fillShows = fillShows || behind != 0;
      const auto channel = [&](std::size_t c, std::uint8_t fillChannel) {
        return static_cast<std::uint8_t>((sums[i * 4 + c] + fillChannel * behind + unit / 2) / unit);
      };
      screen.SetPixel(to.Left + static_cast<int>(i), to.Top + y,
                      {channel(0, fill.Red), channel(1, fill.Green), channel(2, fill.Blue)});
    }
  }
  return fillShows;
}

}  // namespace

CalendarPicture FitBackground(const BackgroundPicture& picture, int width, int height, BackgroundFit fit,
                              FocusPoint focus, Rgb fill) {
  bool fillShows = false;
  return FitBackground(picture, width, height, fit, focus, fill, fillShows);
}

CalendarPicture FitBackground(const BackgroundPicture& picture, int width, int height, BackgroundFit fit,
                              FocusPoint focus, Rgb fill, bool& fillShows) {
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
    fillShows = Resample(picture, from, {0, 0, width, height}, fill, screen);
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
  fillShows = Resample(picture, {0, 0, picture.Width, picture.Height}, to, fill, screen) || to.Width != width ||
              to.Height != height;
  return screen;
}

}  // namespace tarvin
