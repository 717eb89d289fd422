#pragma once

#include <array>
#include <cstdint>

#include "machine/simulation.h"
#include "render/line_coloring.h"

namespace trochodraw {

struct TPixelSize {
  int Width = 0, Height = 0;
  friend bool operator==(const TPixelSize&, const TPixelSize&) = default;
};

// How the run's length was chosen; Ticks is always the resolved count.
enum class TRunKind { rkTicks, rkComplete, rkNearComplete };

struct TFigureRun {
  TRunKind Kind = TRunKind::rkTicks;
  uint64_t Ticks = 3000;
  friend bool operator==(const TFigureRun&, const TFigureRun&) = default;
};

// Everything that decides a figure, as one value: a window builds it from its controls, and
// any number of simulations on any threads start from copies of it.
struct TFigureSpec {
  TTickSettings Settings;
  TLineColorSettings Lines;
  TColor BackColor = clWhite;
  TPixelSize Figure{640, 480};
  TPixelSize Mechanism{350, 400};
  std::array<double, 4> Angles{};  // Wheel1, Wheel2, Planet1, Planet2 (the angle spins)
  TFigureRun Run;
  friend bool operator==(const TFigureSpec&, const TFigureSpec&) = default;
};

// Puts Sim (and the line colouring it draws with) at the start of a fresh figure of Description: the
// bitmaps made at their sizes, the figure cleared to the background without a centre mark,
// the pen up at (0, 0), the wheels at the start angles and the mechanism drawn once.
void StartFigure(TSimulation& Sim, const TFigureSpec& Description);

// A simulation with a line colouring of its own, started from a figure description: what a
// worker thread, the command line or a benchmark runs.
class TFigureWork {
 public:
  // Without the mechanism, the pane is never drawn (a picture of the figure alone).
  explicit TFigureWork(const TFigureSpec& Description, bool Mechanism = true);
  TFigureWork(const TFigureWork&) = delete;
  TFigureWork& operator=(const TFigureWork&) = delete;

  TLineColoring Lines;
  TSimulation Sim{Lines};
};

}  // namespace trochodraw
