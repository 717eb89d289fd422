/*
 * Turns a stroke record into a page document. BuildVectorDocument walks the record's polylines,
 * all of them or only those of the first KeepTicks ticks, and maps colours to a pen set when there
 * is one. It merges polylines that go on one from another in one pen and gathers them into lines.
 * Each line goes to AppendClipped, which cuts it to a rectangle with Liang-Barsky and appends the
 * inside pieces as paths of one layer. In plotter mode that layer is then laid out on the page
 * and, if asked, split for re-inking.
 */
#include "vector/vector_document.h"

#include <algorithm>
#include <cstdio>

#include "vector/pen_set.h"
#include "vector/plotter_layout.h"

namespace trochodraw {

size_t TVectorDocument::PathCount() const {
  size_t n = 0;
  for (const TDocLayer& l : Layers) n += l.Paths.size();
  return n;
}

std::string PenColorName(TColor Color) {
  char name[8];
  // Seven characters plus the terminator exactly fill the 8-byte buffer.
  std::snprintf(name, sizeof name, "#%02X%02X%02X", RedOf(Color), GreenOf(Color), BlueOf(Color));
  return name;
}

namespace {

// Liang-Barsky: narrows [T0, T1] to the part of A + t (B - A) inside the rectangle.
bool ClipSegment(TDocPoint A, TDocPoint B, double X0, double Y0, double X1, double Y1, double& T0, double& T1) {
  const double dx = B.X - A.X, dy = B.Y - A.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {A.X - X0, X1 - A.X, A.Y - Y0, Y1 - A.Y};
  T0 = 0.0;
  T1 = 1.0;
  for (int i = 0; i < 4; ++i) {
    // A segment parallel to this edge either lies wholly outside it (q < 0) and is rejected, or
    // never crosses it.
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // With p < 0 the line enters across this edge at t, so T0 rises; with p > 0 it leaves there,
    // so T1 falls. Example: A = (-5, 0), B = (5, 0), X0 = 0, X1 = 10 gives T0 = 0.5 and T1 = 1.
    if (p[i] < 0.0) {
      if (t > T1) return false;
      T0 = std::max(T0, t);
    } else {
      if (t < T0) return false;
      T1 = std::min(T1, t);
    }
  }
  return true;
}

TDocPoint Lerp(TDocPoint A, TDocPoint B, double T) {
  // The exact ends are returned for 0 and 1, so an uncut end keeps its input coordinates instead
  // of an interpolated value.
  if (T == 0.0) return A;
  if (T == 1.0) return B;
  return {A.X + (B.X - A.X) * T, A.Y + (B.Y - A.Y) * T};
}

}  // namespace

void AppendClipped(TVectorDocument& Doc, TDocLayer& Layer, const std::vector<TDocPoint>& Line, const TDocPath& Style,
                   double X0, double Y0, double X1, double Y1) {
  bool open = false;
  TDocPath path = Style;
  // Ends the open piece, whose points run from path.First to the end of Doc.Points. A piece whose
  // points all equal its first is undone by shrinking Doc.Points, so no path refers to those
  // points.
  auto close = [&] {
    if (!open) return;
    open = false;
    path.Count = Doc.Points.size() - path.First;
    const TDocPoint first = Doc.Points[path.First];
    const bool drawn = std::any_of(Doc.Points.begin() + static_cast<std::ptrdiff_t>(path.First), Doc.Points.end(),
                                   [&](const TDocPoint& p) { return p.X != first.X || p.Y != first.Y; });
    if (drawn) {
      Layer.Paths.push_back(path);
    } else {
      Doc.Points.resize(path.First);
    }
  };
  for (size_t i = 1; i < Line.size(); ++i) {
    double t0, t1;
    if (!ClipSegment(Line[i - 1], Line[i], X0, Y0, X1, Y1, t0, t1)) {
      close();
      continue;
    }
    // A new piece starts when none is open or when this segment is entered partway (t0 > 0).
    // Otherwise the segment's start is already the piece's last point and only its end is added.
    if (!open || t0 > 0.0) {
      close();
      open = true;
      path.First = Doc.Points.size();
      Doc.Points.push_back(Lerp(Line[i - 1], Line[i], t0));
    }
    Doc.Points.push_back(Lerp(Line[i - 1], Line[i], t1));
    // Leaving the rectangle before the segment's end closes the piece; any later inside part
    // starts a new one.
    if (t1 < 1.0) close();
  }
  close();
}

TVectorDocument BuildVectorDocument(const TStrokeRecord& Record, const TExportOptions& Options,
                                    const TDrawingProgress& Progress) {
  ValidateExportOptions(Options);
  TVectorDocument doc;
  doc.Width = Record.FigureWidth();
  doc.Height = Record.FigureHeight();
  doc.Background = Record.Background();
  doc.Pens = PensFor(Record, Options);
  TPenMapper mapper(doc.Pens);
  const bool pens = !doc.Pens.empty();
  // Every path goes into this single layer in record order; plotter layout regroups the paths
  // later.
  doc.Layers.emplace_back();
  TDocLayer& layer = doc.Layers.back();
  std::vector<TDocPoint> line;
  TDocPath style;
  const auto flush = [&] {
    // In figure mode the page itself clips exactly; only what cannot show is left out. A
    // plotter has no such clip, so there the cut is at the figure's edge.
    const double m = Options.Plotter ? 0.0 : style.Width / 2.0 + 1.0;
    // Example: a 4-pixel-wide style in figure mode gives m = 3, so the clip rectangle runs from -3
    // to Width + 3 and from -3 to Height + 3.
    if (line.size() >= 2) AppendClipped(doc, layer, line, style, -m, -m, doc.Width + m, doc.Height + m);
    line.clear();
  };
  // A KeepTicks of 0 keeps the whole record; otherwise the prefix tells how many polylines, and
  // points, had been drawn by then.
  const TStrokeRecord::TPrefix kept = Options.KeepTicks ? Record.PrefixOfTicks(Options.KeepTicks) : Record.Whole();
  for (size_t i = 0; i < kept.Polylines; ++i) {
    const TPolyline& pl = Record.Polyline(i);
    // Only the last kept polyline can be cut short. Example: First 10, Count 8 and kept.Points 14
    // take 4 points.
    const uint32_t count = static_cast<uint32_t>(std::min<size_t>(pl.Count, kept.Points - pl.First));
    const TDocPath next{0, 0, pens ? mapper.ColorOf(pl.Color) : pl.Color, static_cast<double>(pl.Width),
                        pl.Antialiased};
    // A polyline that starts on the last point of the one before goes on from it: in one pen
    // the two are one path.
    const bool goesOn = pens && i > 0 && !line.empty() && next.Color == style.Color && next.Width == style.Width &&
                        next.Antialiased == style.Antialiased &&
                        size_t(pl.First) + 1 == size_t(Record.Polyline(i - 1).First) + Record.Polyline(i - 1).Count;
    // A change of style clips and appends the gathered line first, so no path mixes styles.
    if (!goesOn) {
      flush();
      style = next;
    }
    // Figure pixel centres lie half a pixel inside the page's pixel edges.
    for (uint32_t k = goesOn ? 1 : 0; k < count; ++k) {
      const TStrokePoint p = Record.Point(pl.First + k);
      line.push_back({p.X + 0.5, p.Y + 0.5});
    }
  }
  flush();
  if (Options.Plotter) {
    LayOutForPlotter(doc, Options, Progress);
    // Splitting runs after layout, on the ordered and simplified paths, so AfterMM is measured in
    // page millimetres.
    if (Options.ReinkAfterMM > 0.0) SplitForReinking(doc, Options.ReinkAfterMM);
  }
  return doc;
}

}  // namespace trochodraw
