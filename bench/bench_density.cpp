// Ink density: the whole Mobius (9,352,500 ticks) fitted into 640 x 480 and 1600 x 1200 on
// every core, beside the timer's tick drawing the same fitted figure as strokes, timed in the
// same run (targets: 2 s and 3 s on two cores, where the strokes take about 17 s); and the
// library's 19 pictures as fitted densities at 200 x 150 beside them as strokes (target:
// 1 s on two cores). Beside the wall times, the processor time of each: on a machine others
// share, that is what the work costs, and its time on idle cores is about it over the cores.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "bench_mobius.h"
#include "explore/thumbnail.h"
#include "machine/figure_period.h"
#include "machine/figure_runner.h"
#include "render/figure_density.h"

using namespace trochodraw;

namespace {

double Since(std::chrono::steady_clock::time_point T0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
}

double ProcessorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

void BM_MobiusCompleteDensityBesideStrokes(benchmark::State& State) {
  const int w = static_cast<int>(State.range(0)), h = w * 3 / 4;
  const bool strokes = State.range(1) != 0;
  double density = 0, raster = 0, fullInk = 0, densityCpu = 0, rasterCpu = 0;
  uint64_t ticks = 0;
  for (auto _ : State) {
    TLineColoring lc;
    TSimulation sim(lc);
    SetUpMobius(sim, w, h, 1.0, false);
    TDensityFigure f;
    f.Settings = sim.Settings;
    f.Angles = {18.5, 335.5, 284.7, 327.7};
    f.FigureWidth = w;
    f.FigureHeight = h;
    f.Ticks = ticks = FigurePeriod(sim.Settings).Ticks;
    TDensityOptions o;
    o.Width = w;
    o.Height = h;
    o.Fit = true;
    auto t0 = std::chrono::steady_clock::now();
    double c0 = ProcessorSeconds();
    const TDensityPicture pic = RenderDensity(f, o);
    density += Since(t0);
    densityCpu += ProcessorSeconds() - c0;
    fullInk = pic.FullInk;
    if (strokes) {
      // The same fitted figure drawn by the tick.
      sim.Settings = TransformedTickSettings(sim.Settings, w, h, pic.Transform, w, h);
      t0 = std::chrono::steady_clock::now();
      c0 = ProcessorSeconds();
      TFigureRunner::Run(sim, ticks);
      raster += Since(t0);
      rasterCpu += ProcessorSeconds() - c0;
    }
  }
  const double n = static_cast<double>(State.iterations());
  State.counters["cores"] = Cores();
  State.counters["ticks"] = static_cast<double>(ticks);
  State.counters["full_ink"] = fullInk;
  State.counters["density_s"] = density / n;
  State.counters["density_cpu_s"] = densityCpu / n;
  if (strokes) {
    State.counters["strokes_s"] = raster / n;
    State.counters["strokes_cpu_s"] = rasterCpu / n;
    State.counters["strokes/density"] = raster / density;
  }
}
// Width, and whether the strokes run beside it (they take the better part of a minute; the
// density alone: --benchmark_filter=/0$).
BENCHMARK(BM_MobiusCompleteDensityBesideStrokes)
    ->Args({640, 1})
    ->Args({1600, 1})
    ->Args({640, 0})
    ->Args({1600, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LibraryDensityPictures(benchmark::State& State) {
  TThumbnailOptions strokes;  // 200 x 150, 100,000 ticks at most
  TThumbnailOptions density = strokes;
  density.InkDensity = true;
  double ds = 0, ss = 0;
  uint64_t ticks = 0;
  for (auto _ : State) {
    auto t0 = std::chrono::steady_clock::now();
    const auto pictures = RenderThumbnails(DefaultPatterns(), density, Cores());
    ds += Since(t0);
    t0 = std::chrono::steady_clock::now();
    RenderThumbnails(DefaultPatterns(), strokes, Cores());
    ss += Since(t0);
    ticks = 0;
    for (const TThumbnail& t : pictures) ticks += t.TicksRun;
  }
  const double n = static_cast<double>(State.iterations());
  State.counters["cores"] = Cores();
  State.counters["ticks"] = static_cast<double>(ticks);
  State.counters["density_s"] = ds / n;
  State.counters["strokes_s"] = ss / n;
  State.counters["strokes/density"] = ss / ds;
}
BENCHMARK(BM_LibraryDensityPictures)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
