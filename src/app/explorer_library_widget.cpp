/*
 * Shows the main window's saved patterns as a grid of pictures and keeps it in step with the
 * library and the colour settings. A half-second timer calls Refresh while the tab is visible.
 * Refresh compares a signature of the thumbnail options plus every pattern's key and name with the
 * last one, and only on a difference calls Rebuild. Rebuild refills the list, reuses pictures
 * cached in FDrawn by pattern key, and queues a TThumbnailBatch job for each of the rest. FJobRows
 * maps each job's index to its row, so PictureReady can put each finished picture in place. A
 * click applies a pattern, a double click also draws its whole figure, and the selection feeds
 * Export Selected.
 */
#include "app/explorer_library_widget.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "app/explorer_window.h"
#include "app/main_window.h"
#include "app/pattern_sharing_dialog.h"
#include "controls/application_error.h"

namespace trochodraw {

namespace {

// Icon size for every cell; the "drawing..." placeholder is made at the same size.
const QSize kPicture(200, 150);
// The narrowest a cell may get: its picture and a little air.
constexpr int kMinCellWidth = 208;
// 30 pixels taller than the picture, which leaves room below it for the item's name.
constexpr int kCellHeight = 180;
// How often the tab looks whether the library or the colours changed while it is shown.
constexpr int kWatchMilliseconds = 500;

// Every value a picture depends on, exactly.
std::string PatternKey(const TPattern& P) {
  // %a prints each double as an exact hexadecimal float, so patterns that differ in any bit get
  // different keys; a rounded decimal format could give two distinct patterns the same key.
  // snprintf cuts the text at the buffer's end rather than writing past it.
  char buf[512];
  std::snprintf(buf, sizeof buf, "%d %d %a %a %a %a %a %a %a %a %a %a %a", P.ArmMode, P.PlanetMode, P.Radius1,
                P.Radius2, P.RPM1, P.RPM2, P.Scale, P.OffsetX, P.OffsetY, P.Angle1, P.Angle2, P.Angle1A, P.Angle2A);
  return buf;
}

// Changing any of these values, the line colouring included, gives a new key, and Rebuild then
// drops every cached picture.
std::string OptionsKey(const TThumbnailOptions& O) {
  const TLineColorSettings& l = O.Lines;
  char buf[512];
  std::snprintf(buf, sizeof buf, "%d %d %d %d %d %llu %d %u %u %u %d %d %d %d %u %d %d %d", O.Width, O.Height,
                O.FigureWidth, O.FigureHeight, O.MechanismWidth, static_cast<unsigned long long>(O.MaxTicks),
                static_cast<int>(l.Mode), l.SingleColor, l.StartColor, l.EndColor, l.StepSpin, l.PixelRange,
                l.PixelOffset, l.PenWidth, O.Background, O.Antialias ? 1 : 0, O.InkDensity ? 1 : 0, O.Fit ? 1 : 0);
  return buf;
}

// The pictures in as many columns as the width takes, the columns sharing the width between
// them, so that the cells fill it at any window size.
class TPictureList : public QListWidget {
 public:
  explicit TPictureList(QWidget* Parent) : QListWidget(Parent) {}

 protected:
  // Resize events of the viewport, not of the widget, are caught, so the appearance or loss of the
  // vertical scroll bar also refits the grid.
  bool viewportEvent(QEvent* Event) override {
    // The viewport changes width with the window and with the scroll bar.
    if (Event->type() == QEvent::Resize) FitGrid();
    return QListWidget::viewportEvent(Event);
  }

 private:
  // Worked example: a 650-pixel viewport gives room 649, columns 649 / 208 = 3, cell width
  // max(216, 208) = 216. A 150-pixel viewport gives one column of the minimum 208, wider than the
  // view.
  void FitGrid() {
    // A row of cells wraps when it reaches the viewport's last pixel.
    const int room = viewport()->width() - 1;
    const int columns = std::max(1, room / kMinCellWidth);
    const QSize grid(std::max(room / columns, kMinCellWidth), kCellHeight);
    // Setting the grid only when it changes avoids a needless relayout on each resize.
    if (gridSize() != grid) setGridSize(grid);
  }
};

}  // namespace

TExplorerLibrary::TExplorerLibrary(TForm1& Main, QWidget* Parent) : QWidget(Parent), Batch(this), FMain(Main) {
  setObjectName("LibraryTab");
  auto* layout = new QVBoxLayout(this);
  LibraryList = new TPictureList(this);
  LibraryList->setObjectName("LibraryList");
  LibraryList->setViewMode(QListView::IconMode);
  LibraryList->setIconSize(kPicture);
  // The starting grid, used until the first resize event refits it.
  LibraryList->setGridSize(QSize(kMinCellWidth, kCellHeight));
  LibraryList->setResizeMode(QListView::Adjust);
  LibraryList->setMovement(QListView::Static);
  LibraryList->setUniformItemSizes(true);
  // Extended selection lets Ctrl and Shift clicks pick several patterns for Export Selected.
  LibraryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  LibraryList->setToolTip("Click: use the pattern. Double click: use it and draw its whole figure.");
  layout->addWidget(LibraryList, 1);

  auto* bottom = new QHBoxLayout;
  FProgress = new TBatchProgress(this, Batch);
  bottom->addWidget(FProgress, 1);
  ExportSelectedBtn = new QPushButton("E&xport Selected...", this);
  ExportSelectedBtn->setObjectName("ExportSelectedBtn");
  bottom->addWidget(ExportSelectedBtn);
  layout->addLayout(bottom);

  // Jobs report by their index in the batch, not by row; PictureReady maps the index back to a
  // row.
  connect(&Batch, &TThumbnailBatch::ThumbnailReady, this,
          [this](int Index, const TThumbnailResult& R) { PictureReady(Index, R); });
  connect(LibraryList, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
    // Ctrl and Shift clicks only select, for exporting.
    if (QApplication::keyboardModifiers() == Qt::NoModifier)
      InvokeGuarded([this, Item] { ItemClicked(LibraryList->row(Item)); });
  });
  // Qt sends a click before a double click, so an unmodified double click has already applied the
  // pattern once through ItemClicked.
  connect(LibraryList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* Item) {
    InvokeGuarded([this, Item] { ItemDoubleClicked(LibraryList->row(Item)); });
  });
  connect(LibraryList, &QListWidget::itemSelectionChanged, this,
          [this] { ExportSelectedBtn->setEnabled(!LibraryList->selectedItems().isEmpty()); });
  connect(ExportSelectedBtn, &QPushButton::clicked, this,
          [this] { ExportPatternsWithDialog(FMain, SelectedPatterns(), "Export Selected Patterns"); });
  // Disabled until the selection-changed handler sees a selected item.
  ExportSelectedBtn->setEnabled(false);
  FWatch = new QTimer(this);
  FWatch->setInterval(kWatchMilliseconds);
  // Refresh only rebuilds when its signature changes, so a tick with nothing new costs one string
  // comparison.
  connect(FWatch, &QTimer::timeout, this, [this] {
    if (isVisible()) Refresh();
  });
  FWatch->start();
}

// Names are in the signature because they appear in the list, but not in PatternKey. Renaming a
// pattern therefore rebuilds the list yet reuses its cached picture.
void TExplorerLibrary::Refresh() {
  const TThumbnailOptions o = TExplorerWindow::ThumbnailOptions(FMain);
  std::string signature = OptionsKey(o);
  for (const TPattern& p : FMain.Patterns.List()) signature += "\n" + PatternKey(p) + " " + p.Name;
  if (signature == FSignature) return;
  FSignature = std::move(signature);
  Rebuild();
}

// FDrawn is cleared only when the options key changes, so pictures drawn with other colours or
// sizes are never reused.
void TExplorerLibrary::Rebuild() {
  const TThumbnailOptions o = TExplorerWindow::ThumbnailOptions(FMain);
  const std::string optionsKey = OptionsKey(o);
  if (optionsKey != FOptionsKey) FDrawn.clear();
  FOptionsKey = optionsKey;
  const TPatternArray& list = FMain.Patterns.List();
  std::vector<TThumbnailBatch::TJob> jobs;
  // FJobRows is rebuilt in job order. With five patterns where rows 1 and 3 are cached, the jobs
  // are for rows {0, 2, 4}, and job 1 fills row 2.
  FJobRows.clear();
  LibraryList->clear();
  const QPixmap pending = PendingPicture(kPicture, o.Background, "drawing...");
  for (size_t i = 0; i < list.size(); ++i) {
    auto* item = new QListWidgetItem(QString::fromStdString(list[i].Name), LibraryList);
    const auto drawn = FDrawn.find(PatternKey(list[i]));
    if (drawn != FDrawn.end()) {
      item->setIcon(QIcon(QPixmap::fromImage(drawn->second)));
    } else {
      item->setIcon(QIcon(pending));
      jobs.push_back(TThumbnailBatch::RenderJob(list[i], o));
      FJobRows.push_back(static_cast<int>(i));
    }
  }
  Batch.Start(std::move(jobs));
  FProgress->Show(0, Batch.Total());
}

// A null image, as a cancelled or failed job leaves, keeps the placeholder. The picture is cached
// under the key of the pattern the job drew.
void TExplorerLibrary::PictureReady(int Index, const TThumbnailResult& Result) {
  if (Index < 0 || Index >= static_cast<int>(FJobRows.size()) || Result.Image.isNull()) return;
  FDrawn[PatternKey(Result.Pattern)] = Result.Image;
  if (QListWidgetItem* item = LibraryList->item(FJobRows[static_cast<size_t>(Index)]))
    item->setIcon(QIcon(QPixmap::fromImage(Result.Image)));
}

// List rows follow the library's order as of the last Rebuild. The second bound keeps the index in
// range if the library has shrunk before the timer rebuilds.
TPatternArray TExplorerLibrary::SelectedPatterns() const {
  TPatternArray out;
  const TPatternArray& list = FMain.Patterns.List();
  for (int i = 0; i < LibraryList->count() && i < static_cast<int>(list.size()); ++i)
    if (LibraryList->item(i)->isSelected()) out.push_back(list[static_cast<size_t>(i)]);
  return out;
}

// The row is checked against the library as it is now.
void TExplorerLibrary::ItemClicked(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FMain.Patterns.List().size())) return;
  ApplyLibraryPattern(FMain, Index);
}

// Clearing first leaves only the new pattern's figure, which the complete-figure command then
// draws.
void TExplorerLibrary::ItemDoubleClicked(int Index) {
  if (Index < 0 || Index >= static_cast<int>(FMain.Patterns.List().size())) return;
  ApplyLibraryPattern(FMain, Index);
  // The whole figure on its own, as the picture shows it.
  FMain.ClearBtnClick();
  FMain.CompleteFigure1Click();
}

}  // namespace trochodraw
