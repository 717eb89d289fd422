#pragma once

#include "machine/figure_description.h"

namespace trochodraw {

// The program's first pattern ("Mobius") as the window shows it after start, on a figure of
// Width x Height, so every benchmark draws the same machine.
inline TFigureSpec MobiusSpec(int Width, int Height, double Scale, bool Accelerate, bool Antialias = true) {
  TFigureSpec s;
  s.Settings.Machine = {75.06, 75.06, pmOuterPlanet, amPantograph, 350};
  s.Settings.RPM1 = s.Settings.RPM2 = 77.6;
  s.Settings.Scale = Scale;
  s.Settings.Accelerate = Accelerate;
  s.Settings.Antialias = Antialias;
  s.Figure = {Width, Height};
  s.Angles = {18.5, 335.5, 284.7, 327.7};
  return s;
}

inline void SetUpMobius(TSimulation& Sim, int Width, int Height, double Scale, bool Accelerate, bool Antialias = true) {
  StartFigure(Sim, MobiusSpec(Width, Height, Scale, Accelerate, Antialias));
}

}  // namespace trochodraw
