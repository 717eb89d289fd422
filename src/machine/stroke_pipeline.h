#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "machine/simulation.h"

namespace trochodraw {

// The painting half of a pipelined run: batches of traced strokes, handed over in tick order,
// delivered to the simulation's raster and outputs on a thread of its own. The ticking thread
// touches the machine and the line colouring only; this one the figure's pixels and the
// outputs only; they meet in this queue.
class TStrokePipeline {
 public:
  explicit TStrokePipeline(TSimulation& Sim);
  ~TStrokePipeline();
  TStrokePipeline(const TStrokePipeline&) = delete;
  TStrokePipeline& operator=(const TStrokePipeline&) = delete;

  // Takes the simulation's pending strokes into the queue (waits while the queue is full).
  void Hand();
  // Waits until every batch handed so far is delivered; rethrows an output's failure.
  void Drain();

 private:
  void Paint();

  TSimulation& FSim;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::deque<TStrokeBatch> FQueue;
  std::vector<TStrokeBatch> FSpare;
  bool FBusy = false;
  bool FStop = false;
  std::exception_ptr FError;
  std::thread FPainter;
};

}  // namespace trochodraw
