/*
 * Turns a picture's ink into visible pixels. AutoExposure picks a full-ink level from the touched
 * pixels, and InkStrength maps each pixel's ink onto 0..1 on a logarithmic curve against that
 * level. VisibleInk swaps a line colour that would vanish on the background, and ToneMap blends
 * each pixel from the background towards that colour by its strength. InkForStrength runs the
 * curve backwards.
 */
#include "render/ink_tone_map.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace trochodraw {

double AutoExposure(const TInkDensity& Ink, double Percentile) {
  std::vector<float> touched;
  touched.reserve(Ink.InkValues().size() / 4);
  for (float v : Ink.InkValues())
    if (v > 0.0f) touched.push_back(v);
  if (touched.empty()) return 0.0;
  const double p = std::clamp(Percentile, 0.0, 100.0) / 100.0;
  // The percentile is rounded to the nearest index among the touched pixels; with 201 touched
  // pixels and 99.5, 0.995 * 200 + 0.5 = 199.5 truncates to index 199.
  const size_t k = std::min(touched.size() - 1, static_cast<size_t>(p * static_cast<double>(touched.size() - 1) + 0.5));
  // Only the k-th element has to land in its sorted place, so a partial selection is enough and no
  // full sort is needed.
  std::nth_element(touched.begin(), touched.begin() + static_cast<std::ptrdiff_t>(k), touched.end());
  return touched[k];
}

double InkStrength(double Ink, double FullInk) {
  // The negated test also sends NaN ink to zero strength.
  if (!(Ink > 0.0)) return 0.0;
  if (!(FullInk > 0.0) || Ink >= FullInk) return 1.0;
  // Worked value: ink of FullInk / 30 gives log1p(1) / log1p(30) = 0.693 / 3.434, about 0.20.
  return std::log1p(kInkKnee * Ink / FullInk) / std::log1p(kInkKnee);
}

double InkForStrength(double Strength, double FullInk) {
  return std::expm1(Strength * std::log1p(kInkKnee)) * FullInk / kInkKnee;
}

TColor VisibleInk(TColor Ink, TColor Background) {
  const int dr = std::abs(RedOf(Ink) - RedOf(Background));
  const int dg = std::abs(GreenOf(Ink) - GreenOf(Background));
  const int db = std::abs(BlueOf(Ink) - BlueOf(Background));
  // A line colour is kept when any one channel differs from the background by 64 or more.
  if (std::max({dr, dg, db}) >= 64) return Ink;
  const int luma = 299 * RedOf(Background) + 587 * GreenOf(Background) + 114 * BlueOf(Background);
  // The luma weights sum to 1000, so 128000 is a grey level of 128 scaled by 1000; darker
  // backgrounds get white ink.
  return luma < 128000 ? clWhite : clBlack;
}

TBitmap ToneMap(const TInkDensity& Ink, double FullInk, TColor Background) {
  if (!(FullInk > 0.0)) FullInk = AutoExposure(Ink);
  TBitmap out(Ink.Width(), Ink.Height());
  const int br = RedOf(Background), bg = GreenOf(Background), bb = BlueOf(Background);
  for (int y = 0; y < Ink.Height(); ++y) {
    uint8_t* row = out.ScanLine(y);
    for (int x = 0; x < Ink.Width(); ++x) {
      const float v = Ink.Ink(x, y);
      uint8_t* p = row + 4 * x;
      // Pixels with no ink, or NaN ink, keep the background exactly; bytes are stored blue, green,
      // red, then a zero fourth byte.
      if (!(v > 0.0f)) {
        p[0] = static_cast<uint8_t>(bb);
        p[1] = static_cast<uint8_t>(bg);
        p[2] = static_cast<uint8_t>(br);
        p[3] = 0;
        continue;
      }
      const double a = InkStrength(v, FullInk);
      const TColor c = VisibleInk(Ink.Color(x, y), Background);
      // The strength a lies in 0..1, so each channel moves linearly from the background value to
      // the ink value and is rounded to the nearest byte.
      const auto mix = [a](int from, int to) { return static_cast<uint8_t>(std::lround(from + (to - from) * a)); };
      p[0] = mix(bb, BlueOf(c));
      p[1] = mix(bg, GreenOf(c));
      p[2] = mix(br, RedOf(c));
      p[3] = 0;
    }
  }
  return out;
}

}  // namespace trochodraw
