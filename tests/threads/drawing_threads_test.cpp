// Several simulations drawing at once on different threads, each into bitmaps of its own: run
// under ThreadSanitizer by scripts/test, where a shared cache or global shows up as a race.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "animation/animation_job.h"
#include "explore/thumbnail.h"
#include "machine/figure_runner.h"
#include "patterns/pattern.h"
#include "render/figure_density.h"
#include "render/mechanism_view.h"
#include "support/run_command.h"
#include "vector/stroke_record.h"

namespace trochodraw {
namespace {

TFigureSpec PlanetaryStart() {
  TFigureSpec s;
  s.Settings.Machine.Mode = pmOuterPlanet;
  s.Settings.RPM1 = 60.0;
  s.Settings.RPM2 = -45.0;
  s.Figure = {200, 150};
  s.Mechanism = {350, 400};
  s.Lines.Mode = lcDistance;
  return s;
}

// The window's own machine: ticks with the mechanism redrawn at every tick, and a redraw of the
// pane on a setting change, the way the user-interface thread works while an export runs.
void TickLikeTheWindow(TSimulation& Sim, const std::atomic<bool>& Stop) {
  while (!Stop.load()) {
    Sim.Timer1Timer();
    Sim.Settings.Machine.Mode = Sim.Settings.Machine.Mode == pmOuterPlanet ? pmInnerPlanet : pmOuterPlanet;
    Sim.RefreshMechanism();
  }
}

TEST(DrawingThreadsTest, AnimationWithTheMechanismOnAWorkerWhileTheWindowTicksAndDraws) {
  testing::TTempDir dir;
  const std::string file = (std::filesystem::path(dir.Path()) / "run.gif").string();
  TAnimationOptions options;
  options.Content = TAnimationContent::acFigureAndMechanism;
  options.Frames = 6;
  options.Width = 276;

  // The export itself pipelined, as the dialog runs it.
  TAnimationJob job(PlanetaryStart(), 2);
  TAnimationResult result;
  std::thread worker([&] { result = job.Write(600, options, file); });

  TLineColoring lines;
  TSimulation window(lines);
  StartFigure(window, PlanetaryStart());
  std::atomic<bool> stop{false};
  std::thread user([&] { TickLikeTheWindow(window, stop); });
  worker.join();
  stop = true;
  user.join();

  EXPECT_EQ(result.Frames, 6);
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  // The worker's own pane shows its machine: grey maximum circles on white.
  EXPECT_EQ(job.Simulation().MechanismImage.GetPixel(5, 5), clWhite);
}

// Two panes of different sizes drawn on two threads: each keeps its own background.
TEST(DrawingThreadsTest, MechanismViewsOfDifferentPanesOnTwoThreads) {
  auto draw = [](int Width, TBitmap& Pane) {
    TMachine m;
    const TMachineInputs in{75, 60, pmOuterPlanet, amPantograph, Width};
    m.Initialise(in);
    TMechanismView view;
    Pane = TBitmap(Width, 400);
    for (int i = 0; i < 200; ++i) {
      m.SolveMachine(in, 3.0, -2.0);
      view.Draw(Pane, m, in.Mode, in.Mechanism);
    }
  };
  TBitmap narrow, wide;
  std::thread a([&] { draw(300, narrow); });
  std::thread b([&] { draw(500, wide); });
  a.join();
  b.join();
  // The left maximum circle is centred at half the width less 63: grey inside it on each pane.
  EXPECT_EQ(narrow.GetPixel(150 - 63 - 55, 100), clGray);
  EXPECT_EQ(wide.GetPixel(250 - 63 - 55, 100), clGray);
}

TEST(DrawingThreadsTest, ThumbnailsOnEveryCoreWhileTheWindowDraws) {
  const TPatternArray patterns(DefaultPatterns().begin(), DefaultPatterns().begin() + 4);
  TThumbnailOptions options;
  options.Width = 80;
  options.Height = 60;
  options.MaxTicks = 3000;

  TLineColoring lines;
  TSimulation window(lines);
  StartFigure(window, PlanetaryStart());
  std::atomic<bool> stop{false};
  std::thread user([&] { TickLikeTheWindow(window, stop); });
  const std::vector<TThumbnail> many = RenderThumbnails(patterns, options, 2);
  stop = true;
  user.join();

  ASSERT_EQ(many.size(), patterns.size());
  for (size_t i = 0; i < many.size(); ++i) {
    const TThumbnail one = RenderThumbnail(patterns[i], options);
    ASSERT_EQ(one.Image.ByteCount(), many[i].Image.ByteCount());
    EXPECT_EQ(0, std::memcmp(one.Image.Bits(), many[i].Image.Bits(), one.Image.ByteCount())) << "pattern " << i;
  }
}

// A pipelined run: the ticking thread and the painting thread with the raster and a stroke
// record, against the same run on one thread.
TEST(DrawingThreadsTest, PipelinedRunFeedsItsOutputsFromThePaintingThread) {
  TFigureSpec description = PlanetaryStart();
  description.Settings.Scale = 1.5;
  TFigureWork one(description), two(description);
  TStrokeRecord oneRecord, twoRecord;
  AttachStrokeRecord(one.Sim, oneRecord);
  AttachStrokeRecord(two.Sim, twoRecord);
  int reports = 0;
  TFigureRunner::Run(one.Sim, 5000, {}, 500, 1);
  TFigureRunner::Run(
      two.Sim, 5000, [&](uint64_t, uint64_t) { return ++reports > 0; }, 500, 2);
  EXPECT_EQ(reports, 10);
  ASSERT_EQ(one.Sim.FigureImage.ByteCount(), two.Sim.FigureImage.ByteCount());
  EXPECT_EQ(0, std::memcmp(one.Sim.FigureImage.Bits(), two.Sim.FigureImage.Bits(), one.Sim.FigureImage.ByteCount()));
  EXPECT_EQ(oneRecord.SegmentCount(), twoRecord.SegmentCount());
  EXPECT_EQ(oneRecord.PolylineCount(), twoRecord.PolylineCount());
}

// The ink density of a whole figure, its ticks split over threads and summed, while the window
// ticks and draws: the same picture as one thread's.
TEST(DrawingThreadsTest, DensityOnEveryCoreWhileTheWindowDraws) {
  TDensityFigure figure;
  figure.Settings = PlanetaryStart().Settings;
  figure.Lines.Mode = lcStep;
  figure.Ticks = 4000;
  TDensityOptions options;
  options.Width = 160;
  options.Height = 120;
  options.Fit = true;
  options.Threads = 1;
  const TDensityPicture one = RenderDensity(figure, options);

  TLineColoring lines;
  TSimulation window(lines);
  StartFigure(window, PlanetaryStart());
  std::atomic<bool> stop{false};
  std::thread user([&] { TickLikeTheWindow(window, stop); });
  options.Threads = 3;
  const TDensityPicture three = RenderDensity(figure, options);
  stop = true;
  user.join();
  EXPECT_EQ(three.TicksDone, 4000u);
  EXPECT_NEAR(one.Ink.TotalInk(), three.Ink.TotalInk(), 1e-6 * one.Ink.TotalInk());
}

}  // namespace
}  // namespace trochodraw
