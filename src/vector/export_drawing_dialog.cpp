/*
 * Builds the export form and keeps a background estimate of the plot in step with it. Edits to the
 * page controls go through OptionsChanged, which bumps a generation counter, sets the running
 * worker's cancel flag and restarts a 150 ms single-shot timer. When the timer fires, Estimate
 * validates the options and starts one worker thread that builds the vector document from the
 * record snapshot. The worker posts progress and the finished text and preview back through the
 * event loop. Replies from an older generation only clear the busy state, and a request made while
 * busy waits in FPending. Options turns the widgets into export options.
 */
#include "vector/export_drawing_dialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/file_row_widget.h"
#include "controls/session_folder.h"
#include "vector/export_drawing.h"
#include "vector/plot_statistics.h"
#include "vector/vector_document.h"

namespace trochodraw {

namespace {

// Fixed pixel size of the preview image; PaintPreview fits the page inside it with at least a
// 4-pixel border on each side.
constexpr int kPreviewWidth = 260, kPreviewHeight = 190;

// A 16x16 icon filled with the pen's colour, shown beside each entry of the pen list.
QIcon Swatch(TColor Color) {
  QPixmap p(16, 16);
  p.fill(QColor::fromRgb(ColorToARGB(Color)));
  return QIcon(p);
}

// The page as the plotter will draw it: white paper, each path in its pen's colour.
QImage PaintPreview(const TVectorDocument& Doc) {
  QImage image(kPreviewWidth, kPreviewHeight, QImage::Format_RGB32);
  image.fill(QColor(0xe0, 0xe0, 0xe0));
  // An empty or negative page leaves just the grey background; the negated test also catches NaN
  // sizes and avoids dividing by zero below.
  if (!(Doc.Width > 0.0 && Doc.Height > 0.0)) return image;
  // Pixels per document unit, the smaller of the two so the whole page fits: a 210x297 page gives
  // min(252/210, 182/297) = min(1.2, 0.613) = 0.613.
  const double s = std::min((kPreviewWidth - 8) / Doc.Width, (kPreviewHeight - 8) / Doc.Height);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  // Centres the scaled page: with s 0.613 an A4 page is about 128.7 by 182 pixels, so it is
  // shifted about 65.6 pixels right and 4 down.
  painter.translate((kPreviewWidth - Doc.Width * s) / 2.0, (kPreviewHeight - Doc.Height * s) / 2.0);
  painter.scale(s, s);
  painter.fillRect(QRectF(0, 0, Doc.Width, Doc.Height), Qt::white);
  // One buffer for all paths, resized per path so its capacity carries over instead of a new
  // vector each time.
  std::vector<QPointF> line;
  for (const TDocLayer& layer : Doc.Layers) {
    // Two preview pixels wide, so that light pens still show.
    painter.setPen(QPen(QColor::fromRgb(ColorToARGB(layer.Color)), 2.0 / s, Qt::SolidLine, Qt::RoundCap));
    for (const TDocPath& p : layer.Paths) {
      line.resize(p.Count);
      // A path is a run of Count entries in the document's shared Points array, starting at index
      // First.
      for (size_t k = 0; k < p.Count; ++k) line[k] = {Doc.Points[p.First + k].X, Doc.Points[p.First + k].Y};
      painter.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
  }
  return image;
}

// Formats the plot statistics: distances rounded to whole millimetres, counts, the duration text,
// the pen-up travel in drawing order, per-pen lengths for a pen set, the densest-square ink load
// and any warning for the options' ink limit.
QString StatisticsFor(const TPlotStatistics& S, const TExportOptions& O) {
  QString text = QString("%1 mm drawn, %2 mm pen up, %3 paths, %4 pen lifts, %5 pauses: about %6")
                     .arg(S.DrawnMM, 0, 'f', 0)
                     .arg(S.TravelMM, 0, 'f', 0)
                     .arg(S.Paths)
                     .arg(S.PenLifts)
                     .arg(S.Pauses)
                     .arg(QString::fromStdString(DurationText(S.Seconds)));
  text += QString("\nPen up in drawing order: %1 mm. %2 pens").arg(S.TravelBeforeMM, 0, 'f', 0).arg(S.Pens.size());
  // Per-pen lengths are listed only when the statistics come from a pen set; otherwise the
  // sentence ends after the pen count.
  if (S.PenSet) {
    QStringList pens;
    for (const TPlotStatistics::TPenInk& p : S.Pens)
      pens << QString("%1 %2 %3 mm")
                  .arg(p.Pen)
                  .arg(QString::fromStdString(PenColorName(p.Color)))
                  .arg(p.DrawnMM, 0, 'f', 0);
    text += ": " + pens.join(", ");
  }
  text += QString(".\nInk load: %1 mm in the densest 1 cm square.").arg(S.InkLoad.MM, 0, 'f', 0);
  const std::string warning = InkLoadWarning(S, O.InkLimitMM);
  if (!warning.empty()) text += "\n" + QString::fromStdString(warning);
  return text;
}

}  // namespace

// Lays out the form on the left, the preview with progress and Stop on the right, and the
// statistics, error text and buttons below, then wires the signals; UpdateEnabled at the end sets
// the enabled state for the starting empty file name.
TExportDrawingDialog::TExportDrawingDialog(QWidget* Parent) : QDialog(Parent) {
  setObjectName("ExportDrawingDlg");
  setWindowTitle("Export Drawing");
  auto* top = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  top->addLayout(columns);
  auto* form = new QFormLayout;
  columns->addLayout(form, 1);

  const TFileRow fileRow = AddFileRow(form, this, "drawing.svg, .pdf, .hpgl, .plt, .gcode or .nc");
  FileEdit = fileRow.Edit;
  QPushButton* browse = fileRow.Browse;

  PlotterChk = new QCheckBox("Plotter page (no background, fitted, pens as layers)", this);
  PlotterChk->setObjectName("PlotterChk");
  form->addRow(PlotterChk);

  auto* pageRow = new QHBoxLayout;
  PageCombo = new QComboBox(this);
  PageCombo->setObjectName("PageCombo");
  // Index 3 is the custom entry: Options and UpdateEnabled test currentIndex() == 3 to read
  // CustomPageEdit instead of the combo text, so this order must stay.
  PageCombo->addItems({"A4", "A3", "Letter", "Other (W x H mm)"});
  CustomPageEdit = new QLineEdit(this);
  CustomPageEdit->setObjectName("CustomPageEdit");
  CustomPageEdit->setPlaceholderText("300x200mm");
  pageRow->addWidget(PageCombo);
  pageRow->addWidget(CustomPageEdit, 1);
  form->addRow("Page:", pageRow);

  MarginSpin = new QDoubleSpinBox(this);
  MarginSpin->setObjectName("MarginSpin");
  MarginSpin->setRange(0.0, 200.0);
  MarginSpin->setDecimals(1);
  MarginSpin->setValue(10.0);
  MarginSpin->setSuffix(" mm");
  form->addRow("Margin:", MarginSpin);

  SimplifySpin = new QDoubleSpinBox(this);
  SimplifySpin->setObjectName("SimplifySpin");
  SimplifySpin->setRange(0.0, 10.0);
  SimplifySpin->setDecimals(2);
  SimplifySpin->setSingleStep(0.05);
  SimplifySpin->setSuffix(" mm");
  // At its minimum of 0 the box reads "off", matching SimplifyMM 0 keeping every point.
  SimplifySpin->setSpecialValueText("off");
  form->addRow("Simplify:", SimplifySpin);

  ReinkSpin = new QDoubleSpinBox(this);
  ReinkSpin->setObjectName("ReinkSpin");
  // With no decimals the box yields 0 or whole millimetres from 1, all within the re-inking range
  // ValidateExportOptions accepts.
  ReinkSpin->setRange(0.0, kReinkMaxMM);
  ReinkSpin->setDecimals(0);
  ReinkSpin->setSingleStep(100.0);
  ReinkSpin->setSuffix(" mm");
  ReinkSpin->setSpecialValueText("never");
  form->addRow("Re-ink after:", ReinkSpin);

  // Each speed box is limited to the range ValidateExportOptions checks, so an entered speed
  // cannot fail that check.
  const auto speedSpin = [this](const char* Name, double Value) {
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(Name);
    spin->setRange(kSlowestMMPerS, kFastestMMPerS);
    spin->setDecimals(1);
    spin->setValue(Value);
    spin->setSuffix(" mm/s");
    return spin;
  };
  // A default-constructed motion supplies the starting speeds and pen commands.
  const TPlotMotion motion;
  PenSpeedSpin = speedSpin("PenSpeedSpin", motion.PenSpeed);
  TravelSpeedSpin = speedSpin("TravelSpeedSpin", motion.TravelSpeed);
  auto* speedRow = new QHBoxLayout;
  speedRow->addWidget(PenSpeedSpin);
  speedRow->addWidget(new QLabel("pen up:", this));
  speedRow->addWidget(TravelSpeedSpin);
  form->addRow("Pen down:", speedRow);

  PenUpEdit = new QLineEdit(QString::fromStdString(motion.PenUp), this);
  PenUpEdit->setObjectName("PenUpEdit");
  PenDownEdit = new QLineEdit(QString::fromStdString(motion.PenDown), this);
  PenDownEdit->setObjectName("PenDownEdit");
  auto* penRow = new QHBoxLayout;
  penRow->addWidget(new QLabel("up", this));
  penRow->addWidget(PenUpEdit, 1);
  penRow->addWidget(new QLabel("down", this));
  penRow->addWidget(PenDownEdit, 1);
  form->addRow("G-code pen:", penRow);

  OnePeriodChk = new QCheckBox("Plot the figure once (keep one period)", this);
  OnePeriodChk->setObjectName("OnePeriodChk");
  // Disabled until SetRecord learns whether the record is longer than one period.
  OnePeriodChk->setEnabled(false);
  form->addRow(OnePeriodChk);

  PenCountSpin = new QSpinBox(this);
  PenCountSpin->setObjectName("PenCountSpin");
  // At 0 the box reads "every colour"; PenCountChanged refills the list from the palette for any
  // value.
  PenCountSpin->setRange(0, kMostPens);
  PenCountSpin->setSpecialValueText("every colour");
  PenCountSpin->setToolTip("Pens spread evenly over the figure's colours; each stroke takes the nearest");
  LightToDarkBtn = new QPushButton("Light to dark", this);
  LightToDarkBtn->setObjectName("LightToDarkBtn");
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(PenCountSpin);
  countRow->addWidget(LightToDarkBtn);
  countRow->addStretch(1);
  form->addRow("Pens:", countRow);

  PenList = new QListWidget(this);
  PenList->setObjectName("PenList");
  // The list's order is the plotting order; drag a pen or use Up and Down.
  PenList->setDragDropMode(QAbstractItemView::InternalMove);
  // Caps the list at about six text lines.
  PenList->setMaximumHeight(6 * PenList->fontMetrics().lineSpacing());
  PenUpBtn = new QPushButton("Up", this);
  PenUpBtn->setObjectName("PenUpBtn");
  PenDownBtn = new QPushButton("Down", this);
  PenDownBtn->setObjectName("PenDownBtn");
  PenColourBtn = new QPushButton("Colour...", this);
  PenColourBtn->setObjectName("PenColourBtn");
  auto* penButtons = new QVBoxLayout;
  for (QPushButton* b : {PenUpBtn, PenDownBtn, PenColourBtn}) penButtons->addWidget(b);
  penButtons->addStretch(1);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(PenList, 1);
  listRow->addLayout(penButtons);
  form->addRow("Plotting order:", listRow);

  // The page in pen colours, and the progress of working it out.
  auto* side = new QVBoxLayout;
  columns->addLayout(side);
  PreviewLabel = new QLabel(this);
  PreviewLabel->setObjectName("PreviewLabel");
  // Fixed at the preview image size, so the picture shows 1:1 and the layout does not shift when
  // it arrives.
  PreviewLabel->setFixedSize(kPreviewWidth, kPreviewHeight);
  PreviewLabel->setFrameShape(QFrame::StyledPanel);
  PreviewLabel->setAlignment(Qt::AlignCenter);
  side->addWidget(PreviewLabel);
  EstimateProgress = new QProgressBar(this);
  EstimateProgress->setObjectName("EstimateProgress");
  EstimateProgress->setRange(0, 100);
  StopBtn = new QPushButton("Stop", this);
  StopBtn->setObjectName("StopBtn");
  auto* progressRow = new QHBoxLayout;
  progressRow->addWidget(EstimateProgress, 1);
  progressRow->addWidget(StopBtn);
  side->addLayout(progressRow);
  side->addStretch(1);
  // Enabled only while a worker runs: Estimate turns these on and Estimated turns them off.
  EstimateProgress->setEnabled(false);
  StopBtn->setEnabled(false);

  StatsLabel = new QLabel(this);
  StatsLabel->setObjectName("StatsLabel");
  StatsLabel->setWordWrap(true);
  StatsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Called before the label is in the layout, to reserve its two-line minimum from the start.
  FitStatistics();
  top->addWidget(StatsLabel);
  EstimateTimer = new QTimer(this);
  EstimateTimer->setSingleShot(true);
  // Single shot and restarted by each OptionsChanged, so an estimate starts only 150 ms after the
  // last change: five keystrokes typed quickly start one estimate, not five.
  EstimateTimer->setInterval(150);

  ErrorLabel = new QLabel(this);
  ErrorLabel->setObjectName("ErrorLabel");
  ErrorLabel->setStyleSheet("color: #b00000");
  ErrorLabel->setWordWrap(true);
  top->addWidget(ErrorLabel);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText("Export");
  top->addWidget(buttons);

  connect(browse, &QPushButton::clicked, this, &TExportDrawingDialog::Browse);
  // The check box, the page choice and the file name can each change whether this is a plotter
  // page or a custom size, so each refreshes which controls are enabled.
  connect(PlotterChk, &QCheckBox::toggled, this, &TExportDrawingDialog::UpdateEnabled);
  connect(PageCombo, &QComboBox::currentIndexChanged, this, &TExportDrawingDialog::UpdateEnabled);
  connect(FileEdit, &QLineEdit::textChanged, this, &TExportDrawingDialog::UpdateEnabled);
  // Any change of what goes on the page asks for new statistics, a moment after typing stops.
  for (QDoubleSpinBox* spin : {MarginSpin, SimplifySpin, ReinkSpin, PenSpeedSpin, TravelSpeedSpin})
    connect(spin, &QDoubleSpinBox::valueChanged, this, &TExportDrawingDialog::OptionsChanged);
  for (QCheckBox* chk : {PlotterChk, OnePeriodChk})
    connect(chk, &QCheckBox::toggled, this, &TExportDrawingDialog::OptionsChanged);
  connect(PageCombo, &QComboBox::currentIndexChanged, this, &TExportDrawingDialog::OptionsChanged);
  for (QLineEdit* edit : {FileEdit, CustomPageEdit})
    connect(edit, &QLineEdit::textChanged, this, &TExportDrawingDialog::OptionsChanged);
  connect(EstimateTimer, &QTimer::timeout, this, &TExportDrawingDialog::Estimate);
  connect(PenCountSpin, &QSpinBox::valueChanged, this, &TExportDrawingDialog::PenCountChanged);
  connect(LightToDarkBtn, &QPushButton::clicked, this, &TExportDrawingDialog::LightToDark);
  connect(PenUpBtn, &QPushButton::clicked, this, [this] { MovePen(-1); });
  connect(PenDownBtn, &QPushButton::clicked, this, [this] { MovePen(1); });
  connect(PenColourBtn, &QPushButton::clicked, this, &TExportDrawingDialog::EditPen);
  // Dragging reorders through the model, so rowsMoved is how a dragged pen reaches OptionsChanged;
  // MovePen calls it itself.
  connect(PenList->model(), &QAbstractItemModel::rowsMoved, this, &TExportDrawingDialog::OptionsChanged);
  // Stop only sets the current worker's flag; the worker ends when its progress callback returns
  // false and still reports back through Estimated.
  connect(StopBtn, &QPushButton::clicked, this, [this] {
    if (FCancel) FCancel->store(true);
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &TExportDrawingDialog::AcceptIfValid);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  UpdateEnabled();
}

// Sets the stop flag and joins the worker before the members go, since destroying a joinable
// std::thread terminates the program.
TExportDrawingDialog::~TExportDrawingDialog() {
  if (FCancel) FCancel->store(true);
  if (FWorker.joinable()) FWorker.join();
}

// Takes the snapshot and its period cut, ticks the one-period box by default when the record is
// longer than a period, reads the figure's colours for pen choice and asks for a new estimate.
// Record must not be null, as it is dereferenced for the palette.
void TExportDrawingDialog::SetRecord(std::shared_ptr<const TStrokeRecord> Record, const TPeriodCut& Cut) {
  FRecord = std::move(Record);
  FCut = Cut;
  OnePeriodChk->setEnabled(Cut.Longer());
  OnePeriodChk->setChecked(Cut.Longer());
  OnePeriodChk->setText(Cut.Longer() ? QString("Plot the figure once (keep one period: %1 of %2 ticks)")
                                           .arg(Cut.PeriodTicks)
                                           .arg(Cut.RecordedTicks)
                                     : QString("Plot the figure once (the record is no longer than one period)"));
  FPalette = FigurePalette(*FRecord);
  // With a count of 0 the list keeps its pens; a positive count is spread again over the new
  // palette.
  if (PenCountSpin->value() > 0) PenCountChanged();
  OptionsChanged();
}

QString TExportDrawingDialog::StatisticsText() const { return StatsLabel->text(); }

// True when the box is ticked or the file's extension names a machine format; a name
// DrawingFormatOf rejects counts as no plotter page.
bool TExportDrawingDialog::PlotterPage() const {
  if (PlotterChk->isChecked()) return true;
  try {
    return IsMachineFormat(DrawingFormatOf(FileName()));
  } catch (const EDrawingError&) {
    return false;
  }
}

// Reads each item's colour back from its UserRole data, so the result follows the list's current
// order after drags and moves.
std::vector<TColor> TExportDrawingDialog::Pens() const {
  std::vector<TColor> pens;
  for (int i = 0; i < PenList->count(); ++i) pens.push_back(PenList->item(i)->data(Qt::UserRole).toUInt());
  return pens;
}

// Replaces every item, dropping the selection; each stores its colour as a uint under Qt::UserRole
// for Pens and EditPen. UpdateEnabled then enables the pen buttons only when the list has items.
void TExportDrawingDialog::FillPenList(const std::vector<TColor>& Pens) {
  PenList->clear();
  for (const TColor c : Pens) {
    auto* item = new QListWidgetItem(Swatch(c), QString::fromStdString(PenColorName(c)), PenList);
    item->setData(Qt::UserRole, static_cast<uint>(c));
  }
  UpdateEnabled();
}

void TExportDrawingDialog::PenCountChanged() {
  FillPenList(EvenlySpreadPens(FPalette, PenCountSpin->value()));
  OptionsChanged();
}

// Sorts the current pens rather than the palette, so colours chosen with EditPen stay in the set.
void TExportDrawingDialog::LightToDark() {
  std::vector<TColor> pens = Pens();
  SortLightToDark(pens);
  FillPenList(pens);
  OptionsChanged();
}

// Moves the selected pen By rows (-1 up, 1 down) and keeps it selected; with no selection or at
// either end nothing happens: row 0 with By -1 gives to = -1 and returns.
void TExportDrawingDialog::MovePen(int By) {
  const int from = PenList->currentRow(), to = from + By;
  if (from < 0 || to < 0 || to >= PenList->count()) return;
  // takeItem detaches the item and insertItem puts the same item back, so its colour data and icon
  // move with it.
  PenList->insertItem(to, PenList->takeItem(from));
  PenList->setCurrentRow(to);
  OptionsChanged();
}

// Recolours the selected pen, refusing a colour another pen already has so the set keeps distinct
// colours.
void TExportDrawingDialog::EditPen() {
  QListWidgetItem* item = PenList->currentItem();
  if (!item) return;
  const TColor old = item->data(Qt::UserRole).toUInt();
  const QColor picked =
      QColorDialog::getColor(QColor::fromRgb(ColorToARGB(old)), this, "Pen Colour", QColorDialog::DontUseNativeDialog);
  if (!picked.isValid()) return;
  // Only red, green and blue are kept from the picked colour.
  const TColor c = RGBColor(static_cast<uint8_t>(picked.red()), static_cast<uint8_t>(picked.green()),
                            static_cast<uint8_t>(picked.blue()));
  const std::vector<TColor> pens = Pens();
  // c != old lets an unchanged colour through, since it would always be found at this very item.
  if (c != old && std::find(pens.begin(), pens.end(), c) != pens.end()) {
    ErrorLabel->setText("That colour is a pen of the set already.");
    return;
  }
  ErrorLabel->clear();
  item->setData(Qt::UserRole, static_cast<uint>(c));
  item->setText(QString::fromStdString(PenColorName(c)));
  item->setIcon(Swatch(c));
  OptionsChanged();
}

// Each change gets a new generation, so any result in flight is ignored when it arrives. It also
// stops the running worker, shows the waiting text (empty with no record or no plotter page) and
// restarts the delay timer.
void TExportDrawingDialog::OptionsChanged() {
  ++FGeneration;
  // What is being worked out is of no use any more.
  if (FCancel) FCancel->store(true);
  ShowStatistics(FRecord && PlotterPage() ? "working it out..." : "");
  EstimateTimer->start();
}

// Progress from an older request is dropped, so the bar never shows a superseded estimate.
void TExportDrawingDialog::Progressed(uint64_t Generation, int Percent) {
  if (Generation == FGeneration) EstimateProgress->setValue(Percent);
}

// Runs when the timer fires. While a worker is busy it only marks the request pending for
// Estimated to start later. Invalid options show their message in the statistics label instead of
// starting work.
void TExportDrawingDialog::Estimate() {
  if (!FRecord || !PlotterPage()) return;
  if (FBusy) {
    FPending = true;
    return;
  }
  TExportOptions o;
  try {
    o = Options();
    // Plotter is forced on because the file's extension alone can make this a plotter page while
    // the box is unticked.
    o.Plotter = true;
    ValidateExportOptions(o);
  } catch (const std::exception& e) {
    ShowStatistics(QString::fromStdString(e.what()));
    return;
  }
  FBusy = true;
  // FBusy is cleared only in Estimated, after the previous worker has posted its last report, so
  // this join waits at most for that thread to return.
  if (FWorker.joinable()) FWorker.join();
  // A fresh flag for each worker: an earlier worker keeps its own set flag and cannot stop this
  // one.
  FCancel = std::make_shared<std::atomic<bool>>(false);
  EstimateProgress->setEnabled(true);
  EstimateProgress->setValue(0);
  StopBtn->setEnabled(true);
  // The worker has its own reference to the snapshot and a copy of the options; it reports back
  // through the event loop, which drops the report when the dialog is gone. It shares only
  // the cancel flag.
  FWorker = std::thread([Record = FRecord, o, Generation = FGeneration, Self = QPointer(this), Cancel = FCancel] {
    QString text;
    QImage preview;
    try {
      int shown = -1;
      // The callback posts progress only when the whole percentage changes; returning false once
      // the flag is set makes the build end with EDrawingCancelled.
      const TVectorDocument doc = BuildVectorDocument(*Record, o, [&](double Done) {
        // Truncates: Done 0.999 shows 99 and only 1.0 shows 100.
        const int percent = static_cast<int>(Done * 100.0);
        if (percent != shown) {
          shown = percent;
          QMetaObject::invokeMethod(
              Self,
              [Self, Generation, percent] {
                if (Self) Self->Progressed(Generation, percent);
              },
              Qt::QueuedConnection);
        }
        return !Cancel->load();
      });
      // Statistics and preview are made on the worker; a QImage may be painted off the GUI thread,
      // and the QPixmap is made later in Estimated on the GUI thread.
      text = StatisticsFor(PlotStatistics(doc, o.Motion), o);
      preview = PaintPreview(doc);
    } catch (const EDrawingCancelled&) {
      text = "Stopped before the paths were put in order.";
    } catch (const std::exception& e) {
      text = QString::fromStdString(e.what());
    }
    // Sent after success, stop or error alike, so Estimated clears FBusy for each worker the
    // dialog outlives.
    QMetaObject::invokeMethod(
        Self,
        [Self, Generation, text, preview] {
          if (Self) Self->Estimated(Generation, text, preview);
        },
        Qt::QueuedConnection);
  });
}

// Ends the busy state whatever generation returns, but shows text and preview only for the newest.
// A stopped or failed run has a null preview and so leaves the previous picture. A pending request
// then starts at once.
void TExportDrawingDialog::Estimated(uint64_t Generation, const QString& Text, const QImage& Preview) {
  FBusy = false;
  EstimateProgress->setEnabled(false);
  StopBtn->setEnabled(false);
  if (Generation == FGeneration) {
    ShowStatistics(Text);
    if (!Preview.isNull()) PreviewLabel->setPixmap(QPixmap::fromImage(Preview));
  }
  if (FPending) {
    FPending = false;
    Estimate();
  }
}

void TExportDrawingDialog::ShowStatistics(const QString& Text) {
  StatsLabel->setText(Text);
  FitStatistics();
}

void TExportDrawingDialog::FitStatistics() {
  // Room for two lines from the start, so the dialog does not jump when the statistics arrive;
  // more when they wrap further, as a dialog's layout does not ask a wrapped label how tall it
  // gets at its width.
  const int room =
      std::max(2 * StatsLabel->fontMetrics().lineSpacing() + 4, StatsLabel->heightForWidth(StatsLabel->width()));
  // Set only on change, so an unchanged height does not ask the layout to redo itself.
  if (StatsLabel->minimumHeight() != room) StatsLabel->setMinimumHeight(room);
}

// A new width changes how the statistics wrap, so the reserved height is worked out again after
// each resize.
void TExportDrawingDialog::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  FitStatistics();
}

// The trimmed text is turned into local 8-bit file name bytes with QFile::encodeName.
std::string TExportDrawingDialog::FileName() const {
  return QFile::encodeName(FileEdit->text().trimmed()).toStdString();
}

void TExportDrawingDialog::SetFileName(const QString& Name) { FileEdit->setText(Name); }

// Page, margin, simplification, re-inking and motion are read and validated only for a plotter
// page; otherwise they keep the TExportOptions defaults. Validation errors propagate as
// EDrawingError. The period cut and the pen list apply either way.
TExportOptions TExportDrawingDialog::Options() const {
  TExportOptions o;
  o.Plotter = PlotterChk->isChecked();
  // HPGL and G-code always go on a plotter page, with or without the check box.
  if (PlotterPage()) {
    const bool custom = PageCombo->currentIndex() == 3;
    // Index 3 parses the typed size such as 300x200mm; the other entries parse the combo's own
    // text, A4, A3 or Letter, by name.
    o.Page = ParsePageSize((custom ? CustomPageEdit->text() : PageCombo->currentText()).toStdString());
    o.MarginMM = MarginSpin->value();
    o.SimplifyMM = SimplifySpin->value();
    o.ReinkAfterMM = ReinkSpin->value();
    o.Motion = {PenSpeedSpin->value(), TravelSpeedSpin->value(), PenUpEdit->text().trimmed().toStdString(),
                PenDownEdit->text().trimmed().toStdString()};
    // A copy is validated as a plotter page because an extension alone can make this one; the
    // returned Plotter still mirrors the check box.
    TExportOptions check = o;
    check.Plotter = true;
    ValidateExportOptions(check);
  }
  // Only an enabled box counts, and SetRecord enables it just for records longer than one period.
  if (OnePeriodChk->isEnabled() && OnePeriodChk->isChecked()) o.KeepTicks = FCut.PeriodTicks;
  o.Pens = Pens();
  return o;
}

// When the chosen name has no extension DrawingFormatOf knows, the one for the selected filter is
// appended, with .svg as the fallback.
void TExportDrawingDialog::Browse() {
  QFileDialog dlg(this, "Export Drawing", TSessionFolder::StartFor(FileEdit->text()),
                  "SVG drawings (*.svg);;PDF drawings (*.pdf);;HPGL plots (*.hpgl *.plt);;G-code plots (*.gcode *.nc)");
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return;
  QString name = dlg.selectedFiles().first();
  try {
    DrawingFormatOf(QFile::encodeName(name).toStdString());
  } catch (const EDrawingError&) {
    const QString filter = dlg.selectedNameFilter();
    // A name such as plot saved under the HPGL filter becomes plot.hpgl.
    name += filter.startsWith("PDF")      ? ".pdf"
            : filter.startsWith("HPGL")   ? ".hpgl"
            : filter.startsWith("G-code") ? ".gcode"
                                          : ".svg";
  }
  TSessionFolder::Remember(name);
  FileEdit->setText(name);
}

// Page and motion controls need a plotter page, the custom size box also needs index 3, and the
// pen buttons need at least one pen in the list.
void TExportDrawingDialog::UpdateEnabled() {
  const bool plotter = PlotterPage();
  PageCombo->setEnabled(plotter);
  CustomPageEdit->setEnabled(plotter && PageCombo->currentIndex() == 3);
  for (QWidget* w : std::initializer_list<QWidget*>{MarginSpin, SimplifySpin, ReinkSpin, PenSpeedSpin, TravelSpeedSpin,
                                                    PenUpEdit, PenDownEdit})
    w->setEnabled(plotter);
  const bool pens = PenList->count() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{PenUpBtn, PenDownBtn, PenColourBtn, LightToDarkBtn})
    w->setEnabled(pens);
}

// Checks for a non-empty name with a known extension and options that pass, showing the first
// failure's message; on success it remembers the folder and accepts.
void TExportDrawingDialog::AcceptIfValid() {
  // Mistakes are named in the dialog itself, so nothing typed is lost.
  try {
    if (FileEdit->text().trimmed().isEmpty())
      throw EDrawingError("Enter a file name ending in .svg, .pdf, .hpgl, .plt, .gcode or .nc");
    DrawingFormatOf(FileName());
    Options();
  } catch (const std::exception& e) {
    ErrorLabel->setText(QString::fromStdString(e.what()));
    return;
  }
  ErrorLabel->clear();
  TSessionFolder::Remember(FileEdit->text());
  accept();
}

}  // namespace trochodraw
