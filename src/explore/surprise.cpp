/*
 * Makes random machine settings that draw a closed, well-spread figure, the same for each seed and
 * index. TDraw turns Seed and Index into a fixed stream of whole numbers, and Candidate draws raw
 * settings from it. SurprisePattern keeps candidates that close exactly within the tick limit,
 * sizes and centres them from a MeasureFigure run, and accepts one only when SurpriseCheck passes
 * on the scaled settings. MeasureFigure steps the simulation's ticks and sub-steps without drawing
 * and sums the pen's box, travel, covered cells and spread. SurprisePatterns draws the indices in
 * parallel, then makes the names unique in index order.
 */
#include "explore/surprise.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "explore/parallel_for.h"
#include "explore/thumbnail.h"
#include "machine/figure_period.h"
#include "machine/figure_runner.h"

namespace trochodraw {

namespace {

// The coarse grid that Cells counts and MinCells limits.
constexpr int kCellColumns = 16;
constexpr int kCellRows = 12;
// Candidates tried per pattern before SurprisePattern gives up and throws.
constexpr int kAttempts = 3000;

const char* const kAdjectives[] = {"Quiet", "Spun",   "Amber",  "Restless", "Folded", "Paper", "Hollow",   "Velvet",
                                   "Tidal", "Silver", "Wobbly", "Lunar",    "Copper", "Woven", "Drifting", "Lazy"};
const char* const kNouns[] = {"Comet",    "Lantern", "Knot",    "Orchid", "Spindle", "Lagoon", "Pretzel", "Halo",
                              "Carousel", "Shell",   "Rosette", "Whirl",  "Basket",  "Bloom",  "Nebula",  "Loop"};

// Planet radii (percent) whose turns come out even, so planetary figures close soon.
const double kPlanetRadii[] = {10, 12.5, 20, 25, 30, 40, 50, 60, 62.5, 75, 80, 100};
// How the second wheel's speed follows the first's.
const double kRatios[] = {1, 1, 1, 0.5, 2, 2.0 / 3, 1.5, 0.75, 4.0 / 3, 0.8, 1.25};
// Added to RPM2 after the ratio. Zero fills four of the thirteen entries, so four draws in
// thirteen keep the ratio exact.
const double kNudges[] = {0, 0, 0, 0.1, -0.1, 0.2, -0.2, 0.5, -0.5, 1, -1, 2, -2};

// The SplitMix64 finalizer spreads every input bit over the whole output, so neighbouring seeds
// and indices give unrelated engine seeds.
uint64_t SplitMix(uint64_t X) {
  X += 0x9E3779B97F4A7C15ULL;
  X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ULL;
  X = (X ^ (X >> 27)) * 0x94D049BB133111EBULL;
  return X ^ (X >> 31);
}

// Whole draws from the raw engine: the same on every standard library, unlike its distributions.
class TDraw {
 public:
  // Index is mixed on its own before Seed is XORed in, so each (Seed, Index) pair seeds its own
  // stream, and the same pair always repeats it.
  TDraw(uint64_t Seed, int Index) : FEngine(SplitMix(Seed ^ SplitMix(static_cast<uint64_t>(Index) + 1))) {}
  // Returns a value from 0 to N - 1 by remainder; N must be positive.
  int Below(int N) { return static_cast<int>(FEngine() % static_cast<uint64_t>(N)); }
  bool OneIn(int N) { return Below(N) == 0; }
  template <typename T, size_t N>
  T Pick(const T (&Items)[N]) {
    return Items[Below(static_cast<int>(N))];
  }

 private:
  std::mt19937_64 FEngine;
};

double OneDecimal(double X) { return std::round(X * 10.0) / 10.0; }

// The draws happen in a fixed order that decides every seed's patterns, so adding, dropping or
// reordering one draw changes all of them.
std::optional<TPattern> Candidate(TDraw& D) {
  TPattern p;
  p.ArmMode = D.OneIn(5) ? 1 : 0;
  p.PlanetMode = static_cast<uint8_t>(D.Below(3));
  // RPM1 is 20 to 100, negative one time in three, and then 0.5 is added one time in four after
  // the sign, so -37 becomes -36.5.
  p.RPM1 = (20 + D.Below(81)) * (D.OneIn(3) ? -1.0 : 1.0) + (D.OneIn(4) ? 0.5 : 0.0);
  // RPM2 is RPM1 times a ratio plus a nudge, rounded to one decimal, for example 30 × 0.5 + 0.1
  // gives 15.1. It is then negated one time in five.
  p.RPM2 = OneDecimal(p.RPM1 * D.Pick(kRatios) + D.Pick(kNudges)) * (D.OneIn(5) ? -1.0 : 1.0);
  // A second speed under 5 or over 100 either way rejects the candidate, after its draws are
  // already used.
  if (std::abs(p.RPM2) < 5 || std::abs(p.RPM2) > 100) return std::nullopt;
  // Mode 0 takes free radii from 15 to 100, with the second equal to the first one time in three.
  // The other modes pick from the listed planet radii and also draw the planet angles. All angles
  // are multiples of 15 from 0 to 345.
  if (p.PlanetMode == 0) {
    p.Radius1 = 15 + D.Below(86);
    p.Radius2 = D.OneIn(3) ? p.Radius1 : 15 + D.Below(86);
  } else {
    p.Radius1 = D.Pick(kPlanetRadii);
    p.Radius2 = D.OneIn(2) ? p.Radius1 : D.Pick(kPlanetRadii);
    p.Angle1A = 15.0 * D.Below(24);
    p.Angle2A = 15.0 * D.Below(24);
  }
  p.Angle1 = 15.0 * D.Below(24);
  p.Angle2 = 15.0 * D.Below(24);
  p.Scale = 1;
  return p;
}

std::string Ticks(uint64_t N) { return GroupedIntegerText(N); }

}  // namespace

// Builds the machine from P with acceleration off and a one-pixel-high mechanism, then steps it
// Ticks times as a drawn tick would, reading only the pen's position on the figure.
TFigureShape MeasureFigure(const TPattern& P, uint64_t Ticks, int FigureWidth, int FigureHeight, int MechanismWidth) {
  TFigureSpec description = PatternSpec(P, MechanismWidth);
  description.Settings.Accelerate = false;
  description.Figure = {FigureWidth, FigureHeight};  // only its size is read
  description.Mechanism.Height = 1;
  TFigureWork work(description, false);
  TSimulation& sim = work.Sim;

  TFigureShape s;
  s.MinX = s.MinY = HUGE_VAL;
  s.MaxX = s.MaxY = -HUGE_VAL;
  double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
  std::bitset<kCellColumns * kCellRows> cells;
  // The 2-pixel cells are rounded up, so a 641-pixel width gives 321 columns. Points off the
  // figure mark nothing.
  const int fineW = (FigureWidth + 1) / 2, fineH = (FigureHeight + 1) / 2;
  std::vector<bool> fine(static_cast<size_t>(fineW) * static_cast<size_t>(fineH));
  const auto touch = [&](TVector2 q) {
    const int fx = static_cast<int>(std::floor(q.X / 2)), fy = static_cast<int>(std::floor(q.Y / 2));
    if (fx < 0 || fx >= fineW || fy < 0 || fy >= fineH) return;
    // This is a vector<bool> element proxy, so assigning to it writes into fine.
    auto cell = fine[static_cast<size_t>(fy) * static_cast<size_t>(fineW) + static_cast<size_t>(fx)];
    if (!cell) {
      cell = true;
      ++s.FineCells;
    }
  };
  bool penDown = false;
  const TTickSettings& t = sim.Settings;
  // The tick without its drawing: the same probe, sub-steps and solves.
  for (uint64_t tick = 0; tick < Ticks; ++tick) {
    const double dist = sim.ProbeStroke(sim.DegreesPerStep(1, t.RPM1), sim.DegreesPerStep(1, t.RPM2));
    // One sub-step per 10 pixels of probed stroke, plus one: a 25-pixel stroke gives trunc(2.5) +
    // 1 = 3 sub-steps. A huge or non-finite stroke is held to a million.
    const double steps = std::trunc(dist / 10.0) + 1.0;
    const int N = steps > 1e6 || !std::isfinite(steps) ? 1000000 : static_cast<int>(steps);
    for (int i = 1; i <= N; ++i) {
      // A single failed solve marks the whole run, and measuring goes on.
      if (!sim.Machine.SolveMachine(t.Machine, sim.DegreesPerStep(N, t.RPM1), sim.DegreesPerStep(N, t.RPM2)))
        s.Solved = false;
      sim.MapToFigure();
      const TVector2 q = sim.Machine.PenPoint;
      if (penDown) {
        const double len = VecLength(VecSub(q, sim.PrevPoint));
        s.Travel += len;
        // Every cell along the segment, not only its ends.
        const int parts = std::min(static_cast<int>(len), 10000);
        // About one point per pixel of the segment, up to 10,000: a 5.7-pixel segment is cut into
        // 5 parts and its four inner points are touched. Its start was touched at the previous
        // sub-step, and its end is touched just below.
        for (int k = 1; k < parts; ++k)
          touch(VecAdd(sim.PrevPoint, VecScale(VecSub(q, sim.PrevPoint), static_cast<double>(k) / parts)));
      }
      touch(q);
      // The first point only starts the path, so no travel is counted from the simulation's
      // earlier PrevPoint.
      penDown = true;
      sim.PrevPoint = q;
      s.MinX = std::min(s.MinX, q.X);
      s.MaxX = std::max(s.MaxX, q.X);
      s.MinY = std::min(s.MinY, q.Y);
      s.MaxY = std::max(s.MaxY, q.Y);
      n += 1;
      sx += q.X;
      sy += q.Y;
      sxx += q.X * q.X;
      syy += q.Y * q.Y;
      sxy += q.X * q.Y;
      // The figure is scaled onto 16 × 12 cells, and points outside it set no cell.
      const int cx = static_cast<int>(std::floor(q.X * kCellColumns / FigureWidth));
      const int cy = static_cast<int>(std::floor(q.Y * kCellRows / FigureHeight));
      if (cx >= 0 && cx < kCellColumns && cy >= 0 && cy < kCellRows)
        cells.set(static_cast<size_t>(cy * kCellColumns + cx));
    }
  }
  // a and c are the variances of X and Y and b their covariance. big and small are the covariance
  // matrix's eigenvalues, and the square root of their ratio compares the principal axes. A circle
  // has a = c and b = 0, so Spread is 1, while a straight line has small 0, so Spread is 0. small
  // is clamped at 0 against rounding.
  if (n > 0) {
    const double a = sxx / n - (sx / n) * (sx / n), c = syy / n - (sy / n) * (sy / n),
                 b = sxy / n - (sx / n) * (sy / n);
    const double root = std::sqrt(((a - c) / 2) * ((a - c) / 2) + b * b);
    const double big = (a + c) / 2 + root, small = std::max((a + c) / 2 - root, 0.0);
    s.Spread = big > 0 ? std::sqrt(small / big) : 0.0;
  } else {
    // With no points at all, the box is zero instead of infinities.
    s.MinX = s.MinY = s.MaxX = s.MaxY = 0;
  }
  s.Cells = static_cast<int>(cells.count());
  return s;
}

// The period search runs before any simulation, and the first failing test decides the reason
// returned.
std::string SurpriseCheck(const TPattern& P, const TSurpriseConstraints& C) {
  const TFigurePeriod period = FigurePeriod(PatternSpec(P, C.MechanismWidth).Settings);
  if (!period.Moves) return "nothing moves";
  if (!period.Exact || period.Ticks > C.MaxTicks) return "does not close within " + Ticks(C.MaxTicks) + " ticks";
  const TFigureShape s = MeasureFigure(P, period.Ticks, C.FigureWidth, C.FigureHeight, C.MechanismWidth);
  if (!s.Solved) return "the linkage does not close";
  // The margin is a fraction of each side, so 0.04 of 640 keeps 25.6 pixels free on the left and
  // on the right.
  const double mx = C.Margin * C.FigureWidth, my = C.Margin * C.FigureHeight;
  if (s.MinX < mx || s.MinY < my || s.MaxX > C.FigureWidth - mx || s.MaxY > C.FigureHeight - my)
    return "does not fit the figure";
  const double perimeter = 2.0 * (C.FigureWidth + C.FigureHeight);
  if (s.Travel < C.MinTravel * perimeter) return "the pen travels too little";
  // The box area is held at least 1, so a figure with no width or height still has an ink limit
  // above zero.
  const double box = std::max((s.MaxX - s.MinX) * (s.MaxY - s.MinY), 1.0);
  if (s.Travel > C.MaxInk * box) return "too dense: a blot";
  // Each 2-pixel cell stands for about 2 pixels of new line, so 2 × FineCells estimates the fresh
  // length. For example, 4,000 pixels of travel at MinFresh 0.3 need 600 cells.
  if (2.0 * static_cast<double>(s.FineCells) < C.MinFresh * s.Travel) return "the pen goes over the same lines";
  if (s.Spread < C.MinSpread || s.Cells < C.MinCells) return "hardly more than a line";
  return {};
}

TPattern SurprisePattern(uint64_t Seed, int Index, const TSurpriseConstraints& C, const std::atomic<bool>* Cancel) {
  TDraw draw(Seed, Index);
  const int w = C.FigureWidth, h = C.FigureHeight;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (Cancel && Cancel->load(std::memory_order_relaxed)) return {};
    std::optional<TPattern> p = Candidate(draw);
    // fill is 0.70 to 0.95 in steps of 0.05. It is drawn before the candidate is tested, so a
    // rejected candidate still uses up this draw, and moving this line changes every seed's
    // patterns.
    const double fill = 0.7 + 0.05 * draw.Below(6);
    if (!p) continue;
    const TFigurePeriod period = FigurePeriod(PatternSpec(*p, C.MechanismWidth).Settings);
    if (!period.Moves || !period.Exact || period.Ticks > C.MaxTicks) continue;
    // Sized and centred from a run at scale 1, then checked as it will be drawn.
    const TFigureShape s = MeasureFigure(*p, period.Ticks, w, h, C.MechanismWidth);
    const double fw = s.MaxX - s.MinX, fh = s.MaxY - s.MinY;
    // A run that fails a solve, or whose box is under a pixel wide or high, cannot be scaled.
    if (!s.Solved || fw < 1 || fh < 1) continue;
    const double room = 1.0 - 2.0 * C.Margin;
    // Fits the box into the room inside the margins, times fill, cut down to hundredths. With room
    // 0.92 on a 640 x 480 figure, a 200 x 100 box and fill 0.8, min(2.944, 4.416) × 0.8 = 2.3552
    // gives 2.35.
    const double scale = std::floor(std::min(room * w / fw, room * h / fh) * fill * 100.0) / 100.0;
    if (scale < 0.1) continue;
    p->Scale = std::min(scale, 100.0);
    // Moves the box's centre onto the figure's centre, with the scale-1 distance multiplied by
    // Scale. For example, a box centred at x 300 on a 640-wide figure at scale 2.35 gets OffsetX
    // 47.
    p->OffsetX = std::round(-((s.MinX + s.MaxX) / 2 - w / 2) * p->Scale);
    p->OffsetY = std::round(-((s.MinY + s.MaxY) / 2 - h / 2) * p->Scale);
    // The full check runs on the scaled and offset pattern, as it will be drawn.
    if (!SurpriseCheck(*p, C).empty()) continue;
    // The name is drawn only once a pattern passes.
    p->Name = std::string(draw.Pick(kAdjectives)) + " " + draw.Pick(kNouns);
    return *p;
  }
  throw ESurprise("no settings met the constraints in " + std::to_string(kAttempts) +
                  " tries; allow more ticks or a larger figure");
}

// Each index draws from its own stream, so the result is the same on any number of threads. Names
// are settled afterwards in index order, so an earlier pattern keeps its drawn name. A negative
// Count gives an empty array.
TPatternArray SurprisePatterns(uint64_t Seed, int Count, const TSurpriseConstraints& C, int Threads) {
  TPatternArray out(static_cast<size_t>(std::max(Count, 0)));
  ParallelFor(out.size(), Threads, [&](size_t i) { out[i] = SurprisePattern(Seed, static_cast<int>(i), C); });
  std::vector<std::string> names;
  for (TPattern& p : out) {
    p.Name = UniqueSurpriseName(p.Name, names);
    names.push_back(p.Name);
  }
  return out;
}

std::string UniqueSurpriseName(const std::string& Name, const std::vector<std::string>& Taken) {
  const auto taken = [&Taken](const std::string& N) {
    return std::any_of(Taken.begin(), Taken.end(), [&N](const std::string& T) { return SameNameIgnoringCase(T, N); });
  };
  if (!taken(Name)) return Name;
  constexpr int adjectives = static_cast<int>(std::size(kAdjectives)), nouns = static_cast<int>(std::size(kNouns));
  const auto space = Name.find(' ');
  const auto indexOf = [](const auto& Words, const std::string& Word) {
    for (size_t i = 0; i < std::size(Words); ++i)
      if (Word == Words[i]) return static_cast<int>(i);
    return -1;
  };
  // A name without a space, or with words not in the lists, goes straight to numbering.
  const int a = space == std::string::npos ? -1 : indexOf(kAdjectives, Name.substr(0, space));
  const int n = space == std::string::npos ? -1 : indexOf(kNouns, Name.substr(space + 1));
  if (a >= 0 && n >= 0) {
    // The nouns after the drawn one with the same adjective first, then the next adjectives.
    for (int k = 1; k < adjectives * nouns; ++k) {
      // Walks every pairing in order and wraps around. "Folded Orchid" is 4 × 16 + 3 = 67, so k =
      // 1 gives 68, "Folded Spindle", and "Lazy Loop" at 255 wraps to 0, "Quiet Comet". k stops
      // before coming back to Name itself.
      const int j = (a * nouns + n + k) % (adjectives * nouns);
      std::string other = std::string(kAdjectives[j / nouns]) + " " + kNouns[j % nouns];
      if (!taken(other)) return other;
    }
  }
  // Numbers start at 2, as in "Folded Orchid 2", and the loop ends because Taken is finite.
  for (int k = 2;; ++k) {
    std::string numbered = Name + " " + std::to_string(k);
    if (!taken(numbered)) return numbered;
  }
}

}  // namespace trochodraw
