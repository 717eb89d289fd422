/*
 * Converts 8-bit sRGB colours to CIELAB and measures how far apart two such colours look with the
 * CIEDE2000 formula. Linear, LabF and Hue are the steps ColorToLab and LabDifference share; no
 * state is kept between calls.
 */
#include "vector/lab_colour.h"

#include <cmath>
#include <numbers>

namespace trochodraw {

namespace {

// Undoes the sRGB transfer curve, mapping 0 to 0 and 255 to 1; below the 0.04045 knee the curve is
// a straight line.
double Linear(uint8_t V) {
  const double c = V / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The CIELAB cube root, with a straight line below (6/29)^3 so very dark values keep a finite
// slope.
double LabF(double T) {
  constexpr double d = 6.0 / 29.0;
  return T > d * d * d ? std::cbrt(T) : T / (3.0 * d * d) + 4.0 / 29.0;
}

double Degrees(double Radians) { return Radians * 180.0 / std::numbers::pi; }
double Radians(double Degrees) { return Degrees * std::numbers::pi / 180.0; }

// The hue angle of (A, B) in degrees, 0 to 360.
double Hue(double A, double B) {
  // A grey with no chroma gets hue 0; the callers leave such hues out of dh and hMean.
  if (A == 0.0 && B == 0.0) return 0.0;
  const double h = Degrees(std::atan2(B, A));
  return h < 0.0 ? h + 360.0 : h;
}

}  // namespace

TLabColor ColorToLab(TColor Color) {
  const double r = Linear(RedOf(Color)), g = Linear(GreenOf(Color)), b = Linear(BlueOf(Color));
  // sRGB to XYZ, each scaled by the D65 white point.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
  // White gives fx = fy = fz = 1, hence L 100 and A = B = 0.
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double LabDifference(const TLabColor& X, const TLabColor& Y) {
  const double c1 = std::hypot(X.A, X.B), c2 = std::hypot(Y.A, Y.B);
  const double cMean = (c1 + c2) / 2.0;
  const double c7 = std::pow(cMean, 7.0);
  // g widens the A axis of weakly coloured pairs: near zero chroma g is 0.5, so A grows by half;
  // at high chroma g falls toward 0.
  const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7.0))));
  const double a1 = X.A * (1.0 + g), a2 = Y.A * (1.0 + g);
  const double cp1 = std::hypot(a1, X.B), cp2 = std::hypot(a2, Y.B);
  const double hp1 = Hue(a1, X.B), hp2 = Hue(a2, Y.B);

  const double dL = Y.L - X.L;
  const double dC = cp2 - cp1;
  double dh = 0.0;
  if (cp1 * cp2 != 0.0) {
    dh = hp2 - hp1;
    // Takes the short way round: hues 350 and 10 give 10 - 350 = -340, then +20.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
  }
  const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

  const double lMean = (X.L + Y.L) / 2.0;
  const double cpMean = (cp1 + cp2) / 2.0;
  double hMean = hp1 + hp2;
  // The mean hue on the short arc: 350 and 10 differ by 340 and sum to 360, which is not below
  // 360, so hMean becomes (360 - 360) / 2 = 0.
  if (cp1 * cp2 != 0.0) {
    if (std::abs(hp1 - hp2) <= 180.0)
      hMean /= 2.0;
    else
      hMean = hMean < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
  }
  const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                   0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
  const double l50 = (lMean - 50.0) * (lMean - 50.0);
  const double sL = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
  const double sC = 1.0 + 0.045 * cpMean;
  const double sH = 1.0 + 0.015 * cpMean * t;
  const double cp7 = std::pow(cpMean, 7.0);
  const double rT = -2.0 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7.0))) *
                    std::sin(Radians(60.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0))));
  const double l = dL / sL, c = dC / sC, h = dH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

}  // namespace trochodraw
