#include "gif/dither.h"

#include <algorithm>
#include <cstdlib>

namespace tarvin {
namespace {

inline constexpr int Channels = 3;  // error cells per column: red, green, blue
inline constexpr int LargestChannel = 255;
inline constexpr int ReciprocalShift = 32;

template <class Taps>
std::size_t WidestReach(const Taps& taps) {
  int reach = 0;
  for (const auto& tap : taps) reach = std::max(reach, std::abs(tap.Dx));
  return static_cast<std::size_t>(reach);
}

template <class Taps>
std::size_t RowsReached(const Taps& taps) {
  int deepest = 0;
  for (const auto& tap : taps) deepest = std::max(deepest, tap.Dy);
  return static_cast<std::size_t>(deepest) + 1;
}

std::uint8_t ClampChannel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, LargestChannel)); }

}  // namespace

TDitherEngine::TDitherEngine(int rowWidth, const TColorLookup& lookup) : lookup_(lookup), rowWidth_(rowWidth) {}

TLookupResult TDitherEngine::DitherPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const TLookupResult result = lookup_.LookupColor(red, green, blue);
  column_ += direction_;
  return result;
}

void TDitherEngine::NextRow() {
  direction_ = -direction_;
  column_ = direction_ > 0 ? 0 : rowWidth_ - 1;
}

void TDitherEngine::WalkRow(const std::uint8_t* bgr, std::uint8_t* indices) {
  while (column_ >= 0 && column_ < rowWidth_) {
    const auto x = static_cast<std::size_t>(column_);
    const std::uint8_t* pixel = bgr + 3 * x;
    indices[x] = DitherPixel(pixel[2], pixel[1], pixel[0]).Index;
  }
}

// No error passes from one pixel to the next, so every index depends on its own pixel alone
// and a whole row walked from its start, in either direction, equals one left-to-right pass.
void TDitherEngine::DitherRow(const std::uint8_t* bgr, std::uint8_t* indices) {
  const int start = direction_ > 0 ? 0 : rowWidth_ - 1;
  if (column_ != start || rowWidth_ <= 0) {
    WalkRow(bgr, indices);
    return;
  }
  lookup_.LookupRow(bgr, indices, rowWidth_);
  column_ = direction_ > 0 ? rowWidth_ : -1;
}

TErrorDiffusionDitherer::TErrorDiffusionDitherer(int rowWidth, const TColorLookup& lookup, const TDitherKernel& kernel)
    : TDitherEngine(rowWidth, lookup),
      taps_(TapsOf(kernel)),
      reciprocal_((std::uint64_t{1} << ReciprocalShift) / static_cast<std::uint64_t>(KernelDivisor(kernel)) + 1),
      margin_(WidestReach(taps_)),
      rowCells_(Channels * (static_cast<std::size_t>(std::max(rowWidth, 0)) + 2 * margin_)),
      rows_(RowsReached(taps_)),
      errors_(rows_ * rowCells_, 0) {
  PlaceTaps();
}

// The weights row by row, left to right; the empty places of the picture carry none.
std::vector<TErrorDiffusionDitherer::Tap> TErrorDiffusionDitherer::TapsOf(const TDitherKernel& kernel) {
  std::vector<Tap> taps;
  for (int dy = 0; dy < KernelRows; ++dy) {
    for (int dx = -KernelReach; dx <= KernelReach; ++dx) {
      const int weight = kernel.Weights[static_cast<std::size_t>(dy)][static_cast<std::size_t>(KernelReach + dx)];
      if (weight != 0) taps.push_back({dx, dy, weight});
    }
  }
  return taps;
}

void TErrorDiffusionDitherer::PlaceTaps() {
  placed_.clear();
  for (const Tap& tap : taps_) {
    const auto row = static_cast<std::ptrdiff_t>((top_ + static_cast<std::size_t>(tap.Dy)) % rows_);
    const std::ptrdiff_t rowOffset = (row - static_cast<std::ptrdiff_t>(top_)) * static_cast<std::ptrdiff_t>(rowCells_);
    placed_.push_back({rowOffset + static_cast<std::ptrdiff_t>(Channels * tap.Dx * Direction()), tap.Weight});
  }
}

// sum / divisor truncated toward zero, as a multiplication by the rounded-up reciprocal. With
// reciprocal x divisor = 2^32 + e, 0 < e <= divisor, the product's high half is the exact
// quotient of every magnitude n with n x e < 2^32; here n <= 255 x divisor and divisor <= 200.
int TErrorDiffusionDitherer::Share(int sum) const {
  const auto magnitude = static_cast<std::uint64_t>(sum < 0 ? -sum : sum);
  const auto quotient = static_cast<int>((magnitude * reciprocal_) >> ReciprocalShift);
  return sum < 0 ? -quotient : quotient;
}

TLookupResult TErrorDiffusionDitherer::DitherPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return Diffuse(red, green, blue);
}

TLookupResult TErrorDiffusionDitherer::Diffuse(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  const std::size_t column = margin_ + static_cast<std::size_t>(Column());
  int* const cell = errors_.data() + top_ * rowCells_ + Channels * column;
  const std::uint8_t wantedRed = ClampChannel(red + Share(cell[0]));
  const std::uint8_t wantedGreen = ClampChannel(green + Share(cell[1]));
  const std::uint8_t wantedBlue = ClampChannel(blue + Share(cell[2]));
  const TLookupResult chosen = Lookup().LookupColor(wantedRed, wantedGreen, wantedBlue);
  const int errorRed = wantedRed - chosen.Red;
  const int errorGreen = wantedGreen - chosen.Green;
  const int errorBlue = wantedBlue - chosen.Blue;
  for (const PlacedTap& tap : placed_) {
    int* const target = cell + tap.Offset;
    target[0] += errorRed * tap.Weight;
    target[1] += errorGreen * tap.Weight;
    target[2] += errorBlue * tap.Weight;
  }
  StepColumn();
  return chosen;
}

void TErrorDiffusionDitherer::DitherRow(const std::uint8_t* bgr, std::uint8_t* indices) {
  while (Column() >= 0 && Column() < RowWidth()) {
    const auto x = static_cast<std::size_t>(Column());
    const std::uint8_t* pixel = bgr + Channels * x;
    indices[x] = Diffuse(pixel[2], pixel[1], pixel[0]).Index;
  }
}

// The row walked has given all its error away; cleared, it becomes the lowest row of the ring.
void TErrorDiffusionDitherer::NextRow() {
  std::fill_n(errors_.begin() + static_cast<std::ptrdiff_t>(top_ * rowCells_), rowCells_, 0);
  top_ = (top_ + 1) % rows_;
  TDitherEngine::NextRow();
  PlaceTaps();
}

std::unique_ptr<TDitherEngine> CreateDitherer(TDitherMode method, int rowWidth, const TColorLookup& lookup) {
  const TDitherKernel* kernel = FindDitherKernel(method);
  if (kernel == nullptr) return nullptr;
  if (KernelDivisor(*kernel) == 0) return std::make_unique<TDitherEngine>(rowWidth, lookup);
  return std::make_unique<TErrorDiffusionDitherer>(rowWidth, lookup, *kernel);
}

}  // namespace tarvin
