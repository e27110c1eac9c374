// WCAG's contrast between two sRGB colours in whole numbers, for the decisions that change a
// picture's pixels (whether a glyph over the person's picture needs its outline): a ratio near
// the line must fall the same way in the native and the WebAssembly build.
#pragma once

#include "model/color.h"

namespace tarvin {

// (brighter + 0.05) : (darker + 0.05) of the two colours' relative luminances, each held in
// units of 1e-7; ordered by the ratio it stands for.
struct TextContrast {
  long long Brighter = 1;
  long long Darker = 1;

  // The ratio is at least `times` : 1.
  bool AtLeast(int times) const { return Brighter >= Darker * times; }
  friend bool operator<(const TextContrast& a, const TextContrast& b) {
    return a.Brighter * b.Darker < b.Brighter * a.Darker;
  }
};

TextContrast ContrastOf(Rgb first, Rgb second);

}  // namespace tarvin
