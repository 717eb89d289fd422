#pragma once

#include <QWidget>
#include <memory>

#include "explore/preview_queue.h"
#include "render/bitmap.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;

namespace trochodraw {

class TForm1;
class TFigureZoom;
class TImageView;

// Figure > Live Preview: the whole figure of the current settings as ink density, redrawn
// on a worker whenever the figure description changes. Not modal; closing only hides it, so
// it keeps its size and place for the session.
class TLivePreviewWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TLivePreviewWindow(TForm1& Main);
  ~TLivePreviewWindow() override;

  QScrollArea* Box = nullptr;
  TImageView* View = nullptr;
  QSlider* ScrubBar = nullptr;
  QSpinBox* LimitSpin = nullptr;
  QPushButton* FitFigureBtn = nullptr;
  QPushButton* CompleteFigureBtn = nullptr;
  QPushButton* SaveImageBtn = nullptr;
  QLabel* StatusLabel = nullptr;
  QLabel* ZoomLabel = nullptr;
  TFigureZoom* Zoom = nullptr;
  TPreviewQueue* Queue = nullptr;

  // The newest frame shown with a picture, and the newest of any kind; null before.
  const TPreviewFrame* Shown() const { return FPicture.get(); }
  const TPreviewFrame* Latest() const { return FLatest.get(); }
  // Changes have come in that are not yet asked for (they are gathered until the event loop
  // turns, so that a pattern's dozen control changes make one request).
  bool RefreshPending() const { return FRefreshPending; }
  // What the preview asks for now: the main window's description at the view's size.
  TPreviewSettings Settings() const;

  // Fit Figure: the main window's Scale and offsets so that the figure fills its image,
  // from the path's box of the preview's whole figure (waiting for it, with Cancel, while it
  // is still being drawn).
  void FitFigure();
  // The picture shown is the whole figure of the settings as they are now.
  bool Settled() const;
  // Save Image...: asks for the size and the file, then SaveImage.
  void SaveImageClick();
  // The preview's figure at Width x Height into FileName (its format from the extension);
  // false when cancelled. Throws with the reason when the picture cannot be made or written.
  bool SaveImage(const QString& FileName, int Width, int Height);

 protected:
  void showEvent(QShowEvent* Event) override;
  void hideEvent(QHideEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Refresh();
  void FrameArrived(const TPreviewFramePtr& Frame);

  TForm1& FMain;
  TBitmap FImage;
  TPreviewFramePtr FPicture;
  TPreviewFramePtr FLatest;
  QRect FPlace;
  bool FPlaced = false;
  bool FRefreshPending = false;
};

// Adds Figure > Live Preview (Ctrl+L) to Menu; the window is made when first opened.
QAction* AddLivePreviewMenuItem(TForm1& Main, QMenu& Menu);
// The main window's live preview, null until it was first opened.
TLivePreviewWindow* FindLivePreview(TForm1& Main);

}  // namespace trochodraw
