// The Figure menu and the status bar: when the figure closes, and drawing it whole.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <utility>

#include "app/cancel_progress_dialog.h"
#include "app/complete_figure_run.h"
#include "app/explorer_window.h"
#include "app/export_animation_dialog.h"
#include "app/figure_zoom.h"
#include "app/image_view_widget.h"
#include "app/live_preview_window.h"
#include "app/main_window.h"
#include "colouring/coloring_dialog.h"
#include "controls/fancy_speed_button.h"
#include "controls/real_spin_widget.h"
#include "controls/track_bar_widget.h"
#include "machine/figure_runner.h"

namespace trochodraw {

namespace {

// Ticks a second that Complete Figure draws on this kind of machine, for the warning before
// a long run; an estimate, not a promise.
constexpr double kCompleteTicksPerSecond = 500000.0;
constexpr double kLongRunSeconds = 60.0;
// The near closure offered before a long run: a search of a fraction of a second.
constexpr uint64_t kQuestionSearchSteps = 5'000'000;

QString Grouped(uint64_t N) { return QString::fromStdString(GroupedIntegerText(N)); }

QString RunTimeText(uint64_t Ticks) {
  const double s = static_cast<double>(Ticks) / kCompleteTicksPerSecond;
  if (s < 120) return QString("about %1 seconds").arg(std::max(1.0, std::round(s)));
  if (s < 7200) return QString("about %1 minutes").arg(std::round(s / 60));
  if (s < 172800) return QString("about %1 hours").arg(std::round(s / 3600));
  return QString("about %1 days").arg(Grouped(static_cast<uint64_t>(s / 86400)));
}

}  // namespace

void TForm1::BuildFigureMenu() {
  QMenu* Figure = menuBar()->addMenu("F&igure");
  Figure->setObjectName("Figure1");
  CompleteFigure1 = Figure->addAction("&Complete Figure");
  CompleteFigure1->setObjectName("CompleteFigure1");
  CompleteFigure1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
  CompleteFigure1->setShortcutContext(Qt::ApplicationShortcut);
  connect(CompleteFigure1, &QAction::triggered, this, [this] { CompleteFigure1Click(); });
  LivePreview1 = AddLivePreviewMenuItem(*this, *Figure);
  AddExportAnimationAction(*this, Figure);
  AddExplorerMenuItem(*this, *Figure);
  FFigureMenu = Figure;

  FigureStatusLabel = new QLabel(this);
  FigureStatusLabel->setObjectName("FigureStatusLabel");
  statusBar()->setObjectName("StatusBar1");
  statusBar()->addWidget(FigureStatusLabel, 1);
}

void TForm1::BindFigureZoom() {
  FigureZoom = new TFigureZoom(*ScrollBox1, *Image2);
  FFigureMenu->addSeparator();
  FigureZoom->AddActions(*this, FFigureMenu);
  ZoomLabel = new QLabel(ZoomText(1.0), this);
  ZoomLabel->setObjectName("ZoomLabel");
  statusBar()->addPermanentWidget(ZoomLabel);
  // Once the user zooms or pans, the pane no longer keeps its starting scroll place.
  FigureZoom->BeforeMove = [this] { FScrollBox = nullptr; };
  FigureZoom->OnZoomChanged = [this] { ZoomLabel->setText(ZoomText(FigureZoom->Zoom())); };
}

void TForm1::SetFigurePlacement(double Scale, double OffX, double OffY) {
  ScaleSpin->SetValue(ScaleWithinRange(Scale));
  OffXSpin->SetValue(OffX);
  OffYSpin->SetValue(OffY);
}

double TForm1::ScaleWithinRange(double Scale) const {
  return std::clamp(Scale, ScaleSpin->MinValue(), ScaleSpin->MaxValue());
}

void TForm1::BindFigureStatus() {
  // The speeds and the scale change no picture of the machine, so their own handlers read
  // no settings; the status bar still has to follow them.
  for (TRealSpin* S : {RPM1Spin, RPM2Spin, ScaleSpin}) {
    S->OnChange = [this, Described = std::move(S->OnChange)](QObject* Sender) {
      if (Described) Described(Sender);
      ReadTickSettings();
    };
  }
  // A speed bar sets its spin without the spin's event; the description follows it too.
  for (TTrackBarExt* B : {RPM1Bar, RPM2Bar}) {
    B->OnChange = [this, Described = std::move(B->OnChange)](QObject* Sender) {
      if (Described) Described(Sender);
      ReadTickSettings();
    };
  }
}

void TForm1::FigureSettingsRead() {
  if (!FigureStatus.Changed(Sim.Settings)) return;
  FigureStatus.SetSettings(Sim.Settings);
  ShowFigureStatus();
}

void TForm1::ShowFigureStatus() {
  if (!FigureStatusLabel) return;
  const QString text = QString::fromStdString(FigureStatus.Text());
  if (FigureStatusLabel->text() != text) FigureStatusLabel->setText(text);
}

void TForm1::CompleteFigure1Click() {
  ReadTickSettings();
  const TFigurePeriod period = FigurePeriod(Sim.Settings);
  if (!period.Moves) {
    QMessageBox::information(this, "Complete Figure", "Nothing moves: both wheel speeds are 0.");
    return;
  }
  uint64_t ticks = period.Exact ? period.Ticks : 0;
  const double seconds = static_cast<double>(ticks) / kCompleteTicksPerSecond;
  if (!period.Exact || seconds > kLongRunSeconds) {
    const TNearClosure near = NearClosure(Sim.Settings, 0.5, UINT64_MAX, kQuestionSearchSteps);
    QMessageBox box(QMessageBox::Question, "Complete Figure", "", QMessageBox::Cancel, this);
    QString text =
        period.Exact
            ? QString("The whole figure takes %1 ticks, %2 at full speed.").arg(Grouped(ticks), RunTimeText(ticks))
            : QString("The whole figure takes more than 10^18 ticks.");
    QPushButton* nearBtn = nullptr;
    QPushButton* wholeBtn = nullptr;
    if (near.Found && (!period.Exact || near.Ticks < ticks)) {
      text += QString("\nIt looks closed after %1 ticks (every angle back within 0.5 degrees), %2.")
                  .arg(Grouped(near.Ticks), RunTimeText(near.Ticks));
      nearBtn = box.addButton("&Near Closure", QMessageBox::AcceptRole);
    }
    if (period.Exact) wholeBtn = box.addButton("&Whole Figure", QMessageBox::AcceptRole);
    box.setText(text);
    box.setDefaultButton(nearBtn ? nearBtn : wholeBtn);
    box.exec();
    if (nearBtn && box.clickedButton() == nearBtn)
      ticks = near.Ticks;
    else if (!wholeBtn || box.clickedButton() != wholeBtn)
      return;
  }
  RunFigureTicks(ticks);
}

void TForm1::RunFigureTicks(uint64_t Ticks) {
  if (FCompleting) return;
  auto* progress = new QProgressDialog("Completing the figure...", "Cancel", 0, 1000, this);
  SetUpCancelProgress(*progress, "CompleteFigureProgress", "Complete Figure");
  progress->setAttribute(Qt::WA_DeleteOnClose);
  progress->setValue(0);

  FResumeTimer = Timer1->isActive();
  Timer1->stop();
  // The run continues this figure on a machine of its own; the stroke record follows it there
  // and is left alone here until the run ends.
  FCompleting = std::make_unique<TCompleteFigureRun>(Sim, LineColoringState(), &StrokeRecord, Ticks, DefaultThreads());
  Sim.RemoveOutput(StrokeRecord);
  connect(FCompleting.get(), &TCompleteFigureRun::Progress, progress, [this, progress](int Permille) {
    // cancel() from code does not say canceled(); the box still knows.
    if (progress->wasCanceled()) {
      if (FCompleting) FCompleting->Cancel();
      return;
    }
    progress->setValue(Permille);
  });
  connect(FCompleting.get(), &TCompleteFigureRun::SnapshotReady, this, [this] {
    if (!FCompleting) return;
    const TBitmap shot = FCompleting->TakeSnapshot();
    if (shot.Empty() || shot.ByteCount() != Sim.FigureImage.ByteCount()) return;
    std::memcpy(Sim.FigureImage.Bits(), shot.Bits(), shot.ByteCount());
    Image2->update();
  });
  connect(FCompleting.get(), &TCompleteFigureRun::Ended, this, [this] { CompleteFigureEnded(); });
  connect(progress, &QProgressDialog::canceled, this, [this] {
    if (FCompleting) FCompleting->Cancel();
  });
  connect(this, &TForm1::CompleteFigureFinished, progress, &QProgressDialog::close);
}

void TForm1::StopCompletingFigure() {
  if (!FCompleting) return;
  FCompleting->Cancel();
  FCompleting->Join();
  CompleteFigureEnded();
}

void TForm1::CompleteFigureEnded() {
  if (!FCompleting) return;
  std::unique_ptr<TCompleteFigureRun> run = std::move(FCompleting);
  run->Join();
  TSimulation& done = run->Simulation();
  done.RemoveOutput(StrokeRecord);
  Sim.CopyFigureState(done, true);
  Sim.AddOutput(StrokeRecord);
  LineColoringState().TakeProgress(run->Lines());
  const uint64_t ran = run->Done();
  if (ran > 0) {
    ShowAngleDisplays(Sim.Displays);
    StrokesTraced();
  }
  Image1->update();
  FigureStatus.TicksRun(ran, Sim.Settings.Accelerate);
  ShowFigureStatus();
  Image2->update();
  Q_EMIT CompleteFigureFinished();
  if (FResumeTimer) Timer1->start();
}

}  // namespace trochodraw
