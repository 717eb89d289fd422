/*
 * Paints batches of traced strokes into the figure's bitmap and keeps track of the area they
 * touched. Antialiased strokes in a batch share one TGDPCanvas pass that is opened on the first
 * such stroke, while each plain stroke gets its own TCanvas. Every drawn stroke widens a dirty
 * rectangle, which TakeDirtyRect clips to the image and then resets. Clear marks the whole image
 * dirty.
 */
#include "render/figure_raster.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "render/drawing_surface.h"
#include "render/mechanism_view.h"

namespace trochodraw {

void TFigureRaster::Strokes(std::span<const TTracedStroke> Batch) {
  // Left empty until an antialiased stroke appears, so a batch of only plain strokes never opens
  // an antialiased pass; the pass ends when the function returns.
  std::optional<TGDPCanvas> smooth;
  for (const TTracedStroke& s : Batch) {
    if (!s.Drawn) continue;
    if (s.Antialiased) {
      // One pass for the batch: the pen is handed to the painter only when it changes.
      if (!smooth) {
        smooth.emplace(FImage);
        smooth->SetSmoothingMode(5);
      }
      smooth->SetPenColor(ColorToARGB(s.Style.Color));
      smooth->SetPenWidth(static_cast<double>(s.Style.Width));
      smooth->DrawLine(s.From, s.To);
    } else {
      TCanvas C(FImage);
      C.PenColor = s.Style.Color;
      C.PenWidth = s.Style.Width;
      C.PenMode = TPenMode::pmCopy;
      // Recorded so a later Clear draws its centre cross in the plain canvas's last pen width.
      FPenWidth = s.Style.Width;
      const TPoint a = VecRound(s.From), b = VecRound(s.To);
      C.MoveTo(a.X, a.Y);
      C.LineTo(b.X, b.Y);
    }
    AddDirty(s.From, s.To, s.Style.Width);
  }
}

void TFigureRaster::Clear(TColor BackColor, bool MarkCenter) {
  ClearFigureImage(FImage, BackColor, MarkCenter, FPenWidth);
  FDirty = {0, 0, FImage.Width(), FImage.Height()};
}

void TFigureRaster::AddDirty(TVector2 A, TVector2 B, int Width) {
  // Padding is half the pen plus two pixels of slack. For width 3 from (10,10) to (20,10), pad is
  // 3.5, so the rect's Left is floor(6.5) = 6 and its Right is ceil(23.5) + 1 = 25, one past the
  // last pixel.
  const double pad = Width / 2.0 + 2.0;
  // Clamping before the cast keeps huge or infinite coordinates from overflowing int.
  auto clampi = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
  const TRect r{clampi(std::floor(std::min(A.X, B.X) - pad)), clampi(std::floor(std::min(A.Y, B.Y) - pad)),
                clampi(std::ceil(std::max(A.X, B.X) + pad)) + 1, clampi(std::ceil(std::max(A.Y, B.Y) + pad)) + 1};
  if (FDirty.IsEmpty()) {
    FDirty = r;
  } else {
    FDirty = {std::min(FDirty.Left, r.Left), std::min(FDirty.Top, r.Top), std::max(FDirty.Right, r.Right),
              std::max(FDirty.Bottom, r.Bottom)};
  }
}

TRect TFigureRaster::TakeDirtyRect() {
  TRect r{std::max(FDirty.Left, 0), std::max(FDirty.Top, 0), std::min(FDirty.Right, FImage.Width()),
          std::min(FDirty.Bottom, FImage.Height())};
  FDirty = {};
  return r.IsEmpty() ? TRect{} : r;
}

}  // namespace trochodraw
