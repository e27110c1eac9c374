// TDitherEngine walks the rows of a picture for the colour reduction and asks its lookup for
// each pixel. The engine itself carries no error from pixel to pixel (DitherNone). The six
// error-diffusing ditherers share one engine, TErrorDiffusionDitherer, and differ only in their
// kernels; they walk the rows in the engine's alternating directions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "gif/color_lookup.h"

namespace tarvin {

class TDitherEngine {
 public:
  TDitherEngine(int rowWidth, const TColorLookup& lookup);
  TDitherEngine(const TDitherEngine&) = delete;
  TDitherEngine& operator=(const TDitherEngine&) = delete;
  virtual ~TDitherEngine() = default;

  // The index of one pixel, the next in the walk; Column moves on by Direction.
  virtual TLookupResult DitherPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // Turns the walk round: even rows run left to right, odd rows right to left.
  virtual void NextRow();
  // Indices of one row of blue-green-red pixels, as the walk from Column in Direction gives them.
  // The engine maps the row in one pass; a ditherer that carries error walks it pixel by pixel.
  virtual void DitherRow(const std::uint8_t* bgr, std::uint8_t* indices);

  // The walk of one row pixel by pixel through DitherPixel.
  void WalkRow(const std::uint8_t* bgr, std::uint8_t* indices);

  int Direction() const { return direction_; }
  int Column() const { return column_; }
  int RowWidth() const { return rowWidth_; }

 protected:
  const TColorLookup& Lookup() const { return lookup_; }
  void StepColumn() { column_ += direction_; }

 private:
  int direction_ = 1;
  int column_ = 0;
  const TColorLookup& lookup_;
  int rowWidth_;
};

// One weight of a kernel: Weight / divisor of a pixel's error goes to the pixel Dx columns
// further on in the walk's direction (behind it for a negative Dx) and Dy rows below.
struct TDiffusionTap {
  int Dx = 0;
  int Dy = 0;
  int Weight = 0;
};

// Error diffusion: each channel of a pixel gets the error sent to it, is clamped to 0..255 and
// looked up; the difference between that value and the colour chosen is the pixel's error. The
// kernel is mirrored on the rows walked right to left. The shares are kept as error x weight and
// divided once, when the pixel that received them is walked: sum / divisor, truncated toward
// zero. Error sent beyond either end of a row is dropped.
class TErrorDiffusionDitherer : public TDitherEngine {
 public:
  TLookupResult DitherPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) final;
  void NextRow() final;
  void DitherRow(const std::uint8_t* bgr, std::uint8_t* indices) final;

 protected:
  // The weights must add up to the divisor, as in every published kernel: a pixel then never
  // holds more than 255 x divisor of error per channel, which Share relies on.
  TErrorDiffusionDitherer(int rowWidth, const TColorLookup& lookup, std::vector<TDiffusionTap> kernel, int divisor);

 private:
  // A tap for the current row and direction: where its cell lies from the walked pixel's cell.
  struct PlacedTap {
    std::ptrdiff_t Offset;
    int Weight;
  };

  TLookupResult Diffuse(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  int Share(int sum) const;
  void PlaceTaps();

  std::vector<TDiffusionTap> kernel_;
  std::uint64_t reciprocal_;  // 2^32 / divisor, rounded up
  std::size_t margin_;        // columns beyond each end of a row that catch the error spilling over
  std::size_t rowCells_;      // error cells of one row: three channels per column and margin column
  std::size_t rows_;          // the row walked and the rows below it that receive error
  // The rows as a ring: the row walked is row top_, the row dy below it row (top_ + dy) % rows_.
  std::vector<int> errors_;
  std::size_t top_ = 0;
  std::vector<PlacedTap> placed_;
};

// Floyd-Steinberg: 7, 3, 5 and 1 sixteenths.
class TFloydSteinbergDitherer final : public TErrorDiffusionDitherer {
 public:
  TFloydSteinbergDitherer(int rowWidth, const TColorLookup& lookup);
};

// A kernel that reaches two pixels to either side and two rows down.
struct T5by3Kernel {
  std::array<int, 2> Ahead;                   // the next two pixels of the row
  std::array<std::array<int, 5>, 2> Below;    // the two rows below, columns -2..2
  int Divisor;
};

class T5by3Ditherer : public TErrorDiffusionDitherer {
 protected:
  T5by3Ditherer(int rowWidth, const TColorLookup& lookup, const T5by3Kernel& kernel);
};

// Stucki: forty-seconds.
class TStuckiDitherer final : public T5by3Ditherer {
 public:
  TStuckiDitherer(int rowWidth, const TColorLookup& lookup);
};

// Sierra (three rows): thirty-seconds.
class TSierraDitherer final : public T5by3Ditherer {
 public:
  TSierraDitherer(int rowWidth, const TColorLookup& lookup);
};

// Jarvis, Judice and Ninke: forty-eighths.
class TJaJuNiDitherer final : public T5by3Ditherer {
 public:
  TJaJuNiDitherer(int rowWidth, const TColorLookup& lookup);
};

// Stevenson and Arce: two-hundredths, over three columns to either side and three rows down.
class TSteveArcheDitherer final : public TErrorDiffusionDitherer {
 public:
  TSteveArcheDitherer(int rowWidth, const TColorLookup& lookup);
};

// Burkes: thirty-seconds, over two rows.
class TBurkesDitherer final : public TErrorDiffusionDitherer {
 public:
  TBurkesDitherer(int rowWidth, const TColorLookup& lookup);
};

}  // namespace tarvin
