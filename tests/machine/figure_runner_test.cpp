/*
 * Checks TFigureRunner, which runs a batch of ticks at once, against the same number of ordinary
 * Timer1Timer ticks. The figure, the mechanism image, the colouring's step count and the tick
 * count must all match for each colour mode, antialias and acceleration setting, mechanism and
 * thread count. Further tests cover stopping through the progress callback, a pipelined run
 * followed by a mosaic, an output throwing on the painting thread, and runs in slices. Machine
 * bundles a simulation, its colouring and a view that counts mechanism redraws.
 */
#include "machine/figure_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "colouring/mosaic.h"
#include "support/image_compare.h"

using namespace trochodraw;
using trochodraw::testing::SamePixels;

namespace {

// One machine with its own colouring: the fast run and the ordinary ticks each get one.
struct Machine {
  // Colouring must be declared before Sim, because Sim is built from it and members initialise in
  // declaration order.
  TLineColoring Colouring;
  TSimulation Sim{Colouring};
  int MechanismDraws = 0;

  // Counts the mechanism's redraws.
  struct TCount : TSimulationView {
    int* Draws;
    explicit TCount(int* D) : Draws(D) {}
    void MechanismDrawn() override { ++*Draws; }
  } Count{&MechanismDraws};

  Machine(TLineColorMode Mode, bool Antialias, bool Accelerate, TPlanetMode Planets = pmOuterPlanet,
          TArmMode Arm = amPantograph) {
    // Both wheels, the planet mode, the arm and the last machine input are the same for every
    // case; only the speeds below also stay fixed.
    Sim.Settings.Machine = {54, 50, Planets, Arm, 350};
    Sim.Settings.RPM1 = 40;
    Sim.Settings.RPM2 = -31.5;
    Sim.Settings.Accelerate = Accelerate;
    Sim.Settings.Antialias = Antialias;
    Colouring.Settings.Mode = Mode;
    Colouring.Settings.StepSpin = 37;
    Colouring.Settings.PenWidth = Antialias ? 2 : 3;
    Sim.FigureImage = TBitmap(200, 150);
    Sim.Initialise();
    // The view is attached after Initialise, so only redraws from the ticks are counted.
    Sim.View = &Count;
  }
};

struct RunCase {
  TLineColorMode Mode;
  bool Antialias, Accelerate;
  TPlanetMode Planets = pmOuterPlanet;
  TArmMode Arm = amPantograph;
  int Threads = 1;
};

std::string CaseName(const ::testing::TestParamInfo<RunCase>& info) {
  // Both arrays are indexed by enum values, so their order must follow the enums'.
  static const char* const modes[] = {"Single", "Step", "Phase1", "Phase2", "Distance"};
  static const char* const planets[] = {"TwoWheel", "Outer", "Inner"};
  const RunCase& c = info.param;
  return std::string(modes[c.Mode]) + (c.Antialias ? "Antialiased" : "Plain") + (c.Accelerate ? "Accelerated" : "") +
         planets[c.Planets] + (c.Arm == amTBar ? "TBar" : "") + "Threads" + std::to_string(c.Threads);
}

class FigureRunnerTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(FigureRunnerTest, SamePixelsAsOrdinaryTicks) {
  const RunCase& c = GetParam();
  Machine ordinary(c.Mode, c.Antialias, c.Accelerate, c.Planets, c.Arm),
      fast(c.Mode, c.Antialias, c.Accelerate, c.Planets, c.Arm);
  const int ticks = 120;
  for (int i = 0; i < ticks; ++i) ordinary.Sim.Timer1Timer();
  // Resets the count so that only the run's own redraws are counted.
  fast.MechanismDraws = 0;
  // The arguments are the total ticks, no progress callback, a progress report every 7 ticks, and
  // the thread count; the run returns the ticks it did.
  EXPECT_EQ(TFigureRunner::Run(fast.Sim, ticks, {}, 7, c.Threads), uint64_t(ticks));

  EXPECT_TRUE(SamePixels(fast.Sim.FigureImage, ordinary.Sim.FigureImage));
  EXPECT_TRUE(SamePixels(fast.Sim.MechanismImage, ordinary.Sim.MechanismImage)) << "the machine's final state";
  EXPECT_EQ(fast.MechanismDraws, 1) << "drawn once, at the end";
  EXPECT_EQ(fast.Colouring.StepCount(), ordinary.Colouring.StepCount());
  EXPECT_EQ(fast.Sim.TickCount(), ordinary.Sim.TickCount());
  // After the run, MechanismDrawing is switched back on.
  EXPECT_TRUE(fast.Sim.MechanismDrawing) << "ordinary ticks draw the mechanism again";
}

INSTANTIATE_TEST_SUITE_P(AllColourModes, FigureRunnerTest, ::testing::ValuesIn([] {
                           std::vector<RunCase> v;
                           // Every colour mode with each antialias and acceleration setting on up
                           // to three threads, all on the outer-planet pantograph.
                           for (int threads : {1, 2, 3})
                             for (int m = lcSingle; m <= lcDistance; ++m)
                               for (bool aa : {true, false})
                                 for (bool acc : {false, true})
                                   v.push_back({TLineColorMode(m), aa, acc, pmOuterPlanet, amPantograph, threads});
                           // Both mechanisms in all three modes.
                           for (int threads : {1, 2})
                             for (int p = pmTwoWheel; p <= pmInnerPlanet; ++p)
                               for (TArmMode arm : {amPantograph, amTBar})
                                 if (p != pmOuterPlanet || arm != amPantograph)
                                   v.push_back({lcDistance, true, false, TPlanetMode(p), arm, threads});
                           return v;
                         }()),
                         CaseName);

TEST(FigureRunner, CancelKeepsWhatWasDrawn) {
  Machine cancelled(lcStep, true, false), ordinary(lcStep, true, false);
  int calls = 0;
  const uint64_t done = TFigureRunner::Run(
      cancelled.Sim, 1000, [&](uint64_t, uint64_t) { return ++calls < 3; }, 10);
  EXPECT_EQ(done, 30u) << "stops between ticks, after the third report";
  // Thirty ordinary ticks give the reference picture for the cancelled run.
  for (int i = 0; i < 30; ++i) ordinary.Sim.Timer1Timer();
  EXPECT_TRUE(SamePixels(cancelled.Sim.FigureImage, ordinary.Sim.FigureImage));
  EXPECT_TRUE(SamePixels(cancelled.Sim.MechanismImage, ordinary.Sim.MechanismImage));
}

// A whole figure on every core against one thread, big enough for many batches, and the
// mosaic of each: the same bytes.
TEST(FigureRunner, PipelinedWholeFigureAndItsMosaicMatchTheSequentialRun) {
  // Both machines get the larger scale and StepSpin before either runs.
  Machine one(lcStep, true, false, pmOuterPlanet, amPantograph), two(lcStep, true, false, pmOuterPlanet, amPantograph);
  for (Machine* m : {&one, &two}) {
    m->Sim.Settings.Scale = 1.7;
    m->Colouring.Settings.StepSpin = 5000;
  }
  EXPECT_EQ(TFigureRunner::Run(one.Sim, 6000, {}, 1000, 1), 6000u);
  // Two threads and 1000-tick reports, against the single-threaded run above.
  EXPECT_EQ(TFigureRunner::Run(two.Sim, 6000, {}, 1000, 2), 6000u);
  EXPECT_TRUE(SamePixels(one.Sim.FigureImage, two.Sim.FigureImage));
  for (Machine* m : {&one, &two}) {
    // Each mosaic starts from the same seed, so any difference can only come from the figure.
    TMosaicRandom random(7);
    MozaicImage(m->Sim.FigureImage, TColorBandPalette(), TMosaicSettings{}, random);
  }
  EXPECT_TRUE(SamePixels(one.Sim.FigureImage, two.Sim.FigureImage));
}

// What an output throws on the painting thread reaches the caller, and the run ends.
TEST(FigureRunner, AnOutputsFailureOnThePaintingThreadReachesTheCaller) {
  struct TFailing : TFigureOutput {
    // Every batch of strokes handed to this output throws.
    void Strokes(std::span<const TTracedStroke>) override { throw std::runtime_error("Write error on path.csv"); }
  } failing;
  Machine m(lcSingle, true, false);
  m.Sim.AddOutput(failing);
  EXPECT_THROW(TFigureRunner::Run(m.Sim, 50, {}, 10, 2), std::runtime_error);
  // After the failure, the simulation no longer reports itself as pipelined.
  EXPECT_FALSE(m.Sim.Pipelined);
}

TEST(FigureRunner, SlicesReportProgressAndEndOnce) {
  Machine m(lcSingle, true, false);
  // A runner with a total of 25 ticks, run here in slices.
  TFigureRunner runner(m.Sim, 25);
  EXPECT_EQ(runner.RunSlice(10), 10u);
  EXPECT_EQ(runner.RunSlice(10), 10u);
  EXPECT_EQ(runner.RunSlice(10), 5u) << "never beyond the total";
  EXPECT_TRUE(runner.Finished());
  m.MechanismDraws = 0;
  // A second Finish adds no redraw; the mechanism is drawn once.
  runner.Finish();
  runner.Finish();
  EXPECT_EQ(m.MechanismDraws, 1);
}

}  // namespace
