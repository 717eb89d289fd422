/*
 * Provides the render command's options for ink density, fitting and supersampling. AddOptions
 * registers them, and Check rejects combinations that cannot work together. RunDensity renders the
 * ink-density picture and can also write the exact path as CSV. For ordinary raster output,
 * PrepareRaster rewrites the figure spec (fit, then supersample) before rendering, and
 * FinishRaster averages the result back down. The two must bracket the same render, using the same
 * FSupersample.
 */
#include "cli/cli_density.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

#include "imagefiles/save_figure.h"
#include "render/figure_density.h"
#include "render/supersample.h"

namespace trochodraw::cli {

namespace {

// A fitted picture needs some room between its margins.
constexpr double kMaxMargin = 45.0;
// The largest supersampled figure: a gigabyte of pixels.
constexpr int64_t kMaxSupersamplePixels = int64_t(1) << 28;
// The largest density picture: each thread sums into a picture of floats of its own.
constexpr int64_t kMaxDensityPixels = int64_t(1) << 26;

// Draws a 40-column bar on stderr. For example, Done 10 of Total 40 fills 10 columns and shows
// 25%. A Total of 0 shows a full bar at 100%. A newline follows only when Done equals Total.
void ShowBar(uint64_t Done, uint64_t Total) {
  const int width = 40;
  const int filled = Total ? static_cast<int>(Done * width / Total) : width;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(width - filled), ' ').c_str(),
               Total ? static_cast<int>(Done * 100 / Total) : 100);
  if (Done == Total) std::fputc('\n', stderr);
}

// Any text that ParseReal rejects with EUsage counts as not a number.
bool IsNumber(const std::string& Text) {
  try {
    ParseReal("", Text);
    return true;
  } catch (const EUsage&) {
    return false;
  }
}

// Formats with six significant digits, so 0.123456789 prints as 0.123457.
std::string Number(double X) {
  std::ostringstream s;
  s.precision(6);
  s << X;
  return s.str();
}

}  // namespace

void TDensityOutputs::AddOptions(TOptionTable& Table) {
  Table.AddSwitch({"--density"},
                  "an ink density picture: how much pen path passes through each\n"
                  "pixel, shown logarithmically, so that no figure is a silhouette;\n"
                  "traced from the exact path on every core",
                  FDensity);
  Table.Add({"--exposure"}, "E",
            "with --density: E pixels of path through a pixel show at full\n"
            "ink (default: the ink of the 99.5th percentile of the pixels)",
            [this](const std::string& O, TArgs& A) { FExposure = A.Real(O, 1e-6, 1e12); });
  Table.Add({"--fit"}, "[MARGIN]",
            "fit the figure into the picture, centred, MARGIN percent of the\n"
            "shorter side free on each side (default 5)",
            [this](const std::string& O, TArgs& A) {
              FFit = true;
              FMargin = kDefaultFitMargin;
              // The margin is optional. The next argument is taken only if it parses as a number;
              // otherwise the default applies and that argument is left for its own option. A
              // number outside 0 to 45 is still taken, and then refused by A.Real.
              if (const std::string* next = A.Peek(); next && IsNumber(*next)) FMargin = A.Real(O, 0.0, kMaxMargin);
            });
  Table.Add(
      {"--supersample"}, "N", "draw the figure N times larger (2 to 8) and average it down",
      [this](const std::string& O, TArgs& A) { FSupersample = static_cast<int>(A.Integer(O, 1, kMaxSupersample)); });
}

void TDensityOutputs::Check(bool VectorOrAnimation, bool Mosaic, bool MechanismImage, bool Path) const {
  // A given --exposure is always positive, because A.Real takes it from 1e-6 up, so a positive
  // value means the option was given.
  if (FExposure > 0.0 && !FDensity) throw EUsage("--exposure needs --density");
  if (FDensity) {
    if (FSupersample > 1) throw EUsage("--supersample draws the tick's strokes larger; --density needs none");
    if (VectorOrAnimation)
      throw EUsage(
          "--density makes only the -o picture; --svg, --pdf, --hpgl, --gcode, --stats and --animate "
          "draw the tick's strokes");
    if (Mosaic) throw EUsage("--density and the mosaic options exclude each other");
    if (MechanismImage) throw EUsage("--density draws no mechanism; leave out --mechanism-image");
  }
  // Supersampling is refused alongside vector output, animation or a path file, whether or not
  // --density is set.
  if (FSupersample > 1 && (VectorOrAnimation || Path))
    throw EUsage(
        "--supersample is for the -o picture only; leave out --svg, --pdf, --hpgl, --gcode, --stats, "
        "--animate and --path");
}

int TDensityOutputs::RunDensity(const TFigureSpec& Description, uint64_t Ticks, const std::string& Output,
                                const std::string& PathOutput, bool Progress, std::ostream& Status) const {
  const int Width = Description.Figure.Width, Height = Description.Figure.Height;
  // The limit is checked before anything is rendered. 8192x8192 is exactly 2^26 and passes, while
  // 8193x8192 is refused.
  if (int64_t(Width) * Height > kMaxDensityPixels)
    throw EUsage("--density: a " + std::to_string(Width) + "x" + std::to_string(Height) +
                 " picture is too large (at most " + std::to_string(kMaxDensityPixels) + " pixels)");
  const TDensityFigure figure = DensityFigureOf(Description, Ticks);
  TDensityOptions options;
  options.Width = Width;
  options.Height = Height;
  options.Fit = FFit;
  options.MarginPercent = FMargin;
  options.Exposure = FExposure;
  options.Background = Description.BackColor;
  options.Threads = FThreads;

  std::unique_ptr<std::ofstream> pathFile;
  std::ostream* path = nullptr;
  if (!PathOutput.empty()) {
    // A path output of "-" writes the CSV to standard output.
    if (PathOutput == "-") {
      path = &std::cout;
    } else {
      pathFile = std::make_unique<std::ofstream>(PathOutput);
      if (!*pathFile) throw EImageError("Cannot create file " + PathOutput);
      path = pathFile.get();
    }
    *path << "tick,step,x,y,drawn\n";
  }
  TDensityPointSink sink;
  if (path) {
    sink = [path](uint64_t Tick, int Step, TVector2 P) {
      char line[128];
      // %.17g prints each coordinate with enough digits to read back the same double. The drawn
      // column is 1 when Step is positive.
      std::snprintf(line, sizeof line, "%llu,%d,%.17g,%.17g,%d\n", static_cast<unsigned long long>(Tick), Step, P.X,
                    P.Y, Step > 0 ? 1 : 0);
      *path << line;
    };
  }
  TDensityPicture picture;
  // Starting at -1 makes the first callback draw. The bar is skipped at Done == Total inside the
  // callback, because the full bar is drawn once after rendering, so its newline appears only
  // once.
  int shown = -1;
  try {
    picture = RenderDensity(
        figure, options,
        [Progress, &shown](uint64_t Done, uint64_t Total) {
          // Redrawn only when the percentage moves.
          const int percent = Total ? static_cast<int>(Done * 100 / Total) : 100;
          if (Progress && percent != shown && Done < Total) ShowBar(Done, Total);
          shown = percent;
          return true;
        },
        nullptr, sink);
  } catch (const std::bad_alloc&) {
    throw EImageError("Not enough memory for a " + std::to_string(Width) + "x" + std::to_string(Height) +
                      " ink density");
  }
  if (Progress) ShowBar(1, 1);
  if (path) {
    path->flush();
    // The stream's state is checked after the flush, so a failed write is reported before the
    // picture is saved.
    if (!*path) throw EImageError("Write error on " + PathOutput);
  }
  SaveFigureConverted(picture.Image, Output);
  Status << "wrote " << Output << " (" << Width << "x" << Height << ", " << Ticks << " ticks, ink density, full ink at "
         << Number(picture.FullInk) << ")\n";
  return 0;
}

// Width and Height are references into Description, so fitting and supersampling change the spec
// that the caller then renders.
void TDensityOutputs::PrepareRaster(TFigureSpec& Description, uint64_t Ticks) const {
  TTickSettings& Settings = Description.Settings;
  TLineColorSettings& Lines = Description.Lines;
  int& Width = Description.Figure.Width;
  int& Height = Description.Figure.Height;
  if (FFit) {
    const TDensityFigure figure = DensityFigureOf(Description, Ticks);
    const TFigureTransform t = FitFigure(figure, Width, Height, FMargin, std::max(1, Lines.PenWidth), FThreads);
    Settings = TransformedTickSettings(Settings, Width, Height, t, Width, Height);
    // The distance gradient keeps its rings on the same places of the figure.
    Lines.PixelRange = static_cast<int32_t>(std::lround(Lines.PixelRange * t.Scale));
    Lines.PixelOffset = static_cast<int32_t>(std::lround(Lines.PixelOffset * t.Scale));
  }
  if (FSupersample > 1) {
    // 2^28 is 268,435,456 pixels. For example, 4000x3000 at factor 4 makes 16000x12000 =
    // 192,000,000 and passes; at factor 5 it makes 300,000,000 and is refused.
    if (int64_t(Width) * FSupersample * int64_t(Height) * FSupersample > kMaxSupersamplePixels)
      throw EUsage("--supersample " + std::to_string(FSupersample) + ": a " + std::to_string(Width * FSupersample) +
                   "x" + std::to_string(Height * FSupersample) + " figure is too large (at most " +
                   std::to_string(kMaxSupersamplePixels) + " pixels)");
    const TSupersampleSettings s = SupersampleSettings(Settings, Lines, Width, Height, FSupersample);
    Settings = s.Settings;
    Lines = s.Lines;
    Width = s.Width;
    Height = s.Height;
  }
}

// Shrinks the picture by the same factor PrepareRaster enlarged it by. Without supersampling the
// figure is left as it is.
void TDensityOutputs::FinishRaster(TBitmap& Figure) const {
  if (FSupersample > 1) Figure = AreaAverage(Figure, FSupersample);
}

}  // namespace trochodraw::cli
