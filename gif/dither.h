// TDitherEngine walks the rows of a picture for the colour reduction and asks its lookup for
// each pixel. The engine itself carries no error from pixel to pixel (DitherNone). The
// error-diffusing ditherers are one engine, TErrorDiffusionDitherer, run with a kernel of the
// table in dither_kernels.h; they walk the rows in the engine's alternating directions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gif/color_lookup.h"
#include "gif/dither_kernels.h"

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

// Error diffusion by one kernel of the table: each channel of a pixel gets the error sent to it,
// is clamped to 0..255 and looked up; the difference between that value and the colour chosen is
// the pixel's error. The kernel is mirrored on the rows walked right to left. The shares are kept
// as error x weight and divided once, when the pixel that received them is walked: sum / divisor,
// truncated toward zero. Error sent beyond either end of a row is dropped.
class TErrorDiffusionDitherer : public TDitherEngine {
 public:
  // kernel must carry weights (not the row of DitherNone).
  TErrorDiffusionDitherer(int rowWidth, const TColorLookup& lookup, const TDitherKernel& kernel);

  TLookupResult DitherPixel(std::uint8_t red, std::uint8_t green, std::uint8_t blue) final;
  void NextRow() final;
  void DitherRow(const std::uint8_t* bgr, std::uint8_t* indices) final;

 private:
  // One weight of the kernel: where its pixel lies from the walked one.
  struct Tap {
    int Dx;
    int Dy;
    int Weight;
  };
  // A tap for the current row and direction: where its cell lies from the walked pixel's cell.
  struct PlacedTap {
    std::ptrdiff_t Offset;
    int Weight;
  };

  static std::vector<Tap> TapsOf(const TDitherKernel& kernel);
  TLookupResult Diffuse(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  int Share(int sum) const;
  void PlaceTaps();

  std::vector<Tap> taps_;
  std::uint64_t reciprocal_;  // 2^32 / divisor, rounded up
  std::size_t margin_;        // columns beyond each end of a row that catch the error spilling over
  std::size_t rowCells_;      // error cells of one row: three channels per column and margin column
  std::size_t rows_;          // the row walked and the rows below it that receive error
  // The rows as a ring: the row walked is row top_, the row dy below it row (top_ + dy) % rows_.
  std::vector<int> errors_;
  std::size_t top_ = 0;
  std::vector<PlacedTap> placed_;
};

// The ditherer of one method of the table under its own name.
template <TDitherMode Method>
class TKernelDitherer final : public TErrorDiffusionDitherer {
  static_assert(DiffusesError(Method), "an error-diffusing method of the table");

 public:
  TKernelDitherer(int rowWidth, const TColorLookup& lookup)
      : TErrorDiffusionDitherer(rowWidth, lookup, *FindDitherKernel(Method)) {}
};

using TFloydSteinbergDitherer = TKernelDitherer<DitherFloydSteinberg>;
using TStuckiDitherer = TKernelDitherer<DitherStucki>;
using TSierraDitherer = TKernelDitherer<DitherSierra>;
using TJaJuNiDitherer = TKernelDitherer<DitherJarvisJudiceNinke>;
using TSteveArcheDitherer = TKernelDitherer<DitherStevensonArce>;
using TBurkesDitherer = TKernelDitherer<DitherBurkes>;

// The ditherer of a method: the engine for a row without weights, error diffusion for the others;
// nothing for a value without a row.
std::unique_ptr<TDitherEngine> CreateDitherer(TDitherMode method, int rowWidth, const TColorLookup& lookup);

}  // namespace tarvin
