#include "gif/display_reduction.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace tarvin {
namespace {

inline constexpr int Channels = 3;
inline constexpr int ChannelBits = 8;
inline constexpr int LargestChannel = 255;
inline constexpr std::size_t MostColors = 256;
// Weighted RGB: the eye tells greens apart best. On the quality bench's pictures 2:4:3 gave a
// mean CIEDE2000 of 0.4260 where plain RGB gave 0.4327.
inline constexpr std::array<int, Channels> ChannelWeights = {2, 4, 3};
// Rounds of k-means after the median cut: on the bench one round gave 0.4263, four 0.4260, eight
// no better.
inline constexpr int RefineRounds = 4;

using Color = std::array<int, Channels>;

// The levels of one channel: the value each level is shown as, and the nearest level to each
// value (the lower one where two are equally near).
struct ChannelLevels {
  int Bits = ChannelBits;
  std::array<std::uint8_t, LargestChannel + 1> Value{};
  std::array<std::uint8_t, LargestChannel + 1> Nearest{};

  explicit ChannelLevels(int bits) : Bits(std::clamp(bits, 1, ChannelBits)) {
    const int count = 1 << Bits;
    for (int level = 0; level < count; ++level)
      Value[static_cast<std::size_t>(level)] =
          DisplayChannelLevel(static_cast<std::uint8_t>(level << (ChannelBits - Bits)), Bits);
    int level = 0;
    for (int value = 0; value <= LargestChannel; ++value) {
      while (level + 1 < count && std::abs(Value[static_cast<std::size_t>(level) + 1] - value) <
                                      std::abs(Value[static_cast<std::size_t>(level)] - value)) {
        ++level;
      }
      Nearest[static_cast<std::size_t>(value)] = static_cast<std::uint8_t>(level);
    }
  }
  int Snap(int value) const { return Value[Nearest[static_cast<std::size_t>(value)]]; }
};

struct DisplayLevels {
  std::array<ChannelLevels, Channels> Channel;

  explicit DisplayLevels(TDisplayChannels bits)
      : Channel{ChannelLevels(bits.Red), ChannelLevels(bits.Green), ChannelLevels(bits.Blue)} {}
  int TotalBits() const { return Channel[0].Bits + Channel[1].Bits + Channel[2].Bits; }
  Color Snap(const Color& color) const {
    return {Channel[0].Snap(color[0]), Channel[1].Snap(color[1]), Channel[2].Snap(color[2])};
  }
  // The display colour's number: the levels of red, green and blue side by side.
  std::uint32_t Key(const Color& color) const {
    std::uint32_t key = 0;
    for (std::size_t c = 0; c < Channels; ++c)
      key = (key << Channel[c].Bits) | Channel[c].Nearest[static_cast<std::size_t>(color[c])];
    return key;
  }
};

int Distance(const Color& a, const Color& b) {
  int sum = 0;
  for (std::size_t c = 0; c < Channels; ++c) sum += ChannelWeights[c] * (a[c] - b[c]) * (a[c] - b[c]);
  return sum;
}

// The nearest of a set of colours by weighted distance, searched outward from the query's green
// in the colours sorted by green: far greens are never looked at.
class NearestColor {
 public:
  explicit NearestColor(const std::vector<Color>& colors) : colors_(colors), order_(colors.size()) {
    std::iota(order_.begin(), order_.end(), 0);
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
      return colors_[static_cast<std::size_t>(a)][1] != colors_[static_cast<std::size_t>(b)][1]
                 ? colors_[static_cast<std::size_t>(a)][1] < colors_[static_cast<std::size_t>(b)][1]
                 : a < b;
    });
    for (const int index : order_) greens_.push_back(colors_[static_cast<std::size_t>(index)][1]);
  }

  int Find(const Color& color) const {
    const auto count = static_cast<std::ptrdiff_t>(order_.size());
    std::ptrdiff_t up = std::lower_bound(greens_.begin(), greens_.end(), color[1]) - greens_.begin();
    std::ptrdiff_t down = up - 1;
    int best = order_.empty() ? -1 : order_[static_cast<std::size_t>(std::min(up, count - 1))];
    int bestDistance = best < 0 ? 0 : Distance(color, colors_[static_cast<std::size_t>(best)]);
    const auto reachable = [&](std::ptrdiff_t at) {
      const int dg = greens_[static_cast<std::size_t>(at)] - color[1];
      return ChannelWeights[1] * dg * dg < bestDistance;
    };
    const auto consider = [&](std::ptrdiff_t at) {
      const int index = order_[static_cast<std::size_t>(at)];
      const int distance = Distance(color, colors_[static_cast<std::size_t>(index)]);
      if (distance < bestDistance || (distance == bestDistance && index < best)) {
        best = index;
        bestDistance = distance;
      }
    };
    while (true) {
      const bool goUp = up < count && reachable(up);
      const bool goDown = down >= 0 && reachable(down);
      if (!goUp && !goDown) break;
      if (goUp) consider(up++);
      if (goDown) consider(down--);
    }
    return best;
  }

 private:
  const std::vector<Color>& colors_;
  std::vector<int> order_;
  std::vector<int> greens_;
};

// Pixels of the picture: their number, the sums of their channels, their mean colour.
struct Cell {
  long long Count = 0;
  std::array<long long, Channels> Sum{};
  Color Mean{};
};

// The picture's pixels grouped by the display colour each falls on: the display cannot tell the
// colours of a group apart, and fewer groups make the palette quicker to find.
std::vector<Cell> Histogram(std::span<const std::uint8_t> rgb, const DisplayLevels& levels) {
  std::vector<std::uint64_t> keys;
  keys.reserve(rgb.size() / Channels);
  for (std::size_t at = 0; at + Channels <= rgb.size(); at += Channels) {
    const std::uint64_t color = std::uint64_t{rgb[at]} << 16 | std::uint64_t{rgb[at + 1]} << 8 | rgb[at + 2];
    keys.push_back(std::uint64_t{levels.Key({rgb[at], rgb[at + 1], rgb[at + 2]})} << 24 | color);
  }
  std::sort(keys.begin(), keys.end());
  std::vector<Cell> cells;
  for (std::size_t at = 0; at < keys.size();) {
    Cell cell;
    for (; at < keys.size() && (keys[at] >> 24) == (keys[at - static_cast<std::size_t>(cell.Count)] >> 24); ++at) {
      ++cell.Count;
      for (std::size_t c = 0; c < Channels; ++c)
        cell.Sum[c] += static_cast<long long>((keys[at] >> (16 - 8 * c)) & 0xFF);
    }
    for (std::size_t c = 0; c < Channels; ++c)
      cell.Mean[c] = static_cast<int>((cell.Sum[c] + cell.Count / 2) / cell.Count);
    cells.push_back(cell);
  }
  return cells;
}

// The weighted squared error of cells around their mean, from the sums of counts, channels and
// squares: integers, so the same everywhere.
struct Moments {
  long long Count = 0;
  std::array<long long, Channels> Sum{};
  std::array<long long, Channels> Squares{};

  void Add(const Cell& cell) {
    Count += cell.Count;
    for (std::size_t c = 0; c < Channels; ++c) {
      Sum[c] += cell.Sum[c];
      Squares[c] += cell.Count * cell.Mean[c] * cell.Mean[c];
    }
  }
  Moments Minus(const Moments& part) const {
    Moments rest = *this;
    rest.Count -= part.Count;
    for (std::size_t c = 0; c < Channels; ++c) {
      rest.Sum[c] -= part.Sum[c];
      rest.Squares[c] -= part.Squares[c];
    }
    return rest;
  }
  long long ChannelError(std::size_t c) const {
    if (Count == 0) return 0;
    const long long mean = Sum[c] / Count;
    return ChannelWeights[c] * (Squares[c] - 2 * mean * Sum[c] + Count * mean * mean);
  }
  long long Error() const { return ChannelError(0) + ChannelError(1) + ChannelError(2); }
  Color Mean() const {
    Color mean{};
    for (std::size_t c = 0; c < Channels; ++c) mean[c] = static_cast<int>((Sum[c] + Count / 2) / Count);
    return mean;
  }
};

struct Box {
  std::size_t Begin = 0;
  std::size_t End = 0;
  Moments Stats;
};

Moments MomentsOf(const std::vector<Cell>& cells, std::size_t begin, std::size_t end) {
  Moments moments;
  for (std::size_t i = begin; i < end; ++i) moments.Add(cells[i]);
  return moments;
}

// Splits the box along its channel of the largest error, where the two halves' error is least.
std::pair<Box, Box> Split(std::vector<Cell>& cells, const Box& box) {
  std::size_t axis = 0;
  for (std::size_t c = 1; c < Channels; ++c) {
    if (box.Stats.ChannelError(c) > box.Stats.ChannelError(axis)) axis = c;
  }
  const auto begin = cells.begin() + static_cast<std::ptrdiff_t>(box.Begin);
  const auto end = cells.begin() + static_cast<std::ptrdiff_t>(box.End);
  std::sort(begin, end, [axis](const Cell& a, const Cell& b) {
    if (a.Mean[axis] != b.Mean[axis]) return a.Mean[axis] < b.Mean[axis];
    return a.Mean < b.Mean;
  });
  Moments left;
  std::size_t cut = box.Begin + 1;
  long long least = -1;
  for (std::size_t i = box.Begin; i + 1 < box.End; ++i) {
    left.Add(cells[i]);
    const long long error = left.Error() + box.Stats.Minus(left).Error();
    if (least < 0 || error < least) {
      least = error;
      cut = i + 1;
    }
  }
  return {Box{box.Begin, cut, MomentsOf(cells, box.Begin, cut)}, Box{cut, box.End, MomentsOf(cells, cut, box.End)}};
}

std::vector<Color> MedianCut(std::vector<Cell>& cells, std::size_t colors) {
  std::vector<Box> boxes{Box{0, cells.size(), MomentsOf(cells, 0, cells.size())}};
  while (boxes.size() < colors) {
    std::size_t worst = boxes.size();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].End - boxes[i].Begin < 2) continue;
      if (worst == boxes.size() || boxes[i].Stats.Error() > boxes[worst].Stats.Error()) worst = i;
    }
    if (worst == boxes.size()) break;
    auto [first, second] = Split(cells, boxes[worst]);
    boxes[worst] = first;
    boxes.push_back(second);
  }
  std::vector<Color> means;
  for (const Box& box : boxes) means.push_back(box.Stats.Mean());
  return means;
}

// Moves every colour to the mean of the cells nearest to it, kept on the display's levels.
void Refine(const std::vector<Cell>& cells, const DisplayLevels& levels, std::vector<Color>& colors) {
  for (Color& color : colors) color = levels.Snap(color);
  for (int round = 0; round < RefineRounds; ++round) {
    const NearestColor nearest(colors);
    std::vector<Moments> members(colors.size());
    for (const Cell& cell : cells) members[static_cast<std::size_t>(nearest.Find(cell.Mean))].Add(cell);
    for (std::size_t i = 0; i < colors.size(); ++i) {
      if (members[i].Count > 0) colors[i] = levels.Snap(members[i].Mean());
    }
  }
  std::vector<Color> distinct;
  for (const Color& color : colors) {
    if (std::find(distinct.begin(), distinct.end(), color) == distinct.end()) distinct.push_back(color);
  }
  colors = std::move(distinct);
}

// The display colours of the pixels as they are, if there are at most 256 of them.
std::optional<std::vector<Color>> FewDisplayColors(std::span<const std::uint8_t> rgb, const DisplayLevels& levels) {
  std::vector<bool> seen(std::size_t{1} << levels.TotalBits());
  std::vector<Color> colors;
  for (std::size_t at = 0; at + Channels <= rgb.size(); at += Channels) {
    const Color snapped = levels.Snap({rgb[at], rgb[at + 1], rgb[at + 2]});
    const std::uint32_t key = levels.Key(snapped);
    if (seen[key]) continue;
    if (colors.size() == MostColors) return std::nullopt;
    seen[key] = true;
    colors.push_back(snapped);
  }
  return colors;
}

// The error diffusion: each pixel with the error sent to it, clamped, is given a colour by
// `choose`, and its difference from that colour goes on by the kernel. Shares are kept as
// error x weight and divided, rounded half away from zero, when their pixel is walked.
template <class Choose>
std::vector<int> Diffuse(std::span<const std::uint8_t> rgb, int width, int height, const TDisplayDiffusion& diffusion,
                         const std::vector<Color>& colors, Choose&& choose) {
  const auto columns = static_cast<std::size_t>(width);
  const std::size_t margin = KernelReach;
  const std::size_t rowCells = (columns + 2 * margin) * Channels;
  std::vector<int> errors(rowCells * KernelRows);
  std::vector<int> chosen(columns * static_cast<std::size_t>(height));
  const int divisor = std::max(diffusion.Divisor, 1);
  const auto share = [divisor](int sum) {
    return sum >= 0 ? (sum + divisor / 2) / divisor : -((divisor / 2 - sum) / divisor);
  };
  for (int y = 0; y < height; ++y) {
    const bool backwards = diffusion.Serpentine && y % 2 == 1;
    const std::size_t top = static_cast<std::size_t>(y) % KernelRows;
    for (int step = 0; step < width; ++step) {
      const int x = backwards ? width - 1 - step : step;
      const std::size_t pixel = (static_cast<std::size_t>(y) * columns + static_cast<std::size_t>(x)) * Channels;
      int* here = errors.data() + top * rowCells + (static_cast<std::size_t>(x) + margin) * Channels;
      Color wanted{};
      for (std::size_t c = 0; c < Channels; ++c) {
        wanted[c] = std::clamp(rgb[pixel + c] + share(here[c]), 0, LargestChannel);
        here[c] = 0;
      }
      const int index = choose(wanted);
      chosen[pixel / Channels] = index;
      const Color& color = colors[static_cast<std::size_t>(index)];
      const Color error{wanted[0] - color[0], wanted[1] - color[1], wanted[2] - color[2]};
      if (error == Color{}) continue;
      for (std::size_t dy = 0; dy < KernelRows; ++dy) {
        int* row = errors.data() + ((top + dy) % KernelRows) * rowCells;
        for (int dx = -KernelReach; dx <= KernelReach; ++dx) {
          const int weight = diffusion.Weights[dy][static_cast<std::size_t>(dx + KernelReach)];
          if (weight == 0) continue;
          const int target = x + (backwards ? -dx : dx);
          if (target < 0 || target >= width) continue;
          int* cell = row + (static_cast<std::size_t>(target) + margin) * Channels;
          for (std::size_t c = 0; c < Channels; ++c) cell[c] += weight * error[c];
        }
      }
    }
  }
  return chosen;
}

// The colours the pixels were given, in the order the rows first meet them.
TDisplayReduction UsedColors(const std::vector<int>& chosen, const std::vector<Color>& colors) {
  TDisplayReduction result;
  std::vector<int> place(colors.size(), -1);
  result.Indices.reserve(chosen.size());
  for (const int index : chosen) {
    int& at = place[static_cast<std::size_t>(index)];
    if (at < 0) {
      at = static_cast<int>(result.Palette.size());
      const Color& color = colors[static_cast<std::size_t>(index)];
      result.Palette.push_back({static_cast<std::uint8_t>(color[0]), static_cast<std::uint8_t>(color[1]),
                                static_cast<std::uint8_t>(color[2])});
    }
    result.Indices.push_back(static_cast<std::uint8_t>(at));
  }
  return result;
}

}  // namespace

std::uint8_t DisplayChannelLevel(std::uint8_t channel, int bits) {
  const int levels = (1 << bits) - 1;
  const int level = channel >> (ChannelBits - bits);
  // 2^n - 1 is odd, so the quotient never ends in exactly one half.
  return static_cast<std::uint8_t>((level * LargestChannel * 2 + levels) / (2 * levels));
}

TDisplayDiffusion DiffusionOf(TDitherMode method, bool serpentine) {
  TDisplayDiffusion diffusion;
  diffusion.Serpentine = serpentine;
  if (const TDitherKernel* kernel = FindDitherKernel(method)) {
    diffusion.Weights = kernel->Weights;
    diffusion.Divisor = std::max(KernelDivisor(*kernel), 1);
  }
  return diffusion;
}

TDisplayDiffusion AtkinsonDiffusion(bool serpentine) {
  // clang-format off
  return {{{{0, 0, 0, /* * */ 0, 1, 1, 0},
            {0, 0, 1,         1, 1, 0, 0},
            {0, 0, 0,         1, 0, 0, 0}}},
          8, serpentine};
  // clang-format on
}

TDisplayDiffusion DefaultDisplayDiffusion() { return DiffusionOf(DefaultDisplayDither); }

TDisplayReduction ReduceForDisplay(std::span<const std::uint8_t> rgb, int width, int height, TDisplayChannels display,
                                   const TDisplayDiffusion& diffusion) {
  const std::size_t pixels =
      static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0));
  if (pixels == 0 || rgb.size() < pixels * Channels) return {};
  rgb = rgb.first(pixels * Channels);
  const DisplayLevels levels(display);
  if (levels.TotalBits() <= ChannelBits) {
    // Every display colour fits the table: the nearest is each channel's nearest level.
    std::vector<Color> colors(std::size_t{1} << levels.TotalBits());
    for (std::uint32_t key = 0; key < colors.size(); ++key) {
      const int blue = static_cast<int>(key & ((1u << levels.Channel[2].Bits) - 1));
      const int green = static_cast<int>((key >> levels.Channel[2].Bits) & ((1u << levels.Channel[1].Bits) - 1));
      const int red = static_cast<int>(key >> (levels.Channel[1].Bits + levels.Channel[2].Bits));
      colors[key] = {levels.Channel[0].Value[static_cast<std::size_t>(red)],
                     levels.Channel[1].Value[static_cast<std::size_t>(green)],
                     levels.Channel[2].Value[static_cast<std::size_t>(blue)]};
    }
    const auto chosen = Diffuse(rgb, width, height, diffusion, colors,
                                [&](const Color& wanted) { return static_cast<int>(levels.Key(wanted)); });
    return UsedColors(chosen, colors);
  }
  std::optional<std::vector<Color>> colors = FewDisplayColors(rgb, levels);
  if (!colors) {
    std::vector<Cell> cells = Histogram(rgb, levels);
    colors = MedianCut(cells, MostColors);
    Refine(cells, levels, *colors);
  }
  // The colour for a wanted colour is the nearest to the display colour it falls on, found once
  // for each display colour met.
  const NearestColor nearest(*colors);
  std::vector<std::int16_t> nearestFor(std::size_t{1} << levels.TotalBits(), -1);
  const auto chosen = Diffuse(rgb, width, height, diffusion, *colors, [&](const Color& wanted) {
    std::int16_t& found = nearestFor[levels.Key(wanted)];
    if (found < 0) found = static_cast<std::int16_t>(nearest.Find(levels.Snap(wanted)));
    return int{found};
  });
  return UsedColors(chosen, *colors);
}

}  // namespace tarvin
