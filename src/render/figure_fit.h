#pragma once

#include "machine/vector2.h"

namespace trochodraw {

// Where a figure's pixels go in a picture: P * Scale + Offset.
struct TFigureTransform {
  double Scale = 1.0;
  TVector2 Offset;
  TVector2 Apply(TVector2 P) const { return {P.X * Scale + Offset.X, P.Y * Scale + Offset.Y}; }
};

// The smallest box holding the points added to it.
struct TFigureBox {
  double Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty = true;
  void Add(TVector2 P);
  void Add(const TFigureBox& Other);
};

// The default margin of a fitted picture, in percent of its shorter side.
inline constexpr double kDefaultFitMargin = 5.0;

// Places Box in the middle of a Width x Height picture as large as it goes, with a margin of
// MarginPercent of the picture's shorter side on every side. InkWidth is how wide the pen
// lays ink in the picture: the ink, not just the pen's centre, stays inside the margin, so
// the outermost pixels of ink are the margin's first ones. An empty or single-point box is
// only moved to the middle.
TFigureTransform FitTransform(const TFigureBox& Box, int Width, int Height, double MarginPercent, double InkWidth);

// A figure of FigureWidth x FigureHeight shrunk (or grown) about its middle into a Width x
// Height picture, as the Explorer's pictures shrink a figure: its scale times
// min(Width / FigureWidth, Height / FigureHeight), the middles of both on each other.
TFigureTransform ShrinkTransform(int FigureWidth, int FigureHeight, int Width, int Height);

}  // namespace trochodraw
