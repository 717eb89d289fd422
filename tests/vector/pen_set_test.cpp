#include "vector/pen_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <sstream>

#include "support/run_command.h"
#include "support/text_file.h"
#include "vector/drawing_run.h"
#include "vector/export_drawing.h"
#include "vector/gcode_reader.h"
#include "vector/ink_load.h"
#include "vector/lab_colour.h"
#include "vector/path_order.h"
#include "vector/plot_statistics.h"
#include "vector/svg_parse.h"
#include "vector/vector_document.h"

using namespace trochodraw;
using namespace trochodraw::testing;

namespace {

// ---- Colour difference ----

struct TLabPair {
  TLabColor A, B;
  double Difference;
};

class LabDifferenceTest : public ::testing::TestWithParam<TLabPair> {};

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, chosen for the terms that are easy to
// get wrong: the a' stretch near the neutral axis, hue wrapping past 360 degrees, the blue
// region's rotation term.
TEST_P(LabDifferenceTest, PublishedValues) {
  const TLabPair& p = GetParam();
  EXPECT_NEAR(LabDifference(p.A, p.B), p.Difference, 5e-5);
  EXPECT_NEAR(LabDifference(p.B, p.A), p.Difference, 5e-5) << "symmetric";
}

INSTANTIATE_TEST_SUITE_P(Sharma, LabDifferenceTest,
                         ::testing::Values(TLabPair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
                                           TLabPair{{50, 0, 0}, {50, -1, 2}, 2.3669},
                                           TLabPair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
                                           TLabPair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
                                           TLabPair{{90.8027, -2.0831, 1.441}, {91.1528, -1.6435, 0.0447}, 1.4441}));

TEST(LabColourTest, SRGBPrimariesAndGreys) {
  const TLabColor red = ColorToLab(RGBColor(255, 0, 0));
  EXPECT_NEAR(red.L, 53.24, 0.01);
  EXPECT_NEAR(red.A, 80.09, 0.01);
  EXPECT_NEAR(red.B, 67.20, 0.01);
  EXPECT_NEAR(ColorToLab(clWhite).L, 100.0, 1e-3);
  EXPECT_NEAR(ColorToLab(clWhite).A, 0.0, 1e-3);
  EXPECT_NEAR(ColorToLab(clBlack).L, 0.0, 1e-9);
}

// A pale blue is nearer to white in RGB, but looks nearer to a mid blue.
TEST(PenMapperTest, NearestAsTheEyeSeesNotInRGB) {
  TPenMapper m({clWhite, RGBColor(128, 128, 255)});
  EXPECT_EQ(m.PenOf(RGBColor(200, 200, 255)), 1u);
  EXPECT_EQ(m.PenOf(RGBColor(250, 250, 250)), 0u);
  EXPECT_EQ(m.ColorOf(RGBColor(120, 120, 250)), RGBColor(128, 128, 255));
}

// ---- The pen set as typed ----

TEST(PenSetTextTest, ParsesInPlottingOrder) {
  EXPECT_EQ(ParsePenSet("ff0000,#00FF00, 0000ff"),
            (std::vector<TColor>{RGBColor(255, 0, 0), RGBColor(0, 255, 0), RGBColor(0, 0, 255)}));
  EXPECT_EQ(PenSetText(ParsePenSet("FFFF00,00c0ff")), "FFFF00,00C0FF");
}

TEST(PenSetTextTest, MistakesAreNamed) {
  const std::pair<const char*, const char*> bad[] = {
      {"", "Not a pen colour"},        {"FF0000,", "Not a pen colour"}, {"red", "\"red\""},
      {"FF00001", "Not a pen colour"}, {"GG0000", "Not a pen colour"},  {"FF0000,ff0000", "twice"}};
  for (const auto& [text, says] : bad) {
    try {
      ParsePenSet(text);
      ADD_FAILURE() << text << " was taken";
    } catch (const EDrawingError& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << text << ": " << e.what();
    }
  }
  std::string many;
  for (int i = 0; i <= kMostPens; ++i) many += (i ? "," : "") + PenSetText({RGBColor(uint8_t(i), 0, 0)});
  EXPECT_THROW(ParsePenSet(many), EDrawingError);
}

// ---- Choosing pens ----

std::vector<TPaletteColor> GreyRamp(int Levels) {
  std::vector<TPaletteColor> p;
  for (int i = 0; i < Levels; ++i) {
    const auto v = static_cast<uint8_t>(i * 255 / (Levels - 1));
    p.push_back({RGBColor(v, v, v), 1.0});
  }
  return p;
}

TEST(EvenlySpreadPensTest, SpreadOverTheColoursLightToDark) {
  const std::vector<TColor> pens = EvenlySpreadPens(GreyRamp(256), 4);
  ASSERT_EQ(pens.size(), 4u);
  // Four even groups of lightness: their middles near 7/8, 5/8, 3/8 and 1/8 of the way up.
  const double expected[] = {87.5, 62.5, 37.5, 12.5};
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(ColorToLab(pens[i]).L, expected[i], 4.0) << i;
  for (TColor c : pens) EXPECT_TRUE(RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c)) << "a colour of the palette";
}

TEST(EvenlySpreadPensTest, FewerColoursThanPens) {
  const std::vector<TPaletteColor> two{{clBlack, 5.0}, {RGBColor(255, 255, 0), 1.0}};
  EXPECT_EQ(EvenlySpreadPens(two, 4), (std::vector<TColor>{RGBColor(255, 255, 0), clBlack}));
  EXPECT_TRUE(EvenlySpreadPens({}, 4).empty());
  EXPECT_TRUE(EvenlySpreadPens(two, 0).empty());
}

// ---- A gradient figure with a pen set ----

// The machine of the other vector tests in the distance gradient: every segment a colour of
// its own, a rainbow from fuchsia round to red.
const TDrawingRun& GradientRun() {
  static TDrawingRun* run = [] {
    // Large enough a figure that nothing is cut away at its edges.
    auto* r = new TDrawingRun(1200, 900);
    r->Colouring.Settings.Mode = lcDistance;
    r->Colouring.Settings.PixelRange = 120;
    r->Colouring.Settings.PenWidth = 3;
    r->Run(1500);
    return r;
  }();
  return *run;
}

TExportOptions FourPens(bool Plotter = true) {
  TExportOptions o;
  o.Plotter = Plotter;
  o.PenCount = 4;
  return o;
}

TEST(PenSetDrawingTest, EveryPathInAPenAndNothingLost) {
  const TStrokeRecord& r = GradientRun().Record;
  const std::vector<TColor> pens = PensFor(r, FourPens());
  ASSERT_EQ(pens.size(), 4u);
  const TVectorDocument d = BuildVectorDocument(r, FourPens());
  EXPECT_EQ(d.Pens, pens);
  ASSERT_EQ(d.Layers.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(d.Layers[i].Color, pens[i]) << "layers in the pen set's order";
    EXPECT_EQ(d.Layers[i].Pen, int(i + 1));
    EXPECT_EQ(d.Layers[i].Pause, i ? lpPenChange : lpNone);
  }
  TExportOptions every;
  every.Plotter = true;
  const TPlotStatistics all = PlotStatistics(BuildVectorDocument(r, every), every.Motion);
  const TPlotStatistics four = PlotStatistics(d, every.Motion);
  EXPECT_NEAR(four.DrawnMM, all.DrawnMM, all.DrawnMM * 1e-9) << "every stroke is drawn by some pen";
  EXPECT_EQ(four.Pauses, 3u);
  EXPECT_LT(four.PenLifts * 4, all.PenLifts);
  double perPen = 0.0;
  for (const auto& p : four.Pens) perPen += p.DrawnMM;
  EXPECT_NEAR(perPen, four.DrawnMM, 1e-6);
  EXPECT_LT(four.TravelMM, four.TravelBeforeMM);
}

// Strokes that go on one from the other in one pen are one path: in figure mode (drawing
// order kept) there is a path for every change of pen along the drawing, and no more.
TEST(PenSetDrawingTest, ConsecutiveStrokesOfAPenAreOnePath) {
  const TStrokeRecord& r = GradientRun().Record;
  TPenMapper m(PensFor(r, FourPens()));
  size_t changes = 1;
  for (size_t i = 1; i < r.PolylineCount(); ++i) {
    const TPolyline &a = r.Polyline(i - 1), &b = r.Polyline(i);
    const bool joined = size_t(b.First) + 1 == size_t(a.First) + a.Count;
    changes += !joined || m.PenOf(a.Color) != m.PenOf(b.Color);
  }
  const TVectorDocument d = BuildVectorDocument(r, FourPens(false));
  EXPECT_EQ(d.PathCount(), changes);
  EXPECT_LT(d.PathCount() * 4, r.PolylineCount());
}

// Each pen's lines lie where the raster figure has that pen's nearest colour.
TEST(PenSetDrawingTest, PensLieWhereTheFigureHasTheirColour) {
  const TDrawingRun& run = GradientRun();
  const TVectorDocument d = BuildVectorDocument(run.Record, FourPens(false));
  TPenMapper m(d.Pens);
  size_t agree = 0, looked = 0;
  for (const TDocPath& p : d.Layers[0].Paths)
    for (size_t k = p.First + 1; k < p.First + p.Count; ++k) {
      // The middle of each segment; the page's pixel edges are half a pixel out from centres.
      const int x = static_cast<int>(std::floor((d.Points[k - 1].X + d.Points[k].X) / 2.0));
      const int y = static_cast<int>(std::floor((d.Points[k - 1].Y + d.Points[k].Y) / 2.0));
      if (x < 0 || y < 0 || x >= 1200 || y >= 900) continue;
      ++looked;
      agree += m.ColorOf(run.Sim.FigureImage.GetPixel(x, y)) == p.Color;
    }
  ASSERT_GT(looked, 1000u);
  // Where lines cross, the one drawn later shows in the raster.
  EXPECT_GE(double(agree) / double(looked), 0.9) << agree << " of " << looked;
}

TEST(PenSetDrawingTest, PenSetWinsOverCountAndUnusedPensKeepTheirNumbers) {
  TExportOptions o;
  o.Plotter = true;
  o.Pens = {RGBColor(0, 255, 255), RGBColor(1, 2, 3), RGBColor(255, 0, 255)};
  const TVectorDocument d = BuildVectorDocument(GradientRun().Record, o);
  ASSERT_FALSE(d.Layers.empty());
  std::set<int> numbers;
  for (const TDocLayer& l : d.Layers) {
    numbers.insert(l.Pen);
    EXPECT_EQ(l.Color, o.Pens[size_t(l.Pen - 1)]);
  }
  o.PenCount = 3;
  EXPECT_THROW(BuildVectorDocument(GradientRun().Record, o), EDrawingError) << "both a count and a set";
}

// The machine formats: a pen change is one pause in G-code, one SP in HPGL, one labelled layer
// in SVG.
TEST(PenSetDrawingTest, EveryFormatChangesPenOncePerPen) {
  TTempDir dir;
  const TStrokeRecord& r = GradientRun().Record;
  ExportDrawing(r, FourPens(), dir.File("d.gcode"));
  ExportDrawing(r, FourPens(), dir.File("d.hpgl"));
  ExportDrawing(r, FourPens(), dir.File("d.svg"));
  const TGCodeRead g = ReadGCode(ReadText(dir.File("d.gcode")), TPlotMotion());
  EXPECT_TRUE(g.Errors.empty());
  EXPECT_EQ(g.PauseComments.size(), 3u);
  const std::string hpgl = ReadText(dir.File("d.hpgl"));
  size_t at = 0;
  for (int pen = 1; pen <= 4; ++pen) {
    at = hpgl.find("SP" + std::to_string(pen) + ";", at);
    EXPECT_NE(at, std::string::npos) << "pen " << pen << " in order";
  }
  size_t sp = 0;
  for (size_t at = hpgl.find("SP"); at != std::string::npos; at = hpgl.find("SP", at + 1)) ++sp;
  EXPECT_EQ(sp, 5u) << "SP1 to SP4 and SP0 at the end";
  std::vector<std::string> labels;
  for (const std::string& tag : Tags(ReadText(dir.File("d.svg")), "g"))
    labels.push_back(Attribute(tag, "inkscape:label"));
  const std::vector<TColor> pens = PensFor(r, FourPens());
  ASSERT_EQ(labels.size(), 4u);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(labels[i], (i ? "!" : "") + std::to_string(i + 1) + " " + PenColorName(pens[i]));
}

// ---- Ordering ----

struct TSegments {
  std::vector<TDocPath> Paths;
  std::vector<TDocPoint> Points;
};

TSegments RandomSegments(int N, unsigned Seed) {
  std::mt19937 rng(Seed);
  std::uniform_real_distribution<double> at(0, 200), step(-5, 5);
  TSegments s;
  for (int i = 0; i < N; ++i) {
    const TDocPoint a{at(rng), at(rng)};
    s.Paths.push_back({s.Points.size(), 2});
    s.Points.push_back(a);
    s.Points.push_back({a.X + step(rng), a.Y + step(rng)});
  }
  return s;
}

TEST(PathOrderTest, TwoOptKeepsEveryPathAndShortensTheTravel) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    const TSegments s = RandomSegments(400, seed);
    std::vector<TPathRef> order = NearestNeighbourOrder(s.Paths, s.Points, {0, 0});
    const double greedy = OrderTravel(order, s.Paths, s.Points, {0, 0});
    ImproveOrder(order, s.Paths, s.Points, {0, 0}, 10000000);
    std::vector<uint32_t> seen;
    for (const TPathRef& r : order) seen.push_back(r.Path);
    std::sort(seen.begin(), seen.end());
    for (uint32_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], i) << "each path once";
    EXPECT_LT(OrderTravel(order, s.Paths, s.Points, {0, 0}), greedy * 0.97) << "seed " << seed;
  }
}

// Small enough to try every order and every single reversal: the result is a 2-opt optimum
// (no run plotted the other way round shortens it) and not far from the best order.
TEST(PathOrderTest, NoReversalHelpsAndNearTheBest) {
  for (const unsigned seed : {5u, 9u, 11u}) {
    const TSegments s = RandomSegments(5, seed);
    std::vector<int> perm{0, 1, 2, 3, 4};
    double best = 1e18;
    do {
      for (int flips = 0; flips < 32; ++flips) {
        std::vector<TPathRef> o;
        for (int i = 0; i < 5; ++i) o.push_back({uint32_t(perm[size_t(i)]), ((flips >> i) & 1) != 0});
        best = std::min(best, OrderTravel(o, s.Paths, s.Points, {0, 0}));
      }
    } while (std::next_permutation(perm.begin(), perm.end()));
    std::vector<TPathRef> order = NearestNeighbourOrder(s.Paths, s.Points, {0, 0});
    ImproveOrder(order, s.Paths, s.Points, {0, 0}, 1000000);
    const double travel = OrderTravel(order, s.Paths, s.Points, {0, 0});
    for (size_t i = 1; i < 5; ++i)
      for (size_t j = i; j < 5; ++j) {
        std::vector<TPathRef> other = order;
        std::reverse(other.begin() + long(i), other.begin() + long(j) + 1);
        for (size_t k = i; k <= j; ++k) other[k].Reversed = !other[k].Reversed;
        EXPECT_GE(OrderTravel(other, s.Paths, s.Points, {0, 0}), travel - 1e-9)
            << "seed " << seed << ": " << i << ".." << j;
      }
    EXPECT_LE(travel, best * 1.25) << "seed " << seed;
  }
}

TEST(PathOrderTest, ProgressRunsToTheEndAndFalseCancels) {
  const TSegments s = RandomSegments(3000, 4);
  std::vector<TPathRef> order = NearestNeighbourOrder(s.Paths, s.Points, {0, 0});
  double last = -1.0;
  bool rising = true;
  ImproveOrder(order, s.Paths, s.Points, {0, 0}, 10000000, [&](double Done) {
    rising = rising && Done >= last;
    last = Done;
    return true;
  });
  EXPECT_TRUE(rising);
  EXPECT_DOUBLE_EQ(last, 1.0);
  EXPECT_THROW(ImproveOrder(order, s.Paths, s.Points, {0, 0}, 10000000, [](double) { return false; }),
               EDrawingCancelled);
  TExportOptions o = FourPens();
  EXPECT_THROW(BuildVectorDocument(GradientRun().Record, o, [](double) { return false; }), EDrawingCancelled);
}

// ---- Ink load ----

TEST(InkLoadTest, MostPathInAnySquareCentimetre) {
  TVectorDocument d;
  d.Width = d.Height = 100.0;
  d.Millimetres = d.Layered = true;
  d.Layers.push_back({clBlack, {}, 1});
  // Eleven 8 mm lines 0.5 mm apart: 88 mm within one square; one long line far away.
  for (int i = 0; i <= 10; ++i) {
    d.Layers[0].Paths.push_back({d.Points.size(), 2});
    d.Points.push_back({30.0 + 0.5 * i, 40.0});
    d.Points.push_back({30.0 + 0.5 * i, 48.0});
  }
  d.Layers[0].Paths.push_back({d.Points.size(), 2});
  d.Points.push_back({70, 5});
  d.Points.push_back({70, 95});
  const TInkLoad load = InkLoad(d);
  EXPECT_NEAR(load.MM, 88.0, 1e-6);
  EXPECT_NEAR(load.X, 32.5, 4.0);
  EXPECT_NEAR(load.Y, 44.0, 4.0);
  TPlotStatistics s;
  s.InkLoad = load;
  EXPECT_EQ(InkLoadWarning(s, 100.0), "");
  EXPECT_NE(InkLoadWarning(s, 50.0).find("88 mm within one 1 cm square"), std::string::npos) << InkLoadWarning(s, 50.0);
}

}  // namespace
