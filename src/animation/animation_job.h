#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "animation/animation_frame.h"
#include "animation/animation_writer.h"
#include "machine/figure_description.h"

namespace trochodraw {

// How long the animation's run is: the machine's own pace for the animation's duration, or
// one whole figure spread over it.
enum class TAnimationSpan { asRealTime, asWholeFigure };

struct TSpanTicks {
  bool Ok = false;
  uint64_t Ticks = 0;
  std::string Text;  // what the run is, or why there is none, for the dialog
};

// The ticks of the span: Seconds of timer ticks, or the figure's exact period (its near closure
// within half a degree when the period is beyond MaxTicks).
TSpanTicks AnimationSpanTicks(const TTickSettings& Settings, TAnimationSpan Span, double Seconds,
                              uint64_t MaxTicks = 50'000'000);

// One animation (or its preview) from a fresh figure, on a machine of its own.
class TAnimationJob {
 public:
  explicit TAnimationJob(const TFigureSpec& Description, int Threads = 1);
  TAnimationJob(const TAnimationJob&) = delete;
  TAnimationJob& operator=(const TAnimationJob&) = delete;

  TAnimationResult Write(uint64_t Ticks, const TAnimationOptions& Options, const std::string& FileName,
                         const TAnimationProgress& Progress = {});
  // The first frame (before the first tick) and the last (after Ticks ticks) as Write would
  // make them; KeepGoing false cancels (EAnimationCancelled).
  std::pair<TAnimationFrame, TAnimationFrame> FirstAndLast(uint64_t Ticks, const TAnimationOptions& Options,
                                                           const std::function<bool()>& KeepGoing = {});

  TSimulation& Simulation() { return FWork.Sim; }

 private:
  TFigureWork FWork;
  int FThreads;
};

}  // namespace trochodraw
