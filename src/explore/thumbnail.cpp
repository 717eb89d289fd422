/*
 * Renders a pattern's figure as a small bitmap. It builds the figure's description from the
 * pattern, shrinks the scale, offsets and line widths by one fit factor, chooses how many ticks to
 * run, and then runs a simulation of its own in slices, checking the cancel flag between them. Ink
 * density requests go straight to the density renderer instead. RenderThumbnails spreads the
 * patterns over threads, each writing only its own slot of the result.
 */
#include "explore/thumbnail.h"

#include <algorithm>
#include <cmath>

#include "explore/density_thumbnail.h"
#include "explore/parallel_for.h"
#include "machine/figure_period.h"
#include "machine/figure_runner.h"
#include "patterns/machine_settings.h"

namespace trochodraw {

namespace {

// Degrees within which every angle must come back to its start for a near closure to count.
constexpr double kNearTolerance = 0.5;
// Ticks run between two looks at the cancel flag, so a cancel takes effect within this many ticks.
constexpr uint64_t kSliceTicks = 1000;

// Rounds to the nearest whole number: a pen width of 3 at factor 0.3125 gives lround(0.9375) = 1.
int Shrunk(int32_t Value, double Factor) { return static_cast<int>(std::lround(Value * Factor)); }

}  // namespace

TFigureSpec PatternSpec(const TPattern& P, int MechanismWidth) {
  TMachineSettings controls;
  controls.ApplyPattern(P);
  TFigureSpec m;
  controls.ToTickSettings(m.Settings);
  m.Settings.Machine.MechanismWidth = MechanismWidth;
  m.Mechanism.Width = MechanismWidth;
  m.Angles[0] = controls.Angle1Spin.Value();
  m.Angles[1] = controls.Angle2Spin.Value();
  m.Angles[2] = controls.Angle1ASpin.Value();
  m.Angles[3] = controls.Angle2ASpin.Value();
  return m;
}

TFigureTicks ThumbnailTicks(const TTickSettings& Settings, uint64_t MaxTicks) {
  const TFigurePeriod period = FigurePeriod(Settings);
  if (!period.Moves) return {0, TFigureSpan::fsStill};
  // The exact period wins whenever it fits the budget; otherwise the near closure is searched, and
  // failing that the budget itself is run.
  if (period.Exact && period.Ticks <= MaxTicks) return {period.Ticks, TFigureSpan::fsWhole};
  const TNearClosure near = NearClosure(Settings, kNearTolerance, MaxTicks);
  if (near.Found && near.Ticks <= MaxTicks) return {near.Ticks, TFigureSpan::fsNearClosure};
  return {MaxTicks, TFigureSpan::fsBudget};
}

TThumbnail RenderThumbnail(const TPattern& P, const TThumbnailOptions& Options, const std::atomic<bool>* Cancel) {
  if (Options.InkDensity) return RenderDensityThumbnail(P, Options, Cancel);
  TFigureSpec description = PatternSpec(P, Options.MechanismWidth);
  // The smaller ratio keeps the whole figure inside the picture: 200 x 150 from 640 x 480 gives
  // min(0.3125, 0.3125) = 0.3125. The max with 1 keeps a zero figure size from dividing by zero.
  const double f = std::min(static_cast<double>(Options.Width) / std::max(Options.FigureWidth, 1),
                            static_cast<double>(Options.Height) / std::max(Options.FigureHeight, 1));
  description.Lines = Options.Lines;
  // Kept at 1 or more so that a thin line still draws after shrinking.
  description.Lines.PenWidth = std::max(1, Shrunk(Options.Lines.PenWidth, f));
  description.Lines.PixelRange = Shrunk(Options.Lines.PixelRange, f);
  description.Lines.PixelOffset = Shrunk(Options.Lines.PixelOffset, f);
  description.Settings.Accelerate = false;
  description.Settings.Antialias = Options.Antialias;
  description.Settings.Scale *= f;
  description.Settings.OffX *= f;
  description.Settings.OffY *= f;
  description.BackColor = Options.Background;
  description.Figure = {Options.Width, Options.Height};
  // A thumbnail does not show the mechanism: a one-row pane, never drawn.
  description.Mechanism.Height = 1;

  TThumbnail t;
  // Worked out from the settings after Accelerate is cleared, because acceleration multiplies
  // every rate by ten and would change the tick count.
  t.Figure = ThumbnailTicks(description.Settings, Options.MaxTicks);
  TFigureWork work(description, false);
  TSimulation& sim = work.Sim;
  TFigureRunner runner(sim, t.Figure.Ticks);
  while (!runner.Finished()) {
    if (Cancel && Cancel->load(std::memory_order_relaxed)) {
      t.Cancelled = true;
      break;
    }
    runner.RunSlice(kSliceTicks);
  }
  // Runs on the cancelled path too, before the tick count and image are read.
  runner.Finish();
  t.TicksRun = runner.Done();
  // Moved out of the simulation, which goes away with work when the function returns.
  t.Image = std::move(sim.FigureImage);
  return t;
}

std::vector<TThumbnail> RenderThumbnails(const TPatternArray& Patterns, const TThumbnailOptions& Options, int Threads) {
  std::vector<TThumbnail> out(Patterns.size());
  // The vector is sized before the loop, so each index only assigns its own element and nothing
  // resizes while threads write. No cancel flag is passed.
  ParallelFor(Patterns.size(), Threads, [&](size_t i) { out[i] = RenderThumbnail(Patterns[i], Options); });
  return out;
}

}  // namespace trochodraw
