/*
 * Vector helpers behind the machine's solve: normalising, half-even rounding, rotation, circle
 * intersection and three remainders. FloatMod keeps the dividend's sign, FloorMod the divisor's,
 * and WrapValue lands in [Lo, Hi).
 */
#include "machine/vector2.h"

#include <cmath>
#include <numbers>

#include "machine/vector_registers.h"

namespace trochodraw {

TVector2 VecNormalize(TVector2 A) {
  double L = VecLength(A);
  // A zero vector stays zero instead of becoming NaN.
  if (L == 0.0) L = 1e-99;
  return {A.X / L, A.Y / L};
}

int32_t RoundHalfEven(double X) { return static_cast<int32_t>(std::nearbyint(X)); }

TPoint VecRound(TVector2 A) { return {RoundHalfEven(A.X), RoundHalfEven(A.Y)}; }

void CosSin(double A, double& C, double& S) {
  C = std::cos(A);
  S = std::sin(A);
  ClearUpperRegisters();
}

void VecRotate(TVector2& P, TVector2 C, double Degrees) {
  const double a = Degrees * std::numbers::pi / 180.0;
  double c, s;
  CosSin(a, c, s);
  const double dx = P.X - C.X;
  const double dy = P.Y - C.Y;
  P.X = C.X + dx * c + dy * s;
  P.Y = C.Y - dx * s + dy * c;
}

bool CircleIntersect(TVector2 C1, TVector2 C2, double R1, double R2, TVector2& P1, TVector2& P2) {
  const TVector2 d = VecSub(C2, C1);
  const double D = VecLength(d);
  if (R1 + R2 < D) return false;
  if (std::fabs(R1 - R2) > D) return false;
  // a is the distance from C1 to the chord's midpoint along C1→C2. With both radii 126 and D =
  // 126, a = 63 and h = √(126² − 63²) ≈ 109.1.
  const double a = (R1 * R1 - R2 * R2 + D * D) / (2.0 * D);
  const TVector2 B{d.X * a / D + C1.X, d.Y * a / D + C1.Y};
  // Tangent circles can leave a tiny negative radicand through rounding (a comparison, not
  // std::fmax: that one is a call into the C library on every solve).
  const double radicand = R1 * R1 - a * a;
  const double h = std::sqrt(radicand > 0.0 ? radicand : 0.0);
  const TVector2 off{(h / D) * -d.Y, (h / D) * d.X};
  P1 = VecAdd(B, off);
  P2 = VecSub(B, off);
  return true;
}

TVector3 MakeVector3(double X, double Y, double Z) { return {X, Y, Z}; }
TVector3 Vec3Add(TVector3 A, TVector3 B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TVector3 Vec3Sub(TVector3 A, TVector3 B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
TVector3 Vec3Scale(TVector3 A, double S) { return {A.X * S, A.Y * S, A.Z * S}; }
TVector3 Vec3Div(TVector3 A, double S) { return {A.X / S, A.Y / S, A.Z / S}; }

double FloatMod(double A, double B) {
  const double q = A / B;
  // A truncated remainder takes A's sign: FloatMod(−30, 360) is −30.
  return B * (q - std::trunc(q));
}

double WrapValue(double X, double Lo, double Hi) {
  const double W = Hi - Lo;
  double V = Lo + FloatMod(X - Lo, W);
  // A negative remainder is lifted by one width: Lo 0, Hi 360 and X −30 give 330.
  if (V < Lo) V = V + W;
  // A tiny negative remainder plus W can round up to Hi itself.
  if (V >= Hi) V = Lo;
  return V;
}

// A floored remainder takes M's sign: FloorMod(−30, 360) is 330.
double FloorMod(double X, double M) { return X - M * std::floor(X / M); }

}  // namespace trochodraw
