/*
 * Runs a simulation through a figure runner up to each tick in a list in turn, rendering one frame
 * at each. The runner is sized once, at construction, for the largest tick in the list.
 */
#include "animation/frame_sampler.h"

#include <algorithm>

namespace trochodraw {

namespace {

// Ticks between two questions whether to go on.
constexpr uint64_t kTicksPerSlice = 2000;

}  // namespace

TFrameSampler::TFrameSampler(TSimulation& Sim, TAnimationContent Content, TFrameSize Size,
                             std::vector<uint64_t> FrameTicks, int Threads)
    : FSim(Sim), FContent(Content), FSize(Size), FTicks(std::move(FrameTicks)) {
  // An empty list gives a runner for 0 ticks.
  const uint64_t total = FTicks.empty() ? 0 : *std::max_element(FTicks.begin(), FTicks.end());
  FRunner = std::make_unique<TFigureRunner>(FSim, total, Threads);
}

TFrameSampler::~TFrameSampler() = default;

TAnimationFrame TFrameSampler::Render() {
  const bool mechanism = FContent == TAnimationContent::acFigureAndMechanism;
  if (mechanism) FSim.RedrawMechanism();
  const TAnimationFrame natural =
      ComposeFrame(FSim.FigureImage, mechanism ? &FSim.MechanismImage : nullptr, FSim.BackColor);
  return ScaleFrame(natural, FSize.Width, FSize.Height);
}

bool TFrameSampler::Next(TAnimationFrame& Frame, const std::function<bool()>& KeepGoing) {
  if (FNext >= FrameCount()) return false;
  const uint64_t target = FTicks[static_cast<size_t>(FNext)];
  // Ticks are taken in list order. A target already passed runs no ticks and renders the machine
  // as it stands.
  while (FRunner->Done() < target) {
    FRunner->RunSlice(std::min(kTicksPerSlice, target - FRunner->Done()));
    // KeepGoing is not asked once the target is reached, so a frame whose last slice completes is
    // always rendered.
    if (FRunner->Done() < target && KeepGoing && !KeepGoing()) throw EAnimationCancelled();
  }
  // Settle comes after the last slice and before Render reads FigureImage.
  FRunner->Settle();
  Frame = Render();
  ++FNext;
  return true;
}

}  // namespace trochodraw
