/*
 * Prepares a simulation from a figure spec: colouring, settings, bitmap sizes, a cleared figure
 * and the four starting angles.
 */
#include "machine/figure_spec.h"

namespace trochodraw {

void StartFigure(TSimulation& Sim, const TFigureSpec& Spec) {
  Sim.LineColoring().Settings = Spec.Lines;
  Sim.Settings = Spec.Settings;
  Sim.Settings.Machine.MechanismWidth = Spec.Mechanism.Width;
  Sim.MechanismImage = TBitmap(Spec.Mechanism.Width, Spec.Mechanism.Height);
  Sim.FigureImage = TBitmap(Spec.Figure.Width, Spec.Figure.Height);
  Sim.Initialise();
  // Set after Initialise, which resets the colour to white; the clear below then paints this one.
  Sim.BackColor = Spec.BackColor;
  Sim.ClearFigure(false);
  Sim.PrevPoint = {0.0, 0.0};
  Sim.SetAngles(Spec.Angles[0], Spec.Angles[1], Spec.Angles[2], Spec.Angles[3]);
}

TFigureWork::TFigureWork(const TFigureSpec& Spec, bool Mechanism) {
  Sim.MechanismDrawing = Mechanism;
  StartFigure(Sim, Spec);
}

}  // namespace trochodraw
