/*
 * Works out the machine's geometry. Initialise sets the maximum radii, places the wheels and
 * stores the raw radius values. Each SolveMachine then sizes wheels and planets from the
 * percentages and turns them by the given degrees. It mounts each planet on its wheel's attachment
 * point, picks the attachment points by mode, and closes the pantograph or T-bar to find the pen.
 * The RimPoints flag chooses between full rim updates and moving the attachment points only, with
 * the same pen.
 */
#include "machine/linkage.h"

#include <cmath>
#include <numbers>

namespace trochodraw {

double PlanetRatio(double MainMaxRadius, double PlanetRadius, TPlanetMode Mode) {
  if (!(PlanetRadius >= 1.0)) PlanetRadius = 1.0;
  // The ratio of circumferences reduces to MainMaxRadius / PlanetRadius: 60 and 15 give 4, or -4
  // for an inner planet. The check above also catches NaN and radii below 1, so the ratio stays
  // bounded.
  const double ratio = (2.0 * MainMaxRadius * std::numbers::pi) / (2.0 * PlanetRadius * std::numbers::pi);
  return Mode == pmInnerPlanet ? -ratio : ratio;
}

bool SolvePantograph(TVector2 A, TVector2 B, TPantographLinkage& L, double RA, double RB,
                     double ExtA, double ExtB, double PenRodA, double PenRodB) {
  TVector2 j1, j2;
  if (!CircleIntersect(A, B, RA, RB, j1, j2)) return false;
  L.Anchor1 = A;
  L.Anchor2 = B;
  L.Joint = j1;
  L.End1 = ExtendLine(A, L.Joint, ExtA);
  L.End2 = ExtendLine(B, L.Joint, ExtB);
  TVector2 q1, q2;
  if (!CircleIntersect(L.End1, L.End2, PenRodA, PenRodB, q1, q2)) return false;
  // Of the two meeting points of the pen rods, the one farther from the joint is taken as the pen.
  L.Pen = VecLength(VecSub(q1, L.Joint)) > VecLength(VecSub(q2, L.Joint)) ? q1 : q2;
  return true;
}

void SolveTBar(TVector2 A, TVector2 B, TTBarLinkage& L, double BarLength, double ArmLength) {
  L.Anchor = A;
  L.Guide = B;
  const double D = VecLength(VecSub(B, A));
  // BarEnd lies BarLength from A along A→B, extended past B by BarLength − D: with D = 126 and a
  // bar of 200, that is 74 beyond the guide.
  L.BarEnd = ExtendLine(A, B, BarLength - D);
  L.Middle = VecDiv(VecAdd(L.BarEnd, A), 2.0);
  TVector2 u = VecNormalize(VecSub(L.BarEnd, A));
  // A quarter turn about the origin makes the unit bar direction into the arm's direction, square
  // to the bar.
  VecRotate(u, TVector2{0.0, 0.0}, 90.0);
  L.Pen = VecAdd(L.Middle, VecScale(u, ArmLength));
}

void TMachine::Initialise(const TMachineInputs& In) {
  Wheel1.MaxRadius = kWheelMaxRadius;
  Wheel2.MaxRadius = kWheelMaxRadius;
  // PlaceWheels reads Wheel1.MaxRadius, so the maximum radii must be set before it.
  PlaceWheels(In.MechanismWidth);
  Planet1.MaxRadius = kWheelMaxRadius;
  Planet2.MaxRadius = kWheelMaxRadius;
  // The raw spin values; the first solve replaces them with the percentages.
  Wheel1.SetRadius(In.Radius1Percent);
  Wheel2.SetRadius(In.Radius2Percent);
  Wheel1.SetAngle(0.0);
  Wheel2.SetAngle(0.0);
}

void TMachine::PlaceWheels(int MechanismWidth) {
  // The wheels sit about the pane's centre, 2·(MaxRadius + 3) apart. With width 350 and radius 60,
  // the centres are (112, 100) and (238, 100) and RodLength is 126. An odd width loses its half
  // pixel to the integer division.
  const TVector2 M{static_cast<double>(MechanismWidth / 2), kWheelAxisY};
  const double k = Wheel1.MaxRadius + 3.0;
  Wheel1.SetCenter(VecSub(M, TVector2{k, 0.0}));
  Wheel2.SetCenter(VecAdd(M, TVector2{k, 0.0}));
  RodLength = static_cast<int32_t>(std::trunc(2.0 * Wheel1.MaxRadius)) + 6;
}

namespace {

// SetRadius's clamp, for the solve that sets fields directly.
double Clamped(double X, double MaxRadius) { return X > MaxRadius ? MaxRadius : X; }

}  // namespace

void TMachine::RefreshRimPoints() {
  for (TCircle* c : {&Wheel1, &Wheel2, &Planet1, &Planet2}) c->Update();
}

bool TMachine::SolveMachine(const TMachineInputs& In, double Delta1, double Delta2, bool RimPoints) {
  if (RimPoints) {
    PlaceWheels(In.MechanismWidth);
    // 74.95 % of 60 gives 44.97, and the planet takes the remainder, 15.03, so wheel and planet
    // together span MaxRadius.
    Wheel1.SetRadius(In.Radius1Percent / 100.0 * Wheel1.MaxRadius);
    Wheel2.SetRadius(In.Radius2Percent / 100.0 * Wheel2.MaxRadius);
    Planet1.SetRadius(Wheel1.MaxRadius - Wheel1.Radius);
    Planet2.SetRadius(Wheel2.MaxRadius - Wheel2.Radius);
    Wheel1.SetAngle(Wheel1.Angle + Delta1);
    Wheel2.SetAngle(Wheel2.Angle + Delta2);
    // The planets ride on the wheels' attachment points and turn by their ratio; centre and
    // angle are set together, so their rim points are worked out once.
    Planet1.SetCenterAndAngle(Wheel1.RimPoints[0],
                              Planet1.Angle - PlanetRatio(Wheel1.MaxRadius, Planet1.Radius, In.Mode) * Delta1);
    Planet2.SetCenterAndAngle(Wheel2.RimPoints[0],
                              Planet2.Angle - PlanetRatio(Wheel2.MaxRadius, Planet2.Radius, In.Mode) * Delta2);
  } else {
    // The same steps with the same numbers, each wheel's attachment point worked out once.
    const TVector2 M{static_cast<double>(In.MechanismWidth / 2), kWheelAxisY};
    const double k = Wheel1.MaxRadius + 3.0;
    RodLength = static_cast<int32_t>(std::trunc(2.0 * Wheel1.MaxRadius)) + 6;
    Wheel1.Radius = Clamped(In.Radius1Percent / 100.0 * Wheel1.MaxRadius, Wheel1.MaxRadius);
    Wheel2.Radius = Clamped(In.Radius2Percent / 100.0 * Wheel2.MaxRadius, Wheel2.MaxRadius);
    Planet1.Radius = Clamped(Wheel1.MaxRadius - Wheel1.Radius, Planet1.MaxRadius);
    Planet2.Radius = Clamped(Wheel2.MaxRadius - Wheel2.Radius, Planet2.MaxRadius);
    Wheel1.MoveAttachment(VecSub(M, TVector2{k, 0.0}), Wheel1.Angle + Delta1);
    Wheel2.MoveAttachment(VecAdd(M, TVector2{k, 0.0}), Wheel2.Angle + Delta2);
    // The wheels must be moved first: each planet's centre is its wheel's new RimPoints[0].
    Planet1.MoveAttachment(Wheel1.RimPoints[0],
                           Planet1.Angle - PlanetRatio(Wheel1.MaxRadius, Planet1.Radius, In.Mode) * Delta1);
    Planet2.MoveAttachment(Wheel2.RimPoints[0],
                           Planet2.Angle - PlanetRatio(Wheel2.MaxRadius, Planet2.Radius, In.Mode) * Delta2);
  }
  Attach1 = Wheel1.RimPoints[0];
  Attach2 = Wheel2.RimPoints[0];
  // Two-wheel mode joins the rods to the wheels themselves; both planet modes join them to the
  // planets.
  if (In.Mode != pmTwoWheel) {
    Attach1 = Planet1.RimPoints[0];
    Attach2 = Planet2.RimPoints[0];
  }
  if (In.Mechanism == amPantograph) {
    const double rod = RodLength;
    // A false return leaves the wheels and planets turned but PenPoint at its last value.
    if (!SolvePantograph(Attach1, Attach2, PantographLinkage, rod, rod, kPantographExtension,
                         kPantographExtension, kPantographPenRod, kPantographPenRod))
      return false;
    PenPoint = PantographLinkage.Pen;
  } else {
    // The bar is pinned on the right wheel's point and slides through the left one's.
    SolveTBar(Attach2, Attach1, TBarLinkage, kTBarLength, kTBarArm);
    PenPoint = TBarLinkage.Pen;
  }
  return true;
}

}  // namespace trochodraw
