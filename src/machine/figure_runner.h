#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "machine/simulation.h"

namespace trochodraw {

class TStrokePipeline;

// Every core of this machine (at least 1).
int DefaultThreads();

// Runs many ticks into the figure as fast as the machine can: the same strokes, colours and
// outputs as the timer's ticks, but the mechanism pane is drawn once, at the end. Runs in
// slices, so a caller can show progress and offer Cancel between them.
// With Threads above 1 the run is pipelined: this thread ticks, solves and colours, a second
// one paints and feeds the outputs, in tick order, so the figure's bytes are those of the
// sequential run. The painting thread may lag behind the slices; Settle (and Finish) wait
// until every stroke so far is painted and handed to the outputs.
class TFigureRunner {
 public:
  TFigureRunner(TSimulation& Sim, uint64_t Ticks, int Threads = 1);
  ~TFigureRunner();
  TFigureRunner(const TFigureRunner&) = delete;
  TFigureRunner& operator=(const TFigureRunner&) = delete;

  // Runs up to Count more ticks; returns how many it ran.
  uint64_t RunSlice(uint64_t Count);
  // Waits until the figure and the outputs hold every stroke run so far (before a frame or a
  // snapshot is taken from the figure); rethrows what an output threw.
  void Settle();
  uint64_t Done() const { return FDone; }
  uint64_t Total() const { return FTotal; }
  bool Finished() const { return FDone >= FTotal; }
  // Ends the run (also a cancelled one): the mechanism pane shows the machine as it stands.
  void Finish();

  // A whole run. Progress is asked about every Every ticks and at the end; returning false
  // cancels between ticks and keeps what was drawn. Returns the ticks run.
  static uint64_t Run(TSimulation& Sim, uint64_t Ticks,
                      const std::function<bool(uint64_t Done, uint64_t Total)>& Progress = {}, uint64_t Every = 1000,
                      int Threads = 1);

 private:
  TSimulation& FSim;
  uint64_t FTotal;
  uint64_t FDone = 0;
  bool FWasDrawing;
  bool FFinished = false;
  std::unique_ptr<TStrokePipeline> FPipeline;
};

}  // namespace trochodraw
