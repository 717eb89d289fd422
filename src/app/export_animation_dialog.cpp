/*
 * Exports the main window's figure as an animation. ShowForFigure takes a snapshot of the figure
 * spec through FStart, and the user picks content, width, frame rate, duration, span mode and WebP
 * quality. Setting changes restart a 250 ms single-shot timer, and a preview of the first and last
 * frames is drawn on a worker thread. Export writes the file on another worker, showing progress
 * and allowing cancel. Workers post results back with queued invocations, each run has its own
 * shared cancel flag, and a generation counter drops previews that have been overtaken. Threads
 * are children of the dialog, and its destructor cancels them and waits for them.
 */
#include "app/export_animation_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "colouring/coloring_dialog.h"
#include "controls/file_row_widget.h"
#include "controls/real_spin_widget.h"
#include "controls/session_folder.h"
#include "machine/figure_runner.h"

namespace trochodraw {

namespace {

// The preview labels are this wide and three quarters as tall.
constexpr int kPreviewWidth = 240;
constexpr int kMinWidth = 16;

// The QImage first wraps the frame's buffer without owning it. copy() gives it pixels of its own
// that outlive the frame. Rows are Width * 3 bytes of RGB.
QImage FrameImage(const TAnimationFrame& F) {
  return QImage(F.Pixels.data(), F.Width, F.Height, F.Width * 3, QImage::Format_RGB888).copy();
}

// Kilobytes round up: 1,500 bytes shows as 2 KB. 3,000,000 bytes shows as 2.9 MB.
QString SizeText(uint64_t Bytes) {
  if (Bytes < 1024 * 1024) return QString("%1 KB").arg((Bytes + 1023) / 1024);
  return QString("%1 MB").arg(static_cast<double>(Bytes) / (1024.0 * 1024.0), 0, 'f', 1);
}

// Runs Work on a thread of its own, parented to Owner so that its destructor can wait for it.
QThread* StartThread(QObject* Owner, std::function<void()> Work) {
  QThread* t = QThread::create(std::move(Work));
  // As a child of Owner, the thread is found and waited for by the dialog's destructor.
  t->setParent(Owner);
  // A finished thread deletes itself, so only running threads remain as children.
  QObject::connect(t, &QThread::finished, t, &QObject::deleteLater);
  t->start();
  return t;
}

}  // namespace

TExportAnimationDialog::TExportAnimationDialog(std::function<TFigureSpec()> Start, QWidget* Parent)
    : QDialog(Parent), FStart(std::move(Start)) {
  setObjectName("ExportAnimationDlg");
  setWindowTitle("Export Animation");
  auto* top = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  top->addLayout(form);

  const TFileRow fileRow = AddFileRow(form, this, "figure.gif, figure.webp or figure.mp4");
  FileEdit = fileRow.Edit;
  QPushButton* browse = fileRow.Browse;

  ContentCombo = new QComboBox(this);
  ContentCombo->setObjectName("ContentCombo");
  ContentCombo->addItems({"Figure", "Figure and machine"});
  form->addRow("Show:", ContentCombo);

  auto* sizeRow = new QHBoxLayout;
  WidthSpin = new QSpinBox(this);
  WidthSpin->setObjectName("WidthSpin");
  WidthSpin->setSuffix(" px");
  SizeLabel = new QLabel(this);
  SizeLabel->setObjectName("SizeLabel");
  sizeRow->addWidget(WidthSpin);
  sizeRow->addWidget(SizeLabel, 1);
  form->addRow("Width:", sizeRow);

  FpsSpin = new QSpinBox(this);
  FpsSpin->setObjectName("FpsSpin");
  FpsSpin->setRange(kMinFps, kMaxFps);
  FpsSpin->setValue(30);
  form->addRow("Frames per second:", FpsSpin);

  DurationSpin = new QDoubleSpinBox(this);
  DurationSpin->setObjectName("DurationSpin");
  DurationSpin->setRange(0.1, 600.0);
  DurationSpin->setDecimals(1);
  DurationSpin->setValue(kDefaultDurationSeconds);
  DurationSpin->setSuffix(" s");
  form->addRow("Duration:", DurationSpin);

  WholeFigureChk = new QCheckBox("One whole figure, spread over the duration", this);
  WholeFigureChk->setObjectName("WholeFigureChk");
  form->addRow(WholeFigureChk);
  SpanLabel = new QLabel(this);
  SpanLabel->setObjectName("SpanLabel");
  SpanLabel->setWordWrap(true);
  form->addRow(SpanLabel);

  QualitySpin = new QSpinBox(this);
  QualitySpin->setObjectName("QualitySpin");
  // -1 is the minimum and shows as "lossless"; Options sends -1 for any format but WebP.
  QualitySpin->setRange(-1, 100);
  QualitySpin->setValue(-1);
  QualitySpin->setSpecialValueText("lossless");
  form->addRow("WebP quality:", QualitySpin);

  auto* preview = new QGridLayout;
  FirstFrameLabel = new QLabel(this);
  FirstFrameLabel->setObjectName("FirstFrameLabel");
  LastFrameLabel = new QLabel(this);
  LastFrameLabel->setObjectName("LastFrameLabel");
  for (QLabel* l : {FirstFrameLabel, LastFrameLabel}) {
    l->setFixedSize(kPreviewWidth, kPreviewWidth * 3 / 4);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::StyledPanel);
  }
  preview->addWidget(new QLabel("First frame", this), 0, 0);
  preview->addWidget(new QLabel("Last frame", this), 0, 1);
  preview->addWidget(FirstFrameLabel, 1, 0);
  preview->addWidget(LastFrameLabel, 1, 1);
  top->addLayout(preview);
  PreviewStatus = new QLabel(this);
  PreviewStatus->setObjectName("PreviewStatus");
  top->addWidget(PreviewStatus);

  ErrorLabel = new QLabel(this);
  ErrorLabel->setObjectName("ErrorLabel");
  ErrorLabel->setWordWrap(true);
  top->addWidget(ErrorLabel);
  ExportProgressBar = new QProgressBar(this);
  ExportProgressBar->setObjectName("ExportProgressBar");
  ExportProgressBar->setVisible(false);
  top->addWidget(ExportProgressBar);

  auto* buttons = new QDialogButtonBox(this);
  ExportBtn = buttons->addButton("Export", QDialogButtonBox::AcceptRole);
  ExportBtn->setObjectName("ExportBtn");
  CancelBtn = buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
  CancelBtn->setObjectName("CancelBtn");
  // Enabled only while an export runs, by SetExporting.
  CancelBtn->setEnabled(false);
  CloseBtn = buttons->addButton("Close", QDialogButtonBox::DestructiveRole);
  CloseBtn->setObjectName("CloseBtn");
  top->addWidget(buttons);

  // Each settings change restarts this timer, so a burst of changes leads to a single preview 250
  // ms after the last one.
  PreviewTimer = new QTimer(this);
  PreviewTimer->setSingleShot(true);
  PreviewTimer->setInterval(250);

  connect(browse, &QPushButton::clicked, this, &TExportAnimationDialog::Browse);
  connect(ExportBtn, &QPushButton::clicked, this, [this] { StartExport(); });
  connect(CancelBtn, &QPushButton::clicked, this, &TExportAnimationDialog::CancelExport);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
  connect(PreviewTimer, &QTimer::timeout, this, &TExportAnimationDialog::StartPreview);
  // Content changes the natural frame size, so the width range is updated before the span and
  // preview are.
  connect(ContentCombo, &QComboBox::currentIndexChanged, this, [this] {
    UpdateSize();
    SettingsChanged();
  });
  connect(WidthSpin, &QSpinBox::valueChanged, this, [this] {
    UpdateSize();
    SettingsChanged();
  });
  // The file name only decides the format and whether quality applies; it restarts no preview.
  connect(FileEdit, &QLineEdit::textChanged, this, [this] { UpdateSize(); });
  for (auto* spin : {FpsSpin, QualitySpin}) connect(spin, &QSpinBox::valueChanged, this, [this] { UpdateSize(); });
  // Duration and span mode change the span text and the frames, so they restart the preview.
  connect(DurationSpin, &QDoubleSpinBox::valueChanged, this, &TExportAnimationDialog::SettingsChanged);
  connect(WholeFigureChk, &QCheckBox::toggled, this, &TExportAnimationDialog::SettingsChanged);
}

// The flags are set before waiting, so workers stop at their next check rather than running to the
// end. Waiting keeps their lambdas, which use this, from outliving the dialog.
TExportAnimationDialog::~TExportAnimationDialog() {
  if (FPreviewCancel) *FPreviewCancel = true;
  if (FExportCancel) *FExportCancel = true;
  for (QThread* t : findChildren<QThread*>(QString(), Qt::FindDirectChildrenOnly)) t->wait();
}

// During an export the snapshot is kept, so the dialog keeps describing the figure being written.
void TExportAnimationDialog::ShowForFigure() {
  if (!Exporting()) {
    FSnapshot = FStart();
    UpdateSize();
    SettingsChanged();
  }
  show();
  raise();
  activateWindow();
}

void TExportAnimationDialog::SetFileName(const QString& Name) { FileEdit->setText(Name); }

// The format comes from the file name's extension. A name with no known format falls back to GIF,
// which is enough for the preview; Export checks the name again.
TAnimationOptions TExportAnimationDialog::Options() const {
  TAnimationOptions o;
  o.Content = ContentCombo->currentIndex() == 1 ? TAnimationContent::acFigureAndMechanism : TAnimationContent::acFigure;
  o.Fps = FpsSpin->value();
  o.DurationSeconds = DurationSpin->value();
  o.Width = WidthSpin->value();
  o.Quality = QualitySpin->value();
  try {
    o.Format = AnimationFormatOf(QFile::encodeName(FileEdit->text().trimmed()).toStdString());
  } catch (const EAnimationError&) {
    o.Format = TAnimationFormat::afGIF;  // the file is checked on export; the preview needs none
  }
  if (o.Format != TAnimationFormat::afWebP) o.Quality = -1;
  return o;
}

TSpanTicks TExportAnimationDialog::Span() const {
  return AnimationSpanTicks(FSnapshot.Settings,
                            WholeFigureChk->isChecked() ? TAnimationSpan::asWholeFigure : TAnimationSpan::asRealTime,
                            DurationSpin->value());
}

// atDefault is read before FDefaultWidth is updated. Example: a default of 640 left at 640 follows
// the new default, while a user's 500 stays, clamped by setRange to the new range. Blocking
// signals keeps setValue from calling UpdateSize and SettingsChanged again.
void TExportAnimationDialog::UpdateSize() {
  const TAnimationOptions o = Options();
  const TFrameSize natural = NaturalFrameSize(o.Content, {FSnapshot.Figure.Width, FSnapshot.Figure.Height},
                                              {FSnapshot.Mechanism.Width, FSnapshot.Mechanism.Height});
  // The width follows the content until the user picks one of their own.
  const bool atDefault = WidthSpin->value() == 0 || WidthSpin->value() == FDefaultWidth;
  FDefaultWidth = DefaultAnimationWidth(natural);
  {
    QSignalBlocker block(WidthSpin);
    // A natural width under 16 makes the range that single width.
    WidthSpin->setRange(std::min(kMinWidth, natural.Width), natural.Width);
    if (atDefault) WidthSpin->setValue(FDefaultWidth);
  }
  try {
    // Options() is read again because the width may have just been changed. An invalid size shows
    // its error in place of the frame size.
    const TFrameSize s = AnimationFrameSize(Options(), natural);
    SizeLabel->setText(QString("frames of %1 x %2 pixels").arg(s.Width).arg(s.Height));
  } catch (const EAnimationError& e) {
    SizeLabel->setText(QString::fromStdString(e.what()));
  }
  QualitySpin->setEnabled(o.Format == TAnimationFormat::afWebP);
}

// The span text updates at once; the preview waits for the timer.
void TExportAnimationDialog::SettingsChanged() {
  const TSpanTicks span = Span();
  SpanLabel->setText(QString::fromStdString(span.Text));
  PreviewTimer->start();
}

// The old thread is not waited for. It sees its flag, or its result is dropped by generation.
void TExportAnimationDialog::StopPreview() {
  if (FPreviewCancel) *FPreviewCancel = true;
  FPreviewThread = nullptr;
}

void TExportAnimationDialog::StartPreview() {
  StopPreview();
  const TSpanTicks span = Span();
  // With no usable span, the old frames are cleared and the reason is shown.
  if (!span.Ok) {
    FirstFrameLabel->clear();
    LastFrameLabel->clear();
    FFirst = FLast = QImage();
    PreviewStatus->setText("No preview: " + QString::fromStdString(span.Text));
    return;
  }
  // Example: a preview started as generation 3 and overtaken by generation 4 finds 3 != 4 on
  // arrival and changes nothing.
  const uint64_t generation = ++FPreviewGeneration;
  auto cancel = FPreviewCancel = std::make_shared<std::atomic<bool>>(false);
  PreviewStatus->setText("Drawing the preview...");
  const TFigureSpec start = FSnapshot;
  const TAnimationOptions options = Options();
  const uint64_t ticks = span.Ticks;
  // The snapshot and options are copied into the thread, so it never reads the widgets.
  FPreviewThread = StartThread(this, [this, start, options, ticks, cancel, generation] {
    QImage first, last;
    QString error;
    try {
      TAnimationJob job(start);
      // The predicate tells the job to go on while the flag is clear. If the job ends with
      // EAnimationCancelled, nothing is posted back.
      const auto frames = job.FirstAndLast(ticks, options, [cancel] { return !*cancel; });
      first = FrameImage(frames.first);
      last = FrameImage(frames.second);
    } catch (const EAnimationCancelled&) {
      return;
    } catch (const std::exception& e) {
      error = QString::fromStdString(e.what());
    }
    // Queued with the dialog as context, the update runs on the dialog's thread.
    QMetaObject::invokeMethod(
        this,
        [this, first, last, error, generation] {
          if (generation != FPreviewGeneration) return;
          FPreviewThread = nullptr;
          FFirst = first;
          FLast = last;
          auto show = [](QLabel* L, const QImage& I) {
            L->setPixmap(I.isNull()
                             ? QPixmap()
                             : QPixmap::fromImage(I.scaled(L->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
          };
          show(FirstFrameLabel, first);
          show(LastFrameLabel, last);
          PreviewStatus->setText(error.isEmpty() ? QString() : "No preview: " + error);
        },
        Qt::QueuedConnection);
  });
}

// Returns false, with the reason in red, when already exporting or when the name, options or span
// fail their checks; otherwise it starts the writer and returns true.
bool TExportAnimationDialog::StartExport() {
  if (Exporting()) return false;
  const std::string file = QFile::encodeName(FileEdit->text().trimmed()).toStdString();
  TAnimationOptions options;
  TSpanTicks span;
  try {
    if (file.empty()) throw EAnimationError("Enter a file name ending in .gif, .webp or .mp4");
    options = CheckedAnimationOptions(Options(), file);
    span = Span();
    if (!span.Ok) throw EAnimationError(span.Text);
  } catch (const std::exception& e) {
    ErrorLabel->setStyleSheet("color: #b00000");
    ErrorLabel->setText(QString::fromStdString(e.what()));
    return false;
  }
  ErrorLabel->clear();
  TSessionFolder::Remember(FileEdit->text());
  SetExporting(true);
  // A fresh flag per export, so cancelling an earlier one cannot touch this one.
  auto cancel = FExportCancel = std::make_shared<std::atomic<bool>>(false);
  const TFigureSpec start = FSnapshot;
  const uint64_t ticks = span.Ticks;
  FExportThread = StartThread(this, [this, start, options, ticks, file, cancel] {
    bool ok = false, cancelled = false;
    QString message;
    // Progress is posted only when Done changes, so repeated callbacks for the same frame do not
    // fill the event queue.
    int shown = -1;
    try {
      TAnimationJob job(start, DefaultThreads());
      const TAnimationResult r = job.Write(ticks, options, file, [&](int Done, int Total) {
        if (Done != shown) {
          shown = Done;
          QMetaObject::invokeMethod(
              this, [this, Done, Total] { ExportProgress(Done, Total); }, Qt::QueuedConnection);
        }
        // Returning false asks the writer to stop.
        return !*cancel;
      });
      ok = true;
      message = QString("Wrote %1 (%2, %3 frames of %4 x %5, %6).")
                    .arg(QFile::decodeName(file.c_str()), AnimationFormatName(r.Format))
                    .arg(r.Frames)
                    .arg(r.Size.Width)
                    .arg(r.Size.Height)
                    .arg(SizeText(r.Bytes));
    } catch (const EAnimationCancelled&) {
      cancelled = true;
      message = "Cancelled; no file was written.";
    } catch (const std::exception& e) {
      message = QString::fromStdString(e.what());
    }
    QMetaObject::invokeMethod(
        this, [this, ok, cancelled, message] { ExportFinished(ok, cancelled, message); }, Qt::QueuedConnection);
  });
  return true;
}

void TExportAnimationDialog::CancelExport() {
  if (FExportCancel) *FExportCancel = true;
}

void TExportAnimationDialog::ExportProgress(int Done, int Total) {
  ExportProgressBar->setRange(0, Total);
  ExportProgressBar->setValue(Done);
}

// The message is red only on failure; success and cancellation show it plainly.
void TExportAnimationDialog::ExportFinished(bool Ok, bool Cancelled, const QString& Message) {
  FExportThread = nullptr;
  SetExporting(false);
  ErrorLabel->setStyleSheet(Ok || Cancelled ? QString() : QString("color: #b00000"));
  ErrorLabel->setText(Message);
  Q_EMIT ExportEnded(Ok, Cancelled, Message);
}

// Inputs are locked during an export so they keep matching what is being written. UpdateSize
// re-reads them when the export ends.
void TExportAnimationDialog::SetExporting(bool On) {
  ExportProgressBar->setVisible(On);
  ExportProgressBar->setValue(0);
  ExportBtn->setEnabled(!On);
  CancelBtn->setEnabled(On);
  for (QWidget* w : std::initializer_list<QWidget*>{FileEdit, ContentCombo, WidthSpin, FpsSpin, DurationSpin,
                                                    WholeFigureChk, QualitySpin})
    w->setEnabled(!On);
  if (!On) UpdateSize();
}

// A chosen name with no recognised extension gets one from the selected filter: "fig" under the
// WebP filter becomes "fig.webp", and an unknown filter gives ".gif".
void TExportAnimationDialog::Browse() {
  QFileDialog dlg(this, "Export Animation", TSessionFolder::StartFor(FileEdit->text()),
                  "GIF animations (*.gif);;WebP animations (*.webp);;MP4 videos (*.mp4)");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  QString name = dlg.selectedFiles().first();
  try {
    AnimationFormatOf(QFile::encodeName(name).toStdString());
  } catch (const EAnimationError&) {
    const QString filter = dlg.selectedNameFilter();
    name += filter.startsWith("WebP") ? ".webp" : filter.startsWith("MP4") ? ".mp4" : ".gif";
  }
  TSessionFolder::Remember(name);
  FileEdit->setText(name);
}

// CancelExport and StopPreview only set flags; the threads end on their own.
void TExportAnimationDialog::closeEvent(QCloseEvent* Event) {
  // Closing the dialog ends its work: an unfinished export leaves no file.
  CancelExport();
  StopPreview();
  QDialog::closeEvent(Event);
}

// One dialog per form, found by object name and reused. The lambda is called at each ShowForFigure
// to take a fresh figure spec.
void AddExportAnimationAction(TForm1& Form, QMenu* Menu) {
  QAction* action = Menu->addAction("Export &Animation...");
  action->setObjectName("ExportAnimation1");
  QObject::connect(action, &QAction::triggered, &Form, [&Form] {
    auto* dlg = Form.findChild<TExportAnimationDialog*>("ExportAnimationDlg", Qt::FindDirectChildrenOnly);
    if (!dlg) {
      dlg = new TExportAnimationDialog([&Form] { return Form.FigureSpec(); }, &Form);
    }
    dlg->ShowForFigure();
  });
}

}  // namespace trochodraw
