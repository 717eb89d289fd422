/*
 * Turns the user's animation choices into checked values: the format from the file name, the frame
 * count and the frame size. ValidateAnimationOptions throws EAnimationError with one sentence for
 * the user. AnimationFrameSize works from the natural size that NaturalFrameSize gives, so callers
 * compute that first.
 */
#include "animation/animation_options.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trochodraw {

TAnimationFormat AnimationFormatOf(const std::string& FileName) {
  // Only the name after the last '/' is searched for a dot, so a dot in a directory name is not
  // taken as an extension: "out.v2/movie" has none.
  const auto slash = FileName.find_last_of('/');
  const std::string name = slash == std::string::npos ? FileName : FileName.substr(slash + 1);
  const auto dot = name.find_last_of('.');
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "gif") return TAnimationFormat::afGIF;
  if (ext == "webp") return TAnimationFormat::afWebP;
  if (ext == "mp4") return TAnimationFormat::afMP4;
  const std::string what = ext.empty() ? std::string("A file name without an extension") : "The extension ." + ext;
  throw EAnimationError(what + " names no animation format: use .gif, .webp or .mp4");
}

const char* AnimationFormatName(TAnimationFormat Format) {
  switch (Format) {
    case TAnimationFormat::afGIF:
      return "GIF";
    case TAnimationFormat::afWebP:
      return "WebP";
    case TAnimationFormat::afMP4:
      return "MP4";
  }
  // Reached only for a value outside the three enumerators, since the switch returns for each of
  // them.
  return "?";
}

int AnimationFrameCount(const TAnimationOptions& Options) {
  if (Options.Frames > 0) return Options.Frames;
  // For example, 30 fps for 10 s gives 300 frames, while 1 fps for 1.2 s rounds to 1 and is raised
  // to 2. No count above kMaxFrames is returned.
  const double n = std::round(Options.Fps * Options.DurationSeconds);
  return static_cast<int>(std::clamp(n, 2.0, static_cast<double>(kMaxFrames)));
}

void ValidateAnimationOptions(const TAnimationOptions& Options) {
  if (Options.Fps < kMinFps || Options.Fps > kMaxFps)
    throw EAnimationError("The frame rate must be " + std::to_string(kMinFps) + " to " + std::to_string(kMaxFps) +
                          " frames a second");
  if (Options.Format == TAnimationFormat::afGIF && Options.Fps > kMaxGifFps)
    throw EAnimationError("A GIF plays at most " + std::to_string(kMaxGifFps) +
                          " frames a second (its delays are hundredths of a second)");
  // Frames 0 passes this check: it selects the count from Fps and the duration, which is checked
  // next.
  if (Options.Frames < 0 || Options.Frames > kMaxFrames)
    throw EAnimationError("The frame count must be 1 to " + std::to_string(kMaxFrames));
  if (Options.Frames == 0) {
    // Written as !(x > 0) so that NaN is refused as well, which a test of x <= 0 would let
    // through.
    if (!(Options.DurationSeconds > 0) || Options.Fps * Options.DurationSeconds > kMaxFrames)
      throw EAnimationError("The duration must be above 0 and give at most " + std::to_string(kMaxFrames) + " frames");
  }
  if (Options.Width < 0 || Options.Width > kMaxAnimationSide)
    throw EAnimationError("The animation width must be 2 to " + std::to_string(kMaxAnimationSide) + " pixels");
  // Any Quality of 0 or more asks for lossy WebP; negative values mean no quality was chosen and
  // pass for every format.
  if (Options.Quality >= 0 && Options.Format != TAnimationFormat::afWebP)
    throw EAnimationError("A quality applies to WebP only (GIF and MP4 have their own)");
  if (Options.Quality > 100) throw EAnimationError("The WebP quality must be 0 to 100");
}

TFrameSize NaturalFrameSize(TAnimationContent Content, TFrameSize Figure, TFrameSize Mechanism) {
  if (Content == TAnimationContent::acFigure) return Figure;
  return {Figure.Width + Mechanism.Width, std::max(Figure.Height, Mechanism.Height)};
}

// Clears the low bit when the width is above 2, so 991 becomes 990 and 3 becomes 2; widths of 2 or
// less stay as they are.
int DefaultAnimationWidth(TFrameSize Natural) { return Natural.Width > 2 ? Natural.Width & ~1 : Natural.Width; }

TFrameSize AnimationFrameSize(const TAnimationOptions& Options, TFrameSize Natural) {
  TFrameSize s = Natural;
  // Scales only when a different width is asked for and the natural width is not 0, which guards
  // the division. For example, 990x480 scaled to width 640 gives a height of round(310.3) = 310.
  if (Options.Width > 0 && Options.Width != Natural.Width && Natural.Width > 0) {
    s.Width = Options.Width;
    s.Height = static_cast<int>(std::lround(static_cast<double>(Natural.Height) * Options.Width / Natural.Width));
  }
  if (Options.Format == TAnimationFormat::afMP4) {
    s.Width &= ~1;
    s.Height &= ~1;
  }
  // Raised to 2 after the even rounding, so a side of 0 or 1 becomes 2, which is still even for
  // MP4.
  s.Width = std::max(s.Width, 2);
  s.Height = std::max(s.Height, 2);
  if (s.Width > kMaxAnimationSide || s.Height > kMaxAnimationSide)
    throw EAnimationError("The animation would be " + std::to_string(s.Width) + " x " + std::to_string(s.Height) +
                          " pixels; choose a width that keeps both sides within " + std::to_string(kMaxAnimationSide));
  return s;
}

}  // namespace trochodraw
