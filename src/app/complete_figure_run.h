#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "machine/simulation.h"
#include "render/line_coloring.h"

namespace trochodraw {

// Complete Figure's run on a worker thread: a simulation of its own that continues the
// window's figure (a copy of its machine, pen, figure and line colouring), fed to the window's
// outputs only through what it hands back at the end. While it runs it posts copies of the
// figure to the window; the window takes the whole state back when it ends.
class TCompleteFigureRun : public QObject {
  Q_OBJECT

 public:
  // Extra: an output the run feeds as the window's simulation would (the stroke record); the
  // window leaves it alone until the run has ended.
  TCompleteFigureRun(TSimulation& From, const TLineColoring& Lines, TFigureOutput* Extra, uint64_t Ticks, int Threads);
  ~TCompleteFigureRun() override;

  void Cancel() { FCancel = true; }
  // Waits for the worker; then the run's state may be taken.
  void Join();
  uint64_t Done() const { return FDone; }
  uint64_t Ticks() const { return FTicks; }
  TSimulation& Simulation() { return FSim; }
  TLineColoring& Lines() { return FLines; }
  // The newest copy of the figure posted, or empty; the window copies it into its pane.
  TBitmap TakeSnapshot();

 Q_SIGNALS:
  void Progress(int Permille);
  void SnapshotReady();
  void Ended();

 private:
  void Work();

  TLineColoring FLines;
  TSimulation FSim{FLines};
  uint64_t FTicks;
  int FThreads;
  std::atomic<bool> FCancel{false};
  std::atomic<uint64_t> FDone{0};
  std::mutex FSnapshotLock;
  TBitmap FSnapshot;
  std::thread FThread;
};

}  // namespace trochodraw
