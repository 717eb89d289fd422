/*
 * Checks that a stroke record joins consecutive segments into one polyline only when they touch
 * and share colour, width and antialiasing, that it keeps each point's place and style, and that
 * Clear empties it. Further cases bind a record to a running machine through TDrawingRun, with a
 * stroke tap beside it as a second output, and compare the two segment by segment, across pen
 * lifts, Clear Figure and a size change.
 */
#include "vector/stroke_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "support/stroke_tap.h"
#include "vector/drawing_run.h"

using namespace trochodraw;
using trochodraw::testing::TDrawingRun;

namespace {

// One segment for AddSegment; with LiftBefore set, LiftPen is called first, so even a touching
// segment starts a new polyline.
struct TSeg {
  double X1, Y1, X2, Y2;
  TColor Color = clBlack;
  int Width = 1;
  bool Antialiased = true;
  bool LiftBefore = false;
};

// Segments_ is the expected SegmentCount; Points counts stored points, which can be fewer than the
// polylines' counts summed: in ColourChange, polylines of 2 and 3 points need only 4, as the red
// one goes on from the shared (1,0).
struct TJoinCase {
  const char* Name;
  std::vector<TSeg> Segments;
  std::vector<uint32_t> PointsPerPolyline;
  size_t Points;
  uint64_t Segments_;
};

class StrokeJoinTest : public ::testing::TestWithParam<TJoinCase> {};

TEST_P(StrokeJoinTest, JoinsWhatTouchesInOneStyle) {
  const TJoinCase& c = GetParam();
  TStrokeRecord r;
  for (const TSeg& s : c.Segments) {
    if (s.LiftBefore) r.LiftPen();
    r.AddSegment({s.X1, s.Y1}, {s.X2, s.Y2}, {s.Color, s.Width}, s.Antialiased);
  }
  ASSERT_EQ(r.PolylineCount(), c.PointsPerPolyline.size());
  for (size_t i = 0; i < r.PolylineCount(); ++i) EXPECT_EQ(r.Polyline(i).Count, c.PointsPerPolyline[i]) << i;
  EXPECT_EQ(r.PointCount(), c.Points);
  EXPECT_EQ(r.SegmentCount(), c.Segments_);
}

// In OffToInfinity a segment to infinity is not counted (2 segments of 3 given) and breaks the
// chain, so the next one stores (1,0) again: 4 points.
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, StrokeJoinTest,
    ::testing::Values(
        TJoinCase{"Chain", {{0, 0, 1, 0}, {1, 0, 2, 1}, {2, 1, 3, 1}}, {4}, 4, 3},
        // A new colour goes on from the shared point: no point is stored twice.
        TJoinCase{"ColourChange", {{0, 0, 1, 0}, {1, 0, 2, 0, clRed}, {2, 0, 3, 0, clRed}}, {2, 3}, 4, 3},
        TJoinCase{"WidthChange", {{0, 0, 1, 0}, {1, 0, 2, 0, clBlack, 3}}, {2, 2}, 3, 2},
        TJoinCase{"AntialiasChange", {{0, 0, 1, 0}, {1, 0, 2, 0, clBlack, 1, false}}, {2, 2}, 3, 2},
        TJoinCase{"Gap", {{0, 0, 1, 0}, {1.5, 0, 2, 0}}, {2, 2}, 4, 2},
        TJoinCase{"LiftedPenTouching", {{0, 0, 1, 0}, {1, 0, 2, 0, clBlack, 1, true, true}}, {2, 2}, 4, 2},
        TJoinCase{"StandingPen", {{0, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 2, 0}}, {3}, 3, 3},
        TJoinCase{"OffToInfinity", {{0, 0, 1, 0}, {1, 0, kInf, 0}, {1, 0, 2, 0}}, {2, 2}, 4, 2},
        TJoinCase{"WidthZeroDrawsOnePixel", {{0, 0, 1, 0, clBlack, 0}, {1, 0, 2, 0, clBlack, 1}}, {3}, 3, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StrokeRecordTest, PointsKeepTheirPlaceAndStyle) {
  TStrokeRecord r;
  r.AddSegment({10.25, 20.5}, {11.75, 21.0}, {0x123456, 4}, false);
  r.AddSegment({11.75, 21.0}, {13.0, 19.5}, {0x123456, 4}, false);
  ASSERT_EQ(r.PolylineCount(), 1u);
  const TPolyline& p = r.Polyline(0);
  EXPECT_EQ(p.Color, 0x123456u);
  EXPECT_EQ(p.Width, 4);
  EXPECT_FALSE(p.Antialiased);
  // Points are held as floats; these coordinates are exact in float, so equality holds.
  EXPECT_EQ(r.Point(p.First), (TStrokePoint{10.25f, 20.5f}));
  EXPECT_EQ(r.Point(p.First + 2), (TStrokePoint{13.0f, 19.5f}));
}

TEST(StrokeRecordTest, ClearEmptiesAndForgetsTheMosaic) {
  TStrokeRecord r;
  r.AddSegment({0, 0}, {5, 5}, {clBlack, 1}, true);
  r.MarkMosaic();
  r.Clear(clTeal);
  EXPECT_EQ(r.PolylineCount(), 0u);
  EXPECT_EQ(r.SegmentCount(), 0u);
  // Clear also resets the mosaic mark set just before it.
  EXPECT_FALSE(r.MosaicSinceClear());
  EXPECT_EQ(r.Background(), clTeal);
  // The first segment after a clear never joins what was there before.
  r.AddSegment({5, 5}, {6, 6}, {clBlack, 1}, true);
  EXPECT_EQ(r.Polyline(0).First, 0u);
  EXPECT_EQ(r.PointCount(), 2u);
}

// A million segments must fit in a few tens of megabytes, also when every one has a colour of
// its own (a fast gradient).
TEST(StrokeRecordTest, MemoryPerSegment) {
  // Joined, each segment adds one point, while coloured, each adds its own polyline, hence the 9
  // and 25 bytes-per-segment bounds.
  const int n = 1000000;
  TStrokeRecord joined, coloured;
  for (int i = 0; i < n; ++i) {
    const TVector2 a{std::cos(i * 1e-3) * 300, std::sin(i * 1.1e-3) * 200};
    const TVector2 b{std::cos((i + 1) * 1e-3) * 300, std::sin((i + 1) * 1.1e-3) * 200};
    joined.AddSegment(a, b, {clBlack, 1}, true);
    coloured.AddSegment(a, b, {static_cast<TColor>(i & 0xFFFFFF), 1}, true);
  }
  EXPECT_EQ(joined.PolylineCount(), 1u);
  EXPECT_EQ(coloured.PolylineCount(), static_cast<size_t>(n));
  EXPECT_LE(joined.MemoryBytes(), 9u * n) << joined.MemoryBytes() / double(n) << " bytes per segment";
  EXPECT_LE(coloured.MemoryBytes(), 25u * n) << coloured.MemoryBytes() / double(n) << " bytes per segment";
}

// The record bound to a running machine, beside another output that sees the same strokes.
class RecordedRunTest : public ::testing::Test {
 protected:
  std::vector<std::pair<TVector2, TVector2>> Drawn;
  TDrawingRun Run{640, 480};
  // Members start in declaration order, so Drawn and Run exist before the tap binds to Run.Sim and
  // before its lambda can append.
  trochodraw::testing::TStrokeTap Tap{Run.Sim, [this](const TTracedStroke& s) { Drawn.push_back({s.From, s.To}); }};
  // References into the tap's counters, read live after each run.
  const int& Lifts = Tap.Lifts;
  const int& Clears = Tap.Clears;
};

TEST_F(RecordedRunTest, HoldsEverySegmentTheFigureGot) {
  Run.Run(200);
  ASSERT_GT(Drawn.size(), 100u);
  EXPECT_EQ(Run.Record.SegmentCount(), Drawn.size());
  EXPECT_EQ(Run.Record.PolylineCount(), 1u) << "one colour, pen never lifted";
  const TPolyline& p = Run.Record.Polyline(0);
  // One polyline holds the first segment's start plus one end per segment, so point i + 1 is the
  // end of segment i; the 1e-4 tolerance covers float storage.
  ASSERT_EQ(p.Count, Drawn.size() + 1);
  for (size_t i = 0; i < Drawn.size(); ++i) {
    const TStrokePoint q = Run.Record.Point(p.First + i + 1);
    EXPECT_NEAR(q.X, Drawn[i].second.X, 1e-4);
    EXPECT_NEAR(q.Y, Drawn[i].second.Y, 1e-4);
  }
}

TEST_F(RecordedRunTest, LiftPenStartsAPolylineAndClearFigureEmpties) {
  for (int i = 0; i < 5; ++i) {
    Run.Run(20);
    Run.Sim.LiftPen();
  }
  EXPECT_EQ(Run.Record.PolylineCount(), 5u);
  EXPECT_EQ(Run.Record.SegmentCount(), Drawn.size());
  EXPECT_EQ(Lifts, 5);
  // Back Color alone does not repaint the figure; the next Clear Figure does.
  Run.Sim.BackColor = clTeal;
  Run.Run(5);
  // Setting BackColor alone leaves the recorded background white until ClearFigure.
  EXPECT_EQ(Run.Record.Background(), clWhite);
  const int clears = Clears;
  Run.Sim.ClearFigure(false);
  EXPECT_EQ(Clears, clears + 1);
  EXPECT_EQ(Run.Record.PolylineCount(), 0u);
  EXPECT_EQ(Run.Record.Background(), clTeal);
}

TEST_F(RecordedRunTest, SizeChangeKeepsTheStrokes) {
  Run.Run(50);
  const uint64_t before = Run.Record.SegmentCount();
  Run.Sim.FigureImage.SetSize(320, 200);
  // Capturing after a resize updates the figure size but keeps every segment.
  CaptureFigure(Run.Record, Run.Sim);
  EXPECT_EQ(Run.Record.SegmentCount(), before);
  EXPECT_EQ(Run.Record.FigureWidth(), 320);
  EXPECT_EQ(Run.Record.FigureHeight(), 200);
}

}  // namespace
