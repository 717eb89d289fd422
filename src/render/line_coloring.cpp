/*
 * Chooses each segment's colour and width from the line settings, keeping a gradient position.
 * Step mode advances that position by one step per call, while the phase and distance modes set it
 * afresh. Reset starts a drawing over, TakeProgress carries the position, counter and direction
 * back from a copy, and Progress reports the position as a gauge value. OnStepSpinChanged is
 * called whenever StepSpin's sign is changed here.
 */
#include "render/line_coloring.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "colouring/colour_arithmetic.h"

namespace trochodraw {

TLineStyle TLineColoring::GetLineColor(TVector2 Pos, const TLineColorContext& Ctx) {
  // Width and height are halved in integer division before the offsets are added, so an odd size
  // puts the centre half a pixel left or up.
  const TVector2 centre{Ctx.FigureWidth / 2 + Ctx.OffX, Ctx.FigureHeight / 2 + Ctx.OffY};
  TLineStyle out;
  out.Width = Settings.PenWidth;
  const TColor s = Settings.StartColor, e = Settings.EndColor;
  switch (Settings.Mode) {
    case lcSingle:
      out.Color = Settings.SingleColor;
      break;
    case lcStep:
      // A zero step count has no direction: the colour stays where it is.
      if (Settings.StepSpin != 0) {
        // Worked value: StepSpin 10000 moves the position by 0.0001 per segment, so 10000 segments
        // run from start colour to end colour.
        FGradientPosition += 1.0 / static_cast<double>(Settings.StepSpin);
        // The position is not clamped: it may end one step outside 0..1, and the flipped sign
        // walks it back on the next call.
        if (FGradientPosition > 1.0 || FGradientPosition < 0.0) {
          // INT32_MIN has no positive counterpart, so it flips to INT32_MAX instead.
          Settings.StepSpin = Settings.StepSpin == INT32_MIN ? INT32_MAX : -Settings.StepSpin;
          if (OnStepSpinChanged) OnStepSpinChanged(Settings.StepSpin);
        }
      }
      out.Color = GradientColor(s, e, FGradientPosition);
      break;
    case lcPhase1:
      // A phase of -180..180 degrees maps onto 0..1; phase 0 gives the middle of the gradient,
      // 0.5.
      FGradientPosition = (Ctx.Phase1 + 180.0) / 360.0;
      out.Color = GradientColor(s, e, FGradientPosition);
      break;
    case lcPhase2:
      FGradientPosition = (Ctx.Phase2 + 180.0) / 360.0;
      out.Color = GradientColor(s, e, FGradientPosition);
      break;
    case lcDistance: {
      const double d = VecLength(VecSub(Pos, centre)) - Settings.PixelOffset;
      double R = Settings.PixelRange;
      // A zero range would divide by zero, so it is treated as one pixel.
      if (R == 0.0) R = 1.0;
      // The gradient repeats every R pixels of distance from the centre, counted from PixelOffset.
      FGradientPosition = FloatMod(d, R) / R;
      out.Color = GradientColor(s, e, FGradientPosition);
      break;
    }
  }
  // The counter wraps through unsigned arithmetic, so it never overflows a signed integer.
  FStepCount = static_cast<int32_t>(static_cast<uint32_t>(FStepCount) + 1u);
  return out;
}

void TLineColoring::Reset() {
  FGradientPosition = 0.0;
  FStepCount = 0;
  // Reset always restores a forward (positive) direction, again mapping INT32_MIN to INT32_MAX.
  const int32_t a = Settings.StepSpin == INT32_MIN ? INT32_MAX : std::abs(Settings.StepSpin);
  if (a != Settings.StepSpin) {
    Settings.StepSpin = a;
    if (OnStepSpinChanged) OnStepSpinChanged(a);
  }
}

void TLineColoring::TakeProgress(const TLineColoring& From) {
  FGradientPosition = From.FGradientPosition;
  FStepCount = From.FStepCount;
  if (Settings.StepSpin != From.Settings.StepSpin) {
    Settings.StepSpin = From.Settings.StepSpin;
    if (OnStepSpinChanged) OnStepSpinChanged(Settings.StepSpin);
  }
}

int TLineColoring::Progress() const {
  // Step mode can overshoot 0..1 by one step, so the thousandths are clamped to the gauge's range.
  const double p = std::nearbyint(FGradientPosition * 1000.0);
  return static_cast<int>(std::clamp(p, 0.0, 1000.0));
}

}  // namespace trochodraw
