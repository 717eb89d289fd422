/*
 * Runs the drawing machine tick by tick. A tick first probes how far the pen would move and splits
 * the turn into enough sub-steps to keep strokes short. It then solves the machine at each
 * sub-step and records the mapped pen stroke in a batch. Batches go to the raster and then to each
 * added output, at the end of a tick or at once for a stroke outside a tick, unless a pipelined
 * run takes them. Clearing and lifting the pen first deliver what is pending, so outputs see
 * events in order.
 */
#include "machine/simulation.h"

#include <algorithm>
#include <cmath>

#include "machine/vector_registers.h"
#include "render/drawing_surface.h"

namespace trochodraw {

TSimulation::TSimulation(TLineColoring& LineColoring) : FLineColoring(LineColoring) {}

void TSimulation::Initialise() {
  // Sizes already set by a caller are kept; only empty bitmaps get these defaults.
  if (MechanismImage.Empty()) MechanismImage = TBitmap(Settings.Machine.MechanismWidth, 400);
  if (FigureImage.Empty()) FigureImage = TBitmap(640, 480);
  Machine.Initialise(Settings.Machine);
  BackColor = clWhite;
  ClearFigure(false);
  RefreshMechanism();
}

double TSimulation::DegreesPerStep(int N, double RPM) const {
  // 75.5 RPM with a 10 ms timer gives 75.5 / 60 × 0.01 × 360 ≈ 4.53° per tick, divided by N for
  // one sub-step.
  return RPM / 60.0 * (Settings.TimerInterval / 1000.0 / N) * 360.0;
}

void TSimulation::StepMachine(bool Draw, double Delta1, double Delta2) {
  // A sub-step that draws no mechanism needs the pen alone, not every wheel's four rim points.
  const bool pane = Draw && MechanismDrawing;
  // The pane is redrawn only after a successful solve; a failed pantograph leaves the last
  // picture.
  if (Machine.SolveMachine(Settings.Machine, Delta1, Delta2, pane) && pane) RedrawMechanism();
}

void TSimulation::RefreshMechanism() { StepMachine(true, 0.0, 0.0); }

void TSimulation::RedrawMechanism() {
  Machine.RefreshRimPoints();
  FMechanismView.Draw(MechanismImage, Machine, Settings.Machine.Mode, Settings.Machine.Mechanism);
  if (View) View->MechanismDrawn();
}

TVector2 TSimulation::ReferencePoint() const {
  const TVector2 mid = VecDiv(VecAdd(Machine.Wheel1.Center, Machine.Wheel2.Center), 2.0);
  const TVector2 off = Settings.Machine.Mechanism == amPantograph ? TVector2{0.0, 213.0} : TVector2{-37.0, 200.0};
  return VecAdd(mid, off);
}

// Overwrites PenPoint with figure pixels, so each solve must be mapped exactly once. A pen 10
// right of the reference at scale 2, in a 640-wide figure, lands at X = 340 + OffX.
void TSimulation::MapToFigure() {
  TVector2 p = VecSub(Machine.PenPoint, ReferencePoint());
  p = VecScale(p, Settings.Scale);
  p = VecAdd(p, TVector2{static_cast<double>(FigureImage.Width() / 2), static_cast<double>(FigureImage.Height() / 2)});
  p = VecAdd(p, TVector2{Settings.OffX, Settings.OffY});
  Machine.PenPoint = p;
}

double TSimulation::ProbeStroke(double Delta1, double Delta2) {
  const double a1 = Machine.Wheel1.Angle, a2 = Machine.Wheel2.Angle;
  const double a1a = Machine.Planet1.Angle, a2a = Machine.Planet2.Angle;
  // Only the pen is measured; the first sub-step solves everything again.
  Machine.SolveMachine(Settings.Machine, Delta1, Delta2, false);
  MapToFigure();
  const double dist = VecLength(VecSub(Machine.PenPoint, PrevPoint));
  // The probe's solve turned wheels and planets; restoring the four angles lets the sub-steps
  // start from the tick's true state.
  Machine.Wheel1.RestoreAngle(a1);
  Machine.Wheel2.RestoreAngle(a2);
  Machine.Planet1.RestoreAngle(a1a);
  Machine.Planet2.RestoreAngle(a2a);
  return dist;
}

void TSimulation::DrawStroke() {
  MapToFigure();
  // A stroke is recorded even with the pen up; only Style and Drawn are left unset, so outputs
  // still see the pen move.
  TTracedStroke& s = FBatch.emplace_back();
  s.From = PrevPoint;
  s.To = Machine.PenPoint;
  s.Tick = FTickCount;
  s.Step = FStep;
  s.Antialiased = Settings.Antialias;
  if (PenDown) {
    const TLineColorContext ctx{
        FigureImage.Width(), FigureImage.Height(), Settings.OffX, Settings.OffY, Phase1, Phase2};
    s.Style = FLineColoring.GetLineColor(Machine.PenPoint, ctx);
    s.Drawn = true;
  }
  PrevPoint = Machine.PenPoint;
  // The stroke after ClearFigure or LiftPen only moves PrevPoint; every one after it is drawn.
  PenDown = true;
  // Outside a tick the stroke goes out at once; inside one it waits in the batch for the tick's
  // end.
  if (!FInTick) Deliver();
}

void TSimulation::Timer1Timer() {
  // The thread may have drawn with Qt since the last tick (a window paints on it).
  ClearUpperRegisters();
  ++FTickCount;
  FInTick = true;
  // Accelerate multiplies both speeds by 10, and the sub-step count along with them.
  const double F = Settings.Accelerate ? 10.0 : 1.0;
  const double D1 = DegreesPerStep(1, Settings.RPM1 * F);
  const double D2 = DegreesPerStep(1, Settings.RPM2 * F);
  const double dist = ProbeStroke(D1, D2);
  // A runaway distance (a huge offset or scale) must not ask for billions of sub-steps.
  const double steps = std::trunc(dist / 10.0 * F) + 1.0;
  const int N = steps > 1e6 || !std::isfinite(steps) ? 1000000 : static_cast<int>(steps);
  // The speeds are read at every sub-step; nothing can change them within a tick here.
  const double S1 = DegreesPerStep(N, Settings.RPM1 * F);
  const double S2 = DegreesPerStep(N, Settings.RPM2 * F);
  for (int i = 1; i <= N; ++i) {
    // Only the first and last sub-steps may redraw the mechanism pane; the rest solve the pen
    // alone.
    const bool draw = i == 1 || i == N;
    StepMachine(draw, S1, S2);
    // Set before DrawStroke, so each stroke carries its sub-step number, from 1 to N.
    FStep = i;
    DrawStroke();
  }
  FInTick = false;
  UpdateAngleDisplays();
  Deliver();
}

void TSimulation::Deliver() {
  if (Pipelined || FBatch.empty()) return;
  DeliverStrokes(FBatch);
  FBatch.clear();
}

void TSimulation::DeliverStrokes(std::span<const TTracedStroke> Batch) {
  // The raster paints first, then the outputs in the order they were added.
  FRaster.Strokes(Batch);
  for (TFigureOutput* o : FOutputs) o->Strokes(Batch);
}

void TSimulation::TakeStrokes(TStrokeBatch& Into) {
  Into.clear();
  // Swapping leaves Into's emptied buffer as the new batch, so reused batches keep their capacity.
  Into.swap(FBatch);
}

void TSimulation::AddOutput(TFigureOutput& Output) {
  // Adding an output twice keeps one entry, so it gets each stroke once.
  if (std::find(FOutputs.begin(), FOutputs.end(), &Output) == FOutputs.end()) FOutputs.push_back(&Output);
}

void TSimulation::RemoveOutput(TFigureOutput& Output) { std::erase(FOutputs, &Output); }

void TSimulation::CopyFigureState(TSimulation& Other, bool MoveImages) {
  Settings = Other.Settings;
  Machine = Other.Machine;
  if (MoveImages) {
    MechanismImage = std::move(Other.MechanismImage);
    FigureImage = std::move(Other.FigureImage);
  } else {
    MechanismImage = Other.MechanismImage;
    FigureImage = Other.FigureImage;
  }
  PrevPoint = Other.PrevPoint;
  PenDown = Other.PenDown;
  Phase1 = Other.Phase1;
  Phase2 = Other.Phase2;
  BackColor = Other.BackColor;
  Displays = Other.Displays;
  FRaster.SetPenWidth(Other.FRaster.PenWidth());
  FTickCount = Other.FTickCount;
}

// Wraps the difference into [-180, 180): 350 against 10 gives FloorMod(520, 360) − 180 = −20.
double TSimulation::PhaseDiff(double X, double Y) { return FloorMod((X - Y) + 180.0, 360.0) - 180.0; }

void TSimulation::UpdateAngleDisplays() {
  Displays.Angle1 = Machine.Wheel1.Angle;
  Displays.Angle2 = Machine.Wheel2.Angle;
  Displays.Angle1A = Machine.Planet1.Angle;
  Displays.Angle2A = Machine.Planet2.Angle;
  Phase1 = PhaseDiff(Machine.Wheel2.Angle, Machine.Wheel1.Angle);
  Phase2 = PhaseDiff(Machine.Planet2.Angle, Machine.Planet1.Angle);
  Displays.Phase1 = Phase1;
  Displays.Phase2 = Phase2;
  if (View) View->AnglesUpdated(Displays);
}

void TSimulation::ClearFigure(bool MarkCenter) {
  // Pending strokes go out before the clear, so none drawn earlier lands on the cleared figure.
  Deliver();
  FRaster.Clear(BackColor, MarkCenter);
  PenDown = false;
  for (TFigureOutput* o : FOutputs) o->FigureCleared(BackColor, FTickCount);
}

void TSimulation::LiftPen() {
  Deliver();
  PenDown = false;
  for (TFigureOutput* o : FOutputs) o->PenLifted();
}

void TSimulation::SetAngles(double A1, double A2, double A1A, double A2A) {
  Machine.Wheel1.SetAngle(A1);
  Machine.Wheel2.SetAngle(A2);
  Machine.Planet1.SetAngle(A1A);
  Machine.Planet2.SetAngle(A2A);
  // Solves with zero turns, placing the planets and pen at the new angles before the displays read
  // them.
  RefreshMechanism();
  UpdateAngleDisplays();
}

}  // namespace trochodraw
