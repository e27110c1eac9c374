// How far apart two colours look: sRGB converted to CIE L*a*b* (D65) and the CIEDE2000 colour
// difference between two L*a*b* colours. The quality bench measures reductions with it.
#pragma once

#include "model/color.h"

namespace tarvin {

struct LabColor {
  double L = 0;
  double A = 0;
  double B = 0;
};

// An sRGB colour of channels 0..255, which may lie between the 8-bit steps (a blurred picture).
LabColor LabOfSrgb(double red, double green, double blue);
inline LabColor LabOf(Rgb color) { return LabOfSrgb(color.Red, color.Green, color.Blue); }

// CIEDE2000 with the parametric factors kL = kC = kH = 1.
double Ciede2000(const LabColor& first, const LabColor& second);

}  // namespace tarvin
