#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

class QMenu;
class QScrollArea;
class QWidget;

namespace trochodraw {

class TImageView;

// The zoom ladder: the next step in or out from Zoom, and the text of a zoom for a status bar.
double ZoomStepIn(double Zoom);
double ZoomStepOut(double Zoom);
QString ZoomText(double Zoom);
inline constexpr double kMinZoom = 0.05;
inline constexpr double kMaxZoom = 32.0;

// Zooming and panning of an image view in its scroll box: the wheel zooms about the pointer,
// a drag pans, and the commands zoom about the middle. Only the view changes; the bitmap
// and what a press on it means (in image pixels) stay as they are.
class TFigureZoom : public QObject {
 public:
  TFigureZoom(QScrollArea& Box, TImageView& View);

  double Zoom() const;
  // Keeps the image point under Anchor (viewport pixels) where it is.
  void SetZoom(double Zoom, QPoint Anchor);
  void SetZoom(double Zoom);
  void ZoomIn();
  void ZoomOut();
  void ActualSize();
  void FitToWindow();

  // Adds Zoom In (Ctrl++), Zoom Out (Ctrl+-), Actual Size (Ctrl+0) and Fit to Window to Menu
  // (or, without one, to Window), their shortcuts acting in Window only.
  void AddActions(QWidget& Window, QMenu* Menu);

  // Before the view zooms or pans (a window stops keeping its scroll place).
  std::function<void()> BeforeMove;
  std::function<void()> OnZoomChanged;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QScrollArea& FBox;
  TImageView& FView;
  bool FPanning = false;
  QPoint FPanFrom;
  QPoint FScrollFrom;
};

}  // namespace trochodraw
