/*
 * Hosts the Explorer's three tabs in a separate window owned by the main window, and provides the
 * helpers they share. Those helpers are: thumbnail options drawn from the main window's figure
 * spec, applying a library or other pattern, picture buttons, placeholder pictures, and a progress
 * row bound to a thumbnail batch. The menu action reuses the one window, found as the main
 * window's direct child by object name. Each tab is asked to draw when it becomes current or when
 * the window is shown.
 */
#include "app/explorer_window.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/explorer_library_widget.h"
#include "app/explorer_surprise_widget.h"
#include "app/explorer_variations_widget.h"
#include "app/main_window.h"
#include "colouring/coloring_dialog.h"

namespace trochodraw {

// Qt::Window makes it a separate top-level window while it stays a child of the main window, which
// FindExplorer relies on.
TExplorerWindow::TExplorerWindow(TForm1& Main) : QWidget(&Main, Qt::Window) {
  setObjectName("ExplorerWindow");
  setWindowTitle("Explorer");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  Tabs = new QTabWidget(this);
  Tabs->setObjectName("ExplorerTabs");
  LibraryTab = new TExplorerLibrary(Main, Tabs);
  VariationsTab = new TExplorerVariations(Main, Tabs);
  SurpriseTab = new TExplorerSurprise(Main, Tabs);
  Tabs->addTab(LibraryTab, "&Library");
  Tabs->addTab(VariationsTab, "&Variations");
  Tabs->addTab(SurpriseTab, "&Surprise");
  layout->addWidget(Tabs);
  connect(Tabs, &QTabWidget::currentChanged, this, [this] { CurrentTabShown(); });
  resize(900, 640);
}

// Showing the window again also refreshes the current tab, since the library may have changed
// while it was hidden.
void TExplorerWindow::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  CurrentTabShown();
}

// Library refreshes at every showing, which costs little when nothing changed. The other two tabs
// draw only on their first showing.
void TExplorerWindow::CurrentTabShown() {
  // Each tab draws its pictures when it is first looked at, not before.
  if (Tabs->currentWidget() == LibraryTab) LibraryTab->Refresh();
  if (Tabs->currentWidget() == VariationsTab) VariationsTab->Shown();
  if (Tabs->currentWidget() == SurpriseTab) SurpriseTab->Shown();
}

// Only figure and mechanism sizes, antialiasing, colouring and background are copied from the
// figure spec; the other fields keep TThumbnailOptions' own values.
TThumbnailOptions TExplorerWindow::ThumbnailOptions(TForm1& Main) {
  const TFigureSpec description = Main.FigureSpec();
  TThumbnailOptions o;
  o.FigureWidth = description.Figure.Width;
  o.FigureHeight = description.Figure.Height;
  o.MechanismWidth = description.Settings.Machine.MechanismWidth;
  o.Antialias = description.Settings.Antialias;
  o.Lines = description.Lines;
  o.Background = description.BackColor;
  // Shapes, not silhouettes: every picture is its figure's ink density, filling the cell.
  o.InkDensity = true;
  return o;
}

// The action reuses an existing Explorer window and only creates one when none is found.
QAction* AddExplorerMenuItem(TForm1& Main, QMenu& Menu) {
  QAction* action = Menu.addAction("&Explorer...");
  action->setObjectName("Explorer1");
  QObject::connect(action, &QAction::triggered, &Main, [&Main] {
    TExplorerWindow* w = FindExplorer(Main);
    if (!w) w = new TExplorerWindow(Main);
    w->show();
    w->raise();
    w->activateWindow();
  });
  return action;
}

TExplorerWindow* FindExplorer(TForm1& Main) {
  return Main.findChild<TExplorerWindow*>("ExplorerWindow", Qt::FindDirectChildrenOnly);
}

// The combo's signals are blocked so that moving it does not fire its own handler;
// PatternComboSelect is then called once directly. An index past the combo's rows is still passed
// to PatternComboSelect.
void ApplyLibraryPattern(TForm1& Main, int Index) {
  if (Index < Main.PatternCombo->count()) {
    const QSignalBlocker block(Main.PatternCombo);
    Main.PatternCombo->setCurrentIndex(Index);
  }
  Main.PatternComboSelect(Index);
}

void ApplyOtherPattern(TForm1& Main, const TPattern& P) {
  Main.ApplyPattern(P);
  Main.PatternApplied();
}

QToolButton* NewPictureButton(QWidget* Parent, const QSize& Size) {
  auto* b = new QToolButton(Parent);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setIconSize(Size);
  b->setAutoRaise(true);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  return b;
}

// The border is drawn at width - 1 and height - 1 so that it lies inside the pixmap.
QPixmap PendingPicture(const QSize& Size, TColor Background, const QString& Text) {
  QPixmap p(Size);
  p.fill(QColor::fromRgb(ColorToARGB(Background)));
  QPainter painter(&p);
  painter.setPen(Qt::gray);
  painter.drawRect(0, 0, Size.width() - 1, Size.height() - 1);
  painter.drawText(QRect(QPoint(0, 0), Size), Qt::AlignCenter, Text);
  return p;
}

// Stop reads Done and Total before cancelling, so the label reports the counts at the moment of
// stopping.
TBatchProgress::TBatchProgress(QWidget* Parent, TThumbnailBatch& Batch) : QWidget(Parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FLabel = new QLabel(this);
  FBar = new QProgressBar(this);
  FBar->setTextVisible(false);
  FBar->setMaximumWidth(200);
  FStop = new QPushButton("S&top", this);
  FStop->setObjectName("StopBtn");
  layout->addWidget(FLabel, 1);
  layout->addWidget(FBar);
  layout->addWidget(FStop);
  connect(&Batch, &TThumbnailBatch::Progress, this, [this](int Done, int Total) { Show(Done, Total); });
  connect(FStop, &QPushButton::clicked, this, [this, &Batch] {
    const int done = Batch.Done(), total = Batch.Total();
    Batch.Cancel();
    FLabel->setText(QString("Stopped after %1 of %2").arg(done).arg(total));
    FBar->hide();
    FStop->hide();
  });
  // Done equal to Total counts as idle, so the row starts with an empty label and no bar or Stop
  // button.
  Show(0, 0);
}

// Worked example: Done 2 of Total 9 shows "Drawing 3 of 9..." with the bar at 2. A maximum of at
// least 1 keeps the bar off a 0 to 0 range, which QProgressBar draws as a busy indicator.
void TBatchProgress::Show(int Done, int Total) {
  const bool busy = Done < Total;
  FLabel->setText(busy ? QString("Drawing %1 of %2...").arg(Done + 1).arg(Total) : QString());
  FBar->setRange(0, std::max(Total, 1));
  FBar->setValue(Done);
  FBar->setVisible(busy);
  FStop->setVisible(busy);
}

}  // namespace trochodraw
