/*
 * Builds and resizes animation frames. PutBitmap copies a bitmap into a frame's packed R, G, B
 * rows. ComposeFrame lays the mechanism pane and the figure side by side and fills the space under
 * the shorter pane. ScaleFrame resamples by area in two passes: first horizontal into a float
 * buffer, then vertical into bytes. Both passes are driven by the tap lists that AreaTaps builds
 * once for each axis.
 */
#include "animation/animation_frame.h"

#include <algorithm>
#include <cmath>

namespace trochodraw {

// Only the right and bottom edges are clipped, by shrinking w and h where the bitmap runs past the
// frame; Left and Top are used as given. 32-bit and device bitmaps are read 4 bytes a pixel and
// 24-bit ones 3, with the first and third bytes swapped into R, G, B order; any other format goes
// through GetPixel one pixel at a time.
void PutBitmap(TAnimationFrame& Frame, const TBitmap& Source, int Left, int Top) {
  const int w = std::min(Source.Width(), Frame.Width - Left);
  const int h = std::min(Source.Height(), Frame.Height - Top);
  const bool direct = Source.PixelFormat() == TPixelFormat::pfDevice || Source.PixelFormat() == TPixelFormat::pf32bit ||
                      Source.PixelFormat() == TPixelFormat::pf24bit;
  const int step = Source.PixelFormat() == TPixelFormat::pf24bit ? 3 : 4;
  for (int y = 0; y < h; ++y) {
    uint8_t* out = Frame.Row(Top + y) + static_cast<size_t>(Left) * 3;
    if (direct) {
      const uint8_t* in = Source.ScanLine(y);
      for (int x = 0; x < w; ++x, in += step, out += 3) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
      }
    } else {
      for (int x = 0; x < w; ++x, out += 3) {
        const TColor c = Source.GetPixel(x, y);
        out[0] = RedOf(c);
        out[1] = GreenOf(c);
        out[2] = BlueOf(c);
      }
    }
  }
}

namespace {

void FillRect(TAnimationFrame& Frame, int Left, int Top, int Right, int Bottom, TColor Colour) {
  for (int y = Top; y < Bottom; ++y) {
    uint8_t* p = Frame.Row(y) + static_cast<size_t>(Left) * 3;
    for (int x = Left; x < Right; ++x, p += 3) {
      p[0] = RedOf(Colour);
      p[1] = GreenOf(Colour);
      p[2] = BlueOf(Colour);
    }
  }
}

}  // namespace

// With a mechanism, the frame is as wide as both panes together and as tall as the taller one. For
// example, a 350x400 pane beside a 640x480 figure gives 990x480, and the strip under the pane,
// from y 400 to 480, gets kMechanismBackground. A FillRect is empty when its own pane is the
// taller one.
TAnimationFrame ComposeFrame(const TBitmap& Figure, const TBitmap* Mechanism, TColor FigureBackground) {
  if (!Mechanism) {
    TAnimationFrame f(Figure.Width(), Figure.Height());
    PutBitmap(f, Figure, 0, 0);
    return f;
  }
  const int left = Mechanism->Width();
  TAnimationFrame f(left + Figure.Width(), std::max(Mechanism->Height(), Figure.Height()));
  FillRect(f, 0, Mechanism->Height(), left, f.Height, kMechanismBackground);
  FillRect(f, left, Figure.Height(), f.Width, f.Height, FigureBackground);
  PutBitmap(f, *Mechanism, 0, 0);
  PutBitmap(f, Figure, left, 0);
  return f;
}

namespace {

// For each target index, the source indexes it covers and how much of each (summing to 1).
struct TTap {
  int Index;
  float Weight;
};

// Target pixel i covers the source interval from i*scale to (i+1)*scale, and each source pixel it
// overlaps is weighted by that overlap divided by scale. For example, From 3 and To 2 give scale
// 1.5: pixel 0 takes source 0 at about 0.667 and source 1 at about 0.333. When enlarging, scale is
// below 1, so each target pixel takes one or two source pixels.
std::vector<std::vector<TTap>> AreaTaps(int From, int To) {
  std::vector<std::vector<TTap>> taps(static_cast<size_t>(To));
  const double scale = static_cast<double>(From) / To;
  for (int i = 0; i < To; ++i) {
    const double a = i * scale, b = (i + 1) * scale;
    const int first = static_cast<int>(std::floor(a));
    // ceil(b) - 1 is the last source pixel that b reaches into; the min stops rounding at the far
    // edge from indexing past From - 1.
    const int last = std::min(From - 1, static_cast<int>(std::ceil(b)) - 1);
    for (int s = first; s <= last; ++s) {
      const double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
      // Drops the near-zero overlaps that floating-point rounding of a or b can leave at the ends
      // of an interval.
      if (w > 1e-9) taps[static_cast<size_t>(i)].push_back({s, static_cast<float>(w / scale)});
    }
  }
  return taps;
}

}  // namespace

// The horizontal pass runs over every source row and gives a float image of Source.Height rows by
// Width columns. The vertical pass then blends whole rows of that image, so rounding to bytes
// happens only once.
TAnimationFrame ScaleFrame(const TAnimationFrame& Source, int Width, int Height) {
  if (Width == Source.Width && Height == Source.Height) return Source;
  const auto xt = AreaTaps(Source.Width, Width);
  const auto yt = AreaTaps(Source.Height, Height);
  // Rows first, into floats; then columns.
  std::vector<float> rows(static_cast<size_t>(Source.Height) * Width * 3);
  for (int y = 0; y < Source.Height; ++y) {
    const uint8_t* in = Source.Row(y);
    float* out = rows.data() + static_cast<size_t>(y) * Width * 3;
    for (int x = 0; x < Width; ++x, out += 3) {
      float r = 0, g = 0, b = 0;
      for (const TTap& t : xt[static_cast<size_t>(x)]) {
        const uint8_t* p = in + static_cast<size_t>(t.Index) * 3;
        r += p[0] * t.Weight;
        g += p[1] * t.Weight;
        b += p[2] * t.Weight;
      }
      out[0] = r;
      out[1] = g;
      out[2] = b;
    }
  }
  TAnimationFrame f(Width, Height);
  std::vector<float> acc(static_cast<size_t>(Width) * 3);
  for (int y = 0; y < Height; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (const TTap& t : yt[static_cast<size_t>(y)]) {
      const float* in = rows.data() + static_cast<size_t>(t.Index) * Width * 3;
      for (size_t i = 0; i < acc.size(); ++i) acc[i] += in[i] * t.Weight;
    }
    uint8_t* out = f.Row(y);
    // Adding 0.5 makes the truncating cast round to the nearest value, and the clamp keeps float
    // error around 0 or 255 inside the byte range.
    for (size_t i = 0; i < acc.size(); ++i) out[i] = static_cast<uint8_t>(std::clamp(acc[i] + 0.5f, 0.0f, 255.0f));
  }
  return f;
}

}  // namespace trochodraw
