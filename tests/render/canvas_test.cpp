/*
 * Tests drawing primitives at the pixel level: conversion of TColor to ARGB, TCanvas lines in copy
 * and XOR pen modes, the point mark, the figure's centre cross at several pen widths, and
 * TGDPCanvas lines and circles on device and 24-bit bitmaps. Each test draws into a fresh TBitmap
 * and reads pixels back with GetPixel, comparing against coverage worked out by hand.
 */
#include "render/canvas.h"

#include <gtest/gtest.h>

#include "render/drawing_surface.h"
#include "render/mechanism_view.h"

using namespace trochodraw;

namespace {

// TColor holds red in its low byte; the result puts alpha 0xFF on top and red in the third byte,
// so 0x123456 becomes 0xFF563412, and the top byte of 0xFF000000 is dropped.
TEST(ColorToARGBTest, SwapsRedAndBlueAndIsOpaque) {
  struct {
    TColor in;
    uint32_t out;
  } cases[] = {{0x0000FF, 0xFFFF0000}, {0x808000, 0xFF008080}, {0x123456, 0xFF563412}, {0xFF000000, 0xFF000000}};
  for (auto c : cases) EXPECT_EQ(ColorToARGB(c.in), c.out);
}

TEST(CanvasTest, MarkPointCoversItsSixBySixBox) {
  TBitmap b(30, 30);
  TCanvas c(b);
  ClearCanvas(c, clBlack);
  MarkPoint(c, {10, 10}, clLime);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 30; ++x) {
      // The mark spans 7 to 12 on both axes, three pixels before the point and two after;
      // everything outside stays black.
      if (x < 7 || x > 12 || y < 7 || y > 12) {
        EXPECT_EQ(b.GetPixel(x, y), clBlack) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(b.GetPixel(9, 9), clLime) << "interior in the brush colour";
  EXPECT_EQ(b.GetPixel(7, 9), clWhite) << "white outline";
}

TEST(CanvasTest, LineLeavesOutItsEndPixelAndXorInverts) {
  TBitmap b(20, 5);
  TCanvas c(b);
  ClearCanvas(c, clWhite);
  c.PenColor = clBlack;
  c.MoveTo(2, 2);
  // LineTo leaves out its end pixel: 2 to 8 paints 2 through 7.
  c.LineTo(8, 2);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(b.GetPixel(x, 2), x >= 2 && x < 8 ? clBlack : clWhite) << x;
  c.PenColor = clWhite;
  c.PenMode = TPenMode::pmXor;
  c.MoveTo(0, 2);
  c.LineTo(5, 2);
  EXPECT_EQ(b.GetPixel(1, 2), clBlack) << "white xor white";
  EXPECT_EQ(b.GetPixel(3, 2), clWhite) << "black xor white";
}

struct CrossCase {
  TColor back, arm, centre;
};

class ClearFigureTest : public ::testing::TestWithParam<CrossCase> {};

TEST_P(ClearFigureTest, CentreMarkIsAnXorCross) {
  const auto p = GetParam();
  TBitmap fig(640, 480);
  // The cross centres on 320, 240 with arms reaching 5 each way; the centre pixel is inverted by
  // both arms and so comes back to the background.
  ClearFigureImage(fig, p.back, true);
  for (int x = 310; x < 330; ++x)
    EXPECT_EQ(fig.GetPixel(x, 240), x == 320 ? p.centre : (x >= 315 && x <= 325 ? p.arm : p.back)) << x;
  for (int y = 230; y < 250; ++y)
    EXPECT_EQ(fig.GetPixel(320, y), y == 240 ? p.centre : (y >= 235 && y <= 245 ? p.arm : p.back)) << y;
  // Clearing without the mark leaves a former arm pixel at the background.
  ClearFigureImage(fig, p.back, false);
  EXPECT_EQ(fig.GetPixel(318, 240), p.back);
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, ClearFigureTest,
                         ::testing::Values(CrossCase{clWhite, clBlack, clWhite}, CrossCase{clBlack, clWhite, clBlack}));

// A wide plain line covers each pixel once: XOR inverts exactly the pixels that copy mode
// paints, however often the round pen overlaps itself along the line.
TEST(CanvasTest, AWideXorLineInvertsWhatACopyLinePaints) {
  // Each TRect is read as a line from (Left, Top) to (Right, Bottom); the last has zero length.
  const TRect lines[] = {{3, 10, 30, 10}, {5, 3, 28, 20}, {20, 2, 12, 22}, {4, 4, 4, 4}};
  for (int width = 1; width <= 4; ++width) {
    for (const TRect& l : lines) {
      TBitmap copied(34, 26), inverted(34, 26);
      TCanvas a(copied), b(inverted);
      ClearCanvas(a, clWhite);
      ClearCanvas(b, clWhite);
      a.PenColor = clBlack;
      b.PenColor = clWhite;
      b.PenMode = TPenMode::pmXor;
      for (TCanvas* c : {&a, &b}) {
        c->PenWidth = width;
        c->MoveTo(l.Left, l.Top);
        c->LineTo(l.Right, l.Bottom);
      }
      for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 34; ++x)
          ASSERT_EQ(inverted.GetPixel(x, y), copied.GetPixel(x, y))
              << "width " << width << ", line to " << l.Right << "," << l.Bottom << ", pixel " << x << "," << y;
    }
  }
}

// The centre mark with a wide pen: each arm inverts the pixels it covers once, so only where
// the two arms overlap does the background come back.
struct WideCrossCase {
  int Width;
  TRect Arm;  // the horizontal arm's pixels around the centre; the vertical one is its mirror
};

class WideCrossTest : public ::testing::TestWithParam<WideCrossCase> {};

TEST_P(WideCrossTest, EachArmInvertsItsPixelsOnce) {
  const auto p = GetParam();
  TBitmap fig(64, 48);
  // The fourth argument sets the cross's pen width.
  ClearFigureImage(fig, clWhite, true, p.Width);
  auto in = [](const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; };
  // Offsets are relative to the centre 32, 24, and swapping the x and y offsets mirrors the
  // horizontal arm into the vertical one; width 1 covers x 27 to 37 on row 24.
  const TRect h{32 + p.Arm.Left, 24 + p.Arm.Top, 32 + p.Arm.Right, 24 + p.Arm.Bottom};
  const TRect v{32 + p.Arm.Top, 24 + p.Arm.Left, 32 + p.Arm.Bottom, 24 + p.Arm.Right};
  // A pixel is black exactly when one arm covers it and the other does not; the overlap, inverted
  // twice, is white again.
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      ASSERT_EQ(fig.GetPixel(x, y), in(h, x, y) != in(v, x, y) ? clBlack : clWhite) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(PenWidths, WideCrossTest,
                         ::testing::Values(WideCrossCase{1, {-5, 0, 6, 1}}, WideCrossCase{2, {-6, -1, 6, 1}},
                                           WideCrossCase{3, {-6, -1, 7, 2}}));

class SurfaceTest : public ::testing::TestWithParam<TPixelFormat> {};

// Integer coordinates are pixel centres and the ends are flat.
TEST_P(SurfaceTest, HorizontalLineCoversExactlyItsRow) {
  TBitmap b(30, 20, GetParam());
  {
    // The enclosing block ends g's lifetime before the pixels are read back.
    TGDPCanvas g(b);
    g.SetPenColor(ColorToARGB(clBlack));
    g.SetPenWidth(1);
    g.DrawLine(10, 10, 20, 10);
  }
  // A one-pixel pen on row 10 spans y 9.5 to 10.5, so rows 9 and 11 stay white while pixels 11 to
  // 19 are fully covered.
  for (int x = 11; x <= 19; ++x) EXPECT_EQ(b.GetPixel(x, 10), clBlack) << x;
  for (int x : {0, 9, 21, 29}) EXPECT_EQ(b.GetPixel(x, 10), clWhite) << x;
  for (int x = 0; x < 30; ++x) {
    EXPECT_EQ(b.GetPixel(x, 9), clWhite) << x;
    EXPECT_EQ(b.GetPixel(x, 11), clWhite) << x;
  }
  const TColor half = b.GetPixel(10, 10);
  EXPECT_NE(half, clBlack) << "the end pixel is half covered";
  EXPECT_NE(half, clWhite);
}

TEST_P(SurfaceTest, PenWidthCarriesFromSpokesToCircle) {
  TBitmap b(60, 60, GetParam());
  TGDPCanvas g(b);
  // All five points coincide at the centre; the call matters for the pen width of 2 it leaves
  // behind.
  DrawSpokes(g, clBlack, 2, {30, 30}, {30, 30}, {30, 30}, {30, 30}, {30, 30});
  EXPECT_DOUBLE_EQ(g.PenWidth(), 2.0);
  DrawCircle(g, {30, 30}, 20, false, clRed, clWhite);
  EXPECT_DOUBLE_EQ(g.PenWidth(), 2.0);
  // Radius 20 about 30, 30 puts the top of the outline on row 10.
  EXPECT_EQ(b.GetPixel(30, 10), clRed) << "the outline runs through the circle's top pixel";
  EXPECT_EQ(b.GetPixel(30, 30), clWhite) << "not filled";
}

INSTANTIATE_TEST_SUITE_P(Formats, SurfaceTest, ::testing::Values(TPixelFormat::pfDevice, TPixelFormat::pf24bit));

TEST(SurfaceTest, PaletteBitmapIsRefused) {
  TBitmap b(4, 4, TPixelFormat::pf8bit);
  // The constructor throws EImageError for an 8-bit palette bitmap.
  EXPECT_THROW(TGDPCanvas g(b), EImageError);
}

}  // namespace
