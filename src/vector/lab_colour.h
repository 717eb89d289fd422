#pragma once

#include "render/color.h"

namespace trochodraw {

// A colour in CIELAB (D65 white, sRGB primaries): L from 0 (black) to 100 (white).
struct TLabColor {
  double L = 0.0, A = 0.0, B = 0.0;
};

TLabColor ColorToLab(TColor Color);
// The CIEDE2000 colour difference: how far apart two colours look, 1 being about the least a
// person notices side by side.
double LabDifference(const TLabColor& X, const TLabColor& Y);

}  // namespace trochodraw
