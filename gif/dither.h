// TDitherEngine walks the rows of a picture for the colour reduction and asks its lookup for
// each pixel. The engine itself carries no error from pixel to pixel (DitherNone); the
// error-diffusing ditherers derive from it and use the alternating row directions it keeps.
#pragma once

#include <cstdint>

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
  // The engine maps the row in one pass; a ditherer that carries error overrides it with WalkRow.
  virtual void DitherRow(const std::uint8_t* bgr, std::uint8_t* indices);

  // The walk of one row pixel by pixel through DitherPixel.
  void WalkRow(const std::uint8_t* bgr, std::uint8_t* indices);

  int Direction() const { return direction_; }
  int Column() const { return column_; }
  int RowWidth() const { return rowWidth_; }

 protected:
  const TColorLookup& Lookup() const { return lookup_; }

 private:
  int direction_ = 1;
  int column_ = 0;
  const TColorLookup& lookup_;
  int rowWidth_;
};

}  // namespace tarvin
