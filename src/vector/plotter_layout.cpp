#include "vector/plotter_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "vector/path_order.h"

namespace trochodraw {

namespace {

double Distance(TDocPoint A, TDocPoint B) { return std::hypot(A.X - B.X, A.Y - B.Y); }

// The 2-opt pass of a pen set may take this many steps per path, and this many more: enough
// to settle any drawing of some thousand paths, and a few seconds at most for a huge one.
constexpr uint64_t kOrderSteps = 100;
constexpr uint64_t kOrderBaseSteps = 1000000;

double SegmentDistance(TDocPoint P, TDocPoint A, TDocPoint B) {
  const double dx = B.X - A.X, dy = B.Y - A.Y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0.0) return Distance(P, A);
  const double t = std::clamp(((P.X - A.X) * dx + (P.Y - A.Y) * dy) / len2, 0.0, 1.0);
  return Distance(P, {A.X + t * dx, A.Y + t * dy});
}

// How the paths of a layer are put in order.
struct TLayerPlan {
  bool Reorder = true;
  bool Improve = false;  // a 2-opt pass after the nearest neighbour
  uint64_t Budget = 0;
  TDrawingProgress Progress;
};

// The paths of one layer in plotting order, joined where they touch, into Out. The pen
// starts at Pen and is left where the layer ends.
std::vector<TDocPath> OrderLayer(const TDocLayer& Layer, const std::vector<TDocPoint>& Points,
                                 std::vector<TDocPoint>& Out, TDocPoint& Pen, const TLayerPlan& Plan) {
  std::vector<TPathRef> order;
  if (Plan.Reorder) {
    order = NearestNeighbourOrder(Layer.Paths, Points, Pen);
    if (Plan.Improve) ImproveOrder(order, Layer.Paths, Points, Pen, Plan.Budget, Plan.Progress);
  } else {
    for (size_t i = 0; i < Layer.Paths.size(); ++i) order.push_back({static_cast<uint32_t>(i), false});
  }
  std::vector<TDocPath> result;
  for (const TPathRef& r : order) {
    const TDocPath& p = Layer.Paths[r.Path];
    auto at = [&](size_t k) { return Points[r.Reversed ? p.First + p.Count - 1 - k : p.First + k]; };
    const bool join = !result.empty() && result.back().Width == p.Width && Distance(Pen, at(0)) <= kTouchMM;
    if (!join) {
      result.push_back({Out.size(), 0, p.Color, p.Width, p.Antialiased});
      Out.push_back(at(0));
    }
    for (size_t k = 1; k < p.Count; ++k) Out.push_back(at(k));
    result.back().Count = Out.size() - result.back().First;
    Pen = Out.back();
  }
  return result;
}

struct TFit {
  double PageW, PageH, Scale;
};

TFit FitOnPage(double BW, double BH, double PageW, double PageH, double Margin) {
  const double aw = PageW - 2.0 * Margin, ah = PageH - 2.0 * Margin;
  double s = std::numeric_limits<double>::infinity();
  if (BW > 0.0) s = std::min(s, aw / BW);
  if (BH > 0.0) s = std::min(s, ah / BH);
  if (!std::isfinite(s)) s = 25.4 / 96.0;  // nothing to scale: a pixel at 96 per inch
  return {PageW, PageH, s};
}

}  // namespace

std::vector<TDocPoint> SimplifyPolyline(const std::vector<TDocPoint>& Line, double Tolerance) {
  if (Line.size() < 3 || !(Tolerance > 0.0)) return Line;
  std::vector<char> keep(Line.size(), 0);
  keep.front() = keep.back() = 1;
  std::vector<std::pair<size_t, size_t>> todo{{0, Line.size() - 1}};
  while (!todo.empty()) {
    const auto [i, j] = todo.back();
    todo.pop_back();
    double worst = -1.0;
    size_t at = i;
    for (size_t k = i + 1; k < j; ++k) {
      const double d = SegmentDistance(Line[k], Line[i], Line[j]);
      if (d > worst) worst = d, at = k;
    }
    if (worst > Tolerance) {
      keep[at] = 1;
      todo.push_back({i, at});
      todo.push_back({at, j});
    }
  }
  std::vector<TDocPoint> out;
  for (size_t k = 0; k < Line.size(); ++k)
    if (keep[k]) out.push_back(Line[k]);
  return out;
}

void LayOutForPlotter(TVectorDocument& Doc, const TExportOptions& Options, const TDrawingProgress& Progress) {
  const double m = Options.MarginMM;
  Doc.Millimetres = true;
  Doc.HasBackground = false;
  Doc.Layered = true;

  double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
  for (const TDocLayer& l : Doc.Layers)
    for (const TDocPath& p : l.Paths)
      for (size_t k = p.First; k < p.First + p.Count; ++k) {
        const TDocPoint q = Doc.Points[k];
        x0 = std::min(x0, q.X), y0 = std::min(y0, q.Y), x1 = std::max(x1, q.X), y1 = std::max(y1, q.Y);
      }
  const bool empty = !(x1 >= x0);
  const double bw = empty ? 0.0 : x1 - x0, bh = empty ? 0.0 : y1 - y0;
  const TPageSize& page = Options.Page;
  TFit fit = FitOnPage(bw, bh, page.WidthMM, page.HeightMM, m);
  if (page.Turnable && page.WidthMM != page.HeightMM) {
    const TFit turned = FitOnPage(bw, bh, page.HeightMM, page.WidthMM, m);
    if (!empty && turned.Scale > fit.Scale) fit = turned;
  }
  Doc.Width = fit.PageW;
  Doc.Height = fit.PageH;
  if (empty) {
    Doc.Points.clear();
    Doc.Layers.clear();
    return;
  }
  const double s = fit.Scale;
  const double ox = m + (fit.PageW - 2.0 * m - bw * s) / 2.0, oy = m + (fit.PageH - 2.0 * m - bh * s) / 2.0;
  for (TDocPoint& q : Doc.Points) q = {ox + (q.X - x0) * s, oy + (q.Y - y0) * s};

  // One layer per pen in the pen set's order, or one per colour in the order the colours
  // first appear.
  std::vector<TDocLayer> layers;
  std::unordered_map<TColor, size_t> layerOf;
  for (size_t i = 0; i < Doc.Pens.size(); ++i) {
    layerOf.emplace(Doc.Pens[i], layers.size());
    layers.push_back({Doc.Pens[i], {}, static_cast<int>(i + 1)});
  }
  for (const TDocLayer& l : Doc.Layers)
    for (TDocPath p : l.Paths) {
      p.Width *= s;
      const auto [it, fresh] = layerOf.try_emplace(p.Color, layers.size());
      if (fresh) layers.push_back({p.Color, {}, static_cast<int>(layers.size() + 1)});
      layers[it->second].Paths.push_back(p);
    }
  // A pen the drawing does not use is not put in, but keeps its number.
  std::erase_if(layers, [](const TDocLayer& l) { return l.Paths.empty(); });

  // The plotter starts at its origin, the page's lower-left corner. Before any ordering: the
  // travel of plotting each pen's paths in the order they were drawn.
  const TDocPoint origin{0.0, Doc.Height};
  Doc.TravelBeforeMM = 0.0;
  {
    TDocPoint pen = origin;
    for (const TDocLayer& l : layers)
      for (const TDocPath& p : l.Paths) {
        const double d = Distance(pen, Doc.Points[p.First]);
        if (d > kTouchMM) Doc.TravelBeforeMM += d;
        pen = Doc.Points[p.First + p.Count - 1];
      }
  }

  // A pen set's paths get the better plan, its work shared out by the number of paths.
  const bool pens = !Doc.Pens.empty();
  size_t total = 0, done = 0;
  for (const TDocLayer& l : layers) total += l.Paths.size();
  std::vector<TDocPoint> ordered;
  ordered.reserve(Doc.Points.size());
  TDocPoint pen = pens ? origin : TDocPoint{0.0, 0.0};
  for (TDocLayer& l : layers) {
    TLayerPlan plan{Options.Reorder, pens, kOrderSteps * l.Paths.size() + kOrderBaseSteps, {}};
    if (Progress) {
      const double from = double(done) / double(total), share = double(l.Paths.size()) / double(total);
      plan.Progress = [&, from, share](double Done) { return Progress(from + share * Done); };
    }
    l.Paths = OrderLayer(l, Doc.Points, ordered, pen, plan);
    done += l.Paths.size();
  }
  Doc.Points.clear();
  for (size_t i = 0; i < layers.size(); ++i) layers[i].Pause = i == 0 ? lpNone : lpPenChange;

  if (Options.SimplifyMM > 0.0) {
    std::vector<TDocPoint> simple, line;
    simple.reserve(ordered.size());
    for (TDocLayer& l : layers)
      for (TDocPath& p : l.Paths) {
        line.assign(ordered.begin() + static_cast<std::ptrdiff_t>(p.First),
                    ordered.begin() + static_cast<std::ptrdiff_t>(p.First + p.Count));
        const std::vector<TDocPoint> kept = SimplifyPolyline(line, Options.SimplifyMM);
        p.First = simple.size();
        p.Count = kept.size();
        simple.insert(simple.end(), kept.begin(), kept.end());
      }
    ordered = std::move(simple);
  }
  Doc.Points = std::move(ordered);
  Doc.Layers = std::move(layers);
}

void SplitForReinking(TVectorDocument& Doc, double AfterMM) {
  if (!(AfterMM > 0.0)) return;
  std::vector<TDocLayer> layers;
  std::vector<TDocPoint> points;
  points.reserve(Doc.Points.size());
  for (const TDocLayer& l : Doc.Layers) {
    TDocLayer part{l.Color, {}, l.Pen, l.Pause};
    // A new pen comes inked.
    double inked = 0.0;
    for (const TDocPath& p : l.Paths) {
      TDocPath piece = p;
      piece.First = points.size();
      auto close = [&] {
        piece.Count = points.size() - piece.First;
        if (piece.Count >= 2) part.Paths.push_back(piece);
      };
      points.push_back(Doc.Points[p.First]);
      for (size_t k = 1; k < p.Count; ++k) {
        TDocPoint a = points.back();
        const TDocPoint b = Doc.Points[p.First + k];
        double d = Distance(a, b);
        while (inked + d > AfterMM) {
          const double t = (AfterMM - inked) / d;
          const TDocPoint cut{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
          if (t > 0.0) points.push_back(cut);
          close();
          layers.push_back(std::move(part));
          part = TDocLayer{l.Color, {}, l.Pen, lpReink};
          inked = 0.0;
          piece.First = points.size();
          points.push_back(cut);
          a = cut;
          d = Distance(a, b);
        }
        points.push_back(b);
        inked += d;
      }
      close();
    }
    if (!part.Paths.empty()) layers.push_back(std::move(part));
  }
  Doc.Points = std::move(points);
  Doc.Layers = std::move(layers);
}

double PenUpTravel(const TVectorDocument& Doc) {
  TDocPoint pen{0.0, 0.0};
  double travel = 0.0;
  for (const TDocLayer& l : Doc.Layers)
    for (const TDocPath& p : l.Paths) {
      travel += Distance(pen, Doc.Points[p.First]);
      pen = Doc.Points[p.First + p.Count - 1];
    }
  return travel;
}

}  // namespace trochodraw
