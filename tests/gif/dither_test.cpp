// The error-diffusing ditherers. Where each kernel sends a pixel's error, with what share and
// rounding, mirrored on the rows walked right to left; how the shares add up, are clamped and
// turn into choices on a flat grey and a gradient. Every expected value is worked out by hand
// from the published kernels.
#include "gif/dither.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gif/system_palettes.h"

namespace tarvin {
namespace {

using MakeDitherer = std::function<std::unique_ptr<TDitherEngine>(int, const TColorLookup&)>;

template <class Ditherer>
MakeDitherer Make() {
  return [](int width, const TColorLookup& lookup) { return std::make_unique<Ditherer>(width, lookup); };
}

// Hands back the colour asked for, so that no pixel makes an error of its own, except for the
// marked pixel (blue 1), whose red comes back `markedError` lower. The index is the red asked
// for: the output shows what error each pixel received.
class ImpulseLookup final : public TColorLookup {
 public:
  explicit ImpulseLookup(int markedError) : TColorLookup(MakeGrayRampPalette()), markedError_(markedError) {}
  TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override {
    const int handedBack = blue == 1 ? red - markedError_ : red;
    return {red, static_cast<std::uint8_t>(handedBack), green, blue};
  }

 private:
  int markedError_;
};

// Another lookup's answers, with every colour asked for written down in the order asked.
class RecordingLookup final : public TColorLookup {
 public:
  explicit RecordingLookup(const TColorLookup& inner) : TColorLookup(TLogPalette{}), inner_(inner) {
    paletteSize_ = inner.PaletteSize();
  }
  TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override {
    Asked.push_back(red);
    EXPECT_EQ(red, green);
    EXPECT_EQ(red, blue);
    return inner_.LookupColor(red, green, blue);
  }
  mutable std::vector<int> Asked;  // the grey asked for

 private:
  const TColorLookup& inner_;
};

struct Delta {
  int X;
  int Y;
  int Value;
};

inline constexpr int FieldWidth = 9;
inline constexpr int FieldHeight = 5;
inline constexpr int Background = 128;

// A 9 x 5 field of red 128 with the marked pixel at (4, markedRow), walked row by row; answers
// what each pixel received, as red asked for minus 128.
std::vector<std::vector<int>> Received(const MakeDitherer& make, int markedRow, int markedError) {
  const ImpulseLookup lookup(markedError);
  const std::unique_ptr<TDitherEngine> ditherer = make(FieldWidth, lookup);
  std::vector<std::vector<int>> received;
  for (int y = 0; y < FieldHeight; ++y) {
    std::vector<std::uint8_t> bgr(3 * FieldWidth);
    for (int x = 0; x < FieldWidth; ++x) {
      bgr[3 * static_cast<std::size_t>(x) + 2] = Background;
      bgr[3 * static_cast<std::size_t>(x)] = x == 4 && y == markedRow ? 1 : 0;
    }
    std::vector<std::uint8_t> indices(FieldWidth);
    ditherer->DitherRow(bgr.data(), indices.data());
    ditherer->NextRow();
    std::vector<int> row;
    for (const std::uint8_t index : indices) row.push_back(index - Background);
    received.push_back(row);
  }
  return received;
}

std::vector<std::vector<int>> FieldWith(const std::vector<Delta>& deltas) {
  std::vector<std::vector<int>> field(FieldHeight, std::vector<int>(FieldWidth, 0));
  for (const Delta& d : deltas) field[static_cast<std::size_t>(d.Y)][static_cast<std::size_t>(d.X)] = d.Value;
  return field;
}

struct KernelCase {
  const char* name;
  MakeDitherer make;
  // An error of +100 at (4, 0), a row walked left to right: 100 x weight / divisor, truncated.
  std::vector<Delta> forward;
  // An error of -100 at (4, 1), walked right to left: the kernel mirrored, shares truncated
  // toward zero (-43.75 gives -43, not -44).
  std::vector<Delta> backward;
};

TEST(TErrorDiffusionDitherer, EachKernelSendsItsSharesOfTheError) {
  const KernelCase cases[] = {
      {"Floyd-Steinberg 7 3 5 1 / 16",
       Make<TFloydSteinbergDitherer>(),
       {{5, 0, 43}, {3, 1, 18}, {4, 1, 31}, {5, 1, 6}},
       {{3, 1, -43}, {5, 2, -18}, {4, 2, -31}, {3, 2, -6}}},
      {"Stucki / 42",
       Make<TStuckiDitherer>(),
       {{5, 0, 19},
        {6, 0, 9},  //
        {2, 1, 4},
        {3, 1, 9},
        {4, 1, 19},
        {5, 1, 9},
        {6, 1, 4},  //
        {2, 2, 2},
        {3, 2, 4},
        {4, 2, 9},
        {5, 2, 4},
        {6, 2, 2}},
       {{3, 1, -19},
        {2, 1, -9},  //
        {2, 2, -4},
        {3, 2, -9},
        {4, 2, -19},
        {5, 2, -9},
        {6, 2, -4},  //
        {2, 3, -2},
        {3, 3, -4},
        {4, 3, -9},
        {5, 3, -4},
        {6, 3, -2}}},
      {"Sierra / 32",
       Make<TSierraDitherer>(),
       {{5, 0, 15},
        {6, 0, 9},  //
        {2, 1, 6},
        {3, 1, 12},
        {4, 1, 15},
        {5, 1, 12},
        {6, 1, 6},  //
        {3, 2, 6},
        {4, 2, 9},
        {5, 2, 6}},
       {{3, 1, -15},
        {2, 1, -9},  //
        {2, 2, -6},
        {3, 2, -12},
        {4, 2, -15},
        {5, 2, -12},
        {6, 2, -6},  //
        {3, 3, -6},
        {4, 3, -9},
        {5, 3, -6}}},
      {"Jarvis-Judice-Ninke / 48",
       Make<TJaJuNiDitherer>(),
       {{5, 0, 14},
        {6, 0, 10},  //
        {2, 1, 6},
        {3, 1, 10},
        {4, 1, 14},
        {5, 1, 10},
        {6, 1, 6},  //
        {2, 2, 2},
        {3, 2, 6},
        {4, 2, 10},
        {5, 2, 6},
        {6, 2, 2}},
       {{3, 1, -14},
        {2, 1, -10},  //
        {2, 2, -6},
        {3, 2, -10},
        {4, 2, -14},
        {5, 2, -10},
        {6, 2, -6},  //
        {2, 3, -2},
        {3, 3, -6},
        {4, 3, -10},
        {5, 3, -6},
        {6, 3, -2}}},
      {"Stevenson-Arce / 200",
       Make<TSteveArcheDitherer>(),
       {{6, 0, 16},  //
        {1, 1, 6},
        {3, 1, 13},
        {5, 1, 15},
        {7, 1, 8},  //
        {2, 2, 6},
        {4, 2, 13},
        {6, 2, 6},  //
        {1, 3, 2},
        {3, 3, 6},
        {5, 3, 6},
        {7, 3, 2}},
       {{2, 1, -16},  //
        {7, 2, -6},
        {5, 2, -13},
        {3, 2, -15},
        {1, 2, -8},  //
        {6, 3, -6},
        {4, 3, -13},
        {2, 3, -6},  //
        {7, 4, -2},
        {5, 4, -6},
        {3, 4, -6},
        {1, 4, -2}}},
      {"Burkes / 32",
       Make<TBurkesDitherer>(),
       {{5, 0, 25},
        {6, 0, 12},  //
        {2, 1, 6},
        {3, 1, 12},
        {4, 1, 25},
        {5, 1, 12},
        {6, 1, 6}},
       {{3, 1, -25},
        {2, 1, -12},  //
        {2, 2, -6},
        {3, 2, -12},
        {4, 2, -25},
        {5, 2, -12},
        {6, 2, -6}}},
  };
  for (const KernelCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Received(c.make, 0, 100), FieldWith(c.forward));
    EXPECT_EQ(Received(c.make, 1, -100), FieldWith(c.backward));
  }
}

// One share for every error a pixel can make, against plain integer division (which truncates
// toward zero): the first tap ahead of each kernel.
TEST(TErrorDiffusionDitherer, SharesAreTruncatedForEveryError) {
  struct Case {
    const char* name;
    MakeDitherer make;
    int x;  // where the tap lies from the marked pixel at x 4
    int weight;
    int divisor;
  };
  const Case cases[] = {
      {"Floyd-Steinberg", Make<TFloydSteinbergDitherer>(), 5, 7, 16},
      {"Stucki", Make<TStuckiDitherer>(), 5, 8, 42},
      {"Sierra", Make<TSierraDitherer>(), 5, 5, 32},
      {"Jarvis-Judice-Ninke", Make<TJaJuNiDitherer>(), 5, 7, 48},
      {"Stevenson-Arce", Make<TSteveArcheDitherer>(), 6, 32, 200},
      {"Burkes", Make<TBurkesDitherer>(), 5, 8, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Handed back 128 - error, which must be a channel value: errors -127..128.
    for (int error = -127; error <= 128; ++error) {
      ASSERT_EQ(Received(c.make, 0, error)[0][static_cast<std::size_t>(c.x)], error * c.weight / c.divisor) << error;
    }
  }
}

// The greys asked of the lookup, in the order walked, for rows of greys given top row first.
std::vector<int> GreysAsked(const MakeDitherer& make, const TColorLookup& lookup,
                            const std::vector<std::vector<int>>& rows) {
  const RecordingLookup recording(lookup);
  const int width = static_cast<int>(rows[0].size());
  const std::unique_ptr<TDitherEngine> ditherer = make(width, recording);
  for (const std::vector<int>& row : rows) {
    std::vector<std::uint8_t> bgr;
    for (const int grey : row) bgr.insert(bgr.end(), 3, static_cast<std::uint8_t>(grey));
    std::vector<std::uint8_t> indices(row.size());
    ditherer->DitherRow(bgr.data(), indices.data());
    ditherer->NextRow();
  }
  return recording.Asked;
}

// Black and white on grey 128: white at first (error -127), then the shares pile up. Floyd-
// Steinberg, both rows (the second walked from the right):
//   row 0: 128 -> white, error -127 | 128 - 889/16 = 73 -> black, 73 | 128 + 511/16 = 159 -> white,
//          -96 | 128 - 672/16 = 86 -> black
//   row 1 receives -635 + 219, -127 + 365 - 288, 73 - 480 + 258, -96 + 430 (x 1/16) and walks
//          x 3: 128 + 334/16 = 148 -> white, -107 | x 2: 128 - 898/16 = 72 -> black, 72 |
//          x 1: 128 + 454/16 = 156 -> white, -99 | x 0: 128 - 1109/16 = 59
// The others, first row only (the error ahead in the row):
//   Stucki 8 4 / 42:   128 | 128 - 1016/42 = 104 | 128 + (-508 + 832)/42 = 135 | 128 + (416 - 960)/42 = 116
//   Sierra 5 3 / 32:   128 | 128 - 635/32 = 109  | 128 + (-381 + 545)/32 = 133 | 128 + (327 - 610)/32 = 120
//   JJN 7 5 / 48:      128 | 128 - 889/48 = 110  | 128 + (-635 + 770)/48 = 130 | 128 + (550 - 875)/48 = 122
//   S-A 32 at +2 / 200: 128 | 128 | 128 - 4064/200 = 108 | 108
//   Burkes 8 4 / 32:   128 | 128 - 1016/32 = 97  | 128 + (-508 + 776)/32 = 136 | 128 + (388 - 952)/32 = 111
TEST(TErrorDiffusionDitherer, FlatMidGreyInBlackAndWhite) {
  struct Case {
    const char* name;
    MakeDitherer make;
    int rows;
    std::vector<int> asked;
  };
  const Case cases[] = {
      {"Floyd-Steinberg", Make<TFloydSteinbergDitherer>(), 2, {128, 73, 159, 86, 148, 72, 156, 59}},
      {"Stucki", Make<TStuckiDitherer>(), 1, {128, 104, 135, 116}},
      {"Sierra", Make<TSierraDitherer>(), 1, {128, 109, 133, 120}},
      {"Jarvis-Judice-Ninke", Make<TJaJuNiDitherer>(), 1, {128, 110, 130, 122}},
      {"Stevenson-Arce", Make<TSteveArcheDitherer>(), 1, {128, 128, 108, 108}},
      {"Burkes", Make<TBurkesDitherer>(), 1, {128, 97, 136, 111}},
  };
  const TMonochromeLookup monochrome(MakeMonochromePalette());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::vector<int>> rows(static_cast<std::size_t>(c.rows), std::vector<int>(4, 128));
    EXPECT_EQ(GreysAsked(c.make, monochrome, rows), c.asked);
  }
}

// Floyd-Steinberg over rows of greys, walked left to right.
//   gradient on four greys 0, 128, 192, 255: 0 -> 0 | 60 -> 0, error 60 | 120 + 420/16 = 146 -> 128,
//     18 | 180 + 126/16 = 187 -> 192, -5 | 240 - 35/16 = 238 -> 255
//   black and white, clamped at 255: 100 -> black, 100 | 250 + 43 = 293, asked as 255 -> white,
//     error 0 (not 38) | 120 -> black
//   clamped at 0: 155 -> white, -100 | 5 - 43 = -38, asked as 0 -> black, error 0 | 135 -> white
TEST(TErrorDiffusionDitherer, GradientAndClampedChannels) {
  const TFastColorLookup fourGreys(MakeSystemGrayPalette());
  const TMonochromeLookup monochrome(MakeMonochromePalette());
  struct Case {
    const char* name;
    const TColorLookup& lookup;
    std::vector<int> row;
    std::vector<int> asked;
  };
  const Case cases[] = {
      {"gradient on four greys", fourGreys, {0, 60, 120, 180, 240}, {0, 60, 146, 187, 238}},
      {"clamped at 255", monochrome, {100, 250, 120}, {100, 255, 120}},
      {"clamped at 0", monochrome, {155, 5, 135}, {155, 0, 135}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(GreysAsked(Make<TFloydSteinbergDitherer>(), c.lookup, {c.row}), c.asked);
  }
}

// Error diffusion keeps the picture's brightness on average: on 64 x 64 of grey 90 about 90/255
// of the pixels turn white, where the nearest colour alone would make them all black.
TEST(TErrorDiffusionDitherer, EveryKernelKeepsTheMeanGrey) {
  const std::pair<const char*, MakeDitherer> cases[] = {
      {"Floyd-Steinberg", Make<TFloydSteinbergDitherer>()},
      {"Stucki", Make<TStuckiDitherer>()},
      {"Sierra", Make<TSierraDitherer>()},
      {"Jarvis-Judice-Ninke", Make<TJaJuNiDitherer>()},
      {"Stevenson-Arce", Make<TSteveArcheDitherer>()},
      {"Burkes", Make<TBurkesDitherer>()},
  };
  const TMonochromeLookup monochrome(MakeMonochromePalette());
  constexpr int side = 64;
  for (const auto& [name, make] : cases) {
    SCOPED_TRACE(name);
    const std::unique_ptr<TDitherEngine> ditherer = make(side, monochrome);
    const std::vector<std::uint8_t> bgr(3 * side, 90);
    int white = 0;
    for (int y = 0; y < side; ++y) {
      std::vector<std::uint8_t> indices(side);
      ditherer->DitherRow(bgr.data(), indices.data());
      ditherer->NextRow();
      for (const std::uint8_t index : indices) white += index;
    }
    EXPECT_NEAR(static_cast<double>(white) / (side * side), 90.0 / 255.0, 0.02);
  }
}

TEST(TErrorDiffusionDitherer, PixelByPixelEqualsTheRowWalk) {
  const TFastColorLookup lookup(MakeSystem20Palette());
  const int width = 23;
  TStuckiDitherer byRow(width, lookup);
  TStuckiDitherer byPixel(width, lookup);
  for (int y = 0; y < 6; ++y) {
    SCOPED_TRACE(y);
    std::vector<std::uint8_t> bgr(3 * width);
    for (std::size_t i = 0; i < bgr.size(); ++i)
      bgr[i] = static_cast<std::uint8_t>(i * 37 + static_cast<std::size_t>(y) * 91);
    std::vector<std::uint8_t> a(width), b(width);
    byRow.DitherRow(bgr.data(), a.data());
    byPixel.WalkRow(bgr.data(), b.data());
    EXPECT_EQ(a, b);
    EXPECT_EQ(byRow.Column(), byPixel.Column());
    byRow.NextRow();
    byPixel.NextRow();
  }
}

}  // namespace
}  // namespace tarvin
