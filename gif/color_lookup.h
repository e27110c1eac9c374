// Colour lookups of the colour reduction: each maps a colour to an index of its palette.
// TNetscapeColorLookup is the 216-colour cube of six levels per channel, the export road's own
// (MakeCubePalette makes the palette that goes with it); TFastColorLookup finds the nearest
// colour of any palette; TGrayScaleLookup and TMonochromeLookup are arithmetic on the brightness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "gif/bitmap.h"
#include "gif/color_cube.h"

namespace tarvin {

// The cube as a logical palette: its 216 entries in cube order, no flags.
TLogPalette MakeCubePalette();
// The cube's indices of count pixels given as red, green, blue byte triples, a picture's own
// order, as TNetscapeColorLookup answers them: no raster in blue-green-red order is needed.
void CubeIndicesOfRgb(const std::uint8_t* rgb, std::uint8_t* indices, std::size_t count);

struct TLookupResult {
  std::uint8_t Index = 0;
  // The palette colour chosen, which error-diffusing ditherers compare with the one asked for.
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
};

class TColorLookup {
 public:
  explicit TColorLookup(const TLogPalette& palette);
  TColorLookup(const TColorLookup&) = delete;
  TColorLookup& operator=(const TColorLookup&) = delete;
  virtual ~TColorLookup() = default;

  // How many colours the lookup can answer; a lookup with none cannot be used.
  int PaletteSize() const { return paletteSize_; }

  virtual TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const = 0;
  // Indices of count pixels given as blue, green, red byte triples, left to right.
  virtual void LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const;

 protected:
  int paletteSize_ = 0;
};

// The cube needs no palette and no table: the index is arithmetic on the three levels.
class TNetscapeColorLookup final : public TColorLookup {
 public:
  explicit TNetscapeColorLookup(const TLogPalette& palette);

  TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override;
  void LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const override;
};

// The nearest palette colour by the sum of the absolute differences of red, green and blue, the
// first entry of the palette on a tie. The colours are split into 32768 cells by the top five
// bits of each channel; the first colour asked for in a cell makes the cell's list of the entries
// that can be nearest to some colour of the cell, nearest to the cell first, and later colours
// of the cell search that list only as far as it can hold a nearer entry. The answers are those
// of a search through the whole palette.
class TFastColorLookup final : public TColorLookup {
 public:
  explicit TFastColorLookup(const TLogPalette& palette);

  TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override;
  void LookupRow(const std::uint8_t* bgr, std::uint8_t* indices, int count) const override;

 private:
  struct Candidate {
    std::uint16_t CellDistance;  // from the cell's nearest colour: no colour of the cell is nearer
    std::uint8_t Index;
  };
  struct CellCandidates {
    std::uint32_t First = 0;  // into candidates_
    std::uint16_t Count = 0;  // 0 while the cell has not been asked for
  };
  std::uint8_t Nearest(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const;
  CellCandidates BuildCell(std::size_t cell) const;

  std::vector<TPaletteEntry> entries_;
  // Filled as cells are met; a lookup belongs to one reduction on one thread.
  mutable std::vector<CellCandidates> cells_;
  mutable std::vector<Candidate> candidates_;
};

// Grey level (77 red + 150 green + 29 blue) div 256 is both the index and the colour.
class TGrayScaleLookup final : public TColorLookup {
 public:
  using TColorLookup::TColorLookup;
  TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override;
};

// Index 0 (black) below the brightness 32513 of 77 red + 150 green + 29 blue, else 1 (white):
// greys up to 127 are black, from 128 on white.
class TMonochromeLookup final : public TColorLookup {
 public:
  using TColorLookup::TColorLookup;
  TLookupResult LookupColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) const override;
};

}  // namespace tarvin
