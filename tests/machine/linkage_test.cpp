/*
 * Checks TMachine's solved linkage against hand-worked coordinates: each test fills
 * TMachineInputs, calls Initialise, then SolveMachine with both wheel turns, and reads wheel,
 * planet, attachment and pen positions back. The fixture's 350-pixel machine at 75 percent radii
 * fixes every expected number. A parameterised suite compares solves given a true fourth argument
 * against plain solves, bit for bit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "machine/linkage.h"

using namespace trochodraw;

namespace {

// Each axis is compared on its own within eps; an eps of 0 demands an exact match.
void ExpectNear(TVector2 a, TVector2 b, double eps = 1e-3) {
  EXPECT_NEAR(a.X, b.X, eps);
  EXPECT_NEAR(a.Y, b.Y, eps);
}

// The machine at 350 pixels wide, both radii 75 percent, all angles 0.
class LinkageTest : public ::testing::Test {
 protected:
  // Initialise must run before SolveMachine; both wheels get the same turn.
  TMachine Solved(TPlanetMode mode, TArmMode arm, double turn = 0.0) {
    TMachine m;
    TMachineInputs in{75, 75, mode, arm, 350};
    m.Initialise(in);
    EXPECT_TRUE(m.SolveMachine(in, turn, turn));
    return m;
  }
};

TEST_F(LinkageTest, WheelsAndPlanetsTakeTheirPlaces) {
  const TMachine m = Solved(pmTwoWheel, amPantograph);
  // The expected numbers fit centres at 0.32 and 0.68 of 350 (112 and 238), a rod spanning the 126
  // between them, wheel radius 45 so planets sit at 100 − 45 = 55, and planet radius 60 − 45 = 15.
  ExpectNear(m.Wheel1.Center, {112, 100});
  ExpectNear(m.Wheel2.Center, {238, 100});
  EXPECT_EQ(m.RodLength, 126);
  EXPECT_DOUBLE_EQ(m.Planet1.Radius, 15);
  ExpectNear(m.Planet1.Center, {112, 55});
  ExpectNear(m.Planet2.Center, {238, 55});
}

TEST_F(LinkageTest, PantographClosesBelowTheWheels) {
  const TMachine m = Solved(pmTwoWheel, amPantograph);
  const auto& L = m.PantographLinkage;
  ExpectNear(m.Attach1, {112, 55});
  ExpectNear(m.Attach2, {238, 55});
  // Two 126-long arms from attachments 126 apart form an equilateral triangle, so the joint lies
  // midway at x 175 and 63√3 ≈ 109.1 below.
  ExpectNear(L.Joint, {175, 55 + 63 * std::sqrt(3.0)});
  ExpectNear(L.End1, {205, 216.081});
  ExpectNear(L.End2, {145, 216.081});
  ExpectNear(L.Pen, {175, 268.042});
  ExpectNear(m.PenPoint, L.Pen, 0);

  const TMachine outer = Solved(pmOuterPlanet, amPantograph);
  // Outer-planet attachments sit 15 higher, at the rim, and the pen shifts up the same 15: 268.042
  // − 15 = 253.042.
  ExpectNear(outer.Attach1, {112, 40});
  ExpectNear(outer.Attach2, {238, 40});
  ExpectNear(outer.PenPoint, {175, 253.042});
}

TEST_F(LinkageTest, TBarHangsItsPenBelowTheBar) {
  const TMachine m = Solved(pmTwoWheel, amTBar);
  const auto& L = m.TBarLinkage;
  ExpectNear(L.Anchor, {238, 55});
  ExpectNear(L.Guide, {112, 55});
  // The bar end 38 lies 200 from the anchor at 238; the middle 138 lies 100 from it, and the pen
  // hangs 200 below.
  ExpectNear(L.BarEnd, {38, 55});
  ExpectNear(L.Middle, {138, 55});
  ExpectNear(L.Pen, {138, 255});
}

TEST_F(LinkageTest, PlanetsTurnByTheirRatio) {
  struct {
    TPlanetMode mode;
    double angle;
  } cases[] = {{pmOuterPlanet, 341.88}, {pmInnerPlanet, 18.12}, {pmTwoWheel, 341.88}};
  // Four times the 4.53-degree turn is 18.12; outer and two-wheel planets turn the other way,
  // wrapping to 341.88.
  for (auto c : cases) {
    const TMachine m = Solved(c.mode, amPantograph, 4.53);
    EXPECT_NEAR(m.Planet1.Angle, c.angle, 1e-9) << c.mode;
    EXPECT_NEAR(m.Planet2.Angle, c.angle, 1e-9) << c.mode;
  }
}

TEST_F(LinkageTest, FullRadiusGivesRatioSixty) {
  TMachine m;
  TMachineInputs in{100, 150, pmOuterPlanet, amPantograph, 350};
  m.Initialise(in);
  ASSERT_TRUE(m.SolveMachine(in, 1, 1));
  // A 1-degree turn with ratio 60, reversed, leaves the planet at 360 − 60 = 300.
  EXPECT_DOUBLE_EQ(m.Wheel1.Radius, 60);
  EXPECT_DOUBLE_EQ(m.Wheel2.Radius, 60) << "a spin value above 100 is clamped by the wheel";
  EXPECT_DOUBLE_EQ(m.Planet1.Radius, 0);
  EXPECT_DOUBLE_EQ(PlanetRatio(60, 0, pmOuterPlanet), 60);
  EXPECT_DOUBLE_EQ(PlanetRatio(60, 0, pmInnerPlanet), -60);
  EXPECT_NEAR(m.Planet1.Angle, 300, 1e-9);
}

}  // namespace

namespace {

// A solve that skips the rim points nobody reads must give the very same pen, attachments,
// angles and, once they are worked out for a drawing, rim points.
class AttachmentOnlySolveTest : public ::testing::TestWithParam<std::tuple<TPlanetMode, TArmMode>> {};

TEST_P(AttachmentOnlySolveTest, SameNumbersAsTheFullSolve) {
  const auto [mode, arm] = GetParam();
  const TMachineInputs in{63.5, 81.25, mode, arm, 351};
  TMachine full, quick;
  full.Initialise(in);
  quick.Initialise(in);
  uint64_t seed = 12345;
  // A fixed-seed 64-bit linear congruential generator keeps the run repeatable; the top 53 bits
  // over 2^53 give [0, 1), scaled to [−4.5, 4.5).
  auto next = [&seed] {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(seed >> 11) / 9007199254740992.0 * 9.0 - 4.5;
  };
  for (int i = 0; i < 2000; ++i) {
    const double d1 = next(), d2 = next();
    // The fourth argument is true on every seventh step, so both kinds of call mix on one machine;
    // ASSERT_EQ demands identical doubles.
    ASSERT_EQ(full.SolveMachine(in, d1, d2), quick.SolveMachine(in, d1, d2, i % 7 == 0));
    ASSERT_EQ(full.PenPoint, quick.PenPoint) << "step " << i;
    ASSERT_EQ(full.Attach1, quick.Attach1);
    ASSERT_EQ(full.Attach2, quick.Attach2);
    ASSERT_EQ(full.Planet2.Angle, quick.Planet2.Angle);
  }
  quick.RefreshRimPoints();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(full.Wheel1.RimPoints[k], quick.Wheel1.RimPoints[k]) << k;
    EXPECT_EQ(full.Planet2.RimPoints[k], quick.Planet2.RimPoints[k]) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryModeAndMechanism, AttachmentOnlySolveTest,
                         ::testing::Combine(::testing::Values(pmTwoWheel, pmOuterPlanet, pmInnerPlanet),
                                            ::testing::Values(amPantograph, amTBar)));

}  // namespace
