/*
 * Sums, for each pixel, how much of every ink segment's area covers it, as floats. While every
 * segment has one colour, only the ink amounts are stored. When a second colour arrives,
 * SplitColours seeds per-channel sums weighted by ink, and from then on each deposit adds to those
 * sums too. Color divides the channel sums by the ink to get the mean colour. Add(TInkDensity)
 * merges pictures of the same size that were summed apart.
 */
#include "render/ink_density.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace trochodraw {

TInkDensity::TInkDensity(int Width, int Height)
    : FWidth(std::max(Width, 0)),
      FHeight(std::max(Height, 0)),
      FInk(static_cast<size_t>(FWidth) * static_cast<size_t>(FHeight), 0.0f) {}

void TInkDensity::Add(std::span<const TInkSegment> Segments) {
  for (const TInkSegment& s : Segments) {
    // Once FAnyColor is set it stays set, so this check costs nothing after the split.
    if (!FAnyColor) {
      if (!FHaveFirst) {
        FHaveFirst = true;
        FFirstColor = s.Color;
      } else if (s.Color != FFirstColor) {
        SplitColours();
      }
    }
    // Cached for Walk's deposit, which reads them only when the colour sums exist.
    FRed = RedOf(s.Color);
    FGreen = GreenOf(s.Color);
    FBlue = BlueOf(s.Color);
    AddSegment(s);
  }
}

void TInkDensity::SplitColours() {
  // Each sum is ink times channel, so Color's division gives back the first colour for pixels
  // drawn before the split.
  FColour.assign(FInk.size() * 3, 0.0f);
  const float r = RedOf(FFirstColor), g = GreenOf(FFirstColor), b = BlueOf(FFirstColor);
  for (size_t i = 0; i < FInk.size(); ++i) {
    FColour[3 * i] = FInk[i] * r;
    FColour[3 * i + 1] = FInk[i] * g;
    FColour[3 * i + 2] = FInk[i] * b;
  }
  FAnyColor = true;
}

void TInkDensity::AddSegment(const TInkSegment& S) {
  const double w = S.Width;
  const double ax = S.From.X, ay = S.From.Y, bx = S.To.X, by = S.To.Y;
  // Writing !(w > 0) also rejects a NaN width.
  if (!(w > 0.0) || !std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
  const double dx = bx - ax, dy = by - ay;
  if (dx == 0.0 && dy == 0.0) return;
  // u runs along the longer axis, v across it.
  const bool xMajor = std::fabs(dx) >= std::fabs(dy);
  double u0 = xMajor ? ax : ay, v0 = xMajor ? ay : ax;
  double u1 = xMajor ? bx : by, v1 = xMajor ? by : bx;
  const int nu = xMajor ? FWidth : FHeight;
  const int nv = xMajor ? FHeight : FWidth;
  if (u0 > u1) {
    std::swap(u0, u1);
    std::swap(v0, v1);
  }
  const double m = (v1 - v0) / (u1 - u0);
  // The stroke, w wide across the line, is w * sqrt(1 + m^2) tall across the axis.
  const double half = 0.5 * w * std::sqrt(1.0 + m * m);
  if (u1 < -0.5 || u0 > nu - 0.5 || std::max(v0, v1) + half < -0.5 || std::min(v0, v1) - half > nv - 0.5) return;
  if (xMajor)
    FAnyColor ? Walk<true, true>(u0, v0, u1, m, half, nu, nv) : Walk<true, false>(u0, v0, u1, m, half, nu, nv);
  else
    FAnyColor ? Walk<false, true>(u0, v0, u1, m, half, nu, nv) : Walk<false, false>(u0, v0, u1, m, half, nu, nv);
}

template <bool XMajor, bool Colour>
void TInkDensity::Walk(double U0, double V0, double U1, double M, double Half, int Nu, int Nv) {
  const double uMax = Nu - 0.5, vMax = Nv - 0.5;
  // Coordinates are clamped before they become whole numbers; from -0.5 up, adding a half
  // and truncating is the floor.
  const int iFirst = static_cast<int>(std::max(U0, -0.5) + 0.5);
  const int iLast = std::min(Nu - 1, static_cast<int>(std::min(U1, uMax) + 0.5));
  // A step along the axis and across it, in the arrays.
  const size_t su = XMajor ? 1 : static_cast<size_t>(FWidth);
  const size_t sv = XMajor ? static_cast<size_t>(FWidth) : 1;
  float* ink = FInk.data();
  float* colour = FColour.data();
  const float r = FRed, g = FGreen, b = FBlue;
  const auto deposit = [&](size_t K, double Amount) {
    const float a = static_cast<float>(Amount);
    ink[K] += a;
    if constexpr (Colour) {
      colour[3 * K] += a * r;
      colour[3 * K + 1] += a * g;
      colour[3 * K + 2] += a * b;
    }
  };
  // The band [Lo, Hi] across column I, Lu long: its first and last pixels get what they hold
  // of it, the pixels between are covered whole.
  const auto column = [&](int I, double Lu, double Lo, double Hi) {
    // j is the row holding Lo. For Lo 1.2, Hi 3.7 and Lu 1: row 1 gets 0.3, rows 2 and 3 get 1
    // each and row 4 gets 0.2, which sum to 2.5 = Hi - Lo.
    const int j = static_cast<int>(Lo + 0.5);
    size_t k = static_cast<size_t>(I) * su + static_cast<size_t>(j) * sv;
    const double top = j + 0.5;
    if (Hi <= top) {
      deposit(k, Lu * (Hi - Lo));
      return;
    }
    deposit(k, Lu * (top - Lo));
    double rest = Hi - top;
    for (; rest > 1.0; rest -= 1.0) deposit(k += sv, Lu);
    deposit(k + sv, Lu * rest);
  };
  // The band cut to the picture; only columns near its edges need it.
  const auto clipped = [&](int I, double Lu, double Vc) {
    const double lo = std::max(Vc - Half, -0.5), hi = std::min(Vc + Half, vMax);
    if (hi > lo) column(I, Lu, lo, hi);
  };
  const double v1 = V0 + (U1 - U0) * M;
  // When the band stays inside the rows at both ends, and so all along the straight segment, no
  // column needs clipping.
  const bool inside = std::min(V0, v1) - Half >= -0.5 && std::max(V0, v1) + Half <= vMax;
  const auto any = [&](int I) {
    const double ua = std::max(U0, I - 0.5), ub = std::min(U1, I + 0.5);
    const double lu = ub - ua;
    if (lu <= 0.0) return;
    const double vc = V0 + (0.5 * (ua + ub) - U0) * M;
    if (inside)
      column(I, lu, vc - Half, vc + Half);
    else
      clipped(I, lu, vc);
  };
  // A clipped segment or a short one (under three columns) goes through the general path for every
  // column.
  if (!inside || iLast - iFirst < 2) {
    for (int i = iFirst; i <= iLast; ++i) any(i);
    return;
  }
  // Between its end columns a segment inside the picture crosses whole columns.
  any(iFirst);
  // The centre line at column iFirst + 1's middle, which then advances by M per column.
  double vc = V0 + (iFirst + 1 - U0) * M;
  for (int i = iFirst + 1; i < iLast; ++i, vc += M) column(i, 1.0, vc - Half, vc + Half);
  any(iLast);
}

void TInkDensity::Add(const TInkDensity& Other) {
  // Cells are indexed by width, so pictures of different sizes cannot be summed cell by cell.
  if (Other.FWidth != FWidth || Other.FHeight != FHeight)
    throw std::invalid_argument("ink pictures of different sizes cannot be added");
  // A picture that never received a segment adds nothing and must not set FFirstColor.
  if (!Other.FHaveFirst) return;
  if (!FHaveFirst) {
    FHaveFirst = true;
    FFirstColor = Other.FFirstColor;
  }
  if (!FAnyColor && (Other.FAnyColor || Other.FFirstColor != FFirstColor)) SplitColours();
  if (FAnyColor) {
    for (size_t i = 0; i < FInk.size(); ++i) {
      // An unsplit Other contributes its ink times its single colour, matching what SplitColours
      // would have stored.
      if (Other.FAnyColor) {
        for (int c = 0; c < 3; ++c) FColour[3 * i + c] += Other.FColour[3 * i + c];
      } else {
        FColour[3 * i] += Other.FInk[i] * RedOf(Other.FFirstColor);
        FColour[3 * i + 1] += Other.FInk[i] * GreenOf(Other.FFirstColor);
        FColour[3 * i + 2] += Other.FInk[i] * BlueOf(Other.FFirstColor);
      }
    }
  }
  for (size_t i = 0; i < FInk.size(); ++i) FInk[i] += Other.FInk[i];
}

TColor TInkDensity::Color(int X, int Y) const {
  const size_t k = Cell(X, Y);
  // Without a split or without ink, the pixel reports the first colour.
  if (!FAnyColor || !(FInk[k] > 0.0f)) return FFirstColor;
  const auto channel = [&](int c) {
    return static_cast<uint8_t>(std::clamp(std::lround(FColour[3 * k + c] / FInk[k]), 0L, 255L));
  };
  return RGBColor(channel(0), channel(1), channel(2));
}

double TInkDensity::TotalInk() const {
  double sum = 0.0;
  for (float v : FInk) sum += v;
  return sum;
}

}  // namespace trochodraw
