#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "machine/vector2.h"
#include "render/color.h"

namespace trochodraw {

// One straight piece of the pen's path in picture pixels (integer coordinates are pixel
// centres, as on the drawing surface), with the colour and width of its line.
struct TInkSegment {
  TVector2 From;
  TVector2 To;
  TColor Color = clBlack;
  float Width = 1.0f;
};

// How much ink the pen lays on each pixel: the area the pen's stroke covers there, summed
// over every pass, so for a pen one pixel wide the length of path through the pixel. The
// colour is the mean of the line colours weighted by that ink.
//
// A segment is cut into columns of its longer axis (rows when it is steeper than 45
// degrees); in each column it covers a band of the stroke's height across the line, placed
// at the column's middle. The ink of a segment sums to exactly its length times its width
// (inside the picture); a single pixel's share differs from the exact area of the stroke by
// less than a tenth of a pixel for a one-pixel pen (the tests compare with an 8 x 8
// supersampled stroke), and that difference moves ink between neighbours, never loses it.
class TInkDensity {
 public:
  TInkDensity() = default;
  TInkDensity(int Width, int Height);

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }

  // Segments arrive in batches of any size, in any order.
  void Add(std::span<const TInkSegment> Segments);
  void Add(const TInkSegment& Segment) { Add(std::span<const TInkSegment>(&Segment, 1)); }
  // Adds another picture's ink of the same size (the parts of a figure traced apart).
  void Add(const TInkDensity& Other);

  float Ink(int X, int Y) const { return FInk[Cell(X, Y)]; }
  // Every pixel's ink, row by row.
  const std::vector<float>& InkValues() const { return FInk; }
  // The ink-weighted mean colour of a pixel (the first line colour where there is no ink).
  TColor Color(int X, int Y) const;
  double TotalInk() const;

 private:
  size_t Cell(int X, int Y) const { return static_cast<size_t>(Y) * static_cast<size_t>(FWidth) + X; }
  void AddSegment(const TInkSegment& S);
  template <bool XMajor, bool Colour>
  void Walk(double U0, double V0, double U1, double M, double Half, int Nu, int Nv);
  void SplitColours();

  int FWidth = 0;
  int FHeight = 0;
  std::vector<float> FInk;
  // Red, green and blue times ink, per pixel; empty while every line had FFirstColor.
  std::vector<float> FColour;
  bool FAnyColor = false;
  bool FHaveFirst = false;
  TColor FFirstColor = clBlack;
  float FRed = 0, FGreen = 0, FBlue = 0;  // of the segment being added
};

}  // namespace trochodraw
