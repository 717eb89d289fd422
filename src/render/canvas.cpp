/*
 * Draws in whole pixels onto a TBitmap. Ellipse and LineTo clip, take the pen mode into account
 * and write through Plot, while FillRect writes the brush color straight into the bitmap. LineTo
 * walks the line with Bresenham's method and puts a pen stamp at each step; for XOR and NOT it
 * first gathers the covered pixels so that overlapping stamps touch each pixel only once. MoveTo
 * sets the start and LineTo leaves the position at its end, so a polyline is a MoveTo followed by
 * chained LineTo calls. Colors are masked to their low 24 bits before they reach the bitmap, and
 * ClearCanvas and MarkPoint leave the brush, pen and mode they set.
 */
#include "render/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace trochodraw {

namespace {

bool IsTrueColour32(const TBitmap& B) { return B.BitsPerPixel() == 32; }

}  // namespace

TColor TCanvas::Pixel(int X, int Y) const {
  // Reads outside the bitmap give black rather than failing.
  if (X < 0 || Y < 0 || X >= FBitmap.Width() || Y >= FBitmap.Height()) return clBlack;
  return FBitmap.GetPixel(X, Y);
}

void TCanvas::SetPixelColor(int X, int Y, TColor C) {
  if (X < 0 || Y < 0 || X >= FBitmap.Width() || Y >= FBitmap.Height()) return;
  FBitmap.SetPixel(X, Y, C);
}

void TCanvas::Plot(int X, int Y, TColor C) {
  if (X < 0 || Y < 0 || X >= FBitmap.Width() || Y >= FBitmap.Height()) return;
  switch (PenMode) {
    case TPenMode::pmCopy:
      FBitmap.SetPixel(X, Y, C);
      break;
    case TPenMode::pmXor:
      // White 0xFFFFFF XORed onto 0x00FF00 gives 0xFF00FF; NOT turns 0x000000 into 0xFFFFFF; the
      // mask keeps only the RGB bits.
      FBitmap.SetPixel(X, Y, (FBitmap.GetPixel(X, Y) ^ C) & 0xFFFFFF);
      break;
    case TPenMode::pmNot:
      FBitmap.SetPixel(X, Y, ~FBitmap.GetPixel(X, Y) & 0xFFFFFF);
      break;
  }
}

void TCanvas::FillRect(const TRect& R) {
  // The rectangle is clipped to the bitmap: {-5, -5, 10, 10} on a 100 by 100 bitmap fills pixels 0
  // to 9 in both directions.
  const int l = std::max(R.Left, 0), t = std::max(R.Top, 0);
  const int r = std::min(R.Right, FBitmap.Width()), b = std::min(R.Bottom, FBitmap.Height());
  if (r <= l || b <= t) return;
  const TColor c = BrushColor & 0xFFFFFF;
  // For 24 and 32 bits, one row in the bitmap's byte order (blue, green, red, plus a zero fourth
  // byte at 32 bits) is built once and copied into each scan line; other formats go through
  // SetPixel one pixel at a time. The pen mode plays no part here.
  if (IsTrueColour32(FBitmap) || FBitmap.PixelFormat() == TPixelFormat::pf24bit) {
    const int bpp = FBitmap.BitsPerPixel() / 8;
    const uint8_t px[4] = {BlueOf(c), GreenOf(c), RedOf(c), 0};
    std::vector<uint8_t> row(size_t(r - l) * bpp);
    for (int x = 0; x < r - l; ++x) std::memcpy(&row[size_t(x) * bpp], px, bpp);
    for (int y = t; y < b; ++y) std::memcpy(FBitmap.ScanLine(y) + size_t(l) * bpp, row.data(), row.size());
    return;
  }
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) FBitmap.SetPixel(x, y, c);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  if (X2 < X1) std::swap(X1, X2);
  if (Y2 < Y1) std::swap(Y1, Y2);
  const int w = X2 - X1, h = Y2 - Y1;
  if (w <= 0 || h <= 0) return;
  // Pixel centres inside the ellipse inscribed in [X1, X2) x [Y1, Y2).
  const double cx = (X1 + X2) / 2.0, cy = (Y1 + Y2) / 2.0, a = w / 2.0, b = h / 2.0;
  auto inside = [&](int x, int y) {
    if (x < X1 || x >= X2 || y < Y1 || y >= Y2) return false;
    const double dx = (x + 0.5 - cx) / a, dy = (y + 0.5 - cy) / b;
    return dx * dx + dy * dy <= 1.0 + 1e-9;
  };
  const int pw = std::max(PenWidth, 1);
  for (int y = Y1; y < Y2; ++y)
    for (int x = X1; x < X2; ++x) {
      if (!inside(x, y)) continue;
      // A pixel is an edge when any pixel up to pw steps away along its row or column lies
      // outside, so the outline is about PenWidth pixels thick inside the box and the rest takes
      // the brush.
      bool edge = false;
      for (int k = 1; k <= pw && !edge; ++k)
        edge = !inside(x - k, y) || !inside(x + k, y) || !inside(x, y - k) || !inside(x, y + k);
      Plot(x, y, edge ? PenColor & 0xFFFFFF : BrushColor & 0xFFFFFF);
    }
}

void TCanvas::Stamp(int X, int Y, std::vector<TPoint>* Covered) {
  auto put = [&](int PX, int PY) {
    if (Covered)
      Covered->push_back({PX, PY});
    else
      Plot(PX, PY, PenColor & 0xFFFFFF);
  };
  if (PenWidth <= 1) {
    put(X, Y);
    return;
  }
  // A round pen of PenWidth pixels across, as a wide GDI pen draws.
  const int lo = -(PenWidth / 2), hi = lo + PenWidth;
  const double r = PenWidth / 2.0, c = (lo + hi - 1) / 2.0;
  for (int dy = lo; dy < hi; ++dy)
    for (int dx = lo; dx < hi; ++dx) {
      const double ex = dx - c, ey = dy - c;
      if (ex * ex + ey * ey <= r * r) put(X + dx, Y + dy);
    }
}

void TCanvas::LineTo(int X, int Y) {
  // The stamps of a wide pen overlap; XOR and NOT must change each pixel the line covers
  // once, so they gather the covered pixels first. Copy mode may paint a pixel again.
  std::vector<TPoint> covered;
  std::vector<TPoint>* gather = PenWidth > 1 && PenMode != TPenMode::pmCopy ? &covered : nullptr;
  // Bresenham from the current position, the end pixel itself left out.
  int x = FPos.X, y = FPos.Y;
  const int dx = std::abs(X - x), dy = -std::abs(Y - y);
  const int sx = x < X ? 1 : -1, sy = y < Y ? 1 : -1;
  int err = dx + dy;
  // The end pixel is never stamped, and a line to the current position draws nothing; from (0, 0)
  // to (3, 1) the stamps land on (0, 0), (1, 0) and (2, 1).
  while (!(x == X && y == Y)) {
    Stamp(x, y, gather);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  if (gather) {
    auto before = [](const TPoint& A, const TPoint& B) { return A.Y != B.Y ? A.Y < B.Y : A.X < B.X; };
    // Sorting by row and then column puts repeats side by side, which std::unique needs, because
    // it removes only adjacent duplicates.
    std::sort(covered.begin(), covered.end(), before);
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    for (const TPoint& p : covered) Plot(p.X, p.Y, PenColor & 0xFFFFFF);
  }
  FPos = {X, Y};
}

void ClearCanvas(TCanvas& C, TColor Color) {
  // The brush keeps Color after the call.
  C.BrushColor = Color;
  C.FillRect({0, 0, C.Bitmap().Width(), C.Bitmap().Height()});
}

void MarkPoint(TCanvas& C, TPoint P, TColor Color, int Radius) {
  const int r = Radius;
  C.BrushColor = Color;
  C.PenColor = clWhite;
  // The box [P - r, P + r) centres the disc on the top-left corner of pixel P and makes it 2r
  // pixels across, 6 for the default radius; the outline is as thick as the canvas's current
  // PenWidth, which is not set here.
  C.PenMode = TPenMode::pmCopy;
  C.Ellipse(P.X - r, P.Y - r, P.X + r, P.Y + r);
}

}  // namespace trochodraw
