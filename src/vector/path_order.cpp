#include "vector/path_order.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <utility>

namespace trochodraw {

namespace {

double Distance(TDocPoint A, TDocPoint B) { return std::hypot(A.X - B.X, A.Y - B.Y); }
// Where only comparisons and sums of travel count, a plain square root is several times faster.
double QuickDistance(TDocPoint A, TDocPoint B) {
  const double dx = A.X - B.X, dy = A.Y - B.Y;
  return std::sqrt(dx * dx + dy * dy);
}

struct TEndRef {
  uint32_t Path = 0;
  bool Far = false;  // the path's last point
};

TDocPoint EndOf(const std::vector<TDocPath>& Paths, const std::vector<TDocPoint>& Points, TEndRef E) {
  const TDocPath& p = Paths[E.Path];
  return Points[E.Far ? p.First + p.Count - 1 : p.First];
}

// The ends of a layer's paths in square cells, for nearest-end queries that look only at the
// cells around the pen instead of at every path.
class TEndGrid {
 public:
  // The ends of the paths Which (indexes into Paths).
  TEndGrid(const std::vector<TDocPath>& Paths, const std::vector<TDocPoint>& Points, const std::vector<uint32_t>& Which)
      : FPaths(Paths), FPoints(Points), FLeft(Which.size()) {
    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (uint32_t i : Which)
      for (bool far : {false, true}) {
        const TDocPoint p = End({i, far});
        x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
      }
    if (Which.empty()) x0 = y0 = x1 = y1 = 0.0;
    FX0 = x0;
    FY0 = y0;
    // About two ends per cell.
    const double side = std::max(x1 - x0, y1 - y0);
    const double perSide = std::clamp(std::ceil(std::sqrt(static_cast<double>(Which.size()))), 1.0, 2048.0);
    FCell = side > 0.0 ? side / perSide : 1.0;
    FW = std::max(1, static_cast<int>(std::floor((x1 - x0) / FCell)) + 1);
    FH = std::max(1, static_cast<int>(std::floor((y1 - y0) / FCell)) + 1);
    FCells.resize(static_cast<size_t>(FW) * static_cast<size_t>(FH));
    FCellOfEnd.resize(2 * Paths.size());
    for (uint32_t i : Which)
      for (bool far : {false, true}) {
        const TEndRef e{i, far};
        const auto [cx, cy] = CellOf(End(e));
        const size_t c = static_cast<size_t>(cy) * static_cast<size_t>(FW) + static_cast<size_t>(cx);
        FCells[c].push_back(e);
        FCellOfEnd[2 * i + far] = c;
      }
  }

  // The nearest end of a path not yet taken; false when none is left.
  bool Nearest(TDocPoint From, TEndRef& Best) const {
    if (FLeft == 0) return false;
    const auto [cx, cy] = CellOf(From);
    double best = std::numeric_limits<double>::infinity();
    const int rings = std::max(FW, FH);
    for (int r = 0; r <= rings; ++r) {
      ForRing(cx, cy, r, [&](const TEndRef& e) {
        const double d = Distance(From, End(e));
        if (d < best || (d == best && std::pair(e.Path, e.Far) < std::pair(Best.Path, Best.Far))) {
          best = d;
          Best = e;
        }
      });
      // Every cell of the next ring lies at least r cells away.
      if (best <= r * FCell) break;
    }
    return std::isfinite(best);
  }

  // The K nearest ends to From (nearest first), leaving out Skip's two ends.
  void NearestK(TDocPoint From, uint32_t Skip, size_t K, std::vector<std::pair<double, TEndRef>>& Out) const {
    Out.clear();
    const auto [cx, cy] = CellOf(From);
    const int rings = std::max(FW, FH);
    for (int r = 0; r <= rings; ++r) {
      ForRing(cx, cy, r, [&](const TEndRef& e) {
        if (e.Path == Skip) return;
        const double d = QuickDistance(From, End(e));
        if (Out.size() == K && d >= Out.back().first) return;
        if (Out.size() == K) Out.pop_back();
        Out.insert(std::upper_bound(Out.begin(), Out.end(), d, [](double v, const auto& x) { return v < x.first; }),
                   {d, e});
      });
      if (Out.size() == K && Out.back().first <= r * FCell) break;
    }
  }

  void Take(uint32_t Path) {
    for (bool far : {false, true}) {
      auto& cell = FCells[FCellOfEnd[2 * size_t(Path) + far]];
      const auto it =
          std::find_if(cell.begin(), cell.end(), [&](const TEndRef& e) { return e.Path == Path && e.Far == far; });
      if (it != cell.end()) {
        *it = cell.back();
        cell.pop_back();
      }
    }
    --FLeft;
  }
  size_t Left() const { return FLeft; }

 private:
  TDocPoint End(TEndRef E) const { return EndOf(FPaths, FPoints, E); }
  std::pair<int, int> CellOf(TDocPoint P) const {
    const auto clampi = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
    return {clampi(std::floor((P.X - FX0) / FCell), FW - 1), clampi(std::floor((P.Y - FY0) / FCell), FH - 1)};
  }
  // Visits the ends in the cells of the square ring r cells around (Cx, Cy).
  template <typename F>
  void ForRing(int Cx, int Cy, int R, F Visit) const {
    for (int y = Cy - R; y <= Cy + R; ++y) {
      if (y < 0 || y >= FH) continue;
      const bool edgeRow = y == Cy - R || y == Cy + R;
      for (int x = Cx - R; x <= Cx + R; x += edgeRow ? 1 : 2 * R) {
        if (x >= 0 && x < FW)
          for (const TEndRef& e : FCells[static_cast<size_t>(y) * static_cast<size_t>(FW) + static_cast<size_t>(x)])
            Visit(e);
        if (R == 0) break;
      }
    }
  }

  const std::vector<TDocPath>& FPaths;
  const std::vector<TDocPoint>& FPoints;
  size_t FLeft;
  double FX0 = 0.0, FY0 = 0.0, FCell = 1.0;
  int FW = 1, FH = 1;
  std::vector<std::vector<TEndRef>> FCells;
  std::vector<size_t> FCellOfEnd;
};

}  // namespace

std::vector<TPathRef> NearestNeighbourOrder(const std::vector<TDocPath>& Paths, const std::vector<TDocPoint>& Points,
                                            TDocPoint Start) {
  std::vector<uint32_t> left(Paths.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = static_cast<uint32_t>(i);
  std::vector<char> taken(Paths.size(), 0);
  auto grid = std::make_unique<TEndGrid>(Paths, Points, left);
  size_t built = left.size();
  std::vector<TPathRef> order;
  order.reserve(Paths.size());
  TDocPoint pen = Start;
  for (size_t n = 0; n < Paths.size(); ++n) {
    // As the ends thin out, searches reach over ever more empty cells: a coarser grid of
    // what is left keeps them short.
    if (built > 64 && grid->Left() < built / 4) {
      left.clear();
      for (size_t i = 0; i < taken.size(); ++i)
        if (!taken[i]) left.push_back(static_cast<uint32_t>(i));
      grid = std::make_unique<TEndGrid>(Paths, Points, left);
      built = left.size();
    }
    TEndRef e;
    if (!grid->Nearest(pen, e)) break;
    grid->Take(e.Path);
    taken[e.Path] = 1;
    order.push_back({e.Path, e.Far});
    pen = EndOf(Paths, Points, {e.Path, !e.Far});
  }
  return order;
}

double OrderTravel(const std::vector<TPathRef>& Order, const std::vector<TDocPath>& Paths,
                   const std::vector<TDocPoint>& Points, TDocPoint Start) {
  double travel = 0.0;
  TDocPoint pen = Start;
  for (const TPathRef& r : Order) {
    travel += Distance(pen, EndOf(Paths, Points, {r.Path, r.Reversed}));
    pen = EndOf(Paths, Points, {r.Path, !r.Reversed});
  }
  return travel;
}

void ImproveOrder(std::vector<TPathRef>& Order, const std::vector<TDocPath>& Paths,
                  const std::vector<TDocPoint>& Points, TDocPoint Start, uint64_t Budget,
                  const TDrawingProgress& Progress) {
  const size_t n = Order.size();
  if (n < 2) return;
  constexpr size_t kNeighbours = 8;
  // Each end's nearest ends, worked out once.
  std::vector<uint32_t> all(Paths.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint32_t>(i);
  const TEndGrid grid(Paths, Points, all);
  std::vector<std::array<TEndRef, kNeighbours>> near(2 * Paths.size());
  std::vector<uint8_t> nearCount(2 * Paths.size(), 0);
  std::vector<std::pair<double, TEndRef>> found;
  uint64_t work = 0;
  const auto report = [&](double Done) {
    if (Progress && !Progress(std::min(Done, 1.0))) throw EDrawingCancelled();
  };
  for (const TPathRef& r : Order)
    for (bool far : {false, true}) {
      grid.NearestK(EndOf(Paths, Points, {r.Path, far}), r.Path, kNeighbours, found);
      const size_t e = 2 * size_t(r.Path) + far;
      nearCount[e] = static_cast<uint8_t>(found.size());
      for (size_t k = 0; k < found.size(); ++k) near[e][k] = found[k].second;
      work += kNeighbours;
      if ((work & 0xFFFF) < kNeighbours) report(0.2 * double(work) / double(2 * n * kNeighbours));
    }

  std::vector<uint32_t> at(Paths.size(), 0);
  for (size_t i = 0; i < n; ++i) at[Order[i].Path] = static_cast<uint32_t>(i);
  const auto point = [&](TEndRef E) { return EndOf(Paths, Points, E); };
  // Where the pen comes in to the path at place I, and where it leaves it (place -1: Start).
  const auto entry = [&](long I) { return point({Order[size_t(I)].Path, Order[size_t(I)].Reversed}); };
  const auto exit = [&](long I) { return I < 0 ? Start : point({Order[size_t(I)].Path, !Order[size_t(I)].Reversed}); };
  const long last = static_cast<long>(n) - 1;
  // The travel between places I and I + 1; nothing after the last path.
  const auto link = [&](long I) { return I >= last ? 0.0 : QuickDistance(exit(I), entry(I + 1)); };
  // Plotting places I + 1 .. J the other way round changes the links I and J.
  const auto gain = [&](long I, long J) {
    const double after =
        QuickDistance(exit(I), exit(J)) + (J >= last ? 0.0 : QuickDistance(entry(I + 1), entry(J + 1)));
    return link(I) + link(J) - after;
  };

  std::deque<uint32_t> queue;
  std::vector<char> queued(Paths.size(), 0);
  for (const TPathRef& r : Order) {
    queue.push_back(r.Path);
    queued[r.Path] = 1;
  }
  const auto wake = [&](long I) {
    if (I < 0 || I > last) return;
    const uint32_t p = Order[size_t(I)].Path;
    if (!queued[p]) queued[p] = 1, queue.push_back(p);
  };
  uint64_t looked = 0;
  const uint64_t initial = n;
  while (!queue.empty() && work < Budget) {
    const uint32_t p = queue.front();
    queue.pop_front();
    queued[p] = 0;
    if ((++looked & 0xFFF) == 0)
      report(0.2 + 0.8 * std::max(double(std::min(looked, initial)) / double(initial), double(work) / double(Budget)));
    bool improved = false;
    const long m = at[p];
    // The links on either side of the path, each tried from both of its ends.
    for (const long i : {m - 1, m}) {
      if (i >= last || improved) continue;
      const double current = link(i);
      for (const bool fromExit : {true, false}) {
        if (improved) break;
        if (fromExit && i < 0) continue;
        const TPathRef& r = fromExit ? Order[size_t(i)] : Order[size_t(i + 1)];
        // The exit of place i is its path's far end unless reversed; the entry of i + 1 the near end.
        const size_t e = 2 * size_t(r.Path) + (fromExit ? !r.Reversed : r.Reversed);
        const TDocPoint from = point({r.Path, fromExit ? !r.Reversed : r.Reversed});
        for (size_t k = 0; k < nearCount[e]; ++k) {
          ++work;
          const TEndRef c = near[e][k];
          if (QuickDistance(from, point(c)) >= current) break;
          const long j0 = at[c.Path];
          const bool cIsExit = c.Far != Order[size_t(j0)].Reversed;
          // A new link exit(i)-exit(j) or entry(i + 1)-entry(j + 1).
          long j;
          if (fromExit && cIsExit) {
            j = j0;
          } else if (!fromExit && !cIsExit) {
            j = j0 - 1;
          } else {
            continue;
          }
          if (j == i) continue;
          const long a = std::min(i, j), b = std::max(i, j);
          if (gain(a, b) <= 1e-9) continue;
          std::reverse(Order.begin() + (a + 1), Order.begin() + (b + 1));
          for (long q = a + 1; q <= b; ++q) {
            Order[size_t(q)].Reversed = !Order[size_t(q)].Reversed;
            at[Order[size_t(q)].Path] = static_cast<uint32_t>(q);
          }
          work += static_cast<uint64_t>(b - a);
          for (const long w : {a, a + 1, b, b + 1}) wake(w);
          wake(at[p]);
          improved = true;
          break;
        }
      }
    }
  }
  report(1.0);
}

}  // namespace trochodraw
