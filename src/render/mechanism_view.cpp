/*
 * Draws the machine into its pane. Background keeps a white image with the two maximum wheel
 * circles and rebuilds it only when the pane's size or format, or the rounded wheel centres or
 * radii, change. Draw copies that image into the pane, then layers spokes, wheel rims, planets
 * (except in two-wheel mode), the linkage and the green rim marks on top, in that order.
 * ClearFigureImage readies the figure pane on its own.
 */
#include "render/mechanism_view.h"

#include <cstring>

#include "render/canvas.h"
#include "render/drawing_surface.h"

namespace trochodraw {

namespace {

// Four teal bars: each anchor to its elbow, then both elbows to the pen.
void DrawPantograph(TGDPCanvas& G, const TPantographLinkage& L) {
  G.SetPenColor(ColorToARGB(clTeal));
  G.SetPenWidth(4);
  G.DrawLine(L.Anchor1, L.End1);
  G.DrawLine(L.Anchor2, L.End2);
  G.DrawLine(L.End1, L.Pen);
  G.DrawLine(L.End2, L.Pen);
}

// The bar runs from the anchor to its end, and the stem runs from the bar's middle to the pen.
void DrawTBar(TGDPCanvas& G, const TTBarLinkage& L) {
  G.SetPenColor(ColorToARGB(clTeal));
  G.SetPenWidth(4);
  G.DrawLine(L.Anchor, L.BarEnd);
  G.DrawLine(L.Middle, L.Pen);
}

// The same rounding serves both the cache key and the drawn circles, so a kept background matches
// what a fresh drawing would show.
int RoundRadius(double R) { return RoundHalfEven(R); }

}  // namespace

const TBitmap& TMechanismView::Background(const TBitmap& Pane, const TMachine& M) {
  const TPoint c1 = VecRound(M.Wheel1.Center), c2 = VecRound(M.Wheel2.Center);
  const int r1 = RoundRadius(M.Wheel1.MaxRadius), r2 = RoundRadius(M.Wheel2.MaxRadius);
  // The comparison uses rounded centres and radii, so wheels that move by less than a rounding
  // step reuse the kept image.
  if (FImage.Width() != Pane.Width() || FImage.Height() != Pane.Height() || FFormat != Pane.PixelFormat() ||
      !(FCentre1 == c1) || !(FCentre2 == c2) || FRadius1 != r1 || FRadius2 != r2) {
    FImage = TBitmap(Pane.Width(), Pane.Height(), Pane.PixelFormat());
    TCanvas C(FImage);
    ClearCanvas(C, kMechanismBackground);
    TGDPCanvas G(FImage);
    G.SetSmoothingMode(5);
    G.SetPenWidth(4);
    DrawCircle(G, c1, r1, true, clBlack, clGray);
    DrawCircle(G, c2, r2, true, clBlack, clGray);
    // The key is stored only after the image is drawn, so it always describes the pixels held in
    // FImage.
    FFormat = Pane.PixelFormat();
    FCentre1 = c1;
    FCentre2 = c2;
    FRadius1 = r1;
    FRadius2 = r2;
  }
  return FImage;
}

void DrawMechanism(TBitmap& Image1, const TMachine& M, TPlanetMode Mode, TArmMode Mechanism) {
  TMechanismView().Draw(Image1, M, Mode, Mechanism);
}

void TMechanismView::Draw(TBitmap& Image1, const TMachine& M, TPlanetMode Mode, TArmMode Mechanism) {
  TCanvas C(Image1);
  // An empty pane returns at once with nothing drawn.
  if (Image1.Empty()) return;
  // Clearing to white and drawing the two maximum circles (outline width 4, grey fill).
  const TBitmap& background = Background(Image1, M);
  // The raw copy relies on the background having the pane's width, height and pixel format, which
  // Background ensures, so the byte counts agree.
  std::memcpy(Image1.Bits(), background.Bits(), Image1.ByteCount());
  TGDPCanvas G(Image1);
  G.SetSmoothingMode(5);
  G.SetPenWidth(4);
  const auto& r1 = M.Wheel1.RimPoints;
  const auto& r2 = M.Wheel2.RimPoints;
  DrawSpokes(G, clBlack, 2, M.Wheel1.Center, r1[0], r1[1], r1[2], r1[3]);
  DrawSpokes(G, clBlack, 2, M.Wheel2.Center, r2[0], r2[1], r2[2], r2[3]);
  // The wheel rims are unfilled and drawn after the spokes, so the spokes stay visible inside
  // them.
  DrawCircle(G, VecRound(M.Wheel1.Center), RoundRadius(M.Wheel1.Radius), false, clRed, clWhite);
  DrawCircle(G, VecRound(M.Wheel2.Center), RoundRadius(M.Wheel2.Radius), false, clBlue, clWhite);
  if (Mode != pmTwoWheel) {
    G.SetPenWidth(2);
    DrawCircle(G, VecRound(M.Planet1.Center), RoundRadius(M.Planet1.Radius), true, clBlack, clSilver);
    DrawCircle(G, VecRound(M.Planet2.Center), RoundRadius(M.Planet2.Radius), true, clBlack, clSilver);
    const auto& p1 = M.Planet1.RimPoints;
    const auto& p2 = M.Planet2.RimPoints;
    DrawSpokes(G, clGray, 1, M.Planet1.Center, p1[0], p1[1], p1[2], p1[3]);
    DrawSpokes(G, clGray, 1, M.Planet2.Center, p2[0], p2[1], p2[2], p2[3]);
    // The planet marks come before the linkage, which may cover them; the wheel marks are drawn
    // last and stay on top.
    MarkPoint(C, VecRound(p1[0]), clLime);
    MarkPoint(C, VecRound(p2[0]), clLime);
  }
  if (Mechanism == amPantograph)
    DrawPantograph(G, M.PantographLinkage);
  else
    DrawTBar(G, M.TBarLinkage);
  MarkPoint(C, VecRound(r1[0]), clGreen);
  MarkPoint(C, VecRound(r2[0]), clGreen);
}

void ClearFigureImage(TBitmap& Image2, TColor BackColor, bool MarkCenter, int CanvasPenWidth) {
  TCanvas C(Image2);
  ClearCanvas(C, BackColor);
  if (!MarkCenter) return;
  C.PenColor = clWhite;
  // XOR drawing lets the cross show on any background colour, and drawing it a second time removes
  // it.
  C.PenMode = TPenMode::pmXor;
  C.PenWidth = CanvasPenWidth;
  const int cx = Image2.Width() / 2, cy = Image2.Height() / 2;
  C.MoveTo(cx - 5, cy);
  C.LineTo(cx + 6, cy);
  C.MoveTo(cx, cy - 5);
  C.LineTo(cx, cy + 6);
}

}  // namespace trochodraw
