/*
 * Helps a live preview of a pattern's density picture. PreviewTicks chooses how many ticks to
 * draw. RoughPicture makes a quick half-size picture from every nth tick, scales it up with
 * Resampled and rescales its transform by the same factor. ScrubPicture shows the first part of a
 * finished figure over a faint copy of the whole, and PreviewStatusText turns a frame into its
 * status line.
 */
#include "explore/live_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "machine/figure_period.h"
#include "render/ink_tone_map.h"

namespace trochodraw {

namespace {

constexpr double kNearTolerance = 0.5;
// The part not yet drawn keeps this much of its strength while scrubbing.
constexpr int kFaintPercent = 18;

TColor Blend(TColor From, TColor To, int Percent) {
  // Percent is the share of To. From 255 to 0 at 18 gives 255 + (-255 * 18) / 100 = 255 - 45 =
  // 210, with the integer division truncating toward zero.
  auto mix = [Percent](int A, int B) { return static_cast<uint8_t>(A + (B - A) * Percent / 100); };
  return RGBColor(mix(RedOf(From), RedOf(To)), mix(GreenOf(From), GreenOf(To)), mix(BlueOf(From), BlueOf(To)));
}

std::string SecondsText(double Seconds) {
  char buf[32];
  // 0.25 s reads "250 ms", and 2.34 s reads "2.3 s".
  if (Seconds < 1.0)
    std::snprintf(buf, sizeof buf, "%d ms", static_cast<int>(std::lround(Seconds * 1000.0)));
  else
    std::snprintf(buf, sizeof buf, "%.1f s", Seconds);
  return buf;
}

}  // namespace

TFigureTicks PreviewTicks(const TTickSettings& Settings, uint64_t Limit) {
  // A limit of 0 is taken as 1. The checks go in order: an exact period within the limit first,
  // then a near closure within 0.5, else the limit itself. A figure that does not move gets 0
  // ticks.
  Limit = std::max<uint64_t>(Limit, 1);
  const TFigurePeriod period = FigurePeriod(Settings);
  if (!period.Moves) return {0, TFigureSpan::fsStill};
  if (period.Exact && period.Ticks <= Limit) return {period.Ticks, TFigureSpan::fsWhole};
  const TNearClosure near = NearClosure(Settings, kNearTolerance, Limit);
  if (near.Found && near.Ticks <= Limit) return {near.Ticks, TFigureSpan::fsNearClosure};
  return {Limit, TFigureSpan::fsBudget};
}

void CheckPreviewSize(int Width, int Height) {
  if (Width < 1 || Height < 1) throw std::invalid_argument("A picture needs at least one pixel each way.");
  // The product is taken in 64 bits, since 50,000 x 50,000 is 2,500,000,000, which is past the int
  // range.
  if (int64_t{Width} * Height > kMaxPreviewPixels)
    throw std::invalid_argument("A " + std::to_string(Width) + " x " + std::to_string(Height) +
                                " picture is too large (at most " +
                                GroupedIntegerText(static_cast<uint64_t>(kMaxPreviewPixels)) + " pixels).");
}

uint64_t RoughStep(uint64_t Ticks) { return Ticks <= kRoughAbove ? 1 : (Ticks + kRoughTicks - 1) / kRoughTicks; }

TDensityPicture RoughPicture(const TDensityFigure& Figure, const TDensityOptions& Options) {
  // The cost is in the pen's path (its length in pixels and the pieces of its curves), not
  // in the ticks: half the size halves the pieces and quarters the ink laid.
  TDensityOptions o = Options;
  o.Width = std::max(Options.Width / 2, 8);
  o.Height = std::max(Options.Height / 2, 8);
  TDensityPicture p = RenderDensity(EveryNthTick(Figure, RoughStep(Figure.Ticks)), o);
  p.Image = Resampled(p.Image, Options.Width, Options.Height);
  // k maps the small picture's coordinates to full size. A width of 400 drawn at 200 gives k = 2,
  // which doubles scale and offset; an odd width of 401 drawn at 200 gives 2.005.
  const double k = static_cast<double>(Options.Width) / o.Width;
  p.Transform.Scale *= k;
  p.Transform.Offset = {p.Transform.Offset.X * k, p.Transform.Offset.Y * k};
  return p;
}

TBitmap Resampled(const TBitmap& Picture, int Width, int Height) {
  const int sw = Picture.Width(), sh = Picture.Height();
  TBitmap out(Width, Height);
  if (sw == 0 || sh == 0) return out;
  // The source is copied into a flat array once, so each output pixel reads its four neighbours
  // without calling GetPixel.
  std::vector<TColor> src(static_cast<size_t>(sw) * sh);
  for (int y = 0; y < sh; ++y)
    for (int x = 0; x < sw; ++x) src[static_cast<size_t>(y) * sw + x] = Picture.GetPixel(x, y);
  auto at = [&](int X, int Y) {
    return src[static_cast<size_t>(std::clamp(Y, 0, sh - 1)) * sw + std::clamp(X, 0, sw - 1)];
  };
  for (int y = 0; y < Height; ++y) {
    // Output pixel centres map onto the source's. Doubling 200 to 400, x = 0 gives fx = -0.25, so
    // x0 = -1 is clamped to the edge and both neighbours are column 0.
    const double fy = (y + 0.5) * sh / Height - 0.5;
    const int y0 = static_cast<int>(std::floor(fy));
    const double wy = fy - y0;
    for (int x = 0; x < Width; ++x) {
      const double fx = (x + 0.5) * sw / Width - 0.5;
      const int x0 = static_cast<int>(std::floor(fx));
      const double wx = fx - x0;
      const TColor a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
      auto mix = [&](uint8_t (*Of)(TColor)) {
        const double top = Of(a) * (1 - wx) + Of(b) * wx, bottom = Of(c) * (1 - wx) + Of(d) * wx;
        return static_cast<uint8_t>(std::lround(top * (1 - wy) + bottom * wy));
      };
      out.SetPixel(x, y,
                   RGBColor(mix([](TColor C) { return RedOf(C); }), mix([](TColor C) { return GreenOf(C); }),
                            mix([](TColor C) { return BlueOf(C); })));
    }
  }
  return out;
}

TDensityFigure EveryNthTick(const TDensityFigure& Figure, uint64_t Every) {
  TDensityFigure f = Figure;
  // most caps Every so that the new interval, TimerInterval times Every, still fits an int.
  const uint64_t most =
      static_cast<uint64_t>(std::numeric_limits<int>::max() / std::max(Figure.Settings.TimerInterval, 1));
  Every = std::clamp<uint64_t>(Every, 1, most);
  if (Every == 1) return f;
  // One tick of the result covers Every of the original, so 1,000 ticks at Every = 3 become 334
  // ticks at three times the interval.
  f.Settings.TimerInterval = Figure.Settings.TimerInterval * static_cast<int>(Every);
  f.Ticks = (Figure.Ticks + Every - 1) / Every;
  return f;
}

TBitmap ScrubPicture(const TDensityFigure& Figure, const TDensityPicture& Whole, double Fraction, TColor Background) {
  Fraction = std::clamp(Fraction, 0.0, 1.0);
  const int w = Whole.Ink.Width(), h = Whole.Ink.Height();
  if (Fraction >= 1.0 || w == 0 || h == 0) return Whole.Image;
  // Fraction 0.5 of 1,000 ticks gives last = 500. The part is traced with the whole picture's
  // transform into a fresh ink buffer.
  const uint64_t last = static_cast<uint64_t>(std::floor(Fraction * static_cast<double>(Figure.Ticks)));
  TInkDensity part(w, h);
  TraceDensity(Figure, Whole.Transform, 1, last, part);
  // ToneMap gets the whole figure's FullInk rather than the part's own.
  TBitmap out = ToneMap(part, Whole.FullInk, Background);
  const std::vector<float>& ink = part.InkValues();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (ink[static_cast<size_t>(y) * w + x] <= 0.0f)
        out.SetPixel(x, y, Blend(Background, Whole.Image.GetPixel(x, y), kFaintPercent));
  return out;
}

std::string PreviewStatusText(const TPreviewFrame& Frame, double Scrub) {
  if (!Frame.Error.empty()) return Frame.Error;
  const TFigureTicks& f = Frame.Figure;
  std::string text;
  switch (f.Span) {
    case TFigureSpan::fsStill:
      return "Nothing moves: both wheel speeds are 0.";
    case TFigureSpan::fsWhole:
      text = "Exact period: " + GroupedIntegerText(f.Ticks) + " ticks";
      break;
    case TFigureSpan::fsNearClosure:
      text = "Near closure: " + GroupedIntegerText(f.Ticks) + " ticks (the period is beyond the limit)";
      break;
    case TFigureSpan::fsBudget:
      text = "Limit: " + GroupedIntegerText(f.Ticks) + " ticks (no closure before it)";
      break;
  }
  if (Frame.Final) {
    text += ", drawn in " + SecondsText(Frame.Seconds);
  } else if (Frame.Image.Empty()) {
    // The percentage is shown only while no image exists yet. 0 ticks gives 0 rather than a
    // division by zero, and the value is capped at 100.
    const uint64_t pct = f.Ticks ? std::min<uint64_t>(100, Frame.TicksDone * 100 / f.Ticks) : 0;
    text += ", drawing " + std::to_string(pct) + " %... (" + SecondsText(Frame.Seconds) + ")";
  } else {
    text += ", rough (one tick in " + GroupedIntegerText(Frame.Every) + ") in " + SecondsText(Frame.Seconds) +
            ", refining...";
  }
  // A scrub below 1 adds the share shown, so 0.25 gives "; showing 25 % of it".
  if (Scrub < 1.0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "; showing %.0f %% of it", std::clamp(Scrub, 0.0, 1.0) * 100.0);
    text += buf;
  }
  return text;
}

}  // namespace trochodraw
