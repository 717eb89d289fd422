#include "explore/live_preview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "machine/figure_period.h"
#include "render/ink_tone_map.h"

namespace trochodraw {

namespace {

constexpr double kNearTolerance = 0.5;
// The part not yet drawn keeps this much of its strength while scrubbing.
constexpr int kFaintPercent = 18;

TColor Blend(TColor From, TColor To, int Percent) {
  auto mix = [Percent](int A, int B) { return static_cast<uint8_t>(A + (B - A) * Percent / 100); };
  return RGBColor(mix(RedOf(From), RedOf(To)), mix(GreenOf(From), GreenOf(To)), mix(BlueOf(From), BlueOf(To)));
}

std::string SecondsText(double Seconds) {
  char buf[32];
  if (Seconds < 1.0)
    std::snprintf(buf, sizeof buf, "%d ms", static_cast<int>(std::lround(Seconds * 1000.0)));
  else
    std::snprintf(buf, sizeof buf, "%.1f s", Seconds);
  return buf;
}

}  // namespace

TFigureTicks PreviewTicks(const TTickSettings& Settings, uint64_t Limit) {
  Limit = std::max<uint64_t>(Limit, 1);
  const TFigurePeriod period = FigurePeriod(Settings);
  if (!period.Moves) return {0, TFigureSpan::fsStill};
  if (period.Exact && period.Ticks <= Limit) return {period.Ticks, TFigureSpan::fsWhole};
  const TNearClosure near = NearClosure(Settings, kNearTolerance, Limit);
  if (near.Found && near.Ticks <= Limit) return {near.Ticks, TFigureSpan::fsNearClosure};
  return {Limit, TFigureSpan::fsBudget};
}

TDensityFigure PreviewFigure(const TFigureSpec& Spec, uint64_t Ticks) {
  TDensityFigure f;
  f.Settings = Spec.Settings;
  f.Angles = {Spec.Angles[0], Spec.Angles[1], Spec.Angles[2], Spec.Angles[3]};
  f.FigureWidth = Spec.Figure.Width;
  f.FigureHeight = Spec.Figure.Height;
  f.Lines = Spec.Lines;
  f.Ticks = Ticks;
  return f;
}

uint64_t RoughStep(uint64_t Ticks) { return Ticks <= kRoughTicks ? 1 : (Ticks + kRoughTicks - 1) / kRoughTicks; }

TDensityFigure EveryNthTick(const TDensityFigure& Figure, uint64_t Every) {
  TDensityFigure f = Figure;
  const uint64_t most =
      static_cast<uint64_t>(std::numeric_limits<int>::max() / std::max(Figure.Settings.TimerInterval, 1));
  Every = std::clamp<uint64_t>(Every, 1, most);
  if (Every == 1) return f;
  f.Settings.TimerInterval = Figure.Settings.TimerInterval * static_cast<int>(Every);
  f.Ticks = (Figure.Ticks + Every - 1) / Every;
  return f;
}

TBitmap ScrubPicture(const TDensityFigure& Figure, const TDensityPicture& Whole, double Fraction, TColor Background) {
  Fraction = std::clamp(Fraction, 0.0, 1.0);
  const int w = Whole.Ink.Width(), h = Whole.Ink.Height();
  if (Fraction >= 1.0 || w == 0 || h == 0) return Whole.Image;
  const uint64_t last = static_cast<uint64_t>(std::floor(Fraction * static_cast<double>(Figure.Ticks)));
  TInkDensity part(w, h);
  TraceDensity(Figure, Whole.Transform, 1, last, part);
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
    const uint64_t pct = f.Ticks ? std::min<uint64_t>(100, Frame.TicksDone * 100 / f.Ticks) : 0;
    text += ", drawing " + std::to_string(pct) + " %... (" + SecondsText(Frame.Seconds) + ")";
  } else {
    text += ", rough (one tick in " + GroupedIntegerText(Frame.Every) + ") in " + SecondsText(Frame.Seconds) +
            ", refining...";
  }
  if (Scrub < 1.0) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "; showing %.0f %% of it", std::clamp(Scrub, 0.0, 1.0) * 100.0);
    text += buf;
  }
  return text;
}

}  // namespace trochodraw
