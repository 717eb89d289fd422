/*
 * Gives the machine's four angles at any tick from exact rational rates. Each turn is kept as a
 * whole-number residue modulo a full turn, counted in units of 1/Denominator degree. The
 * constructor works out each angle's turn size and step, and solves the machine once to fix a
 * reference point. PenAt then solves the linkage at the given angles and maps the pen into figure
 * pixels. TCursor steps tick by tick by adding residues rather than multiplying, and angles whose
 * rate is not exact fall back to double arithmetic.
 */
#include "machine/exact_path.h"

#include <cmath>

namespace trochodraw {

namespace {

// (A * B) mod M for 0 <= A, B < M, without overflowing when the product does not fit.
TInt128 MulMod(TInt128 A, TInt128 B, TInt128 M) {
  // When A*B fits in 128 bits it is reduced at once. Otherwise double-and-add keeps every partial
  // sum below 2M: with A=5, B=6, M=7 the product fits, giving 30 % 7 = 2.
  TInt128 r;
  if (!__builtin_mul_overflow(A, B, &r)) return r % M;
  r = 0;
  while (B > 0) {
    if (B & 1) r = (r + A) % M;
    A = (A + A) % M;
    B >>= 1;
  }
  return r;
}

}  // namespace

TExactPath::TExactPath(const TTickSettings& Settings, const TMachineAngles& StartAngles, int FigureWidth,
                       int FigureHeight)
    : FSettings(Settings), FRates(ExactTickRates(Settings)), FWidth(FigureWidth), FHeight(FigureHeight) {
  for (int i = 0; i < 4; ++i) {
    FStart[static_cast<size_t>(i)] = WrapValue(StartAngles[static_cast<size_t>(i)], 0.0, 360.0);
    const TExactRate& r = FRates.Angle[i];
    // An inexact angle gets a turn of 1 and a step of 0, so its residue stays 0 and AngleOf uses
    // the double rate instead.
    FTurn[i] = r.Exact ? 360 * r.Denominator : 1;
    // The double modulo makes a backward rate a forward step: numerator -90, denominator 1 gives
    // turn 360 and step (-90 + 360) % 360 = 270.
    FStep[i] = r.Exact ? ((r.Numerator % FTurn[i]) + FTurn[i]) % FTurn[i] : 0;
  }
  FMachine.Initialise(FSettings.Machine);
  FMachine.SolveMachine(FSettings.Machine, 0.0, 0.0);
  const TVector2 mid = VecDiv(VecAdd(FMachine.Wheel1.Center, FMachine.Wheel2.Center), 2.0);
  // The reference is a fixed offset, chosen by mechanism type, from the midpoint of the two wheel
  // centres; MapToFigure subtracts it.
  const TVector2 off = FSettings.Machine.Mechanism == amPantograph ? TVector2{0.0, 213.0} : TVector2{-37.0, 200.0};
  FReference = VecAdd(mid, off);
}

TInt128 TExactPath::Residue(int Angle, int64_t Tick) const {
  if (!FRates.Angle[Angle].Exact) return 0;
  // Reducing the tick first keeps both factors of MulMod below the turn. A negative tick is
  // brought into range, so tick -1 with a turn of 360 gives 359.
  TInt128 n = TInt128(Tick) % FTurn[Angle];
  if (n < 0) n += FTurn[Angle];
  return MulMod(n, FStep[Angle], FTurn[Angle]);
}

double TExactPath::AngleOf(int Angle, TInt128 Residue, int64_t Tick, double Fraction) const {
  const TExactRate& r = FRates.Angle[Angle];
  double turned;
  if (r.Exact)
    turned = static_cast<double>(Residue) / static_cast<double>(r.Denominator);
  else
    turned = std::fmod(static_cast<double>(Tick) * r.Degrees, 360.0);
  // The fraction of the next tick always uses the double rate, exact or not.
  return WrapValue(FStart[static_cast<size_t>(Angle)] + turned + Fraction * r.Degrees, 0.0, 360.0);
}

TMachineAngles TExactPath::AnglesAt(int64_t Tick, double Fraction) const {
  TMachineAngles a;
  for (int i = 0; i < 4; ++i) a[static_cast<size_t>(i)] = AngleOf(i, Residue(i, Tick), Tick, Fraction);
  return a;
}

double TExactPath::Phase1(const TMachineAngles& A) { return TSimulation::PhaseDiff(A[1], A[0]); }
double TExactPath::Phase2(const TMachineAngles& A) { return TSimulation::PhaseDiff(A[3], A[2]); }

TVector2 TExactPath::MechanismPenAt(const TMachineAngles& Angles) {
  // The wheels take their angles; the solve then turns nothing, places the planets on the
  // wheels and closes the linkage, working out only the attachment points (nobody draws the
  // mechanism here).
  TMachine& m = FMachine;
  m.Wheel1.Angle = Angles[0];
  m.Wheel2.Angle = Angles[1];
  m.Planet1.Angle = Angles[2];
  m.Planet2.Angle = Angles[3];
  m.SolveMachine(FSettings.Machine, 0.0, 0.0, false);
  return FMachine.PenPoint;
}

TVector2 TExactPath::MapToFigure(TVector2 MechanismPoint) const {
  // The operations of the tick's own map, in its order, so that equal angles give equal bits.
  TVector2 p = VecSub(MechanismPoint, FReference);
  p = VecScale(p, FSettings.Scale);
  // Width and height are halved in integers before conversion, so a width of 201 gives 100, not
  // 100.5.
  p = VecAdd(p, TVector2{static_cast<double>(FWidth / 2), static_cast<double>(FHeight / 2)});
  return VecAdd(p, TVector2{FSettings.OffX, FSettings.OffY});
}

TVector2 TExactPath::PenAt(const TMachineAngles& Angles) { return MapToFigure(MechanismPenAt(Angles)); }

TExactPath::TCursor::TCursor(const TExactPath& Path, int64_t Tick) : FPath(&Path), FTick(Tick) {
  // The residues are multiplied out once here; Next only adds from then on.
  for (int i = 0; i < 4; ++i) FResidue[i] = Path.Residue(i, Tick);
}

TMachineAngles TExactPath::TCursor::Angles() const {
  TMachineAngles a;
  for (int i = 0; i < 4; ++i) a[static_cast<size_t>(i)] = FPath->AngleOf(i, FResidue[i], FTick, 0.0);
  return a;
}

void TExactPath::TCursor::Next() {
  ++FTick;
  for (int i = 0; i < 4; ++i) {
    FResidue[i] += FPath->FStep[i];
    // Residue and step are both below the turn, so one subtraction brings the sum back into range.
    if (FResidue[i] >= FPath->FTurn[i]) FResidue[i] -= FPath->FTurn[i];
  }
}

}  // namespace trochodraw
