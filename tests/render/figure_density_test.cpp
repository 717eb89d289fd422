#include "render/figure_density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "explore/thumbnail.h"
#include "machine/figure_runner.h"
#include "render/ink_tone_map.h"
#include "support/stroke_tap.h"

namespace {

using namespace trochodraw;

const TPattern& Named(const std::string& Name) {
  for (const TPattern& p : DefaultPatterns())
    if (p.Name == Name) return p;
  throw std::runtime_error("no " + Name);
}

TDensityFigure FigureOf(const TPattern& P, uint64_t MaxTicks, int Width = 640, int Height = 480) {
  const TFigureSpec m = PatternSpec(P);
  TDensityFigure f;
  f.Settings = m.Settings;
  f.Angles = {m.Angles[0], m.Angles[1], m.Angles[2], m.Angles[3]};
  f.FigureWidth = Width;
  f.FigureHeight = Height;
  f.Ticks = ThumbnailTicks(m.Settings, MaxTicks).Ticks;
  return f;
}

struct TInkBox {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;  // the pixels that differ from the background
  int Touched = 0, Full = 0;
};

TInkBox InkBox(const TBitmap& B, TColor Background, TColor FullInk) {
  TInkBox box{B.Width(), B.Height(), -1, -1, 0, 0};
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) {
      const TColor c = B.GetPixel(x, y);
      if (c == Background) continue;
      ++box.Touched;
      box.Full += c == FullInk;
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x);
      box.Top = std::min(box.Top, y);
      box.Bottom = std::max(box.Bottom, y);
    }
  return box;
}

int MaxChannelGap(const TBitmap& A, const TBitmap& B) {
  int worst = 0;
  for (int y = 0; y < A.Height(); ++y)
    for (int x = 0; x < A.Width(); ++x) {
      const TColor a = A.GetPixel(x, y), b = B.GetPixel(x, y);
      worst = std::max(
          {worst, std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
    }
  return worst;
}

// The target that makes ink density worth having: whatever the figure, no more than a quarter
// of the pixels it touches are at full ink, at the Explorer's size and at the figure's.
TEST(FigureDensityTest, NoBuiltInPatternIsASilhouette) {
  for (const auto& [w, h] : {std::pair{200, 150}, std::pair{640, 480}}) {
    for (const TPattern& p : DefaultPatterns()) {
      const TDensityFigure f = FigureOf(p, 100000);
      TDensityOptions o;
      o.Width = w;
      o.Height = h;
      o.Fit = true;
      const TDensityPicture pic = RenderDensity(f, o);
      const TInkBox box = InkBox(pic.Image, clWhite, clBlack);
      EXPECT_GT(box.Touched, w * h / 100) << p.Name << " at " << w << "x" << h;
      EXPECT_LE(box.Full * 4, box.Touched)
          << p.Name << " at " << w << "x" << h << ": " << box.Full << " of " << box.Touched << " at full ink";
    }
  }
}

TEST(FigureDensityTest, FittedFiguresAreCentredAndTouchTheMargin) {
  struct Case {
    const char* Pattern;
    int Width, Height;
    double Margin;
  };
  const Case cases[] = {
      {"Mobius", 200, 150, 5},    {"Owl Eyes", 200, 150, 5},    {"Teardrop", 640, 480, 5},
      {"Long Horn", 300, 300, 0}, {"Sail Boats", 640, 200, 20}, {"Aorta", 150, 400, 10},
  };
  for (const Case& c : cases) {
    TDensityOptions o;
    o.Width = c.Width;
    o.Height = c.Height;
    o.Fit = true;
    o.MarginPercent = c.Margin;
    const TDensityPicture pic = RenderDensity(FigureOf(Named(c.Pattern), 30000), o);
    const TInkBox box = InkBox(pic.Image, clWhite, clBlack);
    const double gaps[4] = {double(box.Left), double(box.Top), double(c.Width - 1 - box.Right),
                            double(c.Height - 1 - box.Bottom)};
    const double margin = c.Margin / 100.0 * std::min(c.Width, c.Height);
    EXPECT_LE(std::fabs(gaps[0] - gaps[2]) / 2, 2.0) << c.Pattern << " off centre across";
    EXPECT_LE(std::fabs(gaps[1] - gaps[3]) / 2, 2.0) << c.Pattern << " off centre down";
    double nearest = 1e9;
    for (double g : gaps) {
      EXPECT_GE(g, margin - 1.0) << c.Pattern << " inside the margin";
      nearest = std::min(nearest, std::fabs(g - margin));
    }
    EXPECT_LE(nearest, 1.5) << c.Pattern << " does not reach the margin";
  }
}

// Any range of ticks traced on its own adds up to the whole, with the step gradient's colours
// carried over by the number of sub-steps before the range.
TEST(FigureDensityTest, RangesOfTicksAddUpToTheWhole) {
  TDensityFigure f = FigureOf(Named("Mobius"), 6000);
  f.Ticks = 6000;
  f.Lines.Mode = lcStep;
  f.Lines.StepSpin = 700;
  const TFigureTransform t = ShrinkTransform(640, 480, 320, 240);
  TInkDensity whole(320, 240), first(320, 240), second(320, 240);
  TraceDensity(f, t, 1, 6000, whole);
  TraceDensity(f, t, 1, 2500, first);
  // The tick cuts a tick into trunc(distance / 10) + 1 sub-steps.
  TExactPath path(f.Settings, f.Angles, 640, 480);
  uint64_t strokes = 0;
  for (int64_t n = 1; n <= 2500; ++n)
    strokes += static_cast<uint64_t>(std::trunc(VecDistance(path.PenAt(n - 1), path.PenAt(n)) / 10.0)) + 1;
  TraceDensity(f, t, 2501, 6000, second, strokes);
  first.Add(second);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) {
      ASSERT_NEAR(first.Ink(x, y), whole.Ink(x, y), 1e-3 * (1 + whole.Ink(x, y))) << x << "," << y;
      const TColor a = first.Color(x, y), b = whole.Color(x, y);
      ASSERT_LE(std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b)) + std::abs(BlueOf(a) - BlueOf(b)), 1)
          << x << "," << y;
    }

  // Split across threads, the picture is the one traced on one thread.
  TDensityOptions o;
  o.Fit = true;
  o.Threads = 1;
  const TDensityPicture one = RenderDensity(f, o);
  o.Threads = 3;
  const TDensityPicture three = RenderDensity(f, o);
  EXPECT_LE(MaxChannelGap(one.Image, three.Image), 1);
  EXPECT_NEAR(one.FullInk, three.FullInk, 1e-3 * one.FullInk);
}

// The ink of a figure is the length of its pen path: the tick's strokes add up to it, and
// the curve between the ticks is a little longer than their straight sub-steps.
TEST(FigureDensityTest, InkIsTheLengthOfThePath) {
  for (const char* name : {"Owl Eyes", "Flying Saucer"}) {
    const TDensityFigure f = FigureOf(Named(name), 20000);
    TDensityOptions o;  // the figure as it is, 640 x 480
    const TDensityPicture pic = RenderDensity(f, o);
    TFigureSpec description;
    description.Settings = f.Settings;
    description.Angles = {f.Angles[0], f.Angles[1], f.Angles[2], f.Angles[3]};
    TFigureWork work(description, false);
    double strokes = 0;
    trochodraw::testing::TStrokeTap tap(work.Sim,
                                        [&](const TTracedStroke& S) { strokes += VecDistance(S.From, S.To); });
    TFigureRunner::Run(work.Sim, f.Ticks);
    const double ink = pic.Ink.TotalInk();
    EXPECT_GT(ink, strokes * 0.999) << name;
    EXPECT_LT(ink, strokes * 1.01) << name;
  }
}

// Between the ticks the density follows the machine's own curve: every point it traces is
// within a quarter of a pixel of the solved machine at that moment, at the sharp turns of
// Teardrop and Smile too, drawn large.
TEST(FigureDensityTest, PiecesFollowTheSolvedMachine) {
  for (const char* name : {"Teardrop", "Smile", "Donut", "Mobius"}) {
    TDensityFigure f = FigureOf(Named(name), 100000);
    f.Ticks = 8000;
    TDensityOptions o;
    o.Width = 1600;
    o.Height = 1200;
    o.Fit = true;
    o.Threads = 1;
    std::vector<std::tuple<uint64_t, int, TVector2>> points;
    const TDensityPicture pic = RenderDensity(
        f, o, {}, nullptr, [&](uint64_t Tick, int Step, TVector2 P) { points.emplace_back(Tick, Step, P); });
    std::map<uint64_t, int> pieces;
    for (const auto& [tick, step, p] : points) pieces[tick] = std::max(pieces[tick], step);
    TExactPath path(f.Settings, f.Angles, 640, 480);
    double worst = 0;
    for (const auto& [tick, step, p] : points) {
      const TVector2 exact =
          step == 0 ? path.PenAt(0) : path.PenAt(static_cast<int64_t>(tick) - 1, double(step) / pieces[tick]);
      worst = std::max(worst, VecDistance(pic.Transform.Apply(exact), p));
    }
    EXPECT_LT(worst, 0.25) << name;
    EXPECT_EQ(pieces.size(), 8001u) << name;
  }
}

TEST(FigureDensityTest, CancelKeepsWhatWasTraced) {
  const TDensityFigure f = FigureOf(Named("Mobius"), 100000);
  std::atomic<bool> cancel{true};
  const TDensityPicture pic = RenderDensity(f, TDensityOptions{}, {}, &cancel);
  EXPECT_TRUE(pic.Cancelled);
  EXPECT_LT(pic.TicksDone, f.Ticks);
  int calls = 0;
  const TDensityPicture stopped = RenderDensity(f, TDensityOptions{}, [&](uint64_t, uint64_t) { return ++calls < 3; });
  EXPECT_TRUE(stopped.Cancelled);
  EXPECT_EQ(stopped.Image.Width(), 640);
}

// The tick, run with the fitted settings, puts the pen where the fit puts the figure.
TEST(FigureDensityTest, TransformedSettingsDrawTheFittedFigure) {
  const TDensityFigure f = FigureOf(Named("Sandal"), 5000);
  const TFigureTransform t = FitFigure(f, 1600, 1200, 5, 1);
  const TTickSettings s = TransformedTickSettings(f.Settings, 640, 480, t, 1600, 1200);
  TExactPath small(f.Settings, f.Angles, 640, 480), large(s, f.Angles, 1600, 1200);
  for (int64_t n : {0, 17, 400, 4999})
    EXPECT_NEAR(VecDistance(large.PenAt(n), t.Apply(small.PenAt(n))), 0.0, 1e-9) << n;
  EXPECT_GT(t.Scale, 2.0);
}

}  // namespace
