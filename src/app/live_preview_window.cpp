/*
 * A top-level window, child of the main form, shows a preview of the current figure, rebuilt
 * whenever the form's figure changes, the window resizes, or the scrub bar or tick limit moves.
 * Refresh merges these triggers into one deferred request, built by Settings and sent to a
 * TPreviewQueue. Frames come back through FrameReady into FrameArrived, which shows the latest
 * frame that has an image. Fit Figure waits until the shown picture is final for the last request,
 * then rescales and recentres the main form's figure; Save Image renders a density picture at a
 * chosen size and writes it to a file. One window exists per main form, found by object name.
 */
#include "app/live_preview_window.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "app/cancel_progress_dialog.h"
#include "app/figure_zoom.h"
#include "app/image_view_widget.h"
#include "app/main_window.h"
#include "controls/application_error.h"
#include "imagefiles/format_registry.h"
#include "imagefiles/save_figure.h"
#include "imagefiles/save_picture_dialog.h"
#include "render/figure_density.h"
#include "render/figure_fit.h"

namespace trochodraw {

namespace {

// The scrub bar's value divided by this gives the drawn fraction, so a value of 250 draws a
// quarter.
constexpr int kScrubSteps = 1000;
// The largest picture Save Image... offers; the density refuses bigger ones anyway.
constexpr int kMaxSaveSide = 8192;

QPushButton* Button(QWidget* Parent, const char* Name, const QString& Text) {
  auto* b = new QPushButton(Text, Parent);
  b->setObjectName(Name);
  return b;
}

}  // namespace

TLivePreviewWindow::TLivePreviewWindow(TForm1& Main) : QWidget(&Main, Qt::Window), FMain(Main) {
  setObjectName("LivePreviewWindow");
  setWindowTitle("Live Preview");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);

  Box = new QScrollArea(this);
  Box->setObjectName("PreviewBox");
  Box->setAlignment(Qt::AlignCenter);
  Box->setWidgetResizable(false);
  View = new TImageView;
  View->setObjectName("PreviewImage");
  View->SetBitmap(&FImage);
  Box->setWidget(View);
  layout->addWidget(Box, 1);

  auto* scrubRow = new QHBoxLayout;
  auto* scrubLabel = new QLabel("&Drawn:", this);
  ScrubBar = new QSlider(Qt::Horizontal, this);
  ScrubBar->setObjectName("ScrubBar");
  ScrubBar->setRange(0, kScrubSteps);
  ScrubBar->setValue(kScrubSteps);
  ScrubBar->setPageStep(kScrubSteps / 10);
  ScrubBar->setToolTip("How much of the figure the pen has drawn");
  scrubLabel->setBuddy(ScrubBar);
  scrubRow->addWidget(scrubLabel);
  scrubRow->addWidget(ScrubBar, 1);
  layout->addLayout(scrubRow);

  auto* row = new QHBoxLayout;
  auto* limitLabel = new QLabel("&Limit:", this);
  LimitSpin = new QSpinBox(this);
  LimitSpin->setObjectName("LimitSpin");
  // The limit has a floor of 1000 ticks; because the spin holds an int, the limit passed on is at
  // most INT_MAX.
  LimitSpin->setRange(1000, std::numeric_limits<int>::max());
  LimitSpin->setSingleStep(100000);
  LimitSpin->setValue(static_cast<int>(kDefaultPreviewLimit));
  LimitSpin->setGroupSeparatorShown(true);
  LimitSpin->setSuffix(" ticks");
  LimitSpin->setToolTip("Figures longer than this show their near closure, or this many ticks");
  limitLabel->setBuddy(LimitSpin);
  row->addWidget(limitLabel);
  row->addWidget(LimitSpin);
  row->addStretch(1);
  row->addWidget(FitFigureBtn = Button(this, "FitFigureBtn", "&Fit Figure"));
  row->addWidget(CompleteFigureBtn = Button(this, "CompleteFigureBtn", "&Complete Figure"));
  row->addWidget(SaveImageBtn = Button(this, "SaveImageBtn", "&Save Image..."));
  layout->addLayout(row);

  auto* statusRow = new QHBoxLayout;
  StatusLabel = new QLabel(this);
  StatusLabel->setObjectName("PreviewStatusLabel");
  StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A longer status must not widen the window (and so redraw the picture at a new size).
  StatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  StatusLabel->setMinimumWidth(1);
  // Two lines from the start: the status shows whole in a narrow window without the picture
  // changing size as it wraps.
  StatusLabel->setWordWrap(true);
  StatusLabel->setFixedHeight(2 * StatusLabel->fontMetrics().lineSpacing() + 2);
  ZoomLabel = new QLabel(ZoomText(1.0), this);
  ZoomLabel->setObjectName("PreviewZoomLabel");
  statusRow->addWidget(StatusLabel, 1);
  statusRow->addWidget(ZoomLabel);
  layout->addLayout(statusRow);

  Zoom = new TFigureZoom(*Box, *View);
  // With no menu, the zoom actions go onto the window itself and are then copied onto the viewport
  // for its context menu. The view turns its own context menu off so that right clicks on the
  // picture defer to the viewport.
  Zoom->AddActions(*this, nullptr);
  // The same commands on a right click into the picture.
  Box->viewport()->addActions(actions());
  Box->viewport()->setContextMenuPolicy(Qt::ActionsContextMenu);
  View->setContextMenuPolicy(Qt::NoContextMenu);
  Zoom->OnZoomChanged = [this] { ZoomLabel->setText(ZoomText(Zoom->Zoom())); };

  Queue = new TPreviewQueue(this);
  connect(Queue, &TPreviewQueue::FrameReady, this, [this](const TPreviewFramePtr& F) { FrameArrived(F); });
  // All four triggers go through Refresh, so several in one pass of the event loop lead to a
  // single request.
  connect(&Main, &TForm1::FigureSpecChanged, this, [this] { Refresh(); });
  connect(ScrubBar, &QSlider::valueChanged, this, [this] { Refresh(); });
  connect(LimitSpin, &QSpinBox::valueChanged, this, [this] { Refresh(); });
  connect(FitFigureBtn, &QPushButton::clicked, this, [this] { InvokeGuarded([this] { FitFigure(); }); });
  connect(CompleteFigureBtn, &QPushButton::clicked, this,
          [this] { InvokeGuarded([this] { FMain.CompleteFigure1Click(); }); });
  connect(SaveImageBtn, &QPushButton::clicked, this, [this] { InvokeGuarded([this] { SaveImageClick(); }); });
  resize(520, 480);
}

TLivePreviewWindow::~TLivePreviewWindow() = default;

TPreviewSettings TLivePreviewWindow::Settings() const {
  TPreviewSettings s;
  s.Description = FMain.FigureSpec();
  // The picture fills the box at zoom 1; zooming only scales it.
  const QSize room = Box->maximumViewportSize();
  // Each side is at least 16 pixels, so a collapsed box still asks for a picture.
  s.Width = std::max(room.width(), 16);
  s.Height = std::max(room.height(), 16);
  s.TickLimit = static_cast<uint64_t>(LimitSpin->value());
  s.Scrub = static_cast<double>(ScrubBar->value()) / kScrubSteps;
  return s;
}

void TLivePreviewWindow::Refresh() {
  // Nothing is requested while the window is hidden; showEvent calls Refresh again.
  // FRefreshPending lets repeated calls made before the timer fires share one request.
  if (!isVisible() || FRefreshPending) return;
  FRefreshPending = true;
  // A zero timer defers the request to the next pass of the event loop and reads the settings only
  // then, after a resize or a burst of changes has finished.
  QTimer::singleShot(0, this, [this] {
    FRefreshPending = false;
    if (isVisible()) Queue->Request(Settings());
  });
}

void TLivePreviewWindow::FrameArrived(const TPreviewFramePtr& Frame) {
  FLatest = Frame;
  // A frame with an empty image still updates FLatest and the status, but leaves the last picture
  // on screen.
  if (!Frame->Image.Empty()) {
    FPicture = Frame;
    // FImage is the bitmap the view points at, and FPicture is the frame it came from; Settled and
    // FitFigure read FPicture.
    FImage = Frame->Image;
    View->SetBitmap(&FImage);
    View->FitToBitmap();
  }
  // The scrub fraction goes to the status text only for a final frame; earlier frames are reported
  // with a fraction of 1.0.
  StatusLabel->setText(QString::fromStdString(
      PreviewStatusText(*Frame, Frame->Final ? static_cast<double>(ScrubBar->value()) / kScrubSteps : 1.0)));
}

void TLivePreviewWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Only the first showing places the window beside the main window; later showings restore the
  // geometry that hideEvent saved.
  if (!FPlaced) {
    FPlaced = true;
    // Beside the main window, where the screen has room.
    const QRect main = FMain.frameGeometry();
    QRect room = FMain.screen() ? FMain.screen()->availableGeometry() : QRect();
    QPoint at(main.right() + 8, main.top());
    // A window that would pass the right edge of the free screen area is pulled back to end there,
    // but never left of that area's left edge. For example, with room right 1919, width 520 and
    // main right 1500, x goes from 1508 to 1399.
    if (!room.isEmpty() && at.x() + width() > room.right()) at.setX(std::max(room.left(), room.right() - width()));
    move(at);
  } else if (FPlace.isValid()) {
    setGeometry(FPlace);
  }
  Refresh();
}

void TLivePreviewWindow::hideEvent(QHideEvent* Event) {
  FPlace = geometry();
  QWidget::hideEvent(Event);
}

void TLivePreviewWindow::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Refresh();
}

// This is true only when no refresh is queued and the shown picture is the final one for the
// queue's latest request. A frame with an empty image never becomes FPicture, so it never counts.
bool TLivePreviewWindow::Settled() const {
  return !FRefreshPending && FPicture && FPicture->Final && FPicture->Request == Queue->LastRequest();
}

void TLivePreviewWindow::FitFigure() {
  const TFigureSpec description = FMain.FigureSpec();
  // A fresh preview is requested first, so the picture that gets checked matches the current
  // settings.
  Refresh();
  if (!Settled()) {
    QProgressDialog wait("Waiting for the whole figure...", "Cancel", 0, 0, this);
    wait.setObjectName("FitFigureWait");
    wait.setWindowTitle("Fit Figure");
    wait.setWindowModality(Qt::WindowModal);
    wait.setMinimumDuration(300);
    while (!Settled() && !wait.wasCanceled()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // On cancel, the figure is left as it was.
    if (!Settled()) return;
  }
  const TPreviewFrame& frame = *FPicture;
  if (frame.Figure.Span == TFigureSpan::fsStill || frame.Box.Empty) {
    QMessageBox::information(this, "Fit Figure", "Nothing moves: both wheel speeds are 0.");
    return;
  }
  const TFigureBox& box = frame.Box;
  const int w = description.Figure.Width, h = description.Figure.Height;
  TFigureTransform t = FitTransform(box, w, h, kDefaultFitMargin, std::max(1, description.Lines.PenWidth));
  // The Scale spin has a range: a figure beyond it is centred at the nearest scale it allows.
  const double scale = FMain.ScaleWithinRange(description.Settings.Scale * t.Scale);
  // The fitted transform is kept only for where it puts the box's centre. Its scale is replaced by
  // the allowed one, and the offset is recomputed so the centre still lands at the same point; a
  // centre x of 10 mapped to 200 at scale 3 gives an offset of 170.
  const TVector2 centre{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
  const TVector2 middle = t.Apply(centre);
  t.Scale = scale / description.Settings.Scale;
  t.Offset = {middle.X - centre.X * t.Scale, middle.Y - centre.Y * t.Scale};
  const TTickSettings placed = TransformedTickSettings(description.Settings, w, h, t, w, h);
  FMain.SetFigurePlacement(placed.Scale, placed.OffX, placed.OffY);
}

void TLivePreviewWindow::SaveImageClick() {
  const TFigureSpec description = FMain.FigureSpec();
  QDialog ask(this);
  ask.setObjectName("SavePreviewSize");
  ask.setWindowTitle("Save Image");
  auto* form = new QFormLayout(&ask);
  auto* width = new QSpinBox(&ask);
  auto* height = new QSpinBox(&ask);
  width->setObjectName("SaveWidthSpin");
  height->setObjectName("SaveHeightSpin");
  // Both sides range from 1 to kMaxSaveSide and start at the main figure's size.
  for (QSpinBox* s : {width, height}) {
    s->setRange(1, kMaxSaveSide);
    s->setSuffix(" pixels");
  }
  width->setValue(description.Figure.Width);
  height->setValue(description.Figure.Height);
  form->addRow("&Width:", width);
  form->addRow("&Height:", height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
  connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
  form->addRow(buttons);
  // The size is asked first and the file second; cancelling either step saves nothing.
  if (ask.exec() != QDialog::Accepted) return;
  TSavePictureDialog files(this, FilterText());
  if (!files.Execute()) return;
  // Errors from checking, drawing or writing are shown as a warning instead of being passed up.
  try {
    SaveImage(files.FileName(), width->value(), height->value());
  } catch (const std::exception& E) {
    QMessageBox::warning(this, "Save Image", QString::fromStdString(E.what()));
  }
}

bool TLivePreviewWindow::SaveImage(const QString& FileName, int Width, int Height) {
  CheckPreviewSize(Width, Height);
  // The current preview settings supply the figure and the tick limit; Width and Height replace
  // the viewport size they carry.
  const TPreviewSettings s = Settings();
  const TFigureTicks span = PreviewTicks(s.Description.Settings, s.TickLimit);
  TDensityOptions o;
  o.Width = Width;
  o.Height = Height;
  o.Fit = true;
  o.Background = s.Description.BackColor;
  QProgressDialog progress("Drawing the figure...", "Cancel", 0, 1000, this);
  SetUpCancelProgress(progress, "SavePreviewProgress", "Save Image");
  const TDensityPicture picture =
      RenderDensity(DensityFigureOf(s.Description, span.Ticks), o, [&](uint64_t Done, uint64_t Total) {
        // Progress is in thousandths, so 3 million of 12 million gives 250; a Total of 0 shows 0.
        progress.setValue(Total ? static_cast<int>(Done * 1000 / Total) : 0);
        QApplication::processEvents();
        // Returning false asks the render to stop. A cancelled picture is not written, and
        // SaveImage returns false.
        return !progress.wasCanceled();
      });
  progress.close();
  if (picture.Cancelled) return false;
  // The name is encoded the way the local file system expects.
  SaveFigureConverted(picture.Image, QFile::encodeName(FileName).toStdString());
  return true;
}

QAction* AddLivePreviewMenuItem(TForm1& Main, QMenu& Menu) {
  QAction* action = Menu.addAction("&Live Preview");
  action->setObjectName("LivePreview1");
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  // The shortcut is application-wide, so Ctrl+L also works while the preview window is active.
  action->setShortcutContext(Qt::ApplicationShortcut);
  QObject::connect(action, &QAction::triggered, &Main, [&Main] {
    TLivePreviewWindow* w = FindLivePreview(Main);
    // The window is created on first use and reused afterwards; Main is its parent, so Main owns
    // it.
    if (!w) w = new TLivePreviewWindow(Main);
    w->show();
    w->raise();
    w->activateWindow();
  });
  return action;
}

TLivePreviewWindow* FindLivePreview(TForm1& Main) {
  // Only direct children of Main are searched, by the object name the constructor sets.
  return Main.findChild<TLivePreviewWindow*>("LivePreviewWindow", Qt::FindDirectChildrenOnly);
}

}  // namespace trochodraw
