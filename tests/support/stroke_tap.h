#pragma once

#include <functional>
#include <span>

#include "machine/simulation.h"

namespace trochodraw::testing {

// A simulation output that hands each drawn stroke to a function; removes itself at the end.
class TStrokeTap final : public TFigureOutput {
 public:
  TStrokeTap(TSimulation& Sim, std::function<void(const TTracedStroke&)> OnDrawn)
      : FSim(Sim), FOnDrawn(std::move(OnDrawn)) {
    FSim.AddOutput(*this);
  }
  ~TStrokeTap() override { FSim.RemoveOutput(*this); }
  TStrokeTap(const TStrokeTap&) = delete;
  TStrokeTap& operator=(const TStrokeTap&) = delete;

  void Strokes(std::span<const TTracedStroke> Batch) override {
    for (const TTracedStroke& s : Batch)
      if (s.Drawn) FOnDrawn(s);
  }
  void FigureCleared(TColor, int64_t) override { ++Clears; }
  void PenLifted() override { ++Lifts; }

  int Clears = 0;
  int Lifts = 0;

 private:
  TSimulation& FSim;
  std::function<void(const TTracedStroke&)> FOnDrawn;
};

}  // namespace trochodraw::testing
