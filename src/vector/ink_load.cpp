#include "vector/ink_load.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trochodraw {

TInkLoad InkLoad(const TVectorDocument& Doc) {
  TInkLoad load;
  if (!(Doc.Width > 0.0 && Doc.Height > 0.0)) return load;
  // A step of 1 mm, coarser on very large pages so the grid stays a few million cells.
  const double step = std::max(1.0, std::max(Doc.Width, Doc.Height) / 2000.0);
  const int side = std::max(1, static_cast<int>(std::lround(kInkSquareMM / step)));
  // Cells around the page too: a path may run a little off it.
  const int w = static_cast<int>(std::ceil(Doc.Width / step)) + 2,
            h = static_cast<int>(std::ceil(Doc.Height / step)) + 2;
  std::vector<double> cells(size_t(w) * size_t(h), 0.0);
  const auto add = [&](double X, double Y, double MM) {
    const int cx = std::clamp(static_cast<int>(std::floor(X / step)) + 1, 0, w - 1);
    const int cy = std::clamp(static_cast<int>(std::floor(Y / step)) + 1, 0, h - 1);
    cells[size_t(cy) * size_t(w) + size_t(cx)] += MM;
  };
  for (const TDocLayer& l : Doc.Layers)
    for (const TDocPath& p : l.Paths)
      for (size_t k = p.First + 1; k < p.First + p.Count; ++k) {
        const TDocPoint a = Doc.Points[k - 1], b = Doc.Points[k];
        const double len = std::hypot(b.X - a.X, b.Y - a.Y);
        if (!std::isfinite(len) || len == 0.0) continue;
        const int bits = std::max(1, static_cast<int>(std::ceil(len / (step / 2.0))));
        for (int i = 0; i < bits; ++i) {
          const double t = (i + 0.5) / bits;
          add(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, len / bits);
        }
      }
  // Sums over every side x side block of cells from a table of sums of the cells above and left.
  std::vector<double> sum(size_t(w + 1) * size_t(h + 1), 0.0);
  const auto S = [&](int X, int Y) -> double& { return sum[size_t(Y) * size_t(w + 1) + size_t(X)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      S(x + 1, y + 1) = cells[size_t(y) * size_t(w) + size_t(x)] + S(x, y + 1) + S(x + 1, y) - S(x, y);
  const int bw = std::min(side, w), bh = std::min(side, h);
  for (int y = 0; y + bh <= h; ++y)
    for (int x = 0; x + bw <= w; ++x) {
      const double v = S(x + bw, y + bh) - S(x, y + bh) - S(x + bw, y) + S(x, y);
      if (v > load.MM + 1e-9) {
        load.MM = v;
        load.X = (x - 1 + bw / 2.0) * step;
        load.Y = (y - 1 + bh / 2.0) * step;
      }
    }
  return load;
}

}  // namespace trochodraw
