#pragma once

#include "machine/simulation.h"
#include "render/bitmap.h"
#include "render/line_coloring.h"

namespace trochodraw {

// Supersampling draws the figure Factor times larger and averages every Factor x Factor
// block down to one pixel, for smooth poster-quality strokes.
inline constexpr int kMaxSupersample = 8;

// The settings that draw a Width x Height figure Factor times larger: the scale, the
// offsets, the pen width and the distance gradient's range and offset grow with it, and
// every block of the large figure lies exactly on one pixel of the small one.
struct TSupersampleSettings {
  TTickSettings Settings;
  TLineColorSettings Lines;
  int Width = 0;
  int Height = 0;
};
TSupersampleSettings SupersampleSettings(const TTickSettings& Settings, const TLineColorSettings& Lines, int Width,
                                         int Height, int Factor);

// Each Factor x Factor block of Big as the mean of its colours (a block cut by the edge
// averages what it has). Device format, like a figure.
TBitmap AreaAverage(const TBitmap& Big, int Factor);

}  // namespace trochodraw
