#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "machine/vector2.h"
#include "render/color.h"
#include "render/line_coloring.h"

namespace trochodraw {

// One sub-step of the tick: the pen went From -> To (figure pixels). Drawn is the pen state:
// false for a stroke that only records its point, whose Style is then not asked for.
struct TTracedStroke {
  TVector2 From, To;
  TLineStyle Style;
  int64_t Tick = 0;  // the simulation's tick count during the stroke
  int32_t Step = 0;  // the sub-step in its tick, from 1
  bool Drawn = false;
  bool Antialiased = true;
};

using TStrokeBatch = std::vector<TTracedStroke>;

// Where traced strokes go: the raster figure, the stroke record, a path file, ink density,
// plotter pens. Each output sees every stroke once, in tick order, in batches; a pipelined
// run calls it on a thread of its own, so an output keeps to its own state.
class TFigureOutput {
 public:
  virtual ~TFigureOutput() = default;
  virtual void Strokes(std::span<const TTracedStroke> Batch) = 0;
  // The figure was cleared to Background at tick count Tick: what follows starts afresh.
  virtual void FigureCleared(TColor Background, int64_t Tick) {
    (void)Background;
    (void)Tick;
  }
  // Lift Pen: the next stroke starts a new line without joining the last point.
  virtual void PenLifted() {}
};

}  // namespace trochodraw
