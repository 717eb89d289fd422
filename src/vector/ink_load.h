#pragma once

#include "vector/vector_document.h"

namespace trochodraw {

// The side of the square the ink load is measured in (mm).
inline constexpr double kInkSquareMM = 10.0;

// Where a plotter-mode document puts the most pen path on the paper.
struct TInkLoad {
  double MM = 0.0;          // pen path (all pens) within the square
  double X = 0.0, Y = 0.0;  // the square's middle on the page (mm from the top-left corner)
};

// The most pen path within any kInkSquareMM square of the page, the square moved in steps of
// a millimetre (a tenth of its side on pages too large for that); each bit of path counts
// where its middle lies, in bits of at most half a step.
TInkLoad InkLoad(const TVectorDocument& Doc);

}  // namespace trochodraw
