/*
 * Drives TSimulation tick by tick and records what it emits: the fixture registers one watcher as
 * both figure output and view, so each stroke's step, drawn flag and end point, and each mechanism
 * redraw, land in the test's own lists. Settings are filled before Initialise. The tests check how
 * a tick is cut into sub-steps, what pen-up and clearing do to the first stroke, and how PhaseDiff
 * wraps.
 */
#include "machine/simulation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace trochodraw;

namespace {

// The worked example: 350-pixel pane, 640 x 480 figure, scale 1, radii 74.95, speeds 75.5,
// angles 0, pantograph, two wheels.
class TickTest : public ::testing::Test {
 protected:
  // Colouring is declared before Sim, so it is built before Sim's constructor takes it, and Watch
  // is ready when the body registers it.
  TickTest() : Sim(Colouring) {
    Sim.Settings.Machine = {74.95, 74.95, pmTwoWheel, amPantograph, 350};
    Sim.Settings.RPM1 = Sim.Settings.RPM2 = 75.5;
    Sim.Initialise();
    Sim.AddOutput(Watch);
    Sim.View = &Watch;
  }

  // Every sub-step's stroke, and the mechanism's redraws.
  struct TWatch : TFigureOutput, TSimulationView {
    TickTest* Test;
    explicit TWatch(TickTest* T) : Test(T) {}
    void Strokes(std::span<const TTracedStroke> Batch) override {
      for (const TTracedStroke& s : Batch) Test->Steps.push_back({s.Step, s.Drawn, s.To});
    }
    void MechanismDrawn() override { ++Test->MechanismDraws; }
  };

  struct Step {
    int n;
    bool drawn;
    TVector2 at;
  };
  TLineColoring Colouring;
  TSimulation Sim;
  std::vector<Step> Steps;
  int MechanismDraws = 0;
  TWatch Watch{this};
};

TEST_F(TickTest, DegreesPerStep) {
  // The result is proportional to speed over the first argument: 4.53 at 1, half that, 2.265, at
  // 2.
  EXPECT_NEAR(Sim.DegreesPerStep(1, 75.5), 4.53, 1e-12);
  EXPECT_NEAR(Sim.DegreesPerStep(2, 75.5), 2.265, 1e-12);
}

TEST_F(TickTest, FirstTickCutsIntoManyShortStepsFromTheOrigin) {
  EXPECT_NEAR(Sim.ProbeStroke(4.53, 4.53), 377.9, 0.05);
  EXPECT_EQ(Sim.Machine.Wheel1.Angle, 0.0) << "the probe restores the angles";

  MechanismDraws = 0;
  Sim.Timer1Timer();
  // A first stroke of about 377.9 pixels gives trunc(377.9 / 10) + 1 = 38 sub-steps; the first is
  // pen-up, leaving 37 drawn, which is also the colouring's step count.
  ASSERT_EQ(Steps.size(), 38u);
  EXPECT_FALSE(Steps.front().drawn) << "pen up: the first sub-step only records its point";
  for (size_t i = 1; i < Steps.size(); ++i) EXPECT_TRUE(Steps[i].drawn);
  EXPECT_NEAR(Sim.PrevPoint.X, 323.55, 0.005);
  EXPECT_NEAR(Sim.PrevPoint.Y, 195.21, 0.005);
  EXPECT_NEAR(Sim.Machine.Wheel1.Angle, 4.53, 1e-9);
  EXPECT_NEAR(Sim.Machine.Planet1.Angle, 341.916, 1e-3);
  EXPECT_EQ(MechanismDraws, 2) << "first and last sub-step";
  EXPECT_EQ(Colouring.StepCount(), 37);
}

TEST_F(TickTest, SecondTickIsOneSegment) {
  Sim.Timer1Timer();
  Steps.clear();
  MechanismDraws = 0;
  Sim.Timer1Timer();
  // From (323.55, 195.21) to (327.08, 195.63) is about 3.6 pixels, so trunc(0.36) + 1 = 1
  // sub-step.
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_NEAR(Steps[0].at.X, 327.08, 0.005);
  EXPECT_NEAR(Steps[0].at.Y, 195.63, 0.005);
  EXPECT_EQ(MechanismDraws, 1);
}

TEST_F(TickTest, AcceleratedSecondTickTurnsTenTimesAsFar) {
  Sim.Timer1Timer();
  Sim.Settings.Accelerate = true;
  const double a = Sim.Machine.Wheel1.Angle;
  // With Accelerate the tick turns 45.3 degrees, ten times 4.53, as the angle check after the tick
  // confirms.
  EXPECT_NEAR(Sim.ProbeStroke(45.3, 45.3), 34.6, 0.05);
  Steps.clear();
  Sim.Timer1Timer();
  EXPECT_EQ(Steps.size(), 35u);
  EXPECT_NEAR(Sim.Machine.Wheel1.Angle, a + 45.3, 1e-9);
}

TEST_F(TickTest, StandingMachineStillConsultsTheColouring) {
  Sim.Timer1Timer();
  // With both speeds 0 the pen stays put, yet the tick still emits one drawn stroke and advances
  // the colouring by one step.
  Sim.Settings.RPM1 = Sim.Settings.RPM2 = 0;
  const int before = Colouring.StepCount();
  Steps.clear();
  Sim.Timer1Timer();
  ASSERT_EQ(Steps.size(), 1u);
  EXPECT_TRUE(Steps[0].drawn);
  EXPECT_EQ(Colouring.StepCount(), before + 1);
}

TEST_F(TickTest, ClearFigureLiftsThePenButKeepsPrevPoint) {
  Sim.Timer1Timer();
  const TVector2 last = Sim.PrevPoint;
  // After ClearFigure(false) the pen is up, so the next tick's first stroke only records its point
  // instead of joining the kept PrevPoint.
  Sim.ClearFigure(false);
  EXPECT_FALSE(Sim.PenDown);
  EXPECT_EQ(Sim.PrevPoint, last);
  Steps.clear();
  Sim.Timer1Timer();
  ASSERT_FALSE(Steps.empty());
  EXPECT_FALSE(Steps[0].drawn);
}

TEST_F(TickTest, StrokesLandInTheFigureAlsoAfterItBecame24Bit) {
  for (bool antialias : {true, false}) {
    Sim.Settings.Antialias = antialias;
    Sim.ClearFigure(false);
    // Switching the figure to 24-bit after clearing must not stop strokes reaching it; more than
    // 20 non-white pixels after ten ticks shows they did.
    Sim.FigureImage.SetPixelFormat(TPixelFormat::pf24bit);
    for (int i = 0; i < 10; ++i) Sim.Timer1Timer();
    int dark = 0;
    for (int y = 0; y < Sim.FigureImage.Height(); ++y)
      for (int x = 0; x < Sim.FigureImage.Width(); ++x) dark += Sim.FigureImage.GetPixel(x, y) != clWhite;
    EXPECT_GT(dark, 20) << "antialias " << antialias;
  }
}

TEST(PhaseTest, PhaseDiffStaysInHalfOpenRange) {
  struct {
    double x, y, expect;
  } cases[] = {{350, 10, -20}, {10, 350, 20}, {180, 0, -180}, {0, 180, -180}, {0, 0, 0}};
  // The cases fit x − y wrapped into [−180, 180): 350 − 10 = 340 becomes −20, and 180 − 0 = 180
  // becomes −180.
  for (auto c : cases) EXPECT_DOUBLE_EQ(TSimulation::PhaseDiff(c.x, c.y), c.expect) << c.x << " " << c.y;
}

}  // namespace
