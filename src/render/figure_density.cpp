#include "render/figure_density.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "explore/parallel_for.h"
#include "machine/vector_registers.h"
#include "render/ink_tone_map.h"

namespace trochodraw {

namespace {

// Ticks between two looks at progress and Cancel.
constexpr uint64_t kSliceTicks = 4096;
// Fewer ticks than this a thread are not worth one.
constexpr uint64_t kTicksPerThread = 2048;
// Up to this many ticks the first pass keeps its points (8 bytes a tick) for the second;
// beyond, the second pass solves them again.
constexpr uint64_t kKeepLimit = 16'000'000;
// The straight pieces between two ticks stay this close (in picture pixels) to the curve
// through the ticks' points, and a tick is cut into at most kMaxPieces of them. The curve is
// a cubic through four ticks' points, which keeps within 0.04 pixels of the solved machine
// on average and 0.25 at most (the library's figures fitted into 1600 x 1200): the cubic
// strays by about a thirtieth of the ticks' third difference.
constexpr double kCurveTolerance = 0.2;
constexpr int kMaxPieces = 64;
// Where the ticks' third difference exceeds this (in picture pixels), as at the sharp turns
// of a figure, the cubic is not trusted and the pieces' ends are solved.
constexpr double kCubicLimit = 8.0;
constexpr size_t kBatch = 2048;

struct TRange {
  uint64_t First = 1, Last = 0;  // ticks, both included
};

std::vector<TRange> SplitTicks(uint64_t Ticks, int Threads) {
  if (Threads <= 0) Threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const uint64_t parts = std::clamp<uint64_t>(Ticks / kTicksPerThread, 1, static_cast<uint64_t>(Threads));
  std::vector<TRange> out;
  if (Ticks == 0) return out;
  for (uint64_t i = 0; i < parts; ++i) out.push_back({Ticks * i / parts + 1, Ticks * (i + 1) / parts});
  return out;
}

// The sub-steps the tick cuts a tick into when the pen moves Distance figure pixels in it.
uint64_t TickSteps(double Distance, bool Accelerate) {
  const double steps = std::trunc(Distance / 10.0 * (Accelerate ? 10.0 : 1.0)) + 1.0;
  return steps > 1e6 || !std::isfinite(steps) ? 1000000 : static_cast<uint64_t>(steps);
}

// The pen's place at one tick after another, from the first pass's points or solved anew.
class TPointSource {
 public:
  TPointSource(TExactPath& Path, int64_t FirstTick, const std::vector<float>* Kept)
      : FPath(Path), FCursor(Path, FirstTick), FKept(Kept) {}
  TVector2 Next() {
    if (FKept) {
      const TVector2 m{(*FKept)[FIndex], (*FKept)[FIndex + 1]};
      FIndex += 2;
      return FPath.MapToFigure(m);
    }
    const TVector2 m = FPath.MechanismPenAt(FCursor.Angles());
    FCursor.Next();
    return FPath.MapToFigure(m);
  }

 private:
  TExactPath& FPath;
  TExactPath::TCursor FCursor;
  const std::vector<float>* FKept;
  size_t FIndex = 0;
};

// The first pass over a range: the box of its points, the tick's sub-steps in it and, when
// asked, the points themselves (ticks First - 2 to Last + 1, as the second pass reads them).
struct TSurvey {
  TFigureBox Box;
  uint64_t Strokes = 0;
  std::vector<float> Kept;
};

template <typename TSlice>
void Survey(TExactPath& Path, const TRange& R, bool Accelerate, bool Keep, TSurvey& Out, const TSlice& Slice) {
  TExactPath::TCursor cursor(Path, static_cast<int64_t>(R.First) - 2);
  if (Keep) Out.Kept.reserve(2 * (R.Last - R.First + 4));
  TVector2 prev;
  uint64_t sinceSlice = 0;
  for (int64_t n = static_cast<int64_t>(R.First) - 2; n <= static_cast<int64_t>(R.Last) + 1; ++n) {
    const TVector2 m = Path.MechanismPenAt(cursor.Angles());
    cursor.Next();
    if (Keep) {
      Out.Kept.push_back(static_cast<float>(m.X));
      Out.Kept.push_back(static_cast<float>(m.Y));
    }
    const TVector2 p = Path.MapToFigure(m);
    if (n >= static_cast<int64_t>(R.First) - 1 && n <= static_cast<int64_t>(R.Last)) Out.Box.Add(p);
    if (n >= static_cast<int64_t>(R.First) && n <= static_cast<int64_t>(R.Last)) {
      Out.Strokes += TickSteps(VecDistance(prev, p), Accelerate);
      if (++sinceSlice == kSliceTicks) {
        if (!Slice(sinceSlice)) return;
        sinceSlice = 0;
      }
    }
    prev = p;
  }
  Slice(sinceSlice);
}

// The point at U (0 to 1) of the cubic from P0 to P1 whose tangents are the central
// differences of the ticks around them: the pen's curve between two ticks.
TVector2 Hermite(TVector2 Pm, TVector2 P0, TVector2 P1, TVector2 Pp, double U) {
  const double u2 = U * U, u3 = u2 * U;
  const double h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + U, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  const double m0x = (P1.X - Pm.X) / 2, m0y = (P1.Y - Pm.Y) / 2;
  const double m1x = (Pp.X - P0.X) / 2, m1y = (Pp.Y - P0.Y) / 2;
  return {h00 * P0.X + h10 * m0x + h01 * P1.X + h11 * m1x, h00 * P0.Y + h10 * m0y + h01 * P1.Y + h11 * m1y};
}

double SecondDifference(TVector2 A, TVector2 B, TVector2 C) {
  return VecLength(TVector2{A.X - 2 * B.X + C.X, A.Y - 2 * B.Y + C.Y});
}

double ThirdDifference(TVector2 A, TVector2 B, TVector2 C, TVector2 D) {
  return VecLength(TVector2{D.X - 3 * C.X + 3 * B.X - A.X, D.Y - 3 * C.Y + 3 * B.Y - A.Y});
}

bool PhaseMode(TLineColorMode M) { return M == lcPhase1 || M == lcPhase2; }

// The pen's ink width in the picture: its width in the figure, shrunk with the figure but
// never grown, so a poster keeps a fine pen.
float InkWidth(const TLineColorSettings& Lines, double Scale) {
  const double w = std::max(1, Lines.PenWidth);
  return static_cast<float>(std::clamp(w * Scale, 1.0, w));
}

// The second pass over a range: its ticks as straight pieces with their line colours.
template <typename TSlice>
uint64_t Trace(const TDensityFigure& F, TExactPath& Path, const TFigureTransform& T, const TRange& R,
               const std::vector<float>* Kept, TInkDensity& Out, uint64_t StrokesBefore, const TDensityPointSink* Sink,
               const TSlice& Slice) {
  TPointSource source(Path, static_cast<int64_t>(R.First) - 2, Kept);
  TVector2 pm = source.Next(), p0 = source.Next(), p1 = source.Next(), pp = source.Next();
  TVector2 qm = T.Apply(pm), q0 = T.Apply(p0), q1 = T.Apply(p1), qp = T.Apply(pp);
  TLineColoring lc;
  lc.Settings = F.Lines;
  const TLineColorMode mode = lc.Settings.Mode;
  TLineColorContext ctx{F.FigureWidth, F.FigureHeight, F.Settings.OffX, F.Settings.OffY, 0.0, 0.0};
  if (mode == lcStep)
    for (uint64_t s = 0; s < StrokesBefore; ++s) lc.GetLineColor(TVector2{}, ctx);
  // The line colouring sees, all through a tick, the phases of the end of the tick before.
  std::optional<TExactPath::TCursor> phases;
  if (PhaseMode(mode)) phases.emplace(Path, static_cast<int64_t>(R.First) - 1);
  const float width = InkWidth(F.Lines, T.Scale);
  const double pieceLimit = 8.0 * kCurveTolerance;
  std::vector<TInkSegment> batch;
  batch.reserve(kBatch);
  if (Sink && R.First == 1) (*Sink)(0, 0, q0);
  TColor colour = F.Lines.SingleColor;
  uint64_t done = 0, sinceSlice = 0;
  // How far the curve bends at the start and at the end of the tick.
  double bendBefore = SecondDifference(qm, q0, q1);
  for (uint64_t n = R.First; n <= R.Last; ++n) {
    if (phases) {
      const TMachineAngles a = phases->Angles();
      phases->Next();
      ctx.Phase1 = TExactPath::Phase1(a);
      ctx.Phase2 = TExactPath::Phase2(a);
      colour = lc.GetLineColor(p1, ctx).Color;
    }
    const double bendAfter = SecondDifference(q0, q1, qp);
    const double bend = std::max(bendBefore, bendAfter);
    bendBefore = bendAfter;
    const int pieces =
        bend > pieceLimit ? std::min(kMaxPieces, static_cast<int>(std::ceil(std::sqrt(bend / pieceLimit)))) : 1;
    const uint64_t steps = mode == lcStep ? TickSteps(VecDistance(p0, p1), F.Settings.Accelerate) : 0;
    uint64_t stepsTaken = 0;
    TVector2 from = q0;
    const bool solve = pieces > 1 && ThirdDifference(qm, q0, q1, qp) > kCubicLimit;
    for (int j = 1; j <= pieces; ++j) {
      const double u = static_cast<double>(j) / pieces;
      const TVector2 fig = j == pieces ? p1
                           : solve     ? Path.PenAt(static_cast<int64_t>(n) - 1, u)
                                       : Hermite(pm, p0, p1, pp, u);
      const TVector2 to = j == pieces ? q1 : T.Apply(fig);
      if (mode == lcDistance) {
        colour = lc.GetLineColor(fig, ctx).Color;
      } else if (mode == lcStep) {
        // Each piece takes the colour of the tick's sub-step it starts in.
        const uint64_t wanted = static_cast<uint64_t>(j - 1) * steps / static_cast<uint64_t>(pieces) + 1;
        for (; stepsTaken < wanted; ++stepsTaken) colour = lc.GetLineColor(fig, ctx).Color;
      }
      batch.push_back({from, to, colour, width});
      if (Sink) (*Sink)(n, j, to);
      from = to;
    }
    if (mode == lcStep)
      for (; stepsTaken < steps; ++stepsTaken) lc.GetLineColor(p1, ctx);
    if (batch.size() + kMaxPieces > kBatch) {
      Out.Add(batch);
      batch.clear();
    }
    ++done;
    pm = p0, p0 = p1, p1 = pp;
    qm = q0, q0 = q1, q1 = qp;
    if (n < R.Last) {
      pp = source.Next();
      qp = T.Apply(pp);
    }
    if (++sinceSlice == kSliceTicks) {
      if (!Slice(sinceSlice)) break;
      sinceSlice = 0;
    }
  }
  Out.Add(batch);
  Slice(sinceSlice);
  return done;
}

// Progress and Cancel shared by the threads of a run.
class TRunControl {
 public:
  TRunControl(const TDensityProgress& Progress, const std::atomic<bool>* Cancel, uint64_t Total)
      : FProgress(Progress), FCancel(Cancel), FTotal(Total), FCaller(std::this_thread::get_id()) {}
  // A thread traced Ticks more; false: stop.
  bool Slice(uint64_t Ticks) {
    const uint64_t done = FDone += Ticks;
    if (FCancel && FCancel->load(std::memory_order_relaxed)) FStop = true;
    if (FProgress && std::this_thread::get_id() == FCaller && !FProgress(std::min(done, FTotal), FTotal)) FStop = true;
    return !FStop;
  }
  bool Stopped() const { return FStop; }

 private:
  const TDensityProgress& FProgress;
  const std::atomic<bool>* FCancel;
  uint64_t FTotal;
  std::thread::id FCaller;
  std::atomic<uint64_t> FDone{0};
  std::atomic<bool> FStop{false};
};

TExactPath MakePath(const TDensityFigure& F) { return TExactPath(F.Settings, F.Angles, F.FigureWidth, F.FigureHeight); }

}  // namespace

TFigureBox PathBox(const TDensityFigure& Figure, int Threads) {
  const std::vector<TRange> ranges = SplitTicks(Figure.Ticks, Threads);
  const TExactPath base = MakePath(Figure);
  TFigureBox box;
  if (ranges.empty()) {
    TExactPath path = base;
    box.Add(path.PenAt(0));
    return box;
  }
  std::vector<TSurvey> surveys(ranges.size());
  ParallelFor(ranges.size(), Threads, [&](size_t i) {
    ClearUpperRegisters();
    TExactPath path = base;
    Survey(path, ranges[i], Figure.Settings.Accelerate, false, surveys[i], [](uint64_t) { return true; });
  });
  for (const TSurvey& s : surveys) box.Add(s.Box);
  return box;
}

TFigureTransform FitFigure(const TDensityFigure& Figure, int Width, int Height, double MarginPercent, double InkWidth,
                           int Threads) {
  return FitTransform(PathBox(Figure, Threads), Width, Height, MarginPercent, InkWidth);
}

TTickSettings TransformedTickSettings(const TTickSettings& Settings, int FigureWidth, int FigureHeight,
                                      const TFigureTransform& Transform, int Width, int Height) {
  // The tick maps a mechanism point M to (M - R) * S + C + O with C the integer halves of the
  // figure's size; the transform multiplies by k and adds D: the new scale is S * k and the
  // new offset k * (C + O) + D - C', with C' the halves of the new size.
  TTickSettings s = Settings;
  const double k = Transform.Scale;
  s.Scale = Settings.Scale * k;
  s.OffX = k * (FigureWidth / 2 + Settings.OffX) + Transform.Offset.X - Width / 2;
  s.OffY = k * (FigureHeight / 2 + Settings.OffY) + Transform.Offset.Y - Height / 2;
  return s;
}

void TraceDensity(const TDensityFigure& Figure, const TFigureTransform& Transform, uint64_t First, uint64_t Last,
                  TInkDensity& Out, uint64_t StrokesBefore) {
  if (First < 1) First = 1;
  if (Last < First) return;
  ClearUpperRegisters();
  TExactPath path = MakePath(Figure);
  Trace(Figure, path, Transform, TRange{First, Last}, nullptr, Out, StrokesBefore, nullptr,
        [](uint64_t) { return true; });
}

TDensityFigure DensityFigureOf(const TFigureSpec& Description, uint64_t Ticks) {
  TDensityFigure f;
  f.Settings = Description.Settings;
  f.Angles = {Description.Angles[0], Description.Angles[1], Description.Angles[2], Description.Angles[3]};
  f.FigureWidth = Description.Figure.Width;
  f.FigureHeight = Description.Figure.Height;
  f.Lines = Description.Lines;
  f.Ticks = Ticks;
  return f;
}

TDensityPicture RenderDensity(const TDensityFigure& Figure, const TDensityOptions& Options,
                              const TDensityProgress& Progress, const std::atomic<bool>* Cancel,
                              const TDensityPointSink& Points) {
  TDensityPicture out;
  const int threads = Points ? 1 : Options.Threads;
  const std::vector<TRange> ranges = SplitTicks(Figure.Ticks, threads);
  const bool survey = Options.Fit || (Figure.Lines.Mode == lcStep && ranges.size() > 1);
  const bool keep = survey && Figure.Ticks <= kKeepLimit;
  const TExactPath base = MakePath(Figure);
  TRunControl control(Progress, Cancel, Figure.Ticks * (survey ? 2 : 1));

  std::vector<TSurvey> surveys(ranges.size());
  TFigureBox box;
  if (survey) {
    ParallelFor(ranges.size(), threads, [&](size_t i) {
      ClearUpperRegisters();
      TExactPath path = base;
      Survey(path, ranges[i], Figure.Settings.Accelerate, keep, surveys[i],
             [&](uint64_t n) { return control.Slice(n); });
    });
    for (const TSurvey& s : surveys) box.Add(s.Box);
  }
  if (Options.Fit) {
    if (ranges.empty()) {
      TExactPath path = base;
      box.Add(path.PenAt(0));
    }
    out.Box = box;
    out.Transform =
        FitTransform(box, Options.Width, Options.Height, Options.MarginPercent, std::max(1, Figure.Lines.PenWidth));
  } else {
    out.Transform = ShrinkTransform(Figure.FigureWidth, Figure.FigureHeight, Options.Width, Options.Height);
  }

  std::vector<uint64_t> strokesBefore(ranges.size(), 0);
  for (size_t i = 1; i < ranges.size(); ++i) strokesBefore[i] = strokesBefore[i - 1] + surveys[i - 1].Strokes;
  // Each thread sums into a picture of its own; the first is the result.
  out.Ink = TInkDensity(Options.Width, Options.Height);
  std::vector<TInkDensity> parts(ranges.size());
  std::vector<uint64_t> done(ranges.size(), 0);
  if (!control.Stopped()) {
    ParallelFor(ranges.size(), threads, [&](size_t i) {
      ClearUpperRegisters();
      if (i > 0) parts[i] = TInkDensity(Options.Width, Options.Height);
      TInkDensity& ink = i == 0 ? out.Ink : parts[i];
      TExactPath path = base;
      done[i] = Trace(Figure, path, out.Transform, ranges[i], keep ? &surveys[i].Kept : nullptr, ink, strokesBefore[i],
                      Points ? &Points : nullptr, [&](uint64_t n) { return control.Slice(n); });
      surveys[i].Kept = {};
    });
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    out.Ink.Add(parts[i]);
    parts[i] = {};
  }
  for (uint64_t d : done) out.TicksDone += d;
  out.Cancelled = control.Stopped();
  out.FullInk = Options.Exposure > 0.0 ? Options.Exposure : AutoExposure(out.Ink);
  out.Image = ToneMap(out.Ink, out.FullInk, Options.Background);
  return out;
}

}  // namespace trochodraw
