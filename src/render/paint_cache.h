#pragma once

#include <QImage>
#include <QPainter>
#include <compare>
#include <cstdint>
#include <map>

namespace trochodraw {

class TBitmap;

// What decides the pixels of a circle drawn at a whole-pixel centre.
struct TCircleSpriteKey {
  int Radius;
  bool Fill;
  uint32_t Pen, Brush;
  double Width;
  bool Antialias;
  auto operator<=>(const TCircleSpriteKey&) const = default;
};

// A QImage over the bitmap's own memory (no copy) with one painter kept open on it, so a
// drawing pass costs no set-up. The pixel grid is shifted half a pixel: integer coordinates
// are pixel centres.
class TPaintCache {
 public:
  explicit TPaintCache(TBitmap& Bitmap);
  ~TPaintCache();
  TPaintCache(const TPaintCache&) = delete;
  TPaintCache& operator=(const TPaintCache&) = delete;

  uint64_t Generation() const { return FGeneration; }
  QPainter& Painter() { return FPainter; }
  QImage& Image() { return FImage; }
  // The circle of Key drawn once onto a transparent sprite with Margin pixels around it. The
  // sprites belong to this bitmap's painter, so bitmaps on different threads share nothing; the
  // reference holds until the next call.
  const QImage& CircleSprite(const TCircleSpriteKey& Key, int Margin);

 private:
  std::map<TCircleSpriteKey, QImage> FSprites;
  uint64_t FGeneration;
  QImage FImage;
  QPainter FPainter;
};

// The QImage format that shares the bitmap's memory layout; throws for palette formats.
QImage::Format QImageFormatOf(const TBitmap& Bitmap);

}  // namespace trochodraw
