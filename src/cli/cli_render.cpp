#include "cli/cli_render.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "cli/cli_animation.h"
#include "cli/cli_args.h"
#include "cli/cli_density.h"
#include "cli/cli_machine_options.h"
#include "cli/cli_mosaic.h"
#include "cli/cli_period.h"
#include "cli/cli_status.h"
#include "cli/cli_vector.h"
#include "imagefiles/save_figure.h"
#include "machine/figure_runner.h"
#include "machine/figure_spec.h"

namespace trochodraw::cli {

namespace {

struct TRenderOptions {
  std::string Output;
  std::string MechanismOutput;
  std::string PathOutput;
  int64_t Ticks = 3000;
  bool Complete = false, NearComplete = false;
  double Tolerance = 0.5;
  double Angles[4] = {};
  int Threads = 0;  // 0: every core
  TFigureSpec Spec;
  TMachineOptions Machine;
  bool Progress = false;
  bool Quiet = false;
  TVectorOutputs Vector;
  TAnimationOutputs Animation;
  TMosaicOptions Mosaic;
  TDensityOutputs Density;
};

const char* const kUsage =
    "usage: trochodraw-cli render [options] -o FILE|--svg FILE|--pdf FILE|--hpgl FILE|--gcode FILE|--stats|\n"
    "                                       --animate FILE\n"
    "  Says what it wrote on standard error; standard output carries only the path of --path -\n"
    "  and the statistics of --stats.\n"
    "  --pattern NAME                 start from the first saved pattern of that name\n"
    "  --patterns-file PATH           pattern library to read (default: the user's Gyrotracer.ini;\n"
    "                                 without either option: the first built-in pattern)\n"
    "  --radius1 P --radius2 P        wheel radii in percent (1 to 100)\n"
    "  --rpm1 R --rpm2 R              speeds (-100 to 100)\n"
    "  --mode two-wheel|outer-planetary|inner-planetary\n"
    "  --mechanism pantograph|t-bar\n"
    "  --angles A1,A2,A1A,A2A         start angles of Wheel1, Wheel2, Planet1, Planet2\n"
    "  --scale S  --offset X,Y\n"
    "  --size WxH                     figure size (default 640x480)\n"
    "  --mechanism-width W            width of the mechanism pane (default 350)\n"
    "  --ticks N                      timer ticks to run (default 3000)\n"
    "  --complete                     run exactly one whole figure (see the period command)\n"
    "  --near-complete                run until the figure looks closed: every angle back within\n"
    "                                 --tolerance DEG degrees (default 0.5) of its start\n"
    "  --accelerate  --no-antialias\n"
    "  --background RRGGBB            figure background (default FFFFFF)\n"
    "  --line-mode single|step|phase1|phase2|distance  --colour RRGGBB\n"
    "  --start-colour RRGGBB --end-colour RRGGBB --steps N --pixel-range N --pixel-offset N --pen-width N\n"
    "  --mechanism-image FILE         also write the mechanism pane after the last tick\n"
    "  -o and --mechanism-image convert the picture to 24 bits first for TIFF and TGA (the\n"
    "  program's Save Image As takes these formats only after a mosaic)\n"
    "  --path FILE|-                  write the pen path as CSV\n"
    "  --threads N                    cores to draw with (default: every core; 1: one thread, the\n"
    "                                 same pixels)\n"
    "  --progress                     a progress bar on standard error\n";

void ParseOptions(TArgs& a, TRenderOptions& o) {
  TTickSettings& s = o.Spec.Settings;
  TLineColorSettings& lines = o.Spec.Lines;
  while (!a.Done()) {
    const std::string opt = a.Next();
    if (ParseMachineOption(opt, a, o.Machine)) continue;
    if (opt == "-o" || opt == "--output") {
      o.Output = a.Value(opt);
    } else if (opt == "--size") {
      a.Size(opt, o.Spec.Figure.Width, o.Spec.Figure.Height, 100000);
    } else if (opt == "--mechanism-width") {
      o.Spec.Mechanism.Width = static_cast<int>(a.Integer(opt, 1, 10000));
    } else if (opt == "--mechanism-height") {
      o.Spec.Mechanism.Height = static_cast<int>(a.Integer(opt, 1, 10000));
    } else if (opt == "--threads") {
      o.Threads = static_cast<int>(a.Integer(opt, 1, 1024));
    } else if (opt == "--ticks") {
      o.Ticks = a.Integer(opt, 0, 100000000);
    } else if (opt == "--complete") {
      o.Complete = true;
    } else if (opt == "--near-complete") {
      o.NearComplete = true;
    } else if (opt == "--tolerance") {
      o.Tolerance = a.Real(opt, 0, 180);
    } else if (opt == "--accelerate") {
      s.Accelerate = true;
    } else if (opt == "--no-antialias") {
      s.Antialias = false;
    } else if (opt == "--background") {
      o.Spec.BackColor = a.Colour(opt);
    } else if (opt == "--line-mode") {
      const std::string v = a.Value(opt);
      if (v == "single")
        lines.Mode = lcSingle;
      else if (v == "step")
        lines.Mode = lcStep;
      else if (v == "phase1")
        lines.Mode = lcPhase1;
      else if (v == "phase2")
        lines.Mode = lcPhase2;
      else if (v == "distance")
        lines.Mode = lcDistance;
      else
        throw EUsage("option --line-mode: unknown mode: " + v);
    } else if (opt == "--colour" || opt == "--color") {
      lines.SingleColor = a.Colour(opt);
    } else if (opt == "--start-colour" || opt == "--start-color") {
      lines.StartColor = a.Colour(opt);
    } else if (opt == "--end-colour" || opt == "--end-color") {
      lines.EndColor = a.Colour(opt);
    } else if (opt == "--steps") {
      lines.StepSpin = static_cast<int32_t>(a.Integer(opt, -2147483647, 2147483647));
    } else if (opt == "--pixel-range") {
      lines.PixelRange = static_cast<int32_t>(a.Integer(opt, -2147483647, 2147483647));
    } else if (opt == "--pixel-offset") {
      lines.PixelOffset = static_cast<int32_t>(a.Integer(opt, -2147483647, 2147483647));
    } else if (opt == "--pen-width") {
      lines.PenWidth = static_cast<int32_t>(a.Integer(opt, 1, 10));
    } else if (opt == "--mechanism-image") {
      o.MechanismOutput = a.Value(opt);
    } else if (opt == "--path") {
      o.PathOutput = a.Value(opt);
    } else if (opt == "--progress") {
      o.Progress = true;
    } else if (opt == "--quiet") {
      o.Quiet = true;
    } else if (o.Vector.Parse(opt, a)) {
    } else if (o.Animation.Parse(opt, a)) {
    } else if (ParseMosaicOption(opt, a, o.Mosaic)) {
    } else if (o.Density.Parse(opt, a)) {
    } else if (opt == "-h" || opt == "--help") {
      std::cout << kUsage << TDensityOutputs::kUsage << kQuietUsage << TVectorOutputs::kUsage
                << TAnimationOutputs::kUsage << kMosaicUsage;
      std::exit(0);
    } else {
      throw EUsage("unknown option: " + opt);
    }
  }
  if (o.Complete && o.NearComplete) throw EUsage("--complete and --near-complete exclude each other");
  o.Vector.Check();
  o.Animation.Check();
  if (o.Output.empty() && !o.Vector.Any() && !o.Animation.Any())
    throw EUsage("render needs -o FILE, --svg FILE, --pdf FILE, --hpgl FILE, --gcode FILE, --stats or --animate FILE");
  if (o.PathOutput == "-" && o.Vector.Stats()) throw EUsage("--path - and --stats both write to standard output");
  CheckMosaicOptions(o.Mosaic);
  o.Density.Check(o.Vector.Any() || o.Animation.Any(), o.Mosaic.Enabled, !o.MechanismOutput.empty(),
                  !o.PathOutput.empty());
}

void ShowProgress(uint64_t done, uint64_t total) {
  const int width = 40;
  const int filled = total ? static_cast<int>(done * width / total) : width;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(width - filled), ' ').c_str(),
               total ? static_cast<int>(done * 100 / total) : 100);
  if (done == total) std::fputc('\n', stderr);
}

}  // namespace

// The pen path as CSV: one line per sub-step, also the ones that only record their point.
class TPathOutput final : public TFigureOutput {
 public:
  explicit TPathOutput(std::ostream& Out) : FOut(Out) { FOut << "tick,step,x,y,drawn\n"; }
  void Strokes(std::span<const TTracedStroke> Batch) override {
    char line[128];
    for (const TTracedStroke& s : Batch) {
      std::snprintf(line, sizeof line, "%lld,%d,%.17g,%.17g,%d\n", static_cast<long long>(s.Tick), s.Step, s.To.X,
                    s.To.Y, s.Drawn ? 1 : 0);
      FOut << line;
    }
  }

 private:
  std::ostream& FOut;
};

int RunRender(int argc, char** argv) {
  TRenderOptions o;
  try {
    TArgs args(argc, argv, 1);
    ParseOptions(args, o);
    SetUpMachine(o.Machine, o.Spec.Settings, o.Angles);
    o.Spec.Settings.Machine.MechanismWidth = o.Spec.Mechanism.Width;
    std::copy(std::begin(o.Angles), std::end(o.Angles), o.Spec.Angles.begin());
    if (o.Complete || o.NearComplete)
      o.Ticks = static_cast<int64_t>(CompleteFigureTicks(o.Spec.Settings, o.NearComplete, o.Tolerance));
    o.Spec.Run = {o.Complete       ? TRunKind::rkComplete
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
    o.Density.SetThreads(o.Threads);
    if (o.Density.Density())
      return o.Density.RunDensity(o.Spec.Settings, o.Angles, o.Spec.Lines, o.Spec.BackColor,
                                  static_cast<uint64_t>(o.Ticks), o.Spec.Figure.Width, o.Spec.Figure.Height, o.Output,
                                  o.PathOutput, o.Progress, StatusStream(o.Quiet));
    // --fit and --supersample change the description the raster is drawn from.
    TFigureSpec spec = o.Spec;
    o.Density.PrepareRaster(spec.Settings, spec.Lines, o.Angles, static_cast<uint64_t>(o.Ticks), spec.Figure.Width,
                            spec.Figure.Height);
    TFigureWork work(spec);
    TSimulation& sim = work.Sim;
    o.Vector.Attach(sim);
    const int threads = o.Threads > 0 ? o.Threads : DefaultThreads();

    std::unique_ptr<std::ofstream> pathFile;
    std::unique_ptr<TPathOutput> pathOutput;
    std::ostream* path = nullptr;
    if (!o.PathOutput.empty()) {
      if (o.PathOutput == "-") {
        path = &std::cout;
      } else {
        pathFile = std::make_unique<std::ofstream>(o.PathOutput);
        if (!*pathFile) throw EImageError("Cannot create file " + o.PathOutput);
        path = pathFile.get();
      }
      pathOutput = std::make_unique<TPathOutput>(*path);
      sim.AddOutput(*pathOutput);
    }
    const uint64_t total = static_cast<uint64_t>(o.Ticks);
    if (o.Animation.Any()) {
      o.Animation.Run(
          sim, total,
          [&](uint64_t done, uint64_t frames) {
            if (o.Progress) ShowProgress(done, frames);
          },
          threads);
    } else {
      TFigureRunner::Run(
          sim, total,
          [&](uint64_t done, uint64_t) {
            if (o.Progress) ShowProgress(done, total);
            return true;
          },
          total / 100 + 1, threads);
    }
    o.Density.FinishRaster(sim.FigureImage);
    RunMosaic(sim.FigureImage, o.Mosaic, o.Progress);
    if (o.Mosaic.Enabled) o.Vector.MarkMosaic();
    if (path) {
      path->flush();
      if (!*path) throw EImageError("Write error on " + o.PathOutput);
    }
    std::ostream& status = StatusStream(o.Quiet);
    if (!o.Output.empty()) {
      SaveFigureConverted(sim.FigureImage, o.Output);
      status << "wrote " << o.Output << " (" << o.Spec.Figure.Width << "x" << o.Spec.Figure.Height << ", " << o.Ticks
             << " ticks)\n";
    }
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
