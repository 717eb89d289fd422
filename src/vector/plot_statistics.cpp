/*
 * Measures what plotting a document costs by replaying it through WalkPlot into a private sink.
 * The sink counts pen lifts and pauses, and sums pen-up and pen-down distances, both overall and
 * per pen. PlotStatistics then adds the path count, a time estimate from the motion speeds, the
 * travel before ordering and the ink load. The text functions format the result as key: value
 * lines, a warning or a readable duration.
 */
#include "vector/plot_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vector/plot_walk.h"

namespace trochodraw {

namespace {

class TStatisticsSink : public TPlotSink {
 public:
  TPlotStatistics Stats;

  void BeginLayer(const TDocLayer& Layer) override {
    Stats.Pauses += Layer.Pause != lpNone;
    // A new pen entry starts only when this layer's pen differs from the last entry's, so
    // consecutive layers of one pen, such as its re-inking parts, add to a single entry.
    if (Stats.Pens.empty() || Stats.Pens.back().Pen != Layer.Pen) Stats.Pens.push_back({Layer.Pen, Layer.Color, 0.0});
  }
  void PenUp() override { ++Stats.PenLifts; }
  void PenDown() override {}
  void Travel(TDocPoint To) override { Stats.TravelMM += MoveTo(To); }
  void Draw(TDocPoint To) override {
    const double d = MoveTo(To);
    Stats.DrawnMM += d;
    // Relies on BeginLayer having run before any Draw, so that Pens has a last entry to credit.
    Stats.Pens.back().DrawnMM += d;
  }

 private:
  // Distance from the last known position, which starts at (0, 0), to To; the pen is then taken to
  // be at To, whether it travelled or drew.
  double MoveTo(TDocPoint To) {
    const double d = std::hypot(To.X - FPen.X, To.Y - FPen.Y);
    FPen = To;
    return d;
  }
  TDocPoint FPen{0.0, 0.0};
};

}  // namespace

TPlotStatistics PlotStatistics(const TVectorDocument& Doc, const TPlotMotion& Motion) {
  TStatisticsSink sink;
  WalkPlot(Doc, sink);
  TPlotStatistics s = sink.Stats;
  s.Paths = Doc.PathCount();
  // Example: 1000 mm drawn at 20 mm/s plus 500 mm travelled at 50 mm/s gives 50 + 10 = 60 seconds.
  s.Seconds = s.DrawnMM / Motion.PenSpeed + s.TravelMM / Motion.TravelSpeed;
  s.TravelBeforeMM = Doc.TravelBeforeMM;
  s.PenSet = !Doc.Pens.empty();
  s.InkLoad = InkLoad(Doc);
  return s;
}

std::string PlotStatisticsText(const TPlotStatistics& Stats) {
  char text[256];
  std::snprintf(text, sizeof text,
                "paths: %zu\npen-lifts: %zu\npauses: %zu\ndrawn-mm: %.2f\ntravel-mm: %.2f\nplot-seconds: %.1f\n",
                Stats.Paths, Stats.PenLifts, Stats.Pauses, Stats.DrawnMM, Stats.TravelMM, Stats.Seconds);
  return text;
}

std::string PenStatisticsText(const TPlotStatistics& Stats) {
  char text[256];
  std::snprintf(text, sizeof text, "travel-mm-before: %.2f\npens: %zu\n", Stats.TravelBeforeMM, Stats.Pens.size());
  std::string out = text;
  // Without a pen set, the per-pen lengths are left out and only the pen count is printed.
  if (Stats.PenSet)
    for (const TPlotStatistics::TPenInk& p : Stats.Pens) {
      std::snprintf(text, sizeof text, "pen-%d-drawn-mm: %.2f\n", p.Pen, p.DrawnMM);
      out += text;
    }
  std::snprintf(text, sizeof text, "ink-load: %.2f\n", Stats.InkLoad.MM);
  return out + text;
}

std::string InkLoadWarning(const TPlotStatistics& Stats, double LimitMM) {
  // The negated comparison also returns "" when the load is NaN.
  if (!(Stats.InkLoad.MM > LimitMM)) return "";
  char text[256];
  std::snprintf(text, sizeof text,
                "The pens draw %.0f mm within one 1 cm square (about %.0f mm right, %.0f mm down on the page): more "
                "than the paper takes (%.0f mm).",
                Stats.InkLoad.MM, Stats.InkLoad.X, Stats.InkLoad.Y, LimitMM);
  return text;
}

std::string DurationText(double Seconds) {
  // Rounds up to whole seconds and clamps negative input to zero. Example: 3725.2 becomes 3726,
  // which prints as "1 h 02 min", and the leftover seconds are dropped.
  const long long s = static_cast<long long>(std::ceil(std::max(Seconds, 0.0)));
  char text[64];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "%lld h %02lld min", s / 3600, s % 3600 / 60);
  } else if (s >= 60) {
    std::snprintf(text, sizeof text, "%lld min %02lld s", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "%lld s", s);
  }
  return text;
}

}  // namespace trochodraw
