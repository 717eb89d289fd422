#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "explore/thumbnail.h"
#include "machine/figure_description.h"
#include "render/figure_density.h"

namespace trochodraw {

// The Live Preview's default limit: figures longer than this show their near closure or
// this many ticks.
inline constexpr uint64_t kDefaultPreviewLimit = 2'000'000;
// Figures longer than kRoughAbove ticks first show a rough picture: about kRoughTicks ticks
// (every k-th tick of the figure) at half the size, enlarged; a few tens of milliseconds.
inline constexpr uint64_t kRoughAbove = 20'000;
inline constexpr uint64_t kRoughTicks = 5'000;

// What the preview draws: a figure description in a picture of Width x Height, up to
// TickLimit ticks, the pen's path shown up to Scrub (0 to 1) of the figure.
struct TPreviewSettings {
  TFigureSpec Description;
  int Width = 640;
  int Height = 480;
  uint64_t TickLimit = kDefaultPreviewLimit;
  double Scrub = 1.0;
  friend bool operator==(const TPreviewSettings&, const TPreviewSettings&) = default;
};

// One picture, or only news of progress (Image empty), of a request.
struct TPreviewFrame {
  uint64_t Request = 0;
  TBitmap Image;
  TFigureTicks Figure;         // the span: exact period, near closure or the limit
  uint64_t Every = 1;          // the rough picture traces every Every-th tick
  uint64_t TicksDone = 0;      // of Figure.Ticks
  bool Final = false;          // the whole span drawn at full detail
  double Seconds = 0.0;        // since the request
  TFigureTransform Transform;  // figure pixels into the picture
  TFigureBox Box;              // the final picture's path box, in figure pixels
  std::string Error;           // why no picture could be drawn
};

// The span the preview shows for Settings: the whole figure, its near closure or the limit.
TFigureTicks PreviewTicks(const TTickSettings& Settings, uint64_t Limit);

// Every Every-th tick of Figure: the machine turned Every times as far a tick (the rates
// are proportional to the timer interval), over the same span.
TDensityFigure EveryNthTick(const TDensityFigure& Figure, uint64_t Every);

// The largest picture drawn: each thread sums ink into a picture of floats of its own.
inline constexpr int64_t kMaxPreviewPixels = int64_t{1} << 26;
// Throws with the reason when a Width x Height picture cannot be drawn.
void CheckPreviewSize(int Width, int Height);

// How many ticks the rough picture of a span of Ticks steps over: 1 when it is short anyway.
uint64_t RoughStep(uint64_t Ticks);

// Picture over a Width x Height area at the preview's rough size (half of it).
TDensityPicture RoughPicture(const TDensityFigure& Figure, const TDensityOptions& Options);

// Picture enlarged (or shrunk) to Width x Height, each pixel mixed from the nearest four.
TBitmap Resampled(const TBitmap& Picture, int Width, int Height);

// The picture of the part of the figure drawn up to Fraction (0 to 1) of it over the whole
// figure's picture shown faint: the pen's progress. Whole is Figure's final picture with
// its transform and exposure.
TBitmap ScrubPicture(const TDensityFigure& Figure, const TDensityPicture& Whole, double Fraction, TColor Background);

// "Exact period: 1,234 ticks, drawn in 0.12 s", "Near closure ...", "Limit ...": the status line.
std::string PreviewStatusText(const TPreviewFrame& Frame, double Scrub = 1.0);

}  // namespace trochodraw
