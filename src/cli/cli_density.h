#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "cli/cli_args.h"
#include "cli/cli_option_table.h"
#include "machine/figure_description.h"
#include "render/bitmap.h"

namespace trochodraw::cli {

// The figure-level options of `render`: the ink density picture (--density, --exposure),
// fitting the figure into the picture (--fit) and drawing it larger to average down
// (--supersample).
class TDensityOutputs {
 public:
  // The options into render's table.
  void AddOptions(TOptionTable& Table);
  // After all options: throws EUsage for a combination that cannot be drawn. The flags say
  // which other outputs were asked for.
  void Check(bool VectorOrAnimation, bool Mosaic, bool MechanismImage, bool Path) const;
  bool Density() const { return FDensity; }
  // render's --threads (0: every core).
  void SetThreads(int Threads) { FThreads = Threads; }

  // --density: draws the -o picture (and --path) from the exact path instead of running the
  // tick. Says on Status what it wrote; returns the exit status.
  int RunDensity(const TFigureSpec& Description, uint64_t Ticks, const std::string& Output,
                 const std::string& PathOutput, bool Progress, std::ostream& Status) const;

  // Before the tick's run: --fit moves the figure's scale and offsets (and the distance
  // gradient with them); --supersample makes the figure's size the larger figure's.
  void PrepareRaster(TFigureSpec& Description, uint64_t Ticks) const;
  // After the run: the larger figure averaged down to the asked size.
  void FinishRaster(TBitmap& Figure) const;

 private:
  bool FDensity = false;
  double FExposure = 0.0;
  bool FFit = false;
  double FMargin = 0.0;
  int FSupersample = 1;
  int FThreads = 0;
};

}  // namespace trochodraw::cli
