#include "gif/dither.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tarvin {
namespace {

inline constexpr int Channels = 3;  // error cells per column: red, green, blue
inline constexpr int LargestChannel = 255;
inline constexpr int ReciprocalShift = 32;

// The published kernels. In the pictures, * is the pixel walked; the rows below are drawn
// centred under it.

//      *  7
//   3  5  1        / 16
const std::vector<TDiffusionTap> FloydSteinbergKernel = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
inline constexpr int FloydSteinbergDivisor = 16;

//         *  8  4
//   2  4  8  4  2
//   1  2  4  2  1  / 42
inline constexpr T5by3Kernel StuckiKernel = {{8, 4}, {{{2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}}, 42};

//         *  5  3
//   2  4  5  4  2
//      2  3  2     / 32
inline constexpr T5by3Kernel SierraKernel = {{5, 3}, {{{2, 4, 5, 4, 2}, {0, 2, 3, 2, 0}}}, 32};

//         *  7  5
//   3  5  7  5  3
//   1  3  5  3  1  / 48
inline constexpr T5by3Kernel JarvisJudiceNinkeKernel = {{7, 5}, {{{3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}}}, 48};

//           *    32
// 12    26    30    16
//    12    26    12
//  5    12    12     5   / 200
const std::vector<TDiffusionTap> StevensonArceKernel = {
    {2, 0, 32},  {-3, 1, 12}, {-1, 1, 26}, {1, 1, 30}, {3, 1, 16}, {-2, 2, 12},
    {0, 2, 26},  {2, 2, 12},  {-3, 3, 5},  {-1, 3, 12}, {1, 3, 12}, {3, 3, 5}};
inline constexpr int StevensonArceDivisor = 200;

//         *  8  4
//   2  4  8  4  2  / 32
const std::vector<TDiffusionTap> BurkesKernel = {{1, 0, 8},  {2, 0, 4},  {-2, 1, 2}, {-1, 1, 4},
                                                 {0, 1, 8},  {1, 1, 4},  {2, 1, 2}};
inline constexpr int BurkesDivisor = 32;

std::vector<TDiffusionTap> TapsOf(const T5by3Kernel& kernel) {
  std::vector<TDiffusionTap> taps;
  for (int dx = 1; dx <= 2; ++dx) taps.push_back({dx, 0, kernel.Ahead[static_cast<std::size_t>(dx - 1)]});
  for (int dy = 1; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int weight = kernel.Below[static_cast<std::size_t>(dy - 1)][static_cast<std::size_t>(dx + 2)];
      if (weight != 0) taps.push_back({dx, dy, weight});
    }
  }
  return taps;
}

std::size_t WidestReach(const std::vector<TDiffusionTap>& kernel) {
  int reach = 0;
  for (const TDiffusionTap& tap : kernel) reach = std::max(reach, std::abs(tap.Dx));
  return static_cast<std::size_t>(reach);
}

std::size_t RowsReached(const std::vector<TDiffusionTap>& kernel) {
  int deepest = 0;
  for (const TDiffusionTap& tap : kernel) deepest = std::max(deepest, tap.Dy);
  return static_cast<std::size_t>(deepest) + 1;
}

std::uint8_t ClampChannel(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, LargestChannel)); }

}  // namespace

TDitherEngine::TDitherEngine(int rowWidth, const TColorLookup& lookup)
    : lookup_(lookup), rowWidth_(rowWidth) {}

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

TErrorDiffusionDitherer::TErrorDiffusionDitherer(int rowWidth, const TColorLookup& lookup,
                                                 std::vector<TDiffusionTap> kernel, int divisor)
    : TDitherEngine(rowWidth, lookup),
      kernel_(std::move(kernel)),
      reciprocal_((std::uint64_t{1} << ReciprocalShift) / static_cast<std::uint64_t>(divisor) + 1),
      margin_(WidestReach(kernel_)),
      rowCells_(Channels * (static_cast<std::size_t>(std::max(rowWidth, 0)) + 2 * margin_)),
      rows_(RowsReached(kernel_)),
      errors_(rows_ * rowCells_, 0) {
  PlaceTaps();
}

void TErrorDiffusionDitherer::PlaceTaps() {
  placed_.clear();
  for (const TDiffusionTap& tap : kernel_) {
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

TFloydSteinbergDitherer::TFloydSteinbergDitherer(int rowWidth, const TColorLookup& lookup)
    : TErrorDiffusionDitherer(rowWidth, lookup, FloydSteinbergKernel, FloydSteinbergDivisor) {}

T5by3Ditherer::T5by3Ditherer(int rowWidth, const TColorLookup& lookup, const T5by3Kernel& kernel)
    : TErrorDiffusionDitherer(rowWidth, lookup, TapsOf(kernel), kernel.Divisor) {}

TStuckiDitherer::TStuckiDitherer(int rowWidth, const TColorLookup& lookup)
    : T5by3Ditherer(rowWidth, lookup, StuckiKernel) {}

TSierraDitherer::TSierraDitherer(int rowWidth, const TColorLookup& lookup)
    : T5by3Ditherer(rowWidth, lookup, SierraKernel) {}

TJaJuNiDitherer::TJaJuNiDitherer(int rowWidth, const TColorLookup& lookup)
    : T5by3Ditherer(rowWidth, lookup, JarvisJudiceNinkeKernel) {}

TSteveArcheDitherer::TSteveArcheDitherer(int rowWidth, const TColorLookup& lookup)
    : TErrorDiffusionDitherer(rowWidth, lookup, StevensonArceKernel, StevensonArceDivisor) {}

TBurkesDitherer::TBurkesDitherer(int rowWidth, const TColorLookup& lookup)
    : TErrorDiffusionDitherer(rowWidth, lookup, BurkesKernel, BurkesDivisor) {}

}  // namespace tarvin
