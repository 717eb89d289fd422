#include "render/ink_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/ink_tone_map.h"

namespace {

using namespace trochodraw;

struct TSegmentCase {
  const char* Name;
  TVector2 From, To;
  float Width;
};

const TSegmentCase kSegments[] = {
    {"horizontal", {3.0, 5.0}, {17.0, 5.0}, 1.0f},
    {"horizontal between rows", {3.2, 5.5}, {16.7, 5.5}, 1.0f},
    {"vertical", {8.3, 1.0}, {8.3, 18.0}, 1.0f},
    {"diagonal", {2.0, 2.0}, {15.0, 15.0}, 1.0f},
    {"shallow", {1.3, 4.1}, {18.6, 9.7}, 1.0f},
    {"steep, backwards", {12.6, 18.2}, {9.1, 1.4}, 1.0f},
    {"shorter than a pixel", {6.2, 7.9}, {6.9, 8.3}, 1.0f},
    {"wide pen", {3.0, 4.0}, {16.0, 12.0}, 3.0f},
};

// The area of a pixel that the stroke covers, counted on a fine grid: the stroke as the band
// of the segment's height across its longer axis, with its ends cut along that axis.
double CoveredArea(const TSegmentCase& S, int X, int Y) {
  const bool xMajor = std::fabs(S.To.X - S.From.X) >= std::fabs(S.To.Y - S.From.Y);
  double u0 = xMajor ? S.From.X : S.From.Y, v0 = xMajor ? S.From.Y : S.From.X;
  double u1 = xMajor ? S.To.X : S.To.Y, v1 = xMajor ? S.To.Y : S.To.X;
  if (u0 > u1) {
    std::swap(u0, u1);
    std::swap(v0, v1);
  }
  const double m = (v1 - v0) / (u1 - u0), half = S.Width * std::sqrt(1 + m * m) / 2;
  constexpr int n = 64;
  int inside = 0;
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b) {
      const double x = X - 0.5 + (a + 0.5) / n, y = Y - 0.5 + (b + 0.5) / n;
      const double u = xMajor ? x : y, v = xMajor ? y : x;
      inside += u >= u0 && u <= u1 && std::fabs(v - (v0 + (u - u0) * m)) <= half;
    }
  return static_cast<double>(inside) / (n * n);
}

// Every segment lays exactly its length times its width, and each pixel holds the area of
// the stroke over it to within the error the class states.
TEST(InkDensityTest, PixelsHoldTheStrokeTheSegmentCovers) {
  double worst = 0;
  for (const TSegmentCase& c : kSegments) {
    TInkDensity ink(20, 20);
    ink.Add(TInkSegment{c.From, c.To, clBlack, c.Width});
    EXPECT_NEAR(ink.TotalInk(), VecDistance(c.From, c.To) * c.Width, 1e-4) << c.Name;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        const double err = std::fabs(ink.Ink(x, y) - CoveredArea(c, x, y));
        worst = std::max(worst, err);
        ASSERT_LT(err, 0.1) << c.Name << " at " << x << "," << y << ": " << ink.Ink(x, y) << " against "
                            << CoveredArea(c, x, y);
      }
  }
  RecordProperty("WorstPixelError", std::to_string(worst));
}

// A path cut into pieces in any way lays the same ink, and pictures added together hold the
// ink of one picture that took all the segments.
TEST(InkDensityTest, PiecesAndPartsAddUp) {
  const TVector2 a{2.3, 3.1}, b{27.8, 19.4};
  TInkDensity whole(32, 24), cut(32, 24), first(32, 24), second(32, 24);
  whole.Add(TInkSegment{a, b});
  std::vector<TInkSegment> pieces;
  for (int i = 0; i < 7; ++i) {
    const auto at = [&](double t) { return TVector2{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; };
    pieces.push_back({at(i / 7.0), at((i + 1) / 7.0)});
  }
  cut.Add(pieces);
  first.Add(std::span(pieces).first(3));
  second.Add(std::span(pieces).subspan(3));
  first.Add(second);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 32; ++x) {
      // Where a cut falls inside a pixel, the two pieces place their ink by their own middles.
      EXPECT_NEAR(cut.Ink(x, y), whole.Ink(x, y), 0.1) << x << "," << y;
      EXPECT_NEAR(first.Ink(x, y), cut.Ink(x, y), 1e-5) << x << "," << y;
    }
  EXPECT_NEAR(cut.TotalInk(), whole.TotalInk(), 1e-4);
  EXPECT_THROW(first.Add(TInkDensity(8, 8)), std::invalid_argument);
}

TEST(InkDensityTest, ColourIsTheInkWeightedMeanOfTheLines) {
  const TColor red = RGBColor(255, 0, 0), blue = RGBColor(0, 0, 255);
  // Red three times over the row that blue crosses once.
  TInkDensity ink(10, 10);
  ink.Add(TInkSegment{{0, 2}, {9, 2}, red, 1.0f});
  for (int i = 0; i < 3; ++i) ink.Add(TInkSegment{{0, 6}, {9, 6}, red, 1.0f});
  ink.Add(TInkSegment{{0, 6}, {9, 6}, blue, 1.0f});
  EXPECT_EQ(ink.Color(4, 2), red) << "red alone";
  EXPECT_EQ(ink.Color(4, 6), RGBColor(191, 0, 64)) << "three parts red, one part blue";

  // The same when the colours come in pictures of their own.
  TInkDensity reds(10, 10), blues(10, 10);
  for (int i = 0; i < 3; ++i) reds.Add(TInkSegment{{0, 6}, {9, 6}, red, 1.0f});
  blues.Add(TInkSegment{{0, 6}, {9, 6}, blue, 1.0f});
  reds.Add(blues);
  EXPECT_EQ(reds.Color(4, 6), RGBColor(191, 0, 64));
  EXPECT_EQ(blues.Color(4, 6), blue);
}

TEST(InkDensityTest, SegmentsOutsideOrBrokenLayNoInk) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  TInkDensity ink(16, 16);
  const TInkSegment broken[] = {
      {{-100, -100}, {-50, -60}},
      {{5, 40}, {12, 90}},
      {{nan, 3}, {4, 5}},
      {{1, 1}, {inf, 1}},
      {{4, 4}, {4, 4}},
      {{2, 2}, {9, 9}, clBlack, 0.0f},
      {{2, 2}, {9, 9}, clBlack, -1},
      {{-1e9, -1e9}, {-1e9 + 1, -1e9}},
  };
  ink.Add(broken);
  EXPECT_EQ(ink.TotalInk(), 0.0);
  // A line leaving the picture keeps only the ink inside it, however far it goes.
  ink.Add(TInkSegment{{-10.5, 8}, {20.5, 8}});
  EXPECT_NEAR(ink.TotalInk(), 16.0, 1e-5);
  ink.Add(TInkSegment{{1e300, 2}, {-1e300, 3}});
  EXPECT_NEAR(ink.TotalInk(), 32.0, 1e-5);
}

TEST(InkToneMapTest, StrengthIsLogarithmicUpToFullInk) {
  EXPECT_EQ(InkStrength(0, 100), 0.0);
  EXPECT_EQ(InkStrength(100, 100), 1.0);
  EXPECT_EQ(InkStrength(250, 100), 1.0);
  EXPECT_NEAR(InkStrength(100.0 / kInkKnee, 100), std::log(2.0) / std::log1p(kInkKnee), 1e-12);
  double last = 0;
  for (double ink = 0.01; ink < 100; ink *= 1.5) {
    const double s = InkStrength(ink, 100);
    EXPECT_GT(s, last);
    EXPECT_NEAR(InkForStrength(s, 100), ink, 1e-9 * ink);
    last = s;
  }
}

TEST(InkToneMapTest, AutomaticExposureIsAHighPercentileOfTheTouchedPixels) {
  TInkDensity ink(200, 1);
  // Pixel x is crossed x + 1 times by a piece just its size.
  for (int x = 0; x < 200; ++x)
    for (int k = 0; k <= x; ++k) ink.Add(TInkSegment{{double(x), -0.5}, {double(x), 0.5}});
  EXPECT_NEAR(AutoExposure(ink, 99.5), 199.0, 1e-4);
  EXPECT_NEAR(AutoExposure(ink, 50), 101.0, 1e-4);
  EXPECT_EQ(AutoExposure(TInkDensity(4, 4)), 0.0);
}

TEST(InkToneMapTest, InkMovesTheBackgroundTowardsItsColour) {
  struct Case {
    TColor Line, Background, Full;
  };
  const Case cases[] = {
      {clBlack, clWhite, clBlack},
      {RGBColor(200, 30, 30), clWhite, RGBColor(200, 30, 30)},
      {clBlack, clBlack, clWhite},  // the black pen lightens a black background
      {RGBColor(20, 20, 40), clBlack, clWhite},
      {clWhite, clWhite, clBlack},
      {RGBColor(255, 255, 0), clBlack, RGBColor(255, 255, 0)},
  };
  for (const Case& c : cases) {
    TInkDensity ink(4, 1);
    ink.Add(TInkSegment{{-0.5, 0}, {0.5, 0}, c.Line, 1.0f});  // beyond full ink
    ink.Add(TInkSegment{{2, 0}, {2.01, 0}, c.Line, 1.0f});    // a trace
    const TBitmap b = ToneMap(ink, 0.9, c.Background);
    EXPECT_EQ(b.GetPixel(0, 0), c.Full);
    EXPECT_EQ(b.GetPixel(1, 0), c.Background) << "no ink";
    const TColor trace = b.GetPixel(2, 0);
    EXPECT_NE(trace, c.Background);
    EXPECT_NE(trace, c.Full);
  }
}

}  // namespace
