#pragma once

#include "machine/figure_output.h"
#include "render/bitmap.h"
#include "render/canvas.h"

namespace trochodraw {

// The figure's pixels: each drawn stroke painted into the bitmap, antialiased or with the
// plain canvas, in the order the strokes come (antialiased blending depends on it).
class TFigureRaster final : public TFigureOutput {
 public:
  explicit TFigureRaster(TBitmap& Image) : FImage(Image) {}

  void Strokes(std::span<const TTracedStroke> Batch) override;
  // Clears to BackColor and, when asked, marks the centre with an XOR cross in the canvas's
  // current pen width.
  void Clear(TColor BackColor, bool MarkCenter);

  // The plain canvas keeps its pen between strokes, as the toolkit's canvas does.
  int PenWidth() const { return FPenWidth; }
  void SetPenWidth(int Width) { FPenWidth = Width; }
  // The area drawn since the last call (for a partial repaint), clipped to the image.
  TRect TakeDirtyRect();

 private:
  void AddDirty(TVector2 A, TVector2 B, int Width);

  TBitmap& FImage;
  int FPenWidth = 1;
  TRect FDirty;
};

}  // namespace trochodraw
