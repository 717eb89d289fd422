/*
 * Puts a simulation at the start of a figure spec. It copies the colouring and tick settings,
 * sizes both bitmaps, initialises, clears, and places the pen and wheels. TFigureWork sets whether
 * the mechanism is drawn before starting.
 */
#include "machine/figure_description.h"

namespace trochodraw {

void StartFigure(TSimulation& Sim, const TFigureSpec& Description) {
  Sim.LineColoring().Settings = Description.Lines;
  Sim.Settings = Description.Settings;
  Sim.Settings.Machine.MechanismWidth = Description.Mechanism.Width;
  Sim.MechanismImage = TBitmap(Description.Mechanism.Width, Description.Mechanism.Height);
  Sim.FigureImage = TBitmap(Description.Figure.Width, Description.Figure.Height);
  Sim.Initialise();
  // Set before ClearFigure, which clears to this colour.
  Sim.BackColor = Description.BackColor;
  Sim.ClearFigure(false);
  Sim.PrevPoint = {0.0, 0.0};
  Sim.SetAngles(Description.Angles[0], Description.Angles[1], Description.Angles[2], Description.Angles[3]);
}

TFigureWork::TFigureWork(const TFigureSpec& Description, bool Mechanism) {
  Sim.MechanismDrawing = Mechanism;
  StartFigure(Sim, Description);
}

}  // namespace trochodraw
