// The Live Preview in the real window, offscreen, in one run:
//  - from a pattern applied in the main window to the preview's first picture, over the 19
//    built-in patterns (target: p95 under 100 ms), and to the complete picture (under 1 s up
//    to 600,000 ticks; Mobius within 3 s, both as the default limit shows it, its near
//    closure, and whole, 9,352,500 ticks, with the limit raised);
//  - how soon the window's event loop answers posted events while the preview draws (target:
//    p99 under 50 ms), against the same with nothing drawing;
//  - pictures a second while the Wheel-1 RPM bar is dragged across its range (target: 10).
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/live_preview_window.h"
#include "app/main_window.h"
#include "app/program_forms.h"
#include "controls/track_bar_widget.h"
#include "event_latency_probe.h"
#include "explore/live_preview.h"
#include "explore/preview_queue.h"
#include "machine/figure_period.h"
#include "patterns/pattern.h"

using namespace trochodraw;

namespace {

double Percentile(std::vector<double> V, double P) {
  if (V.empty()) return 0;
  std::sort(V.begin(), V.end());
  const size_t i = std::min(V.size() - 1, static_cast<size_t>(std::ceil(P / 100.0 * V.size())) - 1);
  return V[i];
}

using TProbe = TEventLatencyProbe;

// Posts a probe event every 5 ms while Run runs the event loop; returns their latencies.
template <class F>
std::vector<double> Latencies(F Run) {
  TProbe probe;
  probe.Clock.start();
  QTimer poster;
  poster.setInterval(5);
  QObject::connect(&poster, &QTimer::timeout,
                   [&] { QCoreApplication::postEvent(&probe, new TProbe::TEvent(probe.Clock.nsecsElapsed())); });
  poster.start();
  Run();
  poster.stop();
  QApplication::processEvents();
  return probe.Latencies;
}

// Runs the event loop until Done or Limit milliseconds.
template <class F>
void Loop(F Done, int Limit = 30000) {
  // Sleeps between events, as the program's own loop does (processEvents with a time limit
  // would spin and take a core from the workers); a heartbeat wakes it to look at Done.
  QTimer beat;
  beat.start(2);
  QElapsedTimer t;
  t.start();
  while (!Done() && t.elapsed() < Limit) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct TTimes {
  double FirstMs = 0, CompleteMs = 0;
  uint64_t Ticks = 0;
};

void BM_LivePreview(benchmark::State& State) {
  PatternList.clear();
  TProgramForms forms;
  TForm1& w = *forms.Main;
  w.show();
  w.findChild<QAction*>("LivePreview1")->trigger();
  TLivePreviewWindow& p = *FindLivePreview(w);
  auto settled = [&p] {
    const TPreviewFrame* f = p.Shown();
    return !p.RefreshPending() && f && f->Final && f->Request == p.Queue->LastRequest();
  };
  Loop(settled);
  std::vector<TTimes> times;
  std::vector<double> idle, busy;
  double dragRate = 0, dragFrames = 0, mobiusWhole = 0, mobiusWholeTicks = 0;
  for (auto _ : State) {
    times.clear();
    const TPatternArray& list = DefaultPatterns();
    for (size_t i = 0; i < list.size(); ++i) {
      // Half a second of nothing between patterns, so each starts from an idle preview.
      Loop([] { return false; }, 300);
      const uint64_t before = p.Queue->LastRequest();
      QElapsedTimer t;
      t.start();
      w.PatternComboSelect(static_cast<int>(i));
      TTimes r;
      Loop([&] { return p.Shown() && p.Shown()->Request > before; });
      r.FirstMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
      Loop(settled);
      r.CompleteMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
      r.Ticks = p.Shown()->Figure.Ticks;
      times.push_back(r);
      if (std::getenv("TROCHODRAW_BENCH_VERBOSE"))
        std::fprintf(stderr, "%-14s ticks %8llu first %7.1f ms complete %7.1f ms requests %llu\n", list[i].Name.c_str(),
                     static_cast<unsigned long long>(r.Ticks), r.FirstMs, r.CompleteMs,
                     static_cast<unsigned long long>(p.Queue->LastRequest() - before));
    }
    // Mobius whole (9,352,500 ticks): the limit raised past its period.
    w.PatternComboSelect(0);
    Loop(settled);
    {
      QElapsedTimer t;
      t.start();
      p.LimitSpin->setValue(10'000'000);
      Loop(settled, 60000);
      mobiusWhole = static_cast<double>(t.nsecsElapsed()) / 1e6;
      mobiusWholeTicks = static_cast<double>(p.Shown()->Figure.Ticks);
      if (std::getenv("TROCHODRAW_BENCH_VERBOSE"))
        std::fprintf(stderr, "mobius whole: worker %.0f ms\n", p.Shown()->Seconds * 1000);
      p.LimitSpin->setValue(static_cast<int>(kDefaultPreviewLimit));
      Loop(settled);
    }
    idle = Latencies([] { Loop([] { return false; }, 1000); });
    // Mobius at a speed whose figure runs to the limit: a long render to answer through.
    w.PatternComboSelect(0);
    Loop(settled);
    busy = Latencies([&] {
      w.RPM1Bar->SetPosition(w.RPM1Bar->Position() - 3);
      w.RPM1Bar->SetPosition(w.RPM1Bar->Position() - 1);
      Loop(settled);
    });
    // A drag across the whole range: a step every 5 ms, the pictures counted.
    int pictures = 0;
    const TPreviewFrame* last = p.Shown();
    QElapsedTimer drag;
    drag.start();
    for (int pos = w.RPM1Bar->Max(); pos >= w.RPM1Bar->Min(); pos -= 1) {
      w.RPM1Bar->SetPosition(pos);
      Loop([] { return false; }, 5);
      if (p.Shown() != last) ++pictures, last = p.Shown();
    }
    const double seconds = static_cast<double>(drag.nsecsElapsed()) / 1e9;
    dragFrames = pictures;
    dragRate = pictures / seconds;
  }
  std::vector<double> first, completeShort;
  double mobius = 0, completeMax = 0;
  for (size_t i = 0; i < times.size(); ++i) {
    first.push_back(times[i].FirstMs);
    if (times[i].Ticks <= 600000) completeShort.push_back(times[i].CompleteMs);
    completeMax = std::max(completeMax, times[i].CompleteMs);
    if (DefaultPatterns()[i].Name == "Mobius") mobius = times[i].CompleteMs;
  }
  State.counters["first_p95_ms"] = Percentile(first, 95);
  State.counters["first_max_ms"] = Percentile(first, 100);
  State.counters["first_p95/100ms"] = Percentile(first, 95) / 100.0;
  State.counters["complete_le600k_max_ms"] = Percentile(completeShort, 100);
  State.counters["complete_le600k_n"] = static_cast<double>(completeShort.size());
  State.counters["complete_max_ms"] = completeMax;
  State.counters["mobius_complete_ms"] = mobius;
  State.counters["mobius_whole_ms"] = mobiusWhole;
  State.counters["mobius_whole_ticks"] = mobiusWholeTicks;
  State.counters["idle_p99_ms"] = Percentile(idle, 99);
  State.counters["drawing_p99_ms"] = Percentile(busy, 99);
  State.counters["drawing_max_ms"] = Percentile(busy, 100);
  State.counters["drawing/idle_p99"] = Percentile(busy, 99) / std::max(Percentile(idle, 99), 0.001);
  State.counters["drag_pictures_per_s"] = dragRate;
  State.counters["drag_pictures"] = dragFrames;
}
BENCHMARK(BM_LivePreview)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The worker's passes on their own, per pattern, at the window's picture size: the span
// (period or near closure), the rough picture and the whole one.
void BM_PreviewPasses(benchmark::State& State) {
  double spanMax = 0, roughMax = 0, wholeMax = 0;
  for (auto _ : State) {
    for (const TPattern& pat : DefaultPatterns()) {
      const TFigureSpec description = PatternSpec(pat);
      QElapsedTimer t;
      t.start();
      const TFigureTicks span = PreviewTicks(description.Settings, kDefaultPreviewLimit);
      const double spanMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
      TDensityOptions o;
      o.Width = 500;
      o.Height = 400;
      o.Fit = true;
      const TDensityFigure figure = DensityFigureOf(description, span.Ticks);
      t.restart();
      const uint64_t every = RoughStep(span.Ticks);
      if (every > 1) RoughPicture(figure, o);
      const double roughMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
      t.restart();
      RenderDensity(figure, o);
      const double wholeMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
      spanMax = std::max(spanMax, spanMs);
      roughMax = std::max(roughMax, roughMs);
      wholeMax = std::max(wholeMax, wholeMs);
      if (std::getenv("TROCHODRAW_BENCH_VERBOSE"))
        std::fprintf(stderr, "%-14s ticks %8llu every %4llu span %6.1f ms rough %6.1f ms whole %7.1f ms\n",
                     pat.Name.c_str(), static_cast<unsigned long long>(span.Ticks),
                     static_cast<unsigned long long>(every), spanMs, roughMs, wholeMs);
    }
  }
  State.counters["span_max_ms"] = spanMax;
  State.counters["rough_max_ms"] = roughMax;
  State.counters["whole_max_ms"] = wholeMax;
}
// Mobius whole: the path's box alone (the survey) beside the whole fitted picture.
void BM_MobiusWholeParts(benchmark::State& State) {
  const TFigureSpec description = PatternSpec(DefaultPatterns()[0]);
  const TDensityFigure figure = DensityFigureOf(description, FigurePeriod(description.Settings).Ticks);
  double boxMs = 0, wholeMs = 0;
  for (auto _ : State) {
    QElapsedTimer t;
    t.start();
    benchmark::DoNotOptimize(PathBox(figure));
    boxMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
    t.restart();
    TDensityOptions o;
    o.Width = 500;
    o.Height = 400;
    o.Fit = true;
    benchmark::DoNotOptimize(RenderDensity(figure, o).TicksDone);
    wholeMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
  }
  {
    TPreviewQueue queue;
    TPreviewSettings ps;
    ps.Description = description;
    ps.Width = 500;
    ps.Height = 400;
    ps.TickLimit = 10'000'000;
    bool done = false;
    double seconds = 0;
    QObject::connect(&queue, &TPreviewQueue::FrameReady, [&](const TPreviewFramePtr& F) {
      if (F->Final) done = true, seconds = F->Seconds;
    });
    queue.Request(ps);
    Loop([&] { return done; }, 60000);
    State.counters["queue_ms"] = seconds * 1000;
  }
  {
    QElapsedTimer t;
    t.start();
    TDensityOptions o;
    o.Width = 500;
    o.Height = 400;
    o.Fit = true;
    benchmark::DoNotOptimize(RoughPicture(figure, o).TicksDone);
    State.counters["rough_ms"] = static_cast<double>(t.nsecsElapsed()) / 1e6;
  }
  State.counters["box_ms"] = boxMs;
  State.counters["whole_ms"] = wholeMs;
  State.counters["box/whole"] = boxMs / wholeMs;
}
BENCHMARK(BM_MobiusWholeParts)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_PreviewPasses)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  const auto config = std::filesystem::temp_directory_path() / "trochodraw-bench-config";
  std::filesystem::create_directories(config);
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  std::filesystem::remove(config / "trochodraw" / "Gyrotracer.ini");
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
