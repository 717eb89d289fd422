#include "app/complete_figure_run.h"

#include <algorithm>
#include <chrono>

#include "machine/figure_runner.h"

namespace trochodraw {

namespace {

// How often the figure pane is shown the run's progress.
constexpr std::chrono::milliseconds kSnapshotEvery{60};

}  // namespace

TCompleteFigureRun::TCompleteFigureRun(TSimulation& From, const TLineColoring& Lines, TFigureOutput* Extra,
                                       uint64_t Ticks, int Threads)
    : FTicks(Ticks), FThreads(Threads) {
  FLines = Lines;
  // The dialog's control is followed when the run hands its colouring back, not from here.
  FLines.OnStepSpinChanged = nullptr;
  FSim.CopyFigureState(From, false);
  if (Extra) FSim.AddOutput(*Extra);
  FThread = std::thread([this] { Work(); });
}

TCompleteFigureRun::~TCompleteFigureRun() {
  Cancel();
  Join();
}

void TCompleteFigureRun::Join() {
  if (FThread.joinable()) FThread.join();
}

TBitmap TCompleteFigureRun::TakeSnapshot() {
  std::lock_guard lock(FSnapshotLock);
  return std::move(FSnapshot);
}

void TCompleteFigureRun::Work() {
  TFigureRunner runner(FSim, FTicks, FThreads);
  uint64_t slice = 256;
  auto shown = std::chrono::steady_clock::now();
  while (!runner.Finished() && !FCancel) {
    const auto start = std::chrono::steady_clock::now();
    runner.RunSlice(slice);
    FDone = runner.Done();
    const auto now = std::chrono::steady_clock::now();
    const auto took = std::max<int64_t>(std::chrono::duration_cast<std::chrono::microseconds>(now - start).count(), 1);
    // Slices of about a tenth of the snapshot interval keep Cancel prompt whatever a tick costs.
    slice = std::clamp<uint64_t>(slice * 6000 / static_cast<uint64_t>(took), 16, 1u << 22);
    Q_EMIT Progress(static_cast<int>(runner.Done() * 1000 / std::max<uint64_t>(FTicks, 1)));
    if (now - shown >= kSnapshotEvery) {
      shown = now;
      runner.Settle();
      {
        std::lock_guard lock(FSnapshotLock);
        FSnapshot = FSim.FigureImage;
      }
      Q_EMIT SnapshotReady();
    }
  }
  runner.Finish();
  FDone = runner.Done();
  Q_EMIT Ended();
}

}  // namespace trochodraw
