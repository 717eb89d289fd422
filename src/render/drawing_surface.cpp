/*
 * Draws antialiased shapes through the QPainter held by the bitmap's paint cache, with colors kept
 * as opaque ARGB. Pen and brush live in fields and are pushed to the painter only when a draw
 * needs them and they differ from what the painter holds, so a run of lines in one color does not
 * rebuild the pen; FillEllipse removes the pen and marks it to be set again. Every draw call does
 * nothing while the painter is inactive. Circles of radius 0 to 256 are stamped from cached
 * sprites keyed on size, fill, colors, pen width and antialiasing. The destructor clears the upper
 * vector registers when a drawing pass ends.
 */
#include "render/drawing_surface.h"

#include <QPainter>
#include <cmath>

#include "machine/vector_registers.h"
#include "render/paint_cache.h"

namespace trochodraw {

TGDPCanvas::TGDPCanvas(TBitmap& Bitmap)
    : FCache(&Bitmap.PaintCache()),
      FPainter(&FCache->Painter()),
      FPenColor(ColorToARGB(clBlack)),
      FBrushColor(ColorToARGB(clWhite)) {
  // Mode 5 turns antialiasing on from the start.
  SetSmoothingMode(5);
}

TGDPCanvas::~TGDPCanvas() { ClearUpperRegisters(); }

void TGDPCanvas::SetSmoothingMode(int Mode) {
  // Modes 2, 4 and anything from 5 up mean antialiased; 0, 1, 3 and negative modes mean off. The
  // hint is only touched when the painter is active and differs.
  const bool on = Mode == 2 || Mode == 4 || Mode >= 5;
  if (FPainter->isActive() && FPainter->testRenderHint(QPainter::Antialiasing) != on)
    FPainter->setRenderHint(QPainter::Antialiasing, on);
}

// Alpha is forced to full: 0x00FF0000 becomes 0xFFFF0000.
void TGDPCanvas::SetPenColor(uint32_t ARGB) { FPenColor = ARGB | 0xFF000000u; }
void TGDPCanvas::SetPenWidth(double Width) { FPenWidth = Width; }
void TGDPCanvas::SetBrushColor(uint32_t ARGB) { FBrushColor = ARGB | 0xFF000000u; }

void TGDPCanvas::ApplyPen() {
  // A repeat of the last color and width returns before touching the painter; otherwise the
  // painter's current pen is compared as well, so one that already matches is not replaced.
  if (FPenApplied && FAppliedColor == FPenColor && FAppliedWidth == FPenWidth) return;
  FPenApplied = true;
  FAppliedColor = FPenColor;
  FAppliedWidth = FPenWidth;
  const QPen& cur = FPainter->pen();
  if (cur.style() != Qt::SolidLine || cur.color().rgba() != FPenColor || cur.widthF() != FPenWidth ||
      cur.capStyle() != Qt::FlatCap)
    FPainter->setPen(QPen(QColor::fromRgba(FPenColor), FPenWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
}

void TGDPCanvas::ApplyBrush() {
  const QBrush& cur = FPainter->brush();
  if (cur.style() != Qt::SolidPattern || cur.color().rgba() != FBrushColor)
    FPainter->setBrush(QColor::fromRgba(FBrushColor));
}

void TGDPCanvas::DrawLine(double X1, double Y1, double X2, double Y2) {
  if (!FPainter->isActive()) return;
  ApplyPen();
  FPainter->drawLine(QLineF(X1, Y1, X2, Y2));
}

void TGDPCanvas::DrawEllipse(double X, double Y, double W, double H) {
  if (!FPainter->isActive()) return;
  ApplyPen();
  // Outline only: the brush is removed, and ApplyBrush sets it again on the next fill.
  FPainter->setBrush(Qt::NoBrush);
  FPainter->drawEllipse(QRectF(X, Y, W, H));
}

void TGDPCanvas::FillEllipse(double X, double Y, double W, double H) {
  if (!FPainter->isActive()) return;
  FPainter->setPen(Qt::NoPen);
  // Because the pen was replaced by NoPen, the next line or outline must set it again.
  FPenApplied = false;
  ApplyBrush();
  FPainter->drawEllipse(QRectF(X, Y, W, H));
}

bool TGDPCanvas::Antialiased() const {
  return FPainter->isActive() && FPainter->testRenderHint(QPainter::Antialiasing);
}

void TGDPCanvas::DrawCircleSprite(TPoint Center, int Radius, bool Fill) {
  if (!FPainter->isActive()) return;
  // A circle at whole-pixel centre and radius always covers the same pixels relative to its
  // centre, so it is drawn once onto a sprite and then blended into place: the same coverage
  // blend as drawing it there, at a fraction of the stroking cost.
  const TCircleSpriteKey key{Radius, Fill, FPenColor, FBrushColor, FPenWidth, Antialiased()};
  const int margin = static_cast<int>(std::ceil(FPenWidth)) + 2;
  const QImage& sprite = FCache->CircleSprite(key, margin);
  // The painter is shifted half a pixel; the sprite's pixel grid already carries the shift.
  FPainter->drawImage(QPointF(Center.X - Radius - margin - 0.5, Center.Y - Radius - margin - 0.5), sprite);
}

void DrawCircle(TGDPCanvas& G, TPoint Center, int Radius, bool Fill, TColor PenColor, TColor BrushColor) {
  G.SetPenColor(ColorToARGB(PenColor));
  G.SetBrushColor(ColorToARGB(BrushColor));
  // A negative radius or one above 256 is drawn as Qt ellipses instead: radius 300 at (500, 400)
  // gives the box (200, 100) with side 600. The fill comes first, so the outline lies on top of
  // it.
  if (Radius >= 0 && Radius <= 256) {
    G.DrawCircleSprite(Center, Radius, Fill);
    return;
  }
  const auto x = static_cast<float>(Center.X - Radius);
  const auto y = static_cast<float>(Center.Y - Radius);
  const auto d = static_cast<float>(2 * Radius);
  if (Fill) G.FillEllipse(x, y, d, d);
  G.DrawEllipse(x, y, d, d);
}

void DrawSpokes(TGDPCanvas& G, TColor Color, int Width, TVector2 Center, TVector2 Q0, TVector2 Q1, TVector2 Q2,
                TVector2 Q3) {
  // Each call sets smoothing, color and width again, then draws the four lines from the centre to
  // the four points.
  G.SetSmoothingMode(5);
  G.SetPenColor(ColorToARGB(Color));
  G.SetPenWidth(Width);
  G.DrawLine(Center, Q0);
  G.DrawLine(Center, Q1);
  G.DrawLine(Center, Q2);
  G.DrawLine(Center, Q3);
}

}  // namespace trochodraw
