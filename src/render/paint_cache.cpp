/*
 * Wraps a TBitmap's pixel memory in a QImage of the same layout, with one QPainter that stays open
 * for the cache's life. It also keeps pre-drawn circle sprites, keyed by everything that decides
 * their pixels. The painter begins in the constructor and ends in the destructor, so the bitmap's
 * memory must outlive the cache; Generation holds the bitmap's generation at construction.
 */
#include "render/paint_cache.h"

#include "render/bitmap.h"

namespace trochodraw {

QImage::Format QImageFormatOf(const TBitmap& Bitmap) {
  switch (Bitmap.PixelFormat()) {
    case TPixelFormat::pfDevice:
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfCustom:
      // 32-bit, device and custom formats all share the four-byte RGB32 layout.
      return QImage::Format_RGB32;
    case TPixelFormat::pf24bit:
      return QImage::Format_BGR888;
    case TPixelFormat::pf16bit:
      return QImage::Format_RGB16;
    case TPixelFormat::pf15bit:
      return QImage::Format_RGB555;
    default:
      throw EImageError("Invalid Pixel Format");
  }
}

TPaintCache::TPaintCache(TBitmap& Bitmap)
    : FGeneration(Bitmap.Generation()),
      FImage(Bitmap.Bits(), Bitmap.Width(), Bitmap.Height(), Bitmap.BytesPerLine(), QImageFormatOf(Bitmap)) {
  // An empty bitmap gets no active painter; the destructor checks isActive before ending it.
  if (!Bitmap.Empty()) {
    FPainter.begin(&FImage);
    FPainter.translate(0.5, 0.5);
  }
}

const QImage& TPaintCache::CircleSprite(const TCircleSpriteKey& K, int Margin) {
  auto it = FSprites.find(K);
  if (it != FSprites.end()) return it->second;
  // The sprite store is capped at 64 entries by clearing all of them, which invalidates every
  // reference handed out earlier.
  if (FSprites.size() >= 64) FSprites.clear();
  // Worked value: radius 10 and margin 2 give a 25-pixel square, with the centre at pixel 12.
  const int side = 2 * (K.Radius + Margin) + 1;
  QImage sprite(side, side, QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  {
    QPainter p(&sprite);
    p.setRenderHint(QPainter::Antialiasing, K.Antialias);
    // The extra half pixel makes integer coordinates pixel centres, as in the main painter.
    p.translate(0.5 + K.Radius + Margin, 0.5 + K.Radius + Margin);
    const QRectF r(-K.Radius, -K.Radius, 2.0 * K.Radius, 2.0 * K.Radius);
    if (K.Fill) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor::fromRgba(K.Brush));
      p.drawEllipse(r);
    }
    // The outline is drawn after the fill, so it covers the fill's edge.
    p.setPen(QPen(QColor::fromRgba(K.Pen), K.Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r);
  }
  return FSprites.emplace(K, std::move(sprite)).first->second;
}

TPaintCache::~TPaintCache() {
  if (FPainter.isActive()) FPainter.end();
}

}  // namespace trochodraw
