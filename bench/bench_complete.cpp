// Complete figures: every built-in pattern's whole figure, and how close a headless run
// comes to the bare QPainter stroke floor of the same segments.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <vector>

#include "bench_mobius.h"
#include "machine/figure_period.h"
#include "machine/figure_runner.h"
#include "patterns/machine_settings.h"
#include "patterns/pattern.h"

using namespace trochodraw;

namespace {

// A pattern as the window applies it after start (the first pattern, then the chosen one: a
// spin keeps decimals it does not show), on a figure of Width x Height.
TFigureSpec PatternFigure(const TPattern& P, int Width, int Height, bool Antialias) {
  TMachineSettings controls;
  controls.ApplyPattern(DefaultPatterns().front());
  controls.ApplyPattern(P);
  TFigureSpec s;
  controls.ToTickSettings(s.Settings);
  s.Settings.Antialias = Antialias;
  s.Figure = {Width, Height};
  s.Angles = {controls.Angle1Spin.Value(), controls.Angle2Spin.Value(), controls.Angle1ASpin.Value(),
              controls.Angle2ASpin.Value()};
  return s;
}

double Seconds(std::chrono::steady_clock::time_point From) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - From).count();
}

// Every pattern's whole figure at 640 x 480, on one thread and on every core.
void BM_BuiltInCompleteFigure(benchmark::State& state) {
  const TPattern& p = DefaultPatterns()[static_cast<size_t>(state.range(0))];
  const int threads = state.range(1) ? DefaultThreads() : 1;
  state.SetLabel(p.Name);
  const TFigureSpec description = PatternFigure(p, 640, 480, true);
  const uint64_t ticks = FigurePeriod(description.Settings).Ticks;
  for (auto _ : state) {
    TFigureWork work(description);
    TFigureRunner::Run(work.Sim, ticks, {}, 1000, threads);
  }
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["threads"] = threads;
  state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(ticks) * static_cast<double>(state.iterations()),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BuiltInCompleteFigure)
    ->ArgNames({"pattern", "all_cores"})
    ->ArgsProduct({benchmark::CreateDenseRange(0, 18, 1), {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// A headless complete render at 1600 x 1200, antialiased, scale 4, on one thread and on every
// core, against the floor: the same segments through one open QPainter, timed in the same run.
void BM_CompleteRenderVsFloor(benchmark::State& state) {
  const TPattern& p = DefaultPatterns()[static_cast<size_t>(state.range(0))];
  state.SetLabel(p.Name);
  TFigureSpec description = PatternFigure(p, 1600, 1200, true);
  description.Settings.Scale = 4;
  const uint64_t ticks = FigurePeriod(description.Settings).Ticks;
  // The segments, gathered by a run of their own.
  std::vector<QLineF> lines;
  {
    TFigureWork work(description);
    struct TGather final : TFigureOutput {
      std::vector<QLineF>* Lines;
      void Strokes(std::span<const TTracedStroke> Batch) override {
        for (const TTracedStroke& s : Batch)
          if (s.Drawn) Lines->emplace_back(s.From.X, s.From.Y, s.To.X, s.To.Y);
      }
    } gather;
    gather.Lines = &lines;
    work.Sim.AddOutput(gather);
    TFigureRunner::Run(work.Sim, ticks);
  }
  double oneSeconds = 0, allSeconds = 0, floorSeconds = 0;
  for (auto _ : state) {
    {
      TFigureWork work(description);
      const auto t = std::chrono::steady_clock::now();
      TFigureRunner::Run(work.Sim, ticks, {}, 1000, DefaultThreads());
      allSeconds += Seconds(t);
    }
    {
      TFigureWork work(description);
      const auto t = std::chrono::steady_clock::now();
      TFigureRunner::Run(work.Sim, ticks, {}, 1000, 1);
      oneSeconds += Seconds(t);
    }
    QImage img(1600, 1200, QImage::Format_RGB32);
    img.fill(Qt::white);
    const auto t = std::chrono::steady_clock::now();
    {
      QPainter painter(&img);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.translate(0.5, 0.5);
      painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::FlatCap));
      for (const QLineF& l : lines) painter.drawLine(l);
    }
    floorSeconds += Seconds(t);
  }
  const double segments = static_cast<double>(lines.size()) * static_cast<double>(state.iterations());
  state.counters["segments"] = static_cast<double>(lines.size());
  state.counters["threads"] = DefaultThreads();
  state.counters["all_cores_segments/s"] = segments / allSeconds;
  state.counters["one_thread_segments/s"] = segments / oneSeconds;
  state.counters["floor_segments/s"] = segments / floorSeconds;
  state.counters["all_cores/floor_time"] = allSeconds / floorSeconds;
  state.counters["one_thread/all_cores_time"] = oneSeconds / allSeconds;
}
// Cyclotrace-1 and Smile: long figures of many short segments.
BENCHMARK(BM_CompleteRenderVsFloor)->Arg(9)->Arg(14)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
