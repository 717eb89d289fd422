// Plotting a gradient figure with a pen set: how long ordering the pens' paths takes against
// writing the same drawing unordered, timed in the same run, and what the ordering saves.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "machine/figure_period.h"
#include "machine/figure_runner.h"
#include "patterns/machine_settings.h"
#include "patterns/pattern.h"
#include "vector/gcode_writer.h"
#include "vector/plot_statistics.h"
#include "vector/stroke_record.h"
#include "vector/vector_document.h"

using namespace trochodraw;

namespace {

// A built-in pattern's whole figure in the distance gradient at 640 x 480, as the command
// line's render --pattern NAME --complete --line-mode distance draws it.
std::unique_ptr<TStrokeRecord> Draw(const std::string& Name) {
  // The pattern is found by name across the whole built-in list; when several share a name, the
  // last one wins.
  const TPattern* pattern = nullptr;
  for (const TPattern& p : DefaultPatterns())
    if (p.Name == Name) pattern = &p;
  auto record = std::make_unique<TStrokeRecord>();
  TLineColoring lc;
  lc.Settings.Mode = lcDistance;
  TSimulation sim(lc);
  TMachineSettings controls;
  // Applying the first pattern before the chosen one gives the controls the state the window has
  // after start, so fields the chosen pattern leaves alone keep the first pattern's values.
  controls.ApplyPattern(DefaultPatterns().front());
  controls.ApplyPattern(*pattern);
  controls.ToTickSettings(sim.Settings);
  sim.MechanismImage = TBitmap(350, 400);
  sim.FigureImage = TBitmap(640, 480);
  // The record is attached before the run, so the strokes of the whole period reach it and
  // CaptureFigure can read them afterwards.
  AttachStrokeRecord(sim, *record);
  sim.Initialise();
  sim.ClearFigure(false);
  sim.PrevPoint = {0.0, 0.0};
  sim.SetAngles(controls.Angle1Spin.Value(), controls.Angle2Spin.Value(), controls.Angle1ASpin.Value(),
                controls.Angle2ASpin.Value());
  // Exactly one figure period of ticks runs, so the record holds the complete figure.
  TFigureRunner::Run(sim, FigurePeriod(sim.Settings).Ticks);
  CaptureFigure(*record, sim);
  return record;
}

struct TCase {
  const char* Pattern;
  int Pens;
};
constexpr TCase kCases[] = {{"Owl Eyes", 4}, {"Donut", 8}};

// Each case is drawn once, on first use, and kept for the process's life; both the benchmark and
// PrintSummary reuse it. References stay valid because std::map never moves its nodes.
const TStrokeRecord& Drawing(int Case) {
  static std::map<int, std::unique_ptr<TStrokeRecord>> cache;
  auto& r = cache[Case];
  if (!r) r = Draw(kCases[Case].Pattern);
  return *r;
}

// The two cases' variants differ only in Reorder, so any gap in time or travel comes from ordering
// the pens' paths.
TExportOptions PenOptions(int Case, bool Ordered) {
  TExportOptions o;
  o.Plotter = true;
  o.PenCount = kCases[Case].Pens;
  o.Reorder = Ordered;
  return o;
}

// The pen set's drawing laid out and written as G-code, ordered or in drawing order.
void BM_PenSetGCode(benchmark::State& state) {
  const int c = static_cast<int>(state.range(0));
  const bool ordered = state.range(1) != 0;
  const TStrokeRecord& r = Drawing(c);
  const TExportOptions o = PenOptions(c, ordered);
  TPlotStatistics stats;
  for (auto _ : state) {
    const TVectorDocument doc = BuildVectorDocument(r, o);
    benchmark::DoNotOptimize(EncodeGCode(doc, o.Motion).size());
    // The statistics are left out of the measured time, so only layout and G-code encoding are
    // timed; the counters report the last iteration's statistics.
    state.PauseTiming();
    stats = PlotStatistics(doc, o.Motion);
    state.ResumeTiming();
  }
  state.SetLabel(std::string(kCases[c].Pattern) + ", " + std::to_string(kCases[c].Pens) + " pens");
  state.counters["pen-lifts"] = static_cast<double>(stats.PenLifts);
  state.counters["travel-mm"] = stats.TravelMM;
  state.counters["drawn-mm"] = stats.DrawnMM;
}
BENCHMARK(BM_PenSetGCode)
    ->ArgNames({"figure", "ordered"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Takes the fastest of three builds to damp scheduling noise; the 1e9 start makes the first run's
// time the initial best.
double BestSeconds(const TStrokeRecord& R, const TExportOptions& O) {
  double best = 1e9;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const TVectorDocument doc = BuildVectorDocument(R, O);
    benchmark::DoNotOptimize(EncodeGCode(doc, O.Motion).size());
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

void PrintSummary() {
  std::printf("\n%-9s %5s %11s %10s %10s %9s %12s %12s %10s %8s\n", "figure", "pens", "segments", "unordered",
              "ordered", "ratio", "travel before", "travel after", "drawn mm", "lifts");
  for (int c = 0; c < 2; ++c) {
    const TStrokeRecord& r = Drawing(c);
    // The ratio is ordered over unordered time: for example, 2.0 s ordered against 0.5 s unordered
    // prints 4.00.
    const double plain = BestSeconds(r, PenOptions(c, false)), planned = BestSeconds(r, PenOptions(c, true));
    const TExportOptions o = PenOptions(c, true);
    const TPlotStatistics s = PlotStatistics(BuildVectorDocument(r, o), o.Motion);
    std::printf("%-9s %5d %11llu %9.3fs %9.3fs %9.2f %12.0f %12.0f %10.0f %8zu\n", kCases[c].Pattern, kCases[c].Pens,
                static_cast<unsigned long long>(r.SegmentCount()), plain, planned, planned / plain, s.TravelBeforeMM,
                s.TravelMM, s.DrawnMM, s.PenLifts);
  }
  std::printf("target: Donut's ordered drawing within 5 s (ratio to the unordered one on this machine above)\n");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The summary prints after the benchmarks end and reuses the cached drawings, so no figure is
  // simulated again.
  PrintSummary();
  return 0;
}
