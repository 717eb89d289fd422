/*
 * Carries stroke batches from the ticking thread to a painter thread through a queue of at most
 * eight, under one mutex and one condition variable. The painter delivers each batch unlocked and
 * keeps its emptied storage for reuse. An output's exception is stored, the queue dropped, and
 * Drain rethrows it once.
 */
#include "machine/stroke_pipeline.h"

#include <utility>

namespace trochodraw {

namespace {

// Batches in flight: enough to ride out an uneven tick, little enough to keep memory small.
constexpr size_t kMaxQueued = 8;

}  // namespace

TStrokePipeline::TStrokePipeline(TSimulation& Sim) : FSim(Sim), FPainter([this] { Paint(); }) {}

TStrokePipeline::~TStrokePipeline() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
  }
  FChanged.notify_all();
  FPainter.join();
}

void TStrokePipeline::Hand() {
  std::unique_lock lock(FLock);
  FChanged.wait(lock, [this] { return FQueue.size() < kMaxQueued || FError; });
  if (FError) return;  // Drain reports it
  TStrokeBatch batch;
  if (!FSpare.empty()) {
    batch = std::move(FSpare.back());
    FSpare.pop_back();
  }
  FSim.TakeStrokes(batch);
  // An empty take queues nothing.
  if (batch.empty()) return;
  FQueue.push_back(std::move(batch));
  lock.unlock();
  FChanged.notify_all();
}

void TStrokePipeline::Drain() {
  std::unique_lock lock(FLock);
  // FBusy covers the batch the painter has popped but not yet delivered; an empty queue alone
  // would return too early.
  FChanged.wait(lock, [this] { return (FQueue.empty() && !FBusy) || FError; });
  if (FError) {
    std::exception_ptr e = std::exchange(FError, nullptr);
    FQueue.clear();
    std::rethrow_exception(e);
  }
}

void TStrokePipeline::Paint() {
  std::unique_lock lock(FLock);
  for (;;) {
    FChanged.wait(lock, [this] { return !FQueue.empty() || FStop; });
    // On stop, batches still queued are painted first; the thread ends only once the queue is
    // empty.
    if (FQueue.empty()) return;
    TStrokeBatch batch = std::move(FQueue.front());
    FQueue.pop_front();
    FBusy = true;
    lock.unlock();
    FChanged.notify_all();
    std::exception_ptr error;
    try {
      FSim.DeliverStrokes(batch);
    } catch (...) {
      error = std::current_exception();
    }
    batch.clear();
    lock.lock();
    FBusy = false;
    if (error) {
      FError = error;
      FQueue.clear();
    }
    FSpare.push_back(std::move(batch));
    FChanged.notify_all();
  }
}

}  // namespace trochodraw
