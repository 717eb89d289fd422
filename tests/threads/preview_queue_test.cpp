// The Live Preview's render queue: newest settings win, frames arrive on the owner's thread
// in order, and the pictures are those the density draws directly. Run under ThreadSanitizer
// by scripts/test.
#include "explore/preview_queue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include <memory>
#include <vector>

namespace trochodraw {
namespace {

// Looks up a default pattern by its exact name and throws when none matches, so a renamed pattern
// fails the test at once instead of previewing some other figure.
TFigureSpec Named(const std::string& Name) {
  for (const TPattern& p : DefaultPatterns())
    if (p.Name == Name) return PatternSpec(p);
  throw std::runtime_error("no " + Name);
}

class PreviewQueueTest : public ::testing::Test {
 protected:
  // Makes one QCoreApplication for the whole process, or reuses one another suite already made.
  // The statics keep argc and argv alive as long as the application, which must outlive its
  // arguments. Without an application, processEvents and the owner-thread check in Listen have no
  // event loop to work with.
  static void SetUpTestSuite() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "test_threads";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
  }

  // Collects every frame; checks each arrives on this thread.
  void Listen(TPreviewQueue& Queue) {
    // OnOwner starts true and stays true only while every FrameReady arrives on the application's
    // main thread, so a single frame delivered from a worker turns it false for good.
    QObject::connect(&Queue, &TPreviewQueue::FrameReady, [this](const TPreviewFramePtr& F) {
      OnOwner = OnOwner && QThread::currentThread() == QCoreApplication::instance()->thread();
      Frames.push_back(F);
    });
  }
  // Runs the event loop until the last request's final frame came (or a minute passed).
  bool WaitFinal(TPreviewQueue& Queue) {
    QElapsedTimer t;
    t.start();
    // Frames are only delivered while events are processed, so the loop pumps the event loop in 20
    // ms slices. It stops when the newest frame is final and belongs to the queue's latest
    // request; a final frame of a superseded request does not end the wait.
    while (t.elapsed() < 60000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (!Frames.empty() && Frames.back()->Final && Frames.back()->Request == Queue.LastRequest()) return true;
    }
    return false;
  }

  std::vector<TPreviewFramePtr> Frames;
  bool OnOwner = true;
};

TPreviewSettings Preview(const TFigureSpec& Description) {
  TPreviewSettings s;
  s.Description = Description;
  s.Width = 200;
  s.Height = 150;
  return s;
}

// Draws the figure straight through RenderDensity with the options the preview is expected to use:
// fitted to the pane, on the figure's background colour and with the given thread count. The
// queue's frames are compared against this picture byte for byte.
TDensityPicture Direct(const TPreviewSettings& S, uint64_t Ticks, int Threads) {
  TDensityOptions o;
  o.Width = S.Width;
  o.Height = S.Height;
  o.Fit = true;
  o.Background = S.Description.BackColor;
  o.Threads = Threads;
  return RenderDensity(DensityFigureOf(S.Description, Ticks), o);
}

// Sizes and byte counts are compared first, so images of different shapes are unequal without
// memcmp reading past the shorter buffer.
bool SameImage(const TBitmap& A, const TBitmap& B) {
  return A.Width() == B.Width() && A.Height() == B.Height() && A.ByteCount() == B.ByteCount() &&
         std::memcmp(A.Bits(), B.Bits(), A.ByteCount()) == 0;
}

TEST_F(PreviewQueueTest, RoughPictureFirstThenTheWholeFigureAsDrawnDirectly) {
  TPreviewQueue queue(nullptr, 2);
  Listen(queue);
  const TPreviewSettings s = Preview(Named("Mobius"));
  const uint64_t id = queue.Request(s);
  // Asking for identical settings again must return the existing id rather than start a second
  // render.
  EXPECT_EQ(queue.Request(s), id) << "the same settings again are the same request";
  ASSERT_TRUE(WaitFinal(queue));
  EXPECT_TRUE(OnOwner);
  const TFigureTicks span = PreviewTicks(s.Description.Settings, s.TickLimit);
  // The rough-first check needs a figure long enough for a step above 1; with a step of 1 the
  // first frame could already be the whole figure.
  ASSERT_GT(RoughStep(span.Ticks), 1u);
  ASSERT_GE(Frames.size(), 2u);
  const TPreviewFrame& rough = *Frames.front();
  EXPECT_FALSE(rough.Final);
  EXPECT_EQ(rough.Every, RoughStep(span.Ticks));
  EXPECT_EQ(rough.Image.Width(), 200);
  const TPreviewFrame& last = *Frames.back();
  EXPECT_EQ(last.Figure.Ticks, span.Ticks);
  EXPECT_EQ(last.TicksDone, span.Ticks);
  EXPECT_TRUE(SameImage(last.Image, Direct(s, span.Ticks, 2).Image));
  EXPECT_TRUE(queue.Idle());
}

TEST_F(PreviewQueueTest, NewestSettingsWinAndFramesNeverGoBack) {
  TPreviewQueue queue(nullptr, 2);
  Listen(queue);
  TPreviewSettings s = Preview(Named("Mobius"));
  // A slider dragged across: every step a new request, none waited for.
  for (int i = 0; i < 30; ++i) {
    s.Description.Settings.RPM1 = 20.0 + i * 0.7;
    queue.Request(s);
    // Pumping events between requests lets frames of earlier requests arrive during the drag, so
    // Frames holds frames from several requests.
    QCoreApplication::processEvents();
  }
  ASSERT_TRUE(WaitFinal(queue));
  uint64_t previous = 0;
  int finals = 0;
  for (const TPreviewFramePtr& f : Frames) {
    // Request ids only grow, so a frame of an older request delivered after a newer one would
    // lower the id and fail here.
    EXPECT_GE(f->Request, previous);
    previous = f->Request;
    finals += f->Final;
  }
  // With 30 requests, fewer than 30 final frames means at least one request was dropped before its
  // end.
  EXPECT_LT(finals, 30) << "superseded requests were drawn to the end";
  const TFigureTicks span = PreviewTicks(s.Description.Settings, s.TickLimit);
  EXPECT_TRUE(SameImage(Frames.back()->Image, Direct(s, span.Ticks, 2).Image));
}

TEST_F(PreviewQueueTest, ScrubbingRedrawsOnlyThePartFromTheFigureKept) {
  TPreviewQueue queue(nullptr, 1);
  Listen(queue);
  TPreviewSettings s = Preview(Named("Owl Eyes"));
  s.TickLimit = 30000;  // short: one pass
  queue.Request(s);
  ASSERT_TRUE(WaitFinal(queue));
  // With the short tick limit the first request gives just its final frame, so the scrub's frame
  // is the second.
  ASSERT_EQ(Frames.size(), 1u);
  const TFigureTicks span = PreviewTicks(s.Description.Settings, s.TickLimit);
  const TDensityPicture whole = Direct(s, span.Ticks, 1);
  // Only Scrub changes; the expected frame is built by ScrubPicture from the whole figure already
  // drawn, not by drawing again.
  s.Scrub = 0.3;
  queue.Request(s);
  ASSERT_TRUE(WaitFinal(queue));
  ASSERT_EQ(Frames.size(), 2u) << "a scrub draws no rough picture";
  EXPECT_TRUE(SameImage(Frames.back()->Image,
                        ScrubPicture(DensityFigureOf(s.Description, span.Ticks), whole, 0.3, s.Description.BackColor)));
}

TEST_F(PreviewQueueTest, AnImpossiblePictureIsReportedAndTheQueueGoesOn) {
  TPreviewQueue queue(nullptr, 1);
  Listen(queue);
  TPreviewSettings s = Preview(Named("Owl Eyes"));
  // A 20000 by 20000 picture is expected to fail; the frame carries the error and an empty image,
  // and the next request must still draw, so the failure does not stop the worker.
  s.Width = 20000;
  s.Height = 20000;
  queue.Request(s);
  ASSERT_TRUE(WaitFinal(queue));
  EXPECT_NE(Frames.back()->Error.find("20000 x 20000 picture is too large"), std::string::npos) << Frames.back()->Error;
  EXPECT_TRUE(Frames.back()->Image.Empty());
  s.Width = 100;
  s.Height = 80;
  queue.Request(s);
  ASSERT_TRUE(WaitFinal(queue));
  EXPECT_TRUE(Frames.back()->Error.empty());
  EXPECT_EQ(Frames.back()->Image.Width(), 100);
}

TEST_F(PreviewQueueTest, DestroyedWhileDrawingStopsAtOnce) {
  TPreviewSettings s = Preview(Named("Mobius"));
  s.TickLimit = 50'000'000;
  s.Description.Settings.RPM1 = 33.37;  // a long figure: the limit or a near closure far away
  // Each queue is destroyed 0, 30 and 60 ms after its request, so the destruction lands at
  // different stages of a render that would otherwise run very long.
  for (int i = 0; i < 3; ++i) {
    auto queue = std::make_unique<TPreviewQueue>(nullptr, 2);
    queue->Request(s);
    QThread::msleep(30 * i);
    queue.reset();  // joins; a hang here fails the test by its timeout
  }
  QCoreApplication::processEvents();
}

}  // namespace
}  // namespace trochodraw
