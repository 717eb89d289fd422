/*
 * TImageView paints a bitmap it does not own, scaled by a zoom that affects only the view, and
 * converts press positions back into image pixels. FitToBitmap sizes the widget to the bitmap
 * times the zoom, which sets the range of any enclosing scroll area; SetZoom calls it whenever the
 * zoom changes. Painting and the mouse and resize callbacks run inside InvokeGuarded.
 */
#include "app/image_view_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "controls/application_error.h"
#include "render/bitmap.h"
#include "render/bitmap_qimage.h"

namespace trochodraw {

TImageView::TImageView(QWidget* Parent) : QWidget(Parent) {}

void TImageView::SetBitmap(TBitmap* Bitmap) {
  FBitmap = Bitmap;
  update();
}

void TImageView::FitToBitmap() {
  if (!FBitmap) return;
  // Each side is at least 1 pixel, so an 8-pixel bitmap at zoom 0.05 (0.4, which rounds to 0)
  // still gets a size of 1.
  setFixedSize(std::max(static_cast<int>(std::lround(FBitmap->Width() * FZoom)), 1),
               std::max(static_cast<int>(std::lround(FBitmap->Height() * FZoom)), 1));
  update();
}

void TImageView::SetZoom(double Zoom) {
  // Ignores zero, negative and NaN zooms, since the negated comparison also catches NaN, and
  // ignores an unchanged zoom.
  if (!(Zoom > 0.0) || Zoom == FZoom) return;
  FZoom = Zoom;
  FitToBitmap();
}

void TImageView::UpdateImageRect(const QRect& Area) {
  if (FZoom == 1.0) {
    update(Area);
    return;
  }
  // A pixel more on every side: a smoothed zoom reads the neighbours too.
  const QRectF r(Area.x() * FZoom, Area.y() * FZoom, Area.width() * FZoom, Area.height() * FZoom);
  // For example, Area (10,10,5,5) at zoom 2 scales to (20,20,10,10) and widens to (18,18,14,14).
  update(r.toAlignedRect().adjusted(-2, -2, 2, 2));
}

QPoint TImageView::ImagePoint(QPoint ViewPoint) const {
  if (FZoom == 1.0) return ViewPoint;
  // Uses floor, not truncation, so at zoom 2 the view point x=-1 maps to -1 rather than 0.
  return QPoint(static_cast<int>(std::floor(ViewPoint.x() / FZoom)),
                static_cast<int>(std::floor(ViewPoint.y() / FZoom)));
}

void FitImageToBitmap(TImageView& Image) { Image.FitToBitmap(); }

QSize TImageView::sizeHint() const {
  return FBitmap ? QSize(static_cast<int>(std::lround(FBitmap->Width() * FZoom)),
                         static_cast<int>(std::lround(FBitmap->Height() * FZoom)))
                 : QSize(100, 100);
}

void TImageView::paintEvent(QPaintEvent* Event) {
  if (!FBitmap || FBitmap->Empty()) return;
  InvokeGuarded([&] {
    const QImage Image = BitmapAsQImage(*FBitmap);
    if (FZoom != 1.0) {
      // Only the exposed part of the image is scaled: pixels as squares when zoomed in.
      const QRectF shown = QRectF(Event->rect());
      // The exposed view rectangle is divided by the zoom and clipped to the image, then widened
      // to whole image pixels and drawn back at their scaled places, so pixels cut by the edge of
      // the exposed area are drawn whole.
      const QRectF source =
          QRectF(shown.x() / FZoom, shown.y() / FZoom, shown.width() / FZoom, shown.height() / FZoom) &
          QRectF(Image.rect());
      if (source.isEmpty()) return;
      const QRect whole = source.toAlignedRect() & Image.rect();
      QPainter P(this);
      // Smoothing is used only when shrinking; when enlarging, nearest-pixel sampling keeps hard
      // square pixels.
      P.setRenderHint(QPainter::SmoothPixmapTransform, FZoom < 1.0);
      P.drawImage(QRectF(whole.x() * FZoom, whole.y() * FZoom, whole.width() * FZoom, whole.height() * FZoom), Image,
                  QRectF(whole));
      return;
    }
    // At zoom 1 the exposed area is copied pixel for pixel, clipped to the image; widget area
    // beyond the bitmap stays unpainted.
    const QRect Area = Event->rect() & Image.rect();
    if (Area.isEmpty()) return;
    QPainter P(this);
    P.drawImage(Area.topLeft(), Image, Area);
  });
}

void TImageView::mousePressEvent(QMouseEvent* Event) {
  const QPoint Pos = ImagePoint(Event->position().toPoint());
  const Qt::MouseButton Button = Event->button();
  // The press is accepted even when no handler is set, so it does not propagate to the parent.
  Event->accept();
  if (OnMouseDown) InvokeGuarded([&] { OnMouseDown(Button, Pos); });
}

void TImageView::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  if (OnResize) InvokeGuarded([this] { OnResize(); });
}

}  // namespace trochodraw
