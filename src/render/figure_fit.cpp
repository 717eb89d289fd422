#include "render/figure_fit.h"

#include <algorithm>
#include <cmath>

namespace trochodraw {

void TFigureBox::Add(TVector2 P) {
  if (!std::isfinite(P.X) || !std::isfinite(P.Y)) return;
  if (Empty) {
    Left = Right = P.X;
    Top = Bottom = P.Y;
    Empty = false;
    return;
  }
  Left = std::min(Left, P.X);
  Right = std::max(Right, P.X);
  Top = std::min(Top, P.Y);
  Bottom = std::max(Bottom, P.Y);
}

void TFigureBox::Add(const TFigureBox& Other) {
  if (Other.Empty) return;
  Add(TVector2{Other.Left, Other.Top});
  Add(TVector2{Other.Right, Other.Bottom});
}

TFigureTransform FitTransform(const TFigureBox& Box, int Width, int Height, double MarginPercent, double InkWidth) {
  TFigureTransform t;
  // Pixel centres are whole numbers, so the picture's middle is at (W - 1) / 2.
  const TVector2 middle{(Width - 1) / 2.0, (Height - 1) / 2.0};
  if (Box.Empty) {
    t.Offset = middle;
    return t;
  }
  const double margin = std::max(0.0, MarginPercent) / 100.0 * std::min(Width, Height);
  // The ink reaches half the pen's width beyond the pen's centre; its outer edge goes on the
  // outer edge of the margin's last pixel.
  const double reach = std::max(InkWidth, 0.0) / 2.0;
  const double roomX = Width - 2.0 * margin - 2.0 * reach;
  const double roomY = Height - 2.0 * margin - 2.0 * reach;
  const double w = Box.Right - Box.Left, h = Box.Bottom - Box.Top;
  double k = 0.0;
  bool any = false;
  if (w > 0.0 && roomX > 0.0) {
    k = roomX / w;
    any = true;
  }
  if (h > 0.0 && roomY > 0.0) {
    k = any ? std::min(k, roomY / h) : roomY / h;
    any = true;
  }
  if (!any || !std::isfinite(k) || k <= 0.0) k = 1.0;
  t.Scale = k;
  const TVector2 centre{(Box.Left + Box.Right) / 2.0, (Box.Top + Box.Bottom) / 2.0};
  t.Offset = {middle.X - centre.X * k, middle.Y - centre.Y * k};
  return t;
}

TFigureTransform ShrinkTransform(int FigureWidth, int FigureHeight, int Width, int Height) {
  TFigureTransform t;
  t.Scale = std::min(static_cast<double>(Width) / std::max(FigureWidth, 1),
                     static_cast<double>(Height) / std::max(FigureHeight, 1));
  // The tick maps the figure's centre to the integer halves of the figure's size.
  t.Offset = {Width / 2 - t.Scale * (FigureWidth / 2), Height / 2 - t.Scale * (FigureHeight / 2)};
  return t;
}

}  // namespace trochodraw
