#pragma once

#include <array>
#include <cstdint>

#include "machine/figure_period.h"
#include "machine/linkage.h"
#include "machine/simulation.h"

namespace trochodraw {

// The four angles of the machine: Wheel1, Wheel2, Planet1, Planet2, in degrees [0, 360).
using TMachineAngles = std::array<double, 4>;

// The pen's path as a function of time. The angles at tick T are the start angles plus T
// times the exact rates of the figure period, reduced modulo a whole turn in whole numbers,
// so tick 9,000,000 is as precise as tick 1 and any range of ticks can be traced on its own.
//
// How far this is from a run of ticks: the timer's tick adds a rounded double to each angle
// at every sub-step, so its angles drift from these by the rounding of each addition, and
// they never drift back. Measured over a whole Mobius (9,352,500 ticks, 18 million sub-steps,
// the planets turning four times as fast as the wheels): the tick's angles end within 7e-8
// degrees of these and its pen within 2e-7 figure pixels of this path (the tests check 1e-6
// pixels over 20,000 ticks of four machines). Between two ticks the run draws straight
// sub-steps, while the machine's own curve lies here; that is where a picture of this path
// differs from the tick's raster.
class TExactPath {
 public:
  // Settings as the tick reads them, the start angles as the angle spins set them, and the
  // size of the figure the pen is mapped into (as MapToFigure does).
  TExactPath(const TTickSettings& Settings, const TMachineAngles& StartAngles, int FigureWidth, int FigureHeight);

  // The angles after Tick whole ticks plus Fraction of the next one (Tick may be negative).
  TMachineAngles AnglesAt(int64_t Tick, double Fraction = 0.0) const;
  // The phases the line colouring sees after Tick ticks: Wheel2 against Wheel1 and Planet2
  // against Planet1, in [-180, 180).
  static double Phase1(const TMachineAngles& A);
  static double Phase2(const TMachineAngles& A);

  // The pen in figure pixels with the machine at these angles; keeps the last solve in
  // Machine(). Not for sharing between threads: every thread makes its own path.
  TVector2 PenAt(const TMachineAngles& Angles);
  TVector2 PenAt(int64_t Tick, double Fraction = 0.0) { return PenAt(AnglesAt(Tick, Fraction)); }
  // The pen in mechanism-pane pixels, and the map from those to figure pixels.
  TVector2 MechanismPenAt(const TMachineAngles& Angles);
  TVector2 MapToFigure(TVector2 MechanismPoint) const;
  double FigureScale() const { return FSettings.Scale; }

  const TMachine& Machine() const { return FMachine; }
  const TTickSettings& Settings() const { return FSettings; }
  int FigureWidth() const { return FWidth; }
  int FigureHeight() const { return FHeight; }

  // Walks the ticks one after another, faster than AnglesAt: whole numbers are added, not
  // multiplied. Valid while its path lives.
  class TCursor {
   public:
    TCursor(const TExactPath& Path, int64_t Tick);
    int64_t Tick() const { return FTick; }
    TMachineAngles Angles() const;
    void Next();

   private:
    const TExactPath* FPath;
    int64_t FTick;
    TInt128 FResidue[4];
  };

 private:
  friend class TCursor;
  // The turn since the start in units of 1/Denominator degree, in [0, 360 * Denominator).
  TInt128 Residue(int Angle, int64_t Tick) const;
  double AngleOf(int Angle, TInt128 Residue, int64_t Tick, double Fraction) const;

  TTickSettings FSettings;
  TMachineAngles FStart;
  TExactRates FRates;
  TInt128 FTurn[4];  // 360 * Denominator: a whole turn in the residue's units
  TInt128 FStep[4];  // Numerator reduced into [0, FTurn)
  int FWidth, FHeight;
  TMachine FMachine;
  TVector2 FReference;
};

}  // namespace trochodraw
