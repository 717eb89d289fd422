#pragma once

#include <QDialog>
#include <QImage>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "vector/export_drawing.h"
#include "vector/export_options.h"
#include "vector/pen_set.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;

namespace trochodraw {

// File > Export Drawing...: the drawing's file (SVG, PDF, HPGL or G-code by its extension), the
// plotter options, the pen set (how many pens, their colours and plotting order) and, for a
// plotter page, the plot statistics and a picture of the page in pen colours, worked out on a
// thread of their own from a snapshot of the record, with progress and Stop. The dialog only
// gathers the options; the export itself is the caller's.
class TExportDrawingDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TExportDrawingDialog(QWidget* Parent = nullptr);
  ~TExportDrawingDialog() override;

  // The strokes to be exported (a snapshot nothing else changes) and how they compare with one
  // period of the figure: a record longer than a period is cut to one by default.
  void SetRecord(std::shared_ptr<const TStrokeRecord> Record, const TPeriodCut& Cut);
  // The statistics shown now ("" while they are worked out or when there are none).
  QString StatisticsText() const;
  // The pens of the set in plotting order (empty: every colour of the figure is a pen).
  std::vector<TColor> Pens() const;

  std::string FileName() const;
  void SetFileName(const QString& Name);
  // Throws EDrawingError when the page size text names no page.
  TExportOptions Options() const;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Browse();
  void UpdateEnabled();
  void AcceptIfValid();
  void OptionsChanged();
  void Estimate();
  void Estimated(uint64_t Generation, const QString& Text, const QImage& Preview);
  void Progressed(uint64_t Generation, int Percent);
  void ShowStatistics(const QString& Text);
  void FitStatistics();
  bool PlotterPage() const;
  void PenCountChanged();
  void FillPenList(const std::vector<TColor>& Pens);
  void MovePen(int By);
  void EditPen();
  void LightToDark();

  QLineEdit* FileEdit;
  QCheckBox* PlotterChk;
  QComboBox* PageCombo;
  QLineEdit* CustomPageEdit;
  QDoubleSpinBox* MarginSpin;
  QDoubleSpinBox* SimplifySpin;
  QDoubleSpinBox* ReinkSpin;
  QDoubleSpinBox* PenSpeedSpin;
  QDoubleSpinBox* TravelSpeedSpin;
  QLineEdit* PenUpEdit;
  QLineEdit* PenDownEdit;
  QCheckBox* OnePeriodChk;
  QSpinBox* PenCountSpin;
  QListWidget* PenList;
  QPushButton* PenUpBtn;
  QPushButton* PenDownBtn;
  QPushButton* PenColourBtn;
  QPushButton* LightToDarkBtn;
  QLabel* PreviewLabel;
  QProgressBar* EstimateProgress;
  QPushButton* StopBtn;
  QLabel* StatsLabel;
  QLabel* ErrorLabel;
  QTimer* EstimateTimer;

  std::shared_ptr<const TStrokeRecord> FRecord;
  TPeriodCut FCut;
  // The figure's colours (of the part to be kept), for choosing pens.
  std::vector<TPaletteColor> FPalette;
  // The running estimate stops when this is set: by Stop, a newer request or closing.
  std::shared_ptr<std::atomic<bool>> FCancel;
  // One estimate at a time; a newer request waits for it, and only the newest is shown.
  std::thread FWorker;
  uint64_t FGeneration = 0;
  bool FBusy = false;
  bool FPending = false;
};

}  // namespace trochodraw
