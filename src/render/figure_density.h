#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "machine/exact_path.h"
#include "machine/figure_description.h"
#include "render/bitmap.h"
#include "render/figure_fit.h"
#include "render/ink_density.h"
#include "render/line_coloring.h"

namespace trochodraw {

// What a density picture is drawn from: the machine as the tick runs it and where it starts,
// the figure it is mapped into, the line colours and how many ticks. The figure's size is
// the frame of the line colours (the distance gradient's centre) and of the tick's sub-steps
// (which the step gradient counts), so a picture of any size has the figure's colours.
struct TDensityFigure {
  TTickSettings Settings;
  TMachineAngles Angles{};
  int FigureWidth = 640;
  int FigureHeight = 480;
  TLineColorSettings Lines;
  uint64_t Ticks = 0;
};

// The density figure of a figure description over Ticks ticks.
TDensityFigure DensityFigureOf(const TFigureSpec& Description, uint64_t Ticks);

struct TDensityOptions {
  int Width = 640;
  int Height = 480;
  // Fitted: the path's box fills the picture but for the margin. Otherwise the figure is
  // shrunk or grown about its middle (ShrinkTransform), the same figure when the sizes match.
  bool Fit = false;
  double MarginPercent = kDefaultFitMargin;
  // Ink at full strength; 0 takes the automatic exposure (AutoExposure).
  double Exposure = 0.0;
  TColor Background = clWhite;
  int Threads = 0;  // 0: one per core
};

struct TDensityPicture {
  TBitmap Image;
  TInkDensity Ink;
  double FullInk = 0.0;  // the exposure the picture was toned with
  TFigureTransform Transform;
  TFigureBox Box;  // a fitted picture's path box, in figure pixels (empty otherwise)
  uint64_t TicksDone = 0;
  bool Cancelled = false;
};

// Progress in ticks traced of all to trace (a fitted picture traces the path twice unless
// it keeps it); returning false cancels. Called from the calling thread only.
using TDensityProgress = std::function<bool(uint64_t Done, uint64_t Total)>;
// Every point the density traces, in order, in picture pixels: Tick, Step within it (0 for
// the start point, which draws nothing). Asking for them traces on one thread.
using TDensityPointSink = std::function<void(uint64_t Tick, int Step, TVector2 Point)>;

// The ink density of a whole figure, its ticks split across Threads threads and summed.
TDensityPicture RenderDensity(const TDensityFigure& Figure, const TDensityOptions& Options,
                              const TDensityProgress& Progress = {}, const std::atomic<bool>* Cancel = nullptr,
                              const TDensityPointSink& Points = {});

// The box of the pen's path over the figure's ticks (its start point and every tick's end),
// in figure pixels. The straight pieces of a traced path lie inside it.
TFigureBox PathBox(const TDensityFigure& Figure, int Threads = 0);

// The transform that fits Figure into a Width x Height picture (for a run of the tick at a
// fitted scale: see FittedTickSettings).
TFigureTransform FitFigure(const TDensityFigure& Figure, int Width, int Height, double MarginPercent, double InkWidth,
                           int Threads = 0);

// The tick settings that draw the figure where Transform puts it in a Width x Height figure:
// the scale times the transform's, the offsets moved to match.
TTickSettings TransformedTickSettings(const TTickSettings& Settings, int FigureWidth, int FigureHeight,
                                      const TFigureTransform& Transform, int Width, int Height);

// The ticks First to Last (each from the pen's place at the tick before to its place at the
// end of the tick) into Out, as RenderDensity traces them: any range on its own. Step
// gradients need the number of the tick's sub-steps before First (StrokesBefore).
void TraceDensity(const TDensityFigure& Figure, const TFigureTransform& Transform, uint64_t First, uint64_t Last,
                  TInkDensity& Out, uint64_t StrokesBefore = 0);

}  // namespace trochodraw
