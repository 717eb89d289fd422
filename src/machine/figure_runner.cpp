#include "machine/figure_runner.h"

#include <algorithm>
#include <thread>

#include "machine/stroke_pipeline.h"

namespace trochodraw {

namespace {

// Strokes per batch handed to the painting thread: large enough that the hand-over costs
// nothing per stroke, small enough that both threads start at once.
constexpr size_t kBatchStrokes = 1024;

}  // namespace

int DefaultThreads() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

TFigureRunner::TFigureRunner(TSimulation& Sim, uint64_t Ticks, int Threads)
    : FSim(Sim), FTotal(Ticks), FWasDrawing(Sim.MechanismDrawing) {
  FSim.MechanismDrawing = false;
  if (Threads > 1 && Ticks > 0) {
    FSim.Pipelined = true;
    FPipeline = std::make_unique<TStrokePipeline>(FSim);
  }
}

TFigureRunner::~TFigureRunner() {
  try {
    Finish();
  } catch (...) {
    // An output's failure is reported by the slice that met it; here it has nowhere to go.
  }
}

uint64_t TFigureRunner::RunSlice(uint64_t Count) {
  const uint64_t n = std::min(Count, FTotal - FDone);
  if (!FPipeline) {
    for (uint64_t i = 0; i < n; ++i) FSim.Timer1Timer();
    FDone += n;
    return n;
  }
  for (uint64_t i = 0; i < n; ++i) {
    FSim.Timer1Timer();
    if (FSim.PendingStrokes() >= kBatchStrokes) FPipeline->Hand();
  }
  FDone += n;
  return n;
}

void TFigureRunner::Settle() {
  if (!FPipeline) return;
  FPipeline->Hand();
  FPipeline->Drain();
}

void TFigureRunner::Finish() {
  if (FFinished) return;
  FFinished = true;
  if (FPipeline) {
    std::unique_ptr<TStrokePipeline> pipeline = std::move(FPipeline);
    FSim.Pipelined = false;
    pipeline->Hand();
    pipeline->Drain();
  }
  FSim.MechanismDrawing = FWasDrawing;
  if (FDone > 0 && FSim.MechanismDrawing) FSim.RedrawMechanism();
}

uint64_t TFigureRunner::Run(TSimulation& Sim, uint64_t Ticks,
                            const std::function<bool(uint64_t Done, uint64_t Total)>& Progress, uint64_t Every,
                            int Threads) {
  TFigureRunner runner(Sim, Ticks, Threads);
  Every = std::max<uint64_t>(Every, 1);
  while (!runner.Finished()) {
    runner.RunSlice(Every);
    if (Progress && !Progress(runner.Done(), Ticks)) break;
  }
  runner.Finish();
  return runner.Done();
}

}  // namespace trochodraw
