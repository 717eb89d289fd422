#pragma once

#include <cstdint>
#include <vector>

#include "machine/figure_output.h"
#include "machine/linkage.h"
#include "render/bitmap.h"
#include "render/canvas.h"
#include "render/figure_raster.h"
#include "render/line_coloring.h"
#include "render/mechanism_view.h"

namespace trochodraw {

// What the tick reads from the main window's controls.
struct TTickSettings {
  TMachineInputs Machine;
  double RPM1 = 75.5;
  double RPM2 = 75.5;
  bool Accelerate = false;
  double Scale = 1.0;
  double OffX = 0.0;
  double OffY = 0.0;
  bool Antialias = true;
  int TimerInterval = 10;  // milliseconds
  friend bool operator==(const TTickSettings&, const TTickSettings&) = default;
};

// The six display fields refreshed at the end of a tick.
struct TAngleDisplays {
  double Angle1 = 0, Angle2 = 0, Angle1A = 0, Angle2A = 0, Phase1 = 0, Phase2 = 0;
};

// What a window shows besides the figure, told on the simulation's own thread.
class TSimulationView {
 public:
  virtual ~TSimulationView() = default;
  virtual void MechanismDrawn() {}
  virtual void AnglesUpdated(const TAngleDisplays& Displays) { (void)Displays; }
};

// The drawing machine running: wheel speeds become pen strokes in the figure. The mechanism
// pane and the figure are the two bitmaps held here; the windows show them as they are.
// The tick traces strokes; they are handed, in tick order, to the figure's raster and then to
// the outputs added (stroke record, path file, ...): at the end of every tick, or, in a
// pipelined run, by the runner on a thread of its own (see TFigureRunner).
class TSimulation {
 public:
  explicit TSimulation(TLineColoring& LineColoring);
  TSimulation(const TSimulation&) = delete;
  TSimulation& operator=(const TSimulation&) = delete;

  // The creation steps of the main window: wheels, a cleared figure, one refresh.
  void Initialise();

  void Timer1Timer();
  double DegreesPerStep(int N, double RPM) const;
  void StepMachine(bool Draw, double Delta1, double Delta2);
  void RefreshMechanism();
  // Draws the mechanism pane as the machine stands now, without solving or turning anything.
  void RedrawMechanism();
  TVector2 ReferencePoint() const;
  void MapToFigure();
  double ProbeStroke(double Delta1, double Delta2);
  // Maps the pen and traces one stroke (drawn when the pen is down).
  void DrawStroke();
  void UpdateAngleDisplays();
  void ClearFigure(bool MarkCenter);
  // Lift Pen: the next stroke starts a new line without joining the last point.
  void LiftPen();
  // Sets the four wheel angles as the angle spins do, then refreshes and updates the displays.
  void SetAngles(double A1, double A2, double A1A, double A2A);

  static double PhaseDiff(double X, double Y);

  TTickSettings Settings;
  TMachine Machine;
  TBitmap MechanismImage;  // Image1
  TBitmap FigureImage;     // Image2
  TVector2 PrevPoint;
  bool PenDown = false;
  double Phase1 = 0.0;
  double Phase2 = 0.0;
  TColor BackColor = clWhite;
  TAngleDisplays Displays;
  // The figure canvas keeps its pen between plain strokes, as the toolkit's canvas does.
  int FigurePenWidth() const { return FRaster.PenWidth(); }

  // The figure area drawn since the last TakeDirtyRect (for a partial repaint).
  TRect TakeDirtyRect() { return FRaster.TakeDirtyRect(); }

  // Outputs get every stroke after the raster has painted it, in the order they were added.
  // An output must outlive its place here.
  void AddOutput(TFigureOutput& Output);
  void RemoveOutput(TFigureOutput& Output);
  TSimulationView* View = nullptr;

  TLineColoring& LineColoring() { return FLineColoring; }
  int64_t TickCount() const { return FTickCount; }

  // Off while a fast run draws many ticks: the mechanism pane is then redrawn once at the end.
  bool MechanismDrawing = true;

  // For a pipelined run: while Pipelined, a tick's strokes stay in its batch until the runner
  // takes them (TakeStrokes) and hands them to DeliverStrokes on the painting thread.
  bool Pipelined = false;
  void TakeStrokes(TStrokeBatch& Into);
  size_t PendingStrokes() const { return FBatch.size(); }
  void DeliverStrokes(std::span<const TTracedStroke> Batch);

  // The settings, machine, pen, bitmaps and tick count of Other, for a run that continues
  // Other's figure on another thread (or that hands the result back); the line colouring,
  // outputs and view stay. MoveImages takes Other's bitmaps instead of copying them.
  void CopyFigureState(TSimulation& Other, bool MoveImages);

 private:
  void Deliver();

  TLineColoring& FLineColoring;
  TMechanismView FMechanismView;
  TFigureRaster FRaster{FigureImage};
  std::vector<TFigureOutput*> FOutputs;
  TStrokeBatch FBatch;
  int64_t FTickCount = 0;
  int32_t FStep = 0;
  bool FInTick = false;
};

}  // namespace trochodraw
