/*
 * Tests the live preview: how many ticks it draws for a figure, its rough pass that keeps every
 * nth tick, the scrub picture that shows the drawn part over a faint whole, and the status line.
 * Figures come from the built-in patterns through Named. The span cases are built from the
 * FigurePeriod and NearClosure results of the Mobius pattern, so they follow whatever those
 * return.
 */
#include "explore/live_preview.h"

#include <gtest/gtest.h>

#include <cstring>

#include "machine/exact_path.h"
#include "machine/figure_period.h"
#include "render/ink_tone_map.h"

using namespace trochodraw;

namespace {

// Throws when no built-in pattern has the name, so a misspelled name fails the test instead of
// giving an empty spec.
TFigureSpec Named(const std::string& Name) {
  for (const TPattern& p : DefaultPatterns())
    if (p.Name == Name) return PatternSpec(p);
  throw std::runtime_error("no " + Name);
}

// With both speeds 0 nothing moves. A limit that reaches the exact period draws it whole; one tick
// short falls back to the near closure; below that the limit itself is drawn.
TEST(LivePreviewTest, SpanIsTheExactPeriodElseTheNearClosureElseTheLimit) {
  TFigureSpec still = Named("Mobius");
  still.Settings.RPM1 = still.Settings.RPM2 = 0.0;
  const TFigureSpec mobius = Named("Mobius");
  const TFigurePeriod period = FigurePeriod(mobius.Settings);
  ASSERT_TRUE(period.Exact);
  const TNearClosure near = NearClosure(mobius.Settings, 0.5, period.Ticks);
  ASSERT_TRUE(near.Found);
  ASSERT_LT(near.Ticks, period.Ticks);

  struct Case {
    const TFigureSpec* Description;
    uint64_t Limit;
    TFigureSpan Span;
    uint64_t Ticks;
  } cases[] = {
      {&still, kDefaultPreviewLimit, TFigureSpan::fsStill, 0},
      {&mobius, period.Ticks, TFigureSpan::fsWhole, period.Ticks},
      {&mobius, period.Ticks - 1, TFigureSpan::fsNearClosure, near.Ticks},
      {&mobius, near.Ticks - 1, TFigureSpan::fsBudget, near.Ticks - 1},
  };
  for (const Case& c : cases) {
    const TFigureTicks t = PreviewTicks(c.Description->Settings, c.Limit);
    EXPECT_EQ(t.Span, c.Span) << "limit " << c.Limit;
    EXPECT_EQ(t.Ticks, c.Ticks) << "limit " << c.Limit;
  }
}

// The rough figure has ceil(Ticks / every) ticks, so 10 ticks with every 3 give (10 + 2) / 3 = 4:
// ticks 0, 3, 6 and 9. Pen n of the rough figure must equal pen n * every of the full one, with
// and without acceleration.
TEST(LivePreviewTest, RoughFigureVisitsEveryNthTickOfTheFigure) {
  for (bool accelerate : {false, true}) {
    TFigureSpec description = Named("Mobius");
    description.Settings.Accelerate = accelerate;
    const TDensityFigure figure = DensityFigureOf(description, 1'000'000);
    const uint64_t every = RoughStep(figure.Ticks);
    ASSERT_GT(every, 1u);
    const TDensityFigure rough = EveryNthTick(figure, every);
    EXPECT_EQ(rough.Ticks, (figure.Ticks + every - 1) / every);
    TExactPath a(figure.Settings, figure.Angles, figure.FigureWidth, figure.FigureHeight);
    TExactPath b(rough.Settings, rough.Angles, rough.FigureWidth, rough.FigureHeight);
    for (int64_t n : {int64_t{0}, int64_t{1}, int64_t{7}, int64_t{1234}, static_cast<int64_t>(rough.Ticks)}) {
      const TVector2 p = a.PenAt(n * static_cast<int64_t>(every)), q = b.PenAt(n);
      EXPECT_NEAR(p.X, q.X, 1e-6) << "tick " << n << " accelerate " << accelerate;
      EXPECT_NEAR(p.Y, q.Y, 1e-6) << "tick " << n << " accelerate " << accelerate;
    }
  }
}

// The whole picture is rendered once at 160x120, fitted, on one thread, and every scrub is
// compared with it.
TEST(LivePreviewTest, ScrubShowsThePartDrawnOverTheRestFaint) {
  const TFigureSpec description = Named("Mobius");
  const TDensityFigure figure = DensityFigureOf(description, 20000);
  TDensityOptions o;
  o.Width = 160;
  o.Height = 120;
  o.Fit = true;
  o.Threads = 1;
  const TDensityPicture whole = RenderDensity(figure, o);

  // All of it: the picture itself.
  const TBitmap all = ScrubPicture(figure, whole, 1.0, clWhite);
  ASSERT_EQ(all.ByteCount(), whole.Image.ByteCount());
  EXPECT_EQ(0, std::memcmp(all.Bits(), whole.Image.Bits(), all.ByteCount()));

  // Nothing drawn yet: every inked pixel is fainter than in the picture, none is missing.
  // Half: the first half's ink at the whole picture's exposure, the rest faint.
  auto darkness = [](TColor C) { return 765 - RedOf(C) - GreenOf(C) - BlueOf(C); };
  const TBitmap none = ScrubPicture(figure, whole, 0.0, clWhite);
  const TBitmap half = ScrubPicture(figure, whole, 0.5, clWhite);
  TInkDensity firstHalf(o.Width, o.Height);
  // The first half is traced with the whole picture's Transform, so its ink lines up pixel for
  // pixel with the whole.
  TraceDensity(figure, whole.Transform, 1, 10000, firstHalf);
  int inked = 0, halfInked = 0;
  for (int y = 0; y < o.Height; ++y)
    for (int x = 0; x < o.Width; ++x) {
      const TColor w = whole.Image.GetPixel(x, y);
      if (w == clWhite) {
        EXPECT_EQ(none.GetPixel(x, y), clWhite);
        continue;
      }
      ++inked;
      EXPECT_LT(darkness(none.GetPixel(x, y)), darkness(w)) << x << "," << y;
      // A pixel of clear ink stays visible, only fainter.
      const bool clear = darkness(w) >= 60;
      if (clear) {
        EXPECT_GT(darkness(none.GetPixel(x, y)), 0) << x << "," << y;
      }
      if (firstHalf.Ink(x, y) > 0.0f) {
        ++halfInked;
        EXPECT_GE(darkness(half.GetPixel(x, y)), darkness(none.GetPixel(x, y))) << x << "," << y;
        // Only a pixel of clear ink that got at least half its ink in the first half must be
        // strictly darker than with nothing drawn.
        if (clear && firstHalf.Ink(x, y) >= 0.5f * whole.Ink.Ink(x, y)) {
          EXPECT_GT(darkness(half.GetPixel(x, y)), darkness(none.GetPixel(x, y))) << x << "," << y;
        }
      }
    }
  EXPECT_GT(inked, 1000);
  EXPECT_GT(halfInked, inked / 4);
  EXPECT_LT(halfInked, inked);
}

// Counts print with comma thousands separators, Seconds 0.25 prints as 250 ms, 2500 of 5000 ticks
// as 50 %, and Every 50 as a rough note.
TEST(LivePreviewTest, StatusSaysWhichSpanHowFarAndHowLong) {
  struct Case {
    TFigureSpan Span;
    uint64_t Ticks, Done, Every;
    bool Final, Image;
    const char* Says;
  } cases[] = {
      {TFigureSpan::fsWhole, 123456, 123456, 1, true, true, "Exact period: 123,456 ticks, drawn in 250 ms"},
      {TFigureSpan::fsNearClosure, 5000, 2500, 1, false, false, "Near closure: 5,000 ticks"},
      {TFigureSpan::fsNearClosure, 5000, 2500, 1, false, false, "drawing 50 %"},
      {TFigureSpan::fsBudget, 2000000, 0, 50, false, true, "Limit: 2,000,000 ticks"},
      {TFigureSpan::fsBudget, 2000000, 0, 50, false, true, "rough (one tick in 50)"},
      {TFigureSpan::fsStill, 0, 0, 1, true, true, "Nothing moves"},
  };
  for (const Case& c : cases) {
    TPreviewFrame f;
    f.Figure = {c.Ticks, c.Span};
    f.TicksDone = c.Done;
    f.Every = c.Every;
    f.Final = c.Final;
    f.Seconds = 0.25;
    if (c.Image) f.Image = TBitmap(2, 2);
    EXPECT_NE(PreviewStatusText(f).find(c.Says), std::string::npos) << PreviewStatusText(f);
  }
  TPreviewFrame f;
  f.Figure = {100, TFigureSpan::fsWhole};
  f.Final = true;
  // A second argument of 0.4 is shown as the scrubbed share, 40 %; an Error replaces the whole
  // text.
  EXPECT_NE(PreviewStatusText(f, 0.4).find("showing 40 %"), std::string::npos);
  f.Error = "Too big.";
  EXPECT_EQ(PreviewStatusText(f), "Too big.");
}

}  // namespace
