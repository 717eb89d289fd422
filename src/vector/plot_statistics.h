#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "vector/export_options.h"
#include "vector/ink_load.h"
#include "vector/vector_document.h"

namespace trochodraw {

// What plotting a document costs, measured along the walk of plot_walk.h.
struct TPlotStatistics {
  size_t Paths = 0;
  size_t PenLifts = 0;  // every time the pen goes up after drawing, the last time included
  size_t Pauses = 0;    // pen changes and re-inkings
  double DrawnMM = 0.0;
  double TravelMM = 0.0;
  double Seconds = 0.0;         // drawn at the pen speed, travelled at the travel speed; pauses not counted
  double TravelBeforeMM = 0.0;  // each pen's paths plotted in the order they were drawn
  // How far each pen draws, in plotting order.
  struct TPenInk {
    int Pen = 0;
    TColor Color = clBlack;
    double DrawnMM = 0.0;
  };
  std::vector<TPenInk> Pens;
  bool PenSet = false;  // the pens are a pen set's: each one's length is told
  TInkLoad InkLoad;
};

TPlotStatistics PlotStatistics(const TVectorDocument& Doc, const TPlotMotion& Motion);

// "paths: 12\npen-lifts: 12\n..." : one key: value line each, for scripts.
std::string PlotStatisticsText(const TPlotStatistics& Stats);
// The lines that follow those for the pens: travel-mm-before, pens, each pen's pen-N-drawn-mm
// (with a pen set) and ink-load.
std::string PenStatisticsText(const TPlotStatistics& Stats);
// A warning when the ink load is more than the paper takes (LimitMM); "" when it is not.
std::string InkLoadWarning(const TPlotStatistics& Stats, double LimitMM);
// "1 h 02 min", "3 min 20 s", "45 s": a plot time for people.
std::string DurationText(double Seconds);

}  // namespace trochodraw
