#pragma once

#include "render/bitmap.h"
#include "render/ink_density.h"

namespace trochodraw {

// The automatic exposure takes this percentile of the touched pixels' ink as full ink.
inline constexpr double kAutoExposurePercentile = 99.5;

// The ink of the Percentile-th percentile of the pixels with any ink; 0 when none has any.
double AutoExposure(const TInkDensity& Ink, double Percentile = kAutoExposurePercentile);

// The logarithm's knee: ink of FullInk / kInkKnee shows at about a fifth of full strength.
inline constexpr double kInkKnee = 30.0;

// How strongly ink shows, 0 to 1: ln(1 + kInkKnee * Ink / FullInk) / ln(1 + kInkKnee), so
// that the shading of a dense core shows beside thin strands of a few passes, and FullInk or
// more shows at full strength.
double InkStrength(double Ink, double FullInk);
// The inverse: the ink that shows at Strength (below 1).
double InkForStrength(double Strength, double FullInk);

// The colour ink of colour Ink is drawn in on Background: a line colour too close to the
// background to be seen turns into black on a light background and white on a dark one, so
// the black pen lightens a black background.
TColor VisibleInk(TColor Ink, TColor Background);

// The picture: every pixel goes from Background towards its ink's colour by its strength.
// FullInk <= 0 takes the automatic exposure. Device format, like a figure.
TBitmap ToneMap(const TInkDensity& Ink, double FullInk, TColor Background);

}  // namespace trochodraw
