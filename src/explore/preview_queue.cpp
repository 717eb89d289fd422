/*
 * Draws preview pictures on one worker thread and hands them back to the owner's thread as
 * signals. Request, on the owner's thread, leaves the newest job in a single pending slot under
 * FLock, raises FCancel unless the worker is drawing the same figure, and starts the poll timer.
 * The worker's loop takes that job, and Render posts a rough frame, progress frames and a final
 * frame into a mailbox under FMailLock. The timer's TakeFrames empties the mailbox and Deliver
 * drops stale frames before emitting the rest, while the worker's TCache lets a change of Scrub
 * alone be redrawn without running the figure again.
 */
#include "explore/preview_queue.h"

#include <exception>

namespace trochodraw {

namespace {

// Progress without a picture is posted at most this often.
constexpr std::chrono::milliseconds kProgressInterval{100};
// How often the owner looks into the mailbox while the worker has work.
constexpr std::chrono::milliseconds kPollInterval{4};

// Everything but Scrub is compared, so two settings that differ only in how far the pen's progress
// is shown count as the same figure, both for the cache and for the cancel rule in Request.
bool SameFigure(const TPreviewSettings& A, const TPreviewSettings& B) {
  return A.Description == B.Description && A.Width == B.Width && A.Height == B.Height && A.TickLimit == B.TickLimit;
}

}  // namespace

struct TPreviewQueue::TCache {
  std::optional<TPreviewSettings> Settings;  // of the whole picture below (any scrub)
  TFigureTicks Figure;
  TDensityFigure Density;
  TDensityPicture Whole;
  // The span of the last machine settings, which a colour or size change keeps.
  std::optional<std::pair<TTickSettings, uint64_t>> SpanOf;
  TFigureTicks Span;
};

// The worker starts last, once FPoll and the frame metatype are set up and every other member is
// constructed.
TPreviewQueue::TPreviewQueue(QObject* Parent, int Threads) : QObject(Parent), FThreads(Threads) {
  qRegisterMetaType<TPreviewFramePtr>();
  FPoll = new QTimer(this);
  FPoll->setInterval(kPollInterval);
  connect(FPoll, &QTimer::timeout, this, &TPreviewQueue::TakeFrames);
  FThread = std::thread([this] { Work(); });
}

// FStop is set under FLock so the worker's wait sees it. FCancel stops a full-detail pass in
// flight, but a rough pass runs to its end before join returns.
TPreviewQueue::~TPreviewQueue() {
  {
    std::lock_guard lock(FLock);
    FStop = true;
    FPending.reset();
  }
  FCancel = true;
  FWake.notify_all();
  FThread.join();
}

uint64_t TPreviewQueue::Request(const TPreviewSettings& Settings) {
  // Identical settings make no new job and return the number already handed out.
  if (FLastAsked && *FLastAsked == Settings) return FRequested;
  FLastAsked = Settings;
  const uint64_t id = ++FRequested;
  {
    std::lock_guard lock(FLock);
    FPending = TJob{Settings, id, TClock::now()};
    // Only scrubbing a figure being drawn lets it finish: the scrub needs that figure.
    if (!FBusyWith || !SameFigure(*FBusyWith, Settings)) FCancel = true;
  }
  FWake.notify_one();
  // Each request restarts polling, and TakeFrames stops it once the worker is idle.
  if (!FPoll->isActive()) FPoll->start();
  return id;
}

bool TPreviewQueue::Idle() const {
  std::lock_guard lock(FLock);
  return !FPending && !FBusyWith;
}

void TPreviewQueue::Work() {
  TCache cache;
  for (;;) {
    TJob job;
    {
      std::unique_lock lock(FLock);
      // Cleared here, under the lock, so Idle reads true only between jobs when nothing is
      // pending.
      FBusyWith.reset();
      FWake.wait(lock, [this] { return FStop || FPending; });
      if (FStop) return;
      job = std::move(*FPending);
      FPending.reset();
      FBusyWith = job.Settings;
      // Reset under the same lock that takes the job, so a cancel raised against the job just
      // replaced does not stop this one; a later Request can only set it after this point.
      FCancel = false;
    }
    try {
      Render(job, cache);
    } catch (const std::exception& E) {
      TPreviewFrame f;
      f.Error = E.what();
      f.Final = true;
      cache.Settings.reset();
      Post(job, std::move(f));
    }
  }
}

void TPreviewQueue::Render(const TJob& Job, TCache& Cache) {
  const TPreviewSettings& s = Job.Settings;
  CheckPreviewSize(s.Width, s.Height);
  // This is the same figure as the cached whole picture, so only the scrub is redrawn, from the
  // stored density figure and picture.
  if (Cache.Settings && SameFigure(*Cache.Settings, s)) {
    TPreviewFrame f;
    f.Figure = Cache.Figure;
    f.TicksDone = Cache.Figure.Ticks;
    f.Transform = Cache.Whole.Transform;
    f.Box = Cache.Whole.Box;
    f.Image = ScrubPicture(Cache.Density, Cache.Whole, s.Scrub, s.Description.BackColor);
    f.Final = true;
    Post(Job, std::move(f));
    return;
  }
  // Dropped before the long pass, so a cancelled or failed pass leaves no cached picture that does
  // not match.
  Cache.Settings.reset();
  Cache.Whole = {};
  // The span, which may need a period search, is kept while only colour, size or scrub change.
  if (!Cache.SpanOf || Cache.SpanOf->first != s.Description.Settings || Cache.SpanOf->second != s.TickLimit) {
    Cache.Span = PreviewTicks(s.Description.Settings, s.TickLimit);
    Cache.SpanOf = std::make_pair(s.Description.Settings, s.TickLimit);
  }
  const TFigureTicks span = Cache.Span;
  const TDensityFigure figure = DensityFigureOf(s.Description, span.Ticks);
  TDensityOptions o;
  o.Width = std::max(s.Width, 1);
  o.Height = std::max(s.Height, 1);
  o.Fit = true;
  o.Background = s.Description.BackColor;
  o.Threads = FThreads;

  const uint64_t every = RoughStep(span.Ticks);
  if (every > 1) {
    // Short and never cancelled: while a slider moves, this is the picture that follows it.
    TDensityPicture picture = RoughPicture(figure, o);
    TPreviewFrame f;
    f.Figure = span;
    f.Every = every;
    f.Transform = picture.Transform;
    f.Image = std::move(picture.Image);
    Post(Job, std::move(f));
    // A newer request that arrived during the rough pass skips the full-detail pass.
    if (FCancel) return;
  }
  auto lastPost = TClock::now();
  TDensityPicture whole = RenderDensity(
      figure, o,
      [&](uint64_t Done, uint64_t Total) {
        if (TClock::now() - lastPost >= kProgressInterval) {
          lastPost = TClock::now();
          TPreviewFrame f;
          f.Figure = span;
          // Done of Total is scaled to the span's ticks: 3 of 4 over a 2,000,000-tick span reports
          // 1,500,000.
          f.TicksDone = Total ? Done * span.Ticks / Total : 0;
          Post(Job, std::move(f));
        }
        return true;
      },
      &FCancel);
  // A cancelled pass posts no final frame and leaves the cache empty.
  if (whole.Cancelled) return;
  TPreviewFrame f;
  f.Figure = span;
  f.TicksDone = whole.TicksDone;
  f.Transform = whole.Transform;
  f.Box = whole.Box;
  f.Image = s.Scrub < 1.0 ? ScrubPicture(figure, whole, s.Scrub, s.Description.BackColor) : whole.Image;
  f.Final = true;
  Cache.Settings = s;
  Cache.Figure = span;
  Cache.Density = figure;
  Cache.Whole = std::move(whole);
  Post(Job, std::move(f));
}

void TPreviewQueue::Post(const TJob& Job, TPreviewFrame Frame) {
  Frame.Request = Job.Id;
  // Seconds count from when the owner asked, so they include any wait for an earlier pass to stop.
  Frame.Seconds = std::chrono::duration<double>(TClock::now() - Job.Asked).count();
  // The frame is shared as const, so the owner reads it without a lock.
  auto frame = std::make_shared<const TPreviewFrame>(std::move(Frame));
  std::lock_guard lock(FMailLock);
  FMail.push_back(std::move(frame));
}

void TPreviewQueue::TakeFrames() {
  // The worker posts a request's last frame before it goes idle: idle now means that
  // everything it will post is in the mailbox already.
  const bool idle = Idle();
  std::vector<TPreviewFramePtr> mail;
  {
    std::lock_guard lock(FMailLock);
    mail.swap(FMail);
  }
  // The timer is stopped only after the swap, so a frame posted before the worker went idle is
  // still taken this time.
  if (idle) FPoll->stop();
  for (const TPreviewFramePtr& f : mail) Deliver(f);
}

void TPreviewQueue::Deliver(const TPreviewFramePtr& Frame) {
  // Frames of a request older than the last one shown are dropped, so the picture never steps
  // back.
  if (Frame->Request < FShown) return;
  // Progress of a request already replaced is dropped, but its pictures and errors still show. For
  // example, with 7 asked and 5 shown, a picture of request 6 is emitted and sets FShown to 6;
  // anything of request 5 is dropped after that.
  if (Frame->Request < FRequested && Frame->Image.Empty() && Frame->Error.empty()) return;
  FShown = Frame->Request;
  Q_EMIT FrameReady(Frame);
}

}  // namespace trochodraw
