/*
 * Decides how many ticks an animation run covers and drives one animation job over a figure of its
 * own. AnimationSpanTicks tries real time first, then the figure's exact period, then a near
 * closure, and explains its choice in Text. TAnimationJob hands its simulation either to
 * WriteAnimation or to a sampler that takes just two frames for a preview.
 */
#include "animation/animation_job.h"

#include <cmath>

#include "animation/frame_sampler.h"
#include "machine/figure_period.h"
#include "machine/figure_status.h"

namespace trochodraw {

TSpanTicks AnimationSpanTicks(const TTickSettings& Settings, TAnimationSpan Span, double Seconds, uint64_t MaxTicks) {
  TSpanTicks r;
  if (Span == TAnimationSpan::asRealTime) {
    // Seconds times 1000 over the timer interval. For example, 10 s at an interval of 20 gives 500
    // ticks; negative seconds give 0.
    r.Ticks = static_cast<uint64_t>(std::llround(std::max(0.0, Seconds) * 1000.0 / Settings.TimerInterval));
    r.Ok = true;
    r.Text = GroupedIntegerText(r.Ticks) + " ticks: the machine at its own pace";
    return r;
  }
  const TFigurePeriod p = FigurePeriod(Settings);
  if (!p.Moves) {
    r.Text = "Nothing moves: both wheel speeds are 0.";
    return r;
  }
  if (p.Exact && p.Ticks <= MaxTicks) {
    r.Ok = true;
    r.Ticks = p.Ticks;
    r.Text = "One whole figure: " + GroupedIntegerText(p.Ticks) + " ticks";
    return r;
  }
  // Reached when the period is not exact or exceeds MaxTicks. It searches up to MaxTicks for the
  // first tick where the figure looks closed within a tolerance of 0.5.
  const TNearClosure n = NearClosure(Settings, 0.5, MaxTicks);
  if (n.Found) {
    r.Ok = true;
    r.Ticks = n.Ticks;
    r.Text = "The figure looks closed after " + GroupedIntegerText(n.Ticks) + " ticks (its exact period is " +
             (p.Exact ? GroupedIntegerText(p.Ticks) + " ticks" : "beyond 10^18 ticks") + ")";
    return r;
  }
  r.Text = "The figure does not close within " + GroupedIntegerText(MaxTicks) + " ticks; choose a duration instead.";
  return r;
}

TAnimationJob::TAnimationJob(const TFigureSpec& Description, int Threads) : FWork(Description), FThreads(Threads) {}

TAnimationResult TAnimationJob::Write(uint64_t Ticks, const TAnimationOptions& Options, const std::string& FileName,
                                      const TAnimationProgress& Progress) {
  return WriteAnimation(FWork.Sim, Ticks, Options, FileName, Progress, FThreads);
}

std::pair<TAnimationFrame, TAnimationFrame> TAnimationJob::FirstAndLast(uint64_t Ticks,
                                                                        const TAnimationOptions& Options,
                                                                        const std::function<bool()>& KeepGoing) {
  const TSimulation& sim = FWork.Sim;
  const TFrameSize natural = NaturalFrameSize(Options.Content, {sim.FigureImage.Width(), sim.FigureImage.Height()},
                                              {sim.MechanismImage.Width(), sim.MechanismImage.Height()});
  // The size comes from the same NaturalFrameSize and AnimationFrameSize path that WriteAnimation
  // uses. Sampling only ticks 0 and Ticks gives the first and last frames that Write would
  // produce.
  TFrameSampler sampler(FWork.Sim, Options.Content, AnimationFrameSize(Options, natural), {0, Ticks}, FThreads);
  std::pair<TAnimationFrame, TAnimationFrame> frames;
  sampler.Next(frames.first, KeepGoing);
  sampler.Next(frames.second, KeepGoing);
  // Ends the runner's run after both frames, even though only two were taken.
  sampler.Finish();
  return frames;
}

}  // namespace trochodraw
