/*
 * Zoom steps follow a fixed ladder of scales. TFigureZoom filters events on the scroll box's
 * viewport and on the image view: wheel turns become ladder steps about the pointer, and left or
 * middle drags become scroll-bar moves. Every zoom change goes through SetZoom(Zoom, Anchor),
 * which clamps the zoom, calls BeforeMove, rescales the view, sets both scroll bars so the
 * anchored image point stays put, and then calls OnZoomChanged. Panning keeps state from press to
 * release: the press records the global pointer position and the scroll position, and each move
 * scrolls relative to them.
 */
#include "app/figure_zoom.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/image_view_widget.h"
#include "render/bitmap.h"

namespace trochodraw {

namespace {

// The steps ascend, so ZoomStepIn scans forward and ZoomStepOut scans backward; the two ends equal
// kMinZoom and kMaxZoom.
constexpr double kLadder[] = {0.05, 0.1, 0.125, 0.25, 1.0 / 3, 0.5,  2.0 / 3, 1.0,  1.5,
                              2.0,  3.0, 4.0,   6.0,  8.0,     12.0, 16.0,    24.0, 32.0};
// This tolerance lets a zoom that reached the view through arithmetic, such as 1/3, still count as
// being on its step.
constexpr double kSame = 1e-6;

}  // namespace

// Returns the first step above Zoom by more than the tolerance, so 0.7 gives 1.0 and 1.0 gives
// 1.5; from 32 upward there is no step, so the result stays at kMaxZoom.
double ZoomStepIn(double Zoom) {
  for (double z : kLadder)
    if (z > Zoom + kSame) return z;
  return kMaxZoom;
}

// Works as the mirror of ZoomStepIn, returning the largest step below Zoom, so 1.0 gives 2/3; at
// or under the bottom it returns kMinZoom.
double ZoomStepOut(double Zoom) {
  for (auto it = std::rbegin(kLadder); it != std::rend(kLadder); ++it)
    if (*it < Zoom - kSame) return *it;
  return kMinZoom;
}

// Rounds to one decimal of a percent, so a zoom of 1/3 shows as "Zoom 33.3 %".
QString ZoomText(double Zoom) { return QString("Zoom %1 %").arg(std::round(Zoom * 1000.0) / 10.0); }

TFigureZoom::TFigureZoom(QScrollArea& Box, TImageView& View) : QObject(&View), FBox(Box), FView(View) {
  FBox.viewport()->installEventFilter(this);
  FView.installEventFilter(this);
}

double TFigureZoom::Zoom() const { return FView.Zoom(); }

void TFigureZoom::SetZoom(double Zoom) {
  SetZoom(Zoom, QPoint(FBox.viewport()->width() / 2, FBox.viewport()->height() / 2));
}

void TFigureZoom::SetZoom(double Zoom, QPoint Anchor) {
  Zoom = std::clamp(Zoom, kMinZoom, kMaxZoom);
  const double old = FView.Zoom();
  // Returns before BeforeMove and OnZoomChanged when the clamped zoom equals the current one, as
  // when zooming in at 32.
  if (std::abs(Zoom - old) < kSame) return;
  if (BeforeMove) BeforeMove();
  QScrollBar* h = FBox.horizontalScrollBar();
  QScrollBar* v = FBox.verticalScrollBar();
  // The image point under the anchor, in image pixels.
  const QPoint inView = FView.mapFrom(FBox.viewport(), Anchor);
  // For example, an anchor of (100,50) over view point (300,150) at zoom 1, zoomed to 2, keeps
  // image point (300,150). The scroll values then become 300*2-100=500 and 150*2-50=250.
  const double ix = inView.x() / old, iy = inView.y() / old;
  FView.SetZoom(Zoom);
  h->setValue(static_cast<int>(std::lround(ix * Zoom - Anchor.x())));
  v->setValue(static_cast<int>(std::lround(iy * Zoom - Anchor.y())));
  if (OnZoomChanged) OnZoomChanged();
}

void TFigureZoom::ZoomIn() { SetZoom(ZoomStepIn(Zoom())); }
void TFigureZoom::ZoomOut() { SetZoom(ZoomStepOut(Zoom())); }
void TFigureZoom::ActualSize() { SetZoom(1.0); }

void TFigureZoom::FitToWindow() {
  const TBitmap* b = FView.Bitmap();
  if (!b || b->Empty()) return;
  const QSize room = FBox.maximumViewportSize();
  // Takes the smaller of the width and height ratios so the whole bitmap fits the room left
  // without scroll bars; a 4000x3000 bitmap in 800x600 gives 0.2. The result is clamped to the
  // zoom range but not snapped to a ladder step.
  SetZoom(std::min(static_cast<double>(room.width()) / b->Width(), static_cast<double>(room.height()) / b->Height()));
}

void TFigureZoom::AddActions(QWidget& Window, QMenu* Menu) {
  // Each action is owned by Window. With no menu, the action is added to Window itself so that its
  // shortcut still fires.
  auto add = [&](const QString& Text, const char* Name, QList<QKeySequence> Keys, void (TFigureZoom::*Fn)()) {
    auto* a = new QAction(Text, &Window);
    a->setObjectName(Name);
    a->setShortcuts(Keys);
    a->setShortcutContext(Qt::WindowShortcut);
    connect(a, &QAction::triggered, this, [this, Fn] { (this->*Fn)(); });
    if (Menu)
      Menu->addAction(a);
    else
      Window.addAction(a);
  };
  // Ctrl+Equal is a second shortcut for the same zoom in, since plus usually shares a key with
  // equal.
  add("Zoom &In", "ZoomIn1", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
      &TFigureZoom::ZoomIn);
  add("Zoom &Out", "ZoomOut1", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &TFigureZoom::ZoomOut);
  add("&Actual Size", "ActualSize1", {QKeySequence(Qt::CTRL | Qt::Key_0)}, &TFigureZoom::ActualSize);
  add("&Fit to Window", "FitToWindow1", {}, &TFigureZoom::FitToWindow);
}

bool TFigureZoom::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FBox.viewport() && Event->type() == QEvent::Wheel) {
    auto* w = static_cast<QWheelEvent*>(Event);
    // Only the vertical delta counts. A horizontal-only turn is passed on, while any vertical turn
    // is consumed and moves exactly one ladder step about the pointer, whatever its size.
    const int steps = w->angleDelta().y();
    if (steps == 0) return false;
    SetZoom(steps > 0 ? ZoomStepIn(Zoom()) : ZoomStepOut(Zoom()), w->position().toPoint());
    return true;
  }
  if (Watched != &FView) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress: {
      // The press still goes to the view (Click Offset reads it); a drag after it pans.
      auto* m = static_cast<QMouseEvent*>(Event);
      // Only left and middle presses start a pan.
      if (m->button() == Qt::LeftButton || m->button() == Qt::MiddleButton) {
        FPanning = true;
        FPanFrom = m->globalPosition().toPoint();
        FScrollFrom = QPoint(FBox.horizontalScrollBar()->value(), FBox.verticalScrollBar()->value());
      }
      return false;
    }
    case QEvent::MouseMove: {
      auto* m = static_cast<QMouseEvent*>(Event);
      if (!FPanning || !(m->buttons() & (Qt::LeftButton | Qt::MiddleButton))) return false;
      const QPoint d = m->globalPosition().toPoint() - FPanFrom;
      // The closed-hand cursor appears only after a drag of more than 2 pixels, so a plain click
      // does not change it; the scrolling itself follows every move.
      if (d.manhattanLength() > 2) FView.setCursor(Qt::ClosedHandCursor);
      if (BeforeMove) BeforeMove();
      // Offsets are taken from the values recorded at the press rather than added step by step, so
      // dragging 30 pixels right lowers the horizontal value by exactly 30.
      FBox.horizontalScrollBar()->setValue(FScrollFrom.x() - d.x());
      FBox.verticalScrollBar()->setValue(FScrollFrom.y() - d.y());
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (FPanning) {
        FPanning = false;
        FView.unsetCursor();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace trochodraw
