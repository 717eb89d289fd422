/*
 * Runs the render command. ParseOptions reads the options into TRenderOptions and checks how they
 * combine. The machine is set up into the figure description, and for --complete or
 * --near-complete the tick count is replaced by the figure's own count. The density outputs may
 * then take the whole run; otherwise a TFigureWork simulation is run, with the vector record and
 * the CSV path attached, either frame by frame for an animation or straight through TFigureRunner.
 * The raster is then finished and passed through the mosaic, and the image, vector files,
 * animation report and mechanism pane are written. Status lines go to the status stream, so
 * standard output keeps only the path of --path - and the --stats data.
 */
#include "cli/cli_render.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/cli_animation.h"
#include "cli/cli_density.h"
#include "cli/cli_machine_options.h"
#include "cli/cli_mosaic.h"
#include "cli/cli_option_table.h"
#include "cli/cli_period.h"
#include "cli/cli_status.h"
#include "cli/cli_vector.h"
#include "imagefiles/save_figure.h"
#include "machine/figure_description.h"
#include "machine/figure_runner.h"

namespace trochodraw::cli {

namespace {

// One object holds every render option. The option table's lambdas write into it, so it must live
// through parsing and the run.
struct TRenderOptions {
  std::string Output;
  std::string MechanismOutput;
  std::string PathOutput;
  // The --ticks value, or the count from CompleteFigureTicks when --complete or --near-complete is
  // given.
  int64_t Ticks = 3000;
  bool Complete = false, NearComplete = false;
  double Tolerance = 0.5;
  double Angles[4] = {};
  int Threads = 0;  // 0: every core
  TFigureSpec Description;
  TMachineOptions Machine;
  bool Progress = false;
  bool Quiet = false;
  TVectorOutputs Vector;
  TAnimationOutputs Animation;
  TMosaicOptions Mosaic;
  TDensityOutputs Density;
};

const char* const kIntro =
    "usage: trochodraw-cli render [options] -o FILE|--svg FILE|--pdf FILE|--hpgl FILE|--gcode FILE|--stats|\n"
    "                                       --animate FILE\n"
    "  Says what it wrote on standard error; standard output carries only the path of --path -\n"
    "  and the statistics of --stats.\n";

TOptionTable RenderOptions(TRenderOptions& o) {
  TOptionTable t(kIntro);
  // The lambdas capture these pointers by value, so they stay valid after the table is returned,
  // as long as o lives.
  TRenderOptions* out = &o;
  TTickSettings* s = &o.Description.Settings;
  TLineColorSettings* lines = &o.Description.Lines;
  t.Add({"-o", "--output"}, "FILE", "write the figure, in the format of its extension",
        [out](const std::string& O, TArgs& A) { out->Output = A.Value(O); });
  AddMachineOptions(t, o.Machine);
  t.Add({"--size"}, "WxH", "figure size (default 640x480)", [out](const std::string& O, TArgs& A) {
    A.Size(O, out->Description.Figure.Width, out->Description.Figure.Height, 100000);
  });
  t.Add({"--mechanism-width"}, "W", "width of the mechanism pane (default 350)", [out](const std::string& O, TArgs& A) {
    out->Description.Mechanism.Width = static_cast<int>(A.Integer(O, 1, 10000));
  });
  t.Add({"--mechanism-height"}, "H", "height of the mechanism pane (default 400)",
        [out](const std::string& O, TArgs& A) {
          out->Description.Mechanism.Height = static_cast<int>(A.Integer(O, 1, 10000));
        });
  t.Add({"--ticks"}, "N", "timer ticks to run (default 3000)",
        [out](const std::string& O, TArgs& A) { out->Ticks = A.Integer(O, 0, 100000000); });
  t.AddSwitch({"--complete"}, "run exactly one whole figure (see the period command)", o.Complete);
  t.AddSwitch({"--near-complete"},
              "run until the figure looks closed: every angle back within\n"
              "--tolerance DEG degrees of its start",
              o.NearComplete);
  t.Add({"--tolerance"}, "DEG", "near closure tolerance in degrees (default 0.5, 0 to 180)",
        [out](const std::string& O, TArgs& A) { out->Tolerance = A.Real(O, 0, 180); });
  t.AddSwitch({"--accelerate"}, "ten times as far a tick, as the Accelerate button", s->Accelerate);
  // Takes no value, hence the empty value name; it only clears Antialias.
  t.Add({"--no-antialias"}, "", "draw without antialiasing", [s](const std::string&, TArgs&) { s->Antialias = false; });
  t.Add({"--background"}, "RRGGBB", "figure background (default FFFFFF)",
        [out](const std::string& O, TArgs& A) { out->Description.BackColor = A.Colour(O); });
  t.Add({"--line-mode"}, "single|step|phase1|phase2|distance",
        "line colours: one colour, or a gradient by strokes, by either\nphase or by the pen's distance from the centre "
        "(default single)",
        [lines](const std::string& O, TArgs& A) {
          const std::string v = A.Value(O);
          // An unknown mode throws EUsage, which RunRender turns into exit status 2.
          if (v == "single")
            lines->Mode = lcSingle;
          else if (v == "step")
            lines->Mode = lcStep;
          else if (v == "phase1")
            lines->Mode = lcPhase1;
          else if (v == "phase2")
            lines->Mode = lcPhase2;
          else if (v == "distance")
            lines->Mode = lcDistance;
          else
            throw EUsage("option --line-mode: unknown mode: " + v);
        });
  // Both the helper and the inner lambda hold references: t for registering, Colour for the member
  // of o.Description.Lines, so o must outlive the table.
  const auto colour = [&t](std::vector<std::string> Names, const char* Help, TColor& Colour) {
    t.Add(std::move(Names), "RRGGBB", Help, [&Colour](const std::string& O, TArgs& A) { Colour = A.Colour(O); });
  };
  colour({"--colour", "--color"}, "the colour of single (default 000000)", lines->SingleColor);
  colour({"--start-colour", "--start-color"}, "the gradient's start colour (default FF00FF)", lines->StartColor);
  colour({"--end-colour", "--end-color"}, "its end colour (default FF0000)", lines->EndColor);
  // The bounds are passed to A.Integer. ±2147483647 leaves out INT32_MIN, so the sign of --steps
  // can always be turned round.
  const auto whole = [&t](const char* Name, const char* Help, int32_t& Value, int32_t Lo, int32_t Hi) {
    t.Add({Name}, "N", Help,
          [&Value, Lo, Hi](const std::string& O, TArgs& A) { Value = static_cast<int32_t>(A.Integer(O, Lo, Hi)); });
  };
  whole("--steps", "strokes per half cycle of step; the sign is the direction\n(default 10000)", lines->StepSpin,
        -2147483647, 2147483647);
  whole("--pixel-range", "distance per gradient cycle of distance, in pixels (default 100)", lines->PixelRange,
        -2147483647, 2147483647);
  whole("--pixel-offset", "distance at which a cycle starts, in pixels (default 0)", lines->PixelOffset, -2147483647,
        2147483647);
  whole("--pen-width", "line width in pixels (1 to 10)", lines->PenWidth, 1, 10);
  t.Add({"--mechanism-image"}, "FILE", "also write the mechanism pane after the last tick",
        [out](const std::string& O, TArgs& A) { out->MechanismOutput = A.Value(O); });
  t.Note(
      "-o and --mechanism-image convert the picture to 24 bits first for TIFF and TGA (the\n"
      "program's Save Image As takes these formats only after a mosaic)");
  t.Add({"--path"}, "FILE|-", "write the pen path as CSV",
        [out](const std::string& O, TArgs& A) { out->PathOutput = A.Value(O); });
  // 1 to 1024; an unset value stays 0, which RunRender turns into DefaultThreads().
  t.Add({"--threads"}, "N", "cores to draw with (default: every core; 1: one thread, the same\npixels)",
        [out](const std::string& O, TArgs& A) { out->Threads = static_cast<int>(A.Integer(O, 1, 1024)); });
  t.AddSwitch({"--progress"}, "a progress bar on standard error", o.Progress);
  AddQuietOption(t, o.Quiet);
  o.Vector.AddOptions(t);
  o.Animation.AddOptions(t);
  AddMosaicOptions(t, o.Mosaic);
  o.Density.AddOptions(t);
  return t;
}

// False when the help was asked for.
bool ParseOptions(TArgs& a, TRenderOptions& o) {
  if (!RenderOptions(o).Parse(a, std::cout)) return false;
  // Checked only after every option has been read, so the order on the command line does not
  // matter.
  if (o.Complete && o.NearComplete) throw EUsage("--complete and --near-complete exclude each other");
  o.Vector.Check();
  o.Animation.Check();
  // --mechanism-image and --path alone are not enough; one of the figure outputs must be asked
  // for.
  if (o.Output.empty() && !o.Vector.Any() && !o.Animation.Any())
    throw EUsage("render needs -o FILE, --svg FILE, --pdf FILE, --hpgl FILE, --gcode FILE, --stats or --animate FILE");
  // Both would write to standard output and mix their data.
  if (o.PathOutput == "-" && o.Vector.Stats()) throw EUsage("--path - and --stats both write to standard output");
  CheckMosaicOptions(o.Mosaic);
  // The density outputs are told which other outputs are in use, so they can refuse combinations
  // they cannot serve.
  o.Density.Check(o.Vector.Any() || o.Animation.Any(), o.Mosaic.Enabled, !o.MechanismOutput.empty(),
                  !o.PathOutput.empty());
  return true;
}

// Redraws one line in place with "\r". For example, done 25 of total 100 gives 10 of the 40 marks
// and 25%. A total of 0 shows a full bar at 100%, and the line ends once done reaches total.
void ShowProgress(uint64_t done, uint64_t total) {
  const int width = 40;
  const int filled = total ? static_cast<int>(done * width / total) : width;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(width - filled), ' ').c_str(),
               total ? static_cast<int>(done * 100 / total) : 100);
  if (done == total) std::fputc('\n', stderr);
}

// The pen path as CSV: one line per sub-step, also the ones that only record their point.
class TPathOutput final : public TFigureOutput {
 public:
  // The CSV header is written on construction, before any stroke arrives.
  explicit TPathOutput(std::ostream& Out) : FOut(Out) { FOut << "tick,step,x,y,drawn\n"; }
  void Strokes(std::span<const TTracedStroke> Batch) override {
    char line[128];
    for (const TTracedStroke& s : Batch) {
      // %.17g prints each double with enough digits to read back the same value. Drawn prints as 1
      // or 0.
      std::snprintf(line, sizeof line, "%lld,%d,%.17g,%.17g,%d\n", static_cast<long long>(s.Tick), s.Step, s.To.X,
                    s.To.Y, s.Drawn ? 1 : 0);
      FOut << line;
    }
  }

 private:
  std::ostream& FOut;
};

}  // namespace

TCommandOptions RenderCommandOptions() {
  TRenderOptions o;
  return RenderOptions(o).Summary();
}

// The first try block covers setup, where usage errors give 2 and others give 1. The second covers
// the run and the writing, where any error gives 1.
int RunRender(int argc, char** argv) {
  TRenderOptions o;
  try {
    TArgs args(argc, argv, 1);
    if (!ParseOptions(args, o)) return 0;
    SetUpMachine(o.Machine, o.Description.Settings, o.Angles, StatusStream(o.Quiet));
    // The mechanism pane width is copied into the machine settings, which the run reads, not only
    // the pane description.
    o.Description.Settings.Machine.MechanismWidth = o.Description.Mechanism.Width;
    std::copy(std::begin(o.Angles), std::end(o.Angles), o.Description.Angles.begin());
    // A figure without such a count throws a runtime error, which ends here with exit status 1.
    if (o.Complete || o.NearComplete)
      o.Ticks = static_cast<int64_t>(CompleteFigureTicks(o.Description.Settings, o.NearComplete, o.Tolerance));
    // The description records which kind of run produced the tick count, next to the count itself.
    o.Description.Run = {o.Complete       ? TRunKind::rkComplete
                         : o.NearComplete ? TRunKind::rkNearComplete
                                          : TRunKind::rkTicks,
                         static_cast<uint64_t>(o.Ticks)};
  } catch (const EUsage& e) {
    std::cerr << "trochodraw-cli render: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli render: " << e.what() << "\n";
    return 1;
  }
  try {
    // Set before the density branch, so a density run also gets the requested number of cores.
    o.Density.SetThreads(o.Threads);
    // A density run does all its own work and returns its status; nothing below runs.
    if (o.Density.Density())
      return o.Density.RunDensity(o.Description, static_cast<uint64_t>(o.Ticks), o.Output, o.PathOutput, o.Progress,
                                  StatusStream(o.Quiet));
    // --fit and --supersample change the description the raster is drawn from.
    TFigureSpec description = o.Description;
    // Works on the copy, so o.Description keeps the requested size that the status line reports.
    o.Density.PrepareRaster(description, static_cast<uint64_t>(o.Ticks));
    TFigureWork work(description);
    TSimulation& sim = work.Sim;
    // Attached before the run so the record sees every stroke; it records only when a vector
    // output or --stats is asked for.
    o.Vector.Attach(sim);
    const int threads = o.Threads > 0 ? o.Threads : DefaultThreads();

    // Declared outside the if, so the file and the output object live until after the run and the
    // flush below.
    std::unique_ptr<std::ofstream> pathFile;
    std::unique_ptr<TPathOutput> pathOutput;
    std::ostream* path = nullptr;
    if (!o.PathOutput.empty()) {
      if (o.PathOutput == "-") {
        path = &std::cout;
      } else {
        pathFile = std::make_unique<std::ofstream>(o.PathOutput);
        // EImageError is caught by the second block and exits with 1.
        if (!*pathFile) throw EImageError("Cannot create file " + o.PathOutput);
        path = pathFile.get();
      }
      pathOutput = std::make_unique<TPathOutput>(*path);
      sim.AddOutput(*pathOutput);
    }
    const uint64_t total = static_cast<uint64_t>(o.Ticks);
    // An animation drives the simulation itself, and its progress counts frames rather than ticks.
    if (o.Animation.Any()) {
      o.Animation.Run(
          sim, total,
          [&](uint64_t done, uint64_t frames) {
            if (o.Progress) ShowProgress(done, frames);
          },
          threads);
    } else {
      // The callback always returns true. The next-to-last argument, total / 100 + 1, is never 0,
      // even for a zero-tick run: 3000 ticks give 31.
      TFigureRunner::Run(
          sim, total,
          [&](uint64_t done, uint64_t) {
            if (o.Progress) ShowProgress(done, total);
            return true;
          },
          total / 100 + 1, threads);
    }
    // Finishes what PrepareRaster set up, before the mosaic and every save read the image.
    o.Density.FinishRaster(sim.FigureImage);
    RunMosaic(sim.FigureImage, o.Mosaic, o.Progress);
    // After a mosaic the vector drawing holds only the strokes, and the record is marked so it
    // says so.
    if (o.Mosaic.Enabled) o.Vector.MarkMosaic();
    if (path) {
      // Flushed and checked only after the run, so a write error on the path output shows here as
      // an error.
      path->flush();
      if (!*path) throw EImageError("Write error on " + o.PathOutput);
    }
    std::ostream& status = StatusStream(o.Quiet);
    if (!o.Output.empty()) {
      // Per the table's note, the picture is converted to 24 bits first for TIFF and TGA.
      SaveFigureConverted(sim.FigureImage, o.Output);
      status << "wrote " << o.Output << " (" << o.Description.Figure.Width << "x" << o.Description.Figure.Height << ", "
             << o.Ticks << " ticks)\n";
    }
    // Status lines go to the status stream; the --stats data goes to standard output.
    o.Vector.Write(sim, status, std::cout);
    o.Animation.Report(status);
    if (!o.MechanismOutput.empty()) {
      SaveFigureConverted(sim.MechanismImage, o.MechanismOutput);
      status << "wrote " << o.MechanismOutput << "\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli render: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trochodraw::cli
