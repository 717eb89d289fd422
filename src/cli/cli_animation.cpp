/*
 * Takes the animation options of the render command and writes the animation. The calls run in
 * this order: AddOptions registers --animate and the options that shape an animation, parsing
 * fills the fields, and Check reconciles the frame count, duration and rate, then validates
 * everything through CheckedAnimationOptions. After that, Run writes the file and stores a line
 * that Report prints later.
 */
#include "cli/cli_animation.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "animation/animation_writer.h"

namespace trochodraw::cli {

void TAnimationOutputs::AddOptions(TOptionTable& Table) {
  Table.Add({"--animate"}, "FILE",
            "also write the machine drawing the run as an animation: .gif,\n"
            ".webp or .mp4 (H.264); the frames cover the --ticks run, or one\n"
            "whole figure with --complete; the first frame is the machine\n"
            "before its first tick, the last the finished figure",
            [this](const std::string& O, TArgs& A) { FFile = A.Value(O); });
  // The options below shape an animation; without one they would do nothing.
  const auto option = [this, &Table](const char* Name, const char* Value, const char* Help, TOption::TTake Take) {
    // Each shaping option is wrapped so that the first one given is remembered by name. Check then
    // names it when --animate is missing.
    Table.Add({Name}, Value, Help, [this, Take = std::move(Take)](const std::string& O, TArgs& A) {
      Take(O, A);
      if (FOnlyWithAnimate.empty()) FOnlyWithAnimate = O;
    });
  };
  option("--fps", "N", "frames a second (default 30; GIF at most 50)", [this](const std::string& O, TArgs& A) {
    FOptions.Fps = static_cast<int>(A.Integer(O, kMinFps, kMaxFps));
    FFps = true;
  });
  option("--duration", "SECONDS", "how long the animation plays (default 10): frames = fps x duration",
         [this](const std::string& O, TArgs& A) {
           FOptions.DurationSeconds = A.Real(O, 0.01, 3600);
           FDuration = true;
         });
  option("--frames", "N",
         "the number of frames (with --duration and without --fps, the\n"
         "frame rate follows from both)",
         [this](const std::string& O, TArgs& A) {
           FOptions.Frames = static_cast<int>(A.Integer(O, 1, kMaxFrames));
           FFrames = true;
         });
  option("--with-mechanism", "", "show the mechanism pane to the left of the figure",
         [this](const std::string&, TArgs&) { FOptions.Content = TAnimationContent::acFigureAndMechanism; });
  option("--animation-width", "PX", "scale the frames to this width (default: their own)",
         [this](const std::string& O, TArgs& A) {
           FOptions.Width = static_cast<int>(A.Integer(O, 2, kMaxAnimationSide));
         });
  option("--quality", "Q", "lossy WebP at quality 0 to 100 (default: lossless)",
         [this](const std::string& O, TArgs& A) { FOptions.Quality = static_cast<int>(A.Integer(O, 0, 100)); });
}

void TAnimationOutputs::Check() {
  if (!Any()) {
    if (!FOnlyWithAnimate.empty()) throw EUsage("option " + FOnlyWithAnimate + " needs --animate FILE");
    return;
  }
  // When both frames and duration are given: if fps is given too, fps × duration must round to the
  // frame count. For example, 30 fps × 2 s makes 60, so --frames 61 is refused. Without --fps, the
  // rate is derived instead: 90 frames over 3 s gives 30.
  if (FFrames && FDuration) {
    const double fps = FOptions.Frames / FOptions.DurationSeconds;
    if (FFps) {
      if (std::lround(FOptions.Fps * FOptions.DurationSeconds) != FOptions.Frames)
        throw EUsage("--frames, --duration and --fps disagree: give two of them");
    } else {
      // The derived rate is rounded before its range check. So 95 frames over 3 s (31.67) passes
      // as 32 when that lies within kMinFps to kMaxFps.
      if (std::lround(fps) < kMinFps || std::lround(fps) > kMaxFps)
        throw EUsage("--frames over --duration make " + std::to_string(fps) + " frames a second; the rate must be " +
                     std::to_string(kMinFps) + " to " + std::to_string(kMaxFps));
      FOptions.Fps = static_cast<int>(std::lround(fps));
    }
  }
  // A frame count goes to CheckedAnimationOptions only when --frames was given; otherwise 0 goes
  // in its place.
  if (!FFrames) FOptions.Frames = 0;
  try {
    FOptions = CheckedAnimationOptions(FOptions, FFile);
  } catch (const EAnimationError& e) {
    throw EUsage(std::string("--animate: ") + e.what());
  }
}

void TAnimationOutputs::Run(TSimulation& Sim, uint64_t Ticks, const std::function<void(uint64_t, uint64_t)>& Progress,
                            int Threads) {
  // The progress callback always returns true, so the command line never cancels a run partway.
  const TAnimationResult r = WriteAnimation(
      Sim, Ticks, FOptions, FFile,
      [&](int Done, int Total) {
        if (Progress) Progress(static_cast<uint64_t>(Done), static_cast<uint64_t>(Total));
        return true;
      },
      Threads);
  std::ostringstream s;
  // The rate reported is the checked FOptions.Fps. The frame count, size, ticks and bytes come
  // from the writer's result.
  s << "wrote " << FFile << " (" << AnimationFormatName(r.Format) << ", " << r.Frames << " frames, " << r.Size.Width
    << "x" << r.Size.Height << ", " << FOptions.Fps << " fps, " << r.Ticks << " ticks, " << r.Bytes << " bytes)\n";
  FReport = s.str();
}

void TAnimationOutputs::Report(std::ostream& Status) const { Status << FReport; }

}  // namespace trochodraw::cli
