#pragma once

#include <QObject>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "explore/live_preview.h"

namespace trochodraw {

using TPreviewFramePtr = std::shared_ptr<const TPreviewFrame>;

// The Live Preview's renderer: one worker thread with its own state draws the newest
// settings asked for. A new request cancels the full-detail pass in flight (never the short
// rough one, so a slider dragged without pause still shows a picture after every rough
// pass); requests that arrive while the worker is busy replace each other, so a drag never
// queues up work. Frames wait in a mailbox that the owner's thread empties every few
// milliseconds while there is work, and leave as signals there: nothing but the mailbox's
// lock passes between the threads (a queued signal would hand Qt's own event across, which
// ThreadSanitizer cannot follow).
class TPreviewQueue : public QObject {
  Q_OBJECT

 public:
  // Threads: how many the density of one picture uses (0: one per core).
  explicit TPreviewQueue(QObject* Parent = nullptr, int Threads = 0);
  ~TPreviewQueue() override;

  // Asks for a picture of Settings; returns the request's number (the same number when the
  // settings are those asked for last).
  uint64_t Request(const TPreviewSettings& Settings);
  uint64_t LastRequest() const { return FRequested; }
  // Nothing asked for is still being drawn.
  bool Idle() const;

 Q_SIGNALS:
  // A picture, or progress without one. Frames of a request replaced before they arrive are
  // dropped unless they bring a picture; pictures never go back to an older request.
  void FrameReady(const trochodraw::TPreviewFramePtr& Frame);

 private:
  using TClock = std::chrono::steady_clock;
  struct TJob {
    TPreviewSettings Settings;
    uint64_t Id = 0;
    TClock::time_point Asked;
  };
  // The worker's own memory of the last whole figure, for scrubbing it without a redraw.
  struct TCache;

  void Work();
  void Render(const TJob& Job, TCache& Cache);
  void Post(const TJob& Job, TPreviewFrame Frame);
  void TakeFrames();
  QTimer* FPoll = nullptr;
  void Deliver(const TPreviewFramePtr& Frame);

  int FThreads;
  // Owner's thread only.
  uint64_t FRequested = 0;
  uint64_t FShown = 0;
  std::optional<TPreviewSettings> FLastAsked;

  mutable std::mutex FLock;
  std::condition_variable FWake;
  std::optional<TJob> FPending;               // guarded by FLock
  std::optional<TPreviewSettings> FBusyWith;  // guarded by FLock
  bool FStop = false;                         // guarded by FLock
  std::atomic<bool> FCancel{false};
  std::mutex FMailLock;
  std::vector<TPreviewFramePtr> FMail;  // guarded by FMailLock
  std::thread FThread;
};

}  // namespace trochodraw

Q_DECLARE_METATYPE(trochodraw::TPreviewFramePtr)
