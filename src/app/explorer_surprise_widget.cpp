/*
 * Fills a 3 by 3 grid with random patterns, each chosen from a seed and its cell index under
 * constraints taken from the spin box and the main window's figure and mechanism size, and drawn
 * as a thumbnail by a TThumbnailBatch. The seed is shown, so Surprise with the same seed repeats
 * the same nine. FPatterns and FMade hold each cell's pattern and whether it has arrived. Ready,
 * CellClicked and AddBtnClick act only on arrived cells. Names are kept unique against the library
 * and the other arrived cells; a click applies a cell's pattern, and Add appends it to the
 * library.
 */
#include "app/explorer_surprise_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/explorer_window.h"
#include "app/main_window.h"
#include "controls/application_error.h"
#include "render/bitmap_qimage.h"

namespace trochodraw {

namespace {

const QSize kPicture(200, 150);
// Nine cells, laid out three per row.
constexpr int kCount = 9;
// Seeds a person can read out and type again.
constexpr uint32_t kSeedLimit = 1000000000;

}  // namespace

TExplorerSurprise::TExplorerSurprise(TForm1& Main, QWidget* Parent) : QWidget(Parent), Batch(this), FMain(Main) {
  setObjectName("SurpriseTab");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* closes = new QLabel("&Closes within", this);
  MaxTicksSpin = new QSpinBox(this);
  MaxTicksSpin->setObjectName("MaxTicksSpin");
  MaxTicksSpin->setRange(1000, 1000000);
  MaxTicksSpin->setSingleStep(1000);
  // The spin box starts at the constraints' own default for MaxTicks.
  MaxTicksSpin->setValue(static_cast<int>(TSurpriseConstraints{}.MaxTicks));
  MaxTicksSpin->setSuffix(" ticks");
  closes->setBuddy(MaxTicksSpin);
  AgainBtn = new QPushButton("&Again", this);
  AgainBtn->setObjectName("AgainBtn");
  SeedLabel = new QLabel(this);
  SeedLabel->setObjectName("SeedLabel");
  // The seed can be selected and copied, so it can be passed to Surprise again.
  SeedLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  top->addWidget(closes);
  top->addWidget(MaxTicksSpin);
  top->addWidget(AgainBtn);
  top->addStretch(1);
  top->addWidget(SeedLabel);
  layout->addLayout(top);

  auto* grid = new QGridLayout;
  for (int i = 0; i < kCount; ++i) {
    auto* cell = new QWidget(this);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    QToolButton* picture = NewPictureButton(cell, kPicture);
    picture->setObjectName(QString("SurpriseCell%1").arg(i));
    picture->setToolTip("Use this setting");
    auto* add = new QPushButton("Add to Library", cell);
    add->setObjectName(QString("AddToLibraryBtn%1").arg(i));
    v->addWidget(picture, 1);
    v->addWidget(add, 0, Qt::AlignHCenter);
    // Cell i goes to row i / 3 and column i % 3; cell 5 lands in row 1, column 2.
    grid->addWidget(cell, i / 3, i % 3);
    Cells.push_back(picture);
    AddButtons.push_back(add);
    // Each button captures its own index, which CellClicked and AddBtnClick use to find its
    // pattern.
    connect(picture, &QToolButton::clicked, this, [this, i] { InvokeGuarded([this, i] { CellClicked(i); }); });
    connect(add, &QPushButton::clicked, this, [this, i] { InvokeGuarded([this, i] { AddBtnClick(i); }); });
  }
  layout->addLayout(grid, 1);
  FProgress = new TBatchProgress(this, Batch);
  layout->addWidget(FProgress);
  connect(&Batch, &TThumbnailBatch::ThumbnailReady, this,
          [this](int Index, const TThumbnailResult& R) { Ready(Index, R); });
  connect(AgainBtn, &QPushButton::clicked, this, [this] { AgainBtnClick(); });
  // Both vectors are sized before any result can arrive, so indexes 0 to 8 are always valid in
  // them.
  FPatterns.assign(kCount, TPattern{});
  FMade.assign(kCount, false);
  for (QPushButton* add : AddButtons) add->setEnabled(false);
}

// Only the first showing draws; later showings keep the current nine.
void TExplorerSurprise::Shown() {
  if (!FStarted) AgainBtnClick();
}

// Each Again draws a fresh seed, so a new nine.
void TExplorerSurprise::AgainBtnClick() { Surprise(QRandomGenerator::global()->bounded(kSeedLimit)); }

// Clears every cell and the made flags before queuing, so a result from the previous nine that
// still comes in is stored for the new ones only if its index is in range.
void TExplorerSurprise::Surprise(uint64_t Seed) {
  FStarted = true;
  SeedLabel->setText(QString("Seed %1").arg(Seed));
  const TThumbnailOptions o = TExplorerWindow::ThumbnailOptions(FMain);
  TSurpriseConstraints c;
  c.MaxTicks = static_cast<uint64_t>(MaxTicksSpin->value());
  c.FigureWidth = o.FigureWidth;
  c.FigureHeight = o.FigureHeight;
  c.MechanismWidth = o.MechanismWidth;
  FPatterns.assign(kCount, TPattern{});
  FMade.assign(kCount, false);
  std::vector<TThumbnailBatch::TJob> jobs;
  for (int i = 0; i < kCount; ++i) {
    Cells[static_cast<size_t>(i)]->setIcon(QIcon(PendingPicture(kPicture, o.Background, "looking...")));
    Cells[static_cast<size_t>(i)]->setText(" ");
    AddButtons[static_cast<size_t>(i)]->setText("Add to Library");
    AddButtons[static_cast<size_t>(i)]->setEnabled(false);
    // The job captures its seed, index, constraints and options by value and needs nothing from
    // the widget while it runs. It checks Cancel after the pattern search and leaves Image null
    // when the drawing is cancelled; Ready ignores a null image.
    jobs.push_back([Seed, i, c, o](const std::atomic<bool>& Cancel) {
      TThumbnailResult r;
      r.Pattern = SurprisePattern(Seed, i, c, &Cancel);
      if (Cancel) return r;
      TThumbnail t = RenderThumbnail(r.Pattern, o, &Cancel);
      r.Figure = t.Figure;
      if (!t.Cancelled) r.Image = BitmapToQImage(t.Image);
      return r;
    });
  }
  Batch.Start(std::move(jobs));
  FProgress->Show(0, Batch.Total());
}

// An error shows as the cell's text over its placeholder and leaves the cell unmade, so it cannot
// be clicked or added.
void TExplorerSurprise::Ready(int Index, const TThumbnailResult& Result) {
  if (Index < 0 || Index >= kCount) return;
  const auto i = static_cast<size_t>(Index);
  if (!Result.Error.empty()) {
    Cells[i]->setText(QString::fromStdString(Result.Error));
    return;
  }
  if (Result.Image.isNull()) return;
  FPatterns[i] = Result.Pattern;
  // The cell's own index is left out of the taken names, so a pattern is never renamed to avoid
  // itself.
  FPatterns[i].Name = UniqueSurpriseName(Result.Pattern.Name, TakenNames(Index));
  FMade[i] = true;
  Cells[i]->setIcon(QIcon(QPixmap::fromImage(Result.Image)));
  Cells[i]->setText(QString::fromStdString(FPatterns[i].Name));
  AddButtons[i]->setEnabled(true);
}

// Cells still being looked for do nothing when clicked.
void TExplorerSurprise::CellClicked(int Index) {
  if (Index < 0 || Index >= kCount || !FMade[static_cast<size_t>(Index)]) return;
  ApplyOtherPattern(FMain, FPatterns[static_cast<size_t>(Index)]);
}

// Except is the asking cell, so its current name does not count against it.
std::vector<std::string> TExplorerSurprise::TakenNames(int Except) const {
  std::vector<std::string> names;
  for (const TPattern& p : FMain.Patterns.List()) names.push_back(p.Name);
  for (int i = 0; i < kCount; ++i)
    if (i != Except && FMade[static_cast<size_t>(i)]) names.push_back(FPatterns[static_cast<size_t>(i)].Name);
  return names;
}

// The name is checked again here, because the library may have gained it since Ready.
void TExplorerSurprise::AddBtnClick(int Index) {
  if (Index < 0 || Index >= kCount || !FMade[static_cast<size_t>(Index)]) return;
  // The library may have taken the name meanwhile (an import, say).
  TPattern& p = FPatterns[static_cast<size_t>(Index)];
  p.Name = UniqueSurpriseName(p.Name, TakenNames(Index));
  Cells[static_cast<size_t>(Index)]->setText(QString::fromStdString(p.Name));
  // At the end of the library, whatever row the Settings grid has: the machine goes on with
  // what it runs, and the Saved Patterns list goes on showing it.
  FMain.Patterns.AppendPatterns({p});
  // Disabling the button keeps one cell from being appended twice; a new Surprise re-enables it.
  AddButtons[static_cast<size_t>(Index)]->setText("Added");
  AddButtons[static_cast<size_t>(Index)]->setEnabled(false);
}

}  // namespace trochodraw
