/*
 * Scales the settings up by a factor so the figure can be drawn large, then averages the large
 * bitmap back down. SupersampleSettings grows the picture size, scale, offsets, pen width and
 * distance-gradient values. AreaAverage then reduces each Factor x Factor block to one pixel by
 * the mean of its colours.
 */
#include "render/supersample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace trochodraw {

namespace {

int32_t Grown(int32_t Value, int Factor) {
  const int64_t v = static_cast<int64_t>(Value) * Factor;
  // The product is formed in 64 bits and clamped, with INT32_MIN + 1 as the floor, so negating the
  // result stays representable.
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN + 1, INT32_MAX));
}

// The new offset: the small figure's point P lands on Factor * P + (Factor - 1) / 2, the
// middle of its block.
double GrownOffset(double Offset, int Size, int Factor) {
  // Worked value: Size 640, Offset 0, Factor 4 gives 4 * 320 + 1.5 - 1280 = 1.5, shifting the
  // figure to the middle of each 4 x 4 block.
  return Factor * (Size / 2 + Offset) + (Factor - 1) / 2.0 - (Size * Factor) / 2;
}

}  // namespace

TSupersampleSettings SupersampleSettings(const TTickSettings& Settings, const TLineColorSettings& Lines, int Width,
                                         int Height, int Factor) {
  TSupersampleSettings s;
  s.Settings = Settings;
  s.Lines = Lines;
  s.Width = Width * Factor;
  s.Height = Height * Factor;
  // The scale grows with Factor so the figure spans the larger picture at the same proportions.
  s.Settings.Scale = Settings.Scale * Factor;
  s.Settings.OffX = GrownOffset(Settings.OffX, Width, Factor);
  s.Settings.OffY = GrownOffset(Settings.OffY, Height, Factor);
  s.Lines.PenWidth = Grown(Lines.PenWidth, Factor);
  s.Lines.PixelRange = Grown(Lines.PixelRange, Factor);
  s.Lines.PixelOffset = Grown(Lines.PixelOffset, Factor);
  return s;
}

TBitmap AreaAverage(const TBitmap& Big, int Factor) {
  Factor = std::max(Factor, 1);
  // Rounding up gives a partial edge block its own pixel: width 10 with Factor 4 gives 3 columns.
  const int w = (Big.Width() + Factor - 1) / Factor, h = (Big.Height() + Factor - 1) / Factor;
  TBitmap out(w, h);
  // Device and 32-bit bitmaps are read byte by byte, and every other format goes through GetPixel.
  const bool direct = Big.PixelFormat() == TPixelFormat::pfDevice || Big.PixelFormat() == TPixelFormat::pf32bit;
  std::vector<uint32_t> sums(static_cast<size_t>(w) * 4);
  for (int by = 0; by < h; ++by) {
    std::fill(sums.begin(), sums.end(), 0u);
    const int y0 = by * Factor, y1 = std::min(Big.Height(), y0 + Factor);
    for (int y = y0; y < y1; ++y) {
      const uint8_t* row = Big.ScanLine(y);
      for (int x = 0; x < Big.Width(); ++x) {
        // x / Factor picks the block's accumulator; the fourth slot counts the pixels summed,
        // which is fewer for blocks cut by the edge.
        uint32_t* s = &sums[static_cast<size_t>(x / Factor) * 4];
        if (direct) {
          s[0] += row[4 * x];
          s[1] += row[4 * x + 1];
          s[2] += row[4 * x + 2];
        } else {
          const TColor c = Big.GetPixel(x, y);
          s[0] += BlueOf(c);
          s[1] += GreenOf(c);
          s[2] += RedOf(c);
        }
        ++s[3];
      }
    }
    uint8_t* row = out.ScanLine(by);
    for (int x = 0; x < w; ++x) {
      const uint32_t* s = &sums[static_cast<size_t>(x) * 4];
      // n / 2 rounds the mean to the nearest value: sums of 10 over 4 pixels give (10 + 2) / 4 =
      // 3.
      const uint32_t n = std::max(s[3], 1u);
      for (int c = 0; c < 3; ++c) row[4 * x + c] = static_cast<uint8_t>((s[c] + n / 2) / n);
      row[4 * x + 3] = 0;
    }
  }
  return out;
}

}  // namespace trochodraw
