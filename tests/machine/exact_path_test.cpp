#include "machine/exact_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace trochodraw;

double AngleGap(double A, double B) {
  const double d = std::fmod(std::fabs(A - B), 360.0);
  return std::min(d, 360.0 - d);
}

struct TPathCase {
  const char* Name;
  TMachineInputs Machine;
  double RPM1, RPM2;
  bool Accelerate;
  double Scale, OffX, OffY;
  TMachineAngles Angles;
};

const TPathCase kCases[] = {
    {"Mobius",
     {75.06, 75.06, pmOuterPlanet, amPantograph, 350},
     77.6,
     77.6,
     false,
     1.0,
     0,
     0,
     {18.5, 335.5, 284.7, 327.7}},
    {"inner T-bar", {40, 90, pmInnerPlanet, amTBar, 350}, -33.3, 51.7, false, 1.4, 20, -15, {0, 90, 180, 270}},
    {"two wheels accelerated",
     {74.95, 60, pmTwoWheel, amPantograph, 420},
     75.5,
     -20.25,
     true,
     0.8,
     0,
     0,
     {10, 20, 30, 40}},
    {"one wheel still", {100, 1, pmOuterPlanet, amPantograph, 350}, 0, 99.99, false, 2.0, -40, 30, {0, 0, 0, 0}},
};

// The pen after each tick of a run of the timer's tick is where the exact path puts it.
TEST(ExactPathTest, FollowsTheTicksOfARun) {
  for (const TPathCase& c : kCases) {
    TLineColoring lc;
    TSimulation sim(lc);
    sim.Settings.Machine = c.Machine;
    sim.Settings.RPM1 = c.RPM1;
    sim.Settings.RPM2 = c.RPM2;
    sim.Settings.Accelerate = c.Accelerate;
    sim.Settings.Scale = c.Scale;
    sim.Settings.OffX = c.OffX;
    sim.Settings.OffY = c.OffY;
    sim.MechanismDrawing = false;
    sim.MechanismImage = TBitmap(1, 1);
    sim.FigureImage = TBitmap(64, 48);  // the strokes do not matter here, only where they end
    sim.Initialise();
    sim.SetAngles(c.Angles[0], c.Angles[1], c.Angles[2], c.Angles[3]);
    TExactPath path(sim.Settings, c.Angles, 64, 48);
    EXPECT_NEAR(VecDistance(path.PenAt(0),
                            [&] {
                              sim.MapToFigure();
                              return sim.Machine.PenPoint;
                            }()),
                0.0, 1e-9)
        << c.Name;
    double worstPen = 0, worstAngle = 0;
    for (int64_t n = 1; n <= 20000; ++n) {
      sim.Timer1Timer();
      if (n % 97 != 0 && n != 20000) continue;
      const TMachineAngles a = path.AnglesAt(n);
      const double tick[4] = {sim.Machine.Wheel1.Angle, sim.Machine.Wheel2.Angle, sim.Machine.Planet1.Angle,
                              sim.Machine.Planet2.Angle};
      for (size_t i = 0; i < 4; ++i) worstAngle = std::max(worstAngle, AngleGap(a[i], tick[i]));
      worstPen = std::max(worstPen, VecDistance(path.PenAt(n), sim.PrevPoint));
    }
    EXPECT_LT(worstAngle, 1e-8) << c.Name;
    EXPECT_LT(worstPen, 1e-6) << c.Name;
    // The phases the line colouring reads at the end of a tick.
    const TMachineAngles end = path.AnglesAt(20000);
    EXPECT_NEAR(TExactPath::Phase1(end), sim.Phase1, 1e-8) << c.Name;
    EXPECT_NEAR(TExactPath::Phase2(end), sim.Phase2, 1e-8) << c.Name;
  }
}

// A tick far into a figure costs no more and is no less precise than the first: the cursor
// walking there one tick at a time and the direct look-up agree, also before the start.
TEST(ExactPathTest, AnyTickDirectlyOrStepByStep) {
  for (const TPathCase& c : kCases) {
    TTickSettings s;
    s.Machine = c.Machine;
    s.RPM1 = c.RPM1;
    s.RPM2 = c.RPM2;
    s.Accelerate = c.Accelerate;
    const TExactPath path(s, c.Angles, 640, 480);
    for (int64_t start : {int64_t(-5), int64_t(0), int64_t(9'352'000), int64_t(4'000'000'000'000LL)}) {
      TExactPath::TCursor cursor(path, start);
      for (int64_t n = start; n < start + 600; ++n, cursor.Next()) {
        const TMachineAngles walked = cursor.Angles(), direct = path.AnglesAt(n);
        for (size_t i = 0; i < 4; ++i) {
          ASSERT_EQ(walked[i], direct[i]) << c.Name << " tick " << n << " angle " << i;
          ASSERT_GE(direct[i], 0.0);
          ASSERT_LT(direct[i], 360.0);
        }
      }
    }
  }
}

// Whole turns come back exactly: after the figure's period every angle is its start angle.
TEST(ExactPathTest, ThePeriodBringsEveryAngleBack) {
  const TPathCase& c = kCases[0];
  TTickSettings s;
  s.Machine = c.Machine;
  s.RPM1 = c.RPM1;
  s.RPM2 = c.RPM2;
  const TFigurePeriod period = FigurePeriod(s);
  ASSERT_TRUE(period.Exact);
  ASSERT_EQ(period.Ticks, 9'352'500u);
  TExactPath path(s, c.Angles, 640, 480);
  const TMachineAngles start = path.AnglesAt(0), end = path.AnglesAt(static_cast<int64_t>(period.Ticks));
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(start[i], end[i]) << i;
  EXPECT_EQ(path.PenAt(0), path.PenAt(static_cast<int64_t>(period.Ticks)));
  // Half a tick on, the angles have turned by half their rates.
  const TMachineAngles half = path.AnglesAt(0, 0.5);
  EXPECT_NEAR(AngleGap(half[0], start[0]), 77.6 * 0.06 / 2, 1e-9);
}

}  // namespace
