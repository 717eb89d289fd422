#pragma once

#include "machine/linkage.h"
#include "render/bitmap.h"

namespace trochodraw {

// The ground the mechanism view draws the machine on.
inline constexpr TColor kMechanismBackground = clWhite;

// Draws the machine into a mechanism pane. The white pane with the two maximum circles
// depends only on the pane and the wheel places, so each view keeps it and copies it at every
// redraw (the very same pixels); a view belongs to one simulation and one thread.
class TMechanismView {
 public:
  // Redraws the whole machine from a white background, later elements covering earlier ones.
  void Draw(TBitmap& Image1, const TMachine& M, TPlanetMode Mode, TArmMode Mechanism);

 private:
  const TBitmap& Background(const TBitmap& Pane, const TMachine& M);

  TBitmap FImage;
  TPixelFormat FFormat = TPixelFormat::pfDevice;
  TPoint FCentre1, FCentre2;
  int FRadius1 = -1, FRadius2 = -1;
};

// One drawing with a view of its own.
void DrawMechanism(TBitmap& Image1, const TMachine& M, TPlanetMode Mode, TArmMode Mechanism);

// Clears the figure to BackColor and, when asked, marks its centre with an XOR cross.
void ClearFigureImage(TBitmap& Image2, TColor BackColor, bool MarkCenter, int CanvasPenWidth = 1);

}  // namespace trochodraw
