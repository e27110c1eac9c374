/*
 * Converts sRGB channels to CIE L*a*b* and measures the CIEDE2000 difference between two L*a*b*
 * colours. LabOfSrgb linearises each channel, maps the result to XYZ divided by the D65 white,
 * then bends it through the L*a*b* curve. Ciede2000 takes two such colours and weighs their
 * lightness, chroma and hue differences, adding a rotation term in the blue region. The helpers in
 * the anonymous namespace are pure functions with no shared state.
 */
#include "picture/color_difference.h"

#include <cmath>
#include <numbers>

namespace tarvin {
namespace {

// Undoes the sRGB transfer curve on a channel scaled to 0..1: a straight segment at or below
// 0.04045, a 2.4 power above it. For example, 255 gives 1.0 and 0 gives 0.
double Linear(double channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Below epsilon the straight line replaces the cube root, whose slope grows without bound near 0.
// At t = 1 (the white point) it gives 1, which makes L equal 100.
double LabCurve(double t) {
  constexpr double epsilon = 216.0 / 24389.0;
  constexpr double kappa = 24389.0 / 27.0;
  return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The hue angle in degrees, 0..360; 0 for a grey.
double Hue(double b, double a) {
  // Defines a grey's hue as 0 explicitly, so the later branches on zero chroma can rely on it.
  if (a == 0 && b == 0) return 0;
  const double hue = Degrees(std::atan2(b, a));
  return hue < 0 ? hue + 360.0 : hue;
}

// Is 0 for chroma 0, about 0.707 at chroma 25, and tends to 1 for strong colours. It is used for
// both g and rC.
double Pow7Ratio(double c) {
  const double c7 = std::pow(c, 7.0);
  return std::sqrt(c7 / (c7 + std::pow(25.0, 7.0)));
}

}  // namespace

LabColor LabOfSrgb(double red, double green, double blue) {
  const double r = Linear(red);
  const double g = Linear(green);
  const double b = Linear(blue);
  // sRGB's primaries to XYZ, then divided by the D65 white.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabCurve(x);
  const double fy = LabCurve(y);
  const double fz = LabCurve(z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double Ciede2000(const LabColor& first, const LabColor& second) {
  const double c1 = std::hypot(first.A, first.B);
  const double c2 = std::hypot(second.A, second.B);
  // Low-chroma pairs get their a* stretched the most: at a mean chroma of 0, g is 0.5 and a* is
  // scaled by 1.5.
  const double g = 0.5 * (1.0 - Pow7Ratio((c1 + c2) / 2.0));
  const double a1 = (1.0 + g) * first.A;
  const double a2 = (1.0 + g) * second.A;
  const double cp1 = std::hypot(a1, first.B);
  const double cp2 = std::hypot(a2, second.B);
  const double h1 = Hue(first.B, a1);
  const double h2 = Hue(second.B, a2);

  const double dL = second.L - first.L;
  const double dC = cp2 - cp1;
  double dh = 0;
  // Where either chroma is zero the hue difference stays 0. Otherwise it is wrapped into
  // -180..180, so 350 against 10 counts as 20 degrees.
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

  const double meanL = (first.L + second.L) / 2.0;
  const double meanC = (cp1 + cp2) / 2.0;
  // A zero chroma gives that colour hue 0 through Hue, so the plain sum is the other colour's hue.
  double meanH = h1 + h2;
  if (cp1 * cp2 != 0) {
    if (std::abs(h1 - h2) <= 180.0) {
      meanH = (h1 + h2) / 2.0;
    } else {
      // Averages along the shorter arc: h1 = 350 and h2 = 10 differ by 340, and their sum of 360
      // is not below 360, so the mean is (360 - 360) / 2 = 0.
      meanH = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
                   0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
  const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
  const double rC = 2.0 * Pow7Ratio(meanC);
  const double l50 = (meanL - 50.0) * (meanL - 50.0);
  const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
  const double sC = 1.0 + 0.045 * meanC;
  const double sH = 1.0 + 0.015 * meanC * t;
  const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
  const double l = dL / sL;
  const double c = dC / sC;
  const double h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace tarvin
