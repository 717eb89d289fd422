/*
 * Checks the vector export of the recorded strokes in two ways. The first is through the main
 * window's File > Export Drawing... menu, where the fixture's window runs ticks and the report
 * box's text and the written SVG, PDF or G-code file are inspected. The second is on a bare
 * TExportDrawingDialog fed a hand-made TStrokeRecord. Those tests set a record and a period cut,
 * pick a file name whose extension chooses the page kind, then read Options(), Pens() and the
 * statistics text. The statistics come from a worker thread, so they are polled with qWaitFor.
 * Refused names, blank pen commands and unreadable page sizes must end as errors, not as an
 * accepted dialog.
 */
#include "vector/export_drawing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/app_test_support.h"
#include "app/main_window.h"
#include "app/program_forms.h"
#include "app/program_forms_fixture.h"
#include "colouring/coloring_dialog.h"
#include "patterns/pattern.h"
#include "support/run_command.h"
#include "vector/export_drawing_dialog.h"
#include "vector/export_options.h"
#include "vector/lab_colour.h"

using namespace trochodraw;
using trochodraw::testing::TTempDir;
using trochodraw::testing::WhenModal;

namespace {

// Adds to the forms fixture a menu-driven export and a file reader, both shared by the menu tests
// below.
class ExportDrawingTest : public trochodraw::testing::ProgramFormsTest {
 protected:
  // Runs File > Export Drawing..., fills in the file name, presses Export and returns the
  // text of the box that reports the export.
  QString ExportThroughTheMenu(const std::string& File) {
    QString report;
    // The dialog's handler is registered before the menu item is triggered, because triggering is
    // what opens the dialog.
    WhenModal([&](QWidget* D) {
      ASSERT_NE(D, nullptr);
      D->findChild<QLineEdit*>("FileEdit")->setText(QString::fromStdString(File));
      // The report box opens only once Export is pressed, so its handler is set up inside the
      // dialog's handler, just before the click. A box that is not a QMessageBox is left alone,
      // and report then stays empty.
      WhenModal([&](QWidget* Box) {
        if (auto* M = qobject_cast<QMessageBox*>(Box)) {
          report = M->text();
          M->accept();
        }
      });
      D->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    W->ExportDrawing1->trigger();
    // Empty when no message box appeared, which makes the callers' startsWith and contains checks
    // fail with the text printed.
    return report;
  }

  static std::string Read(const std::string& File) {
    // Opened in text mode. Callers only search the text or test a prefix, for SVG, PDF and G-code
    // alike.
    std::ifstream in(File);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(ExportDrawingTest, MenuWritesTheStrokesDrawnSoFar) {
  // Five ticks with the pen on the figure give the record at least one segment to write.
  for (int i = 0; i < 5; ++i) W->Sim.Timer1Timer();
  ASSERT_GT(W->StrokeRecord.SegmentCount(), 0u);
  const std::string svg = Temp.File("figure.svg");
  const QString report = ExportThroughTheMenu(svg);
  EXPECT_TRUE(report.startsWith("Wrote ")) << report.toStdString();
  const std::string text = Read(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("<path"), std::string::npos);
  // xmllint --noout exits with 0 only for well-formed XML, so the whole SVG must parse.
  EXPECT_EQ(trochodraw::testing::RunCommand("xmllint --noout " + svg).Status, 0);
}

TEST_F(ExportDrawingTest, AfterAMosaicTheExportSaysItHoldsOnlyTheStrokes) {
  for (int i = 0; i < 5; ++i) W->Sim.Timer1Timer();
  // The mosaic colours the bitmap, yet the export still writes only the recorded strokes, and the
  // report must say so.
  Forms->Coloring->MozaicBtnClick();
  const QString report = ExportThroughTheMenu(Temp.File("figure.pdf"));
  EXPECT_TRUE(report.contains("mosaic colours are not part of the vector drawing")) << report.toStdString();
  // rfind from position 0 can only match at the start, so this asserts that the file begins with
  // the PDF signature.
  EXPECT_EQ(Read(Temp.File("figure.pdf")).rfind("%PDF", 0), 0u);
  W->ClearBtnClick();
  EXPECT_EQ(W->StrokeRecord.SegmentCount(), 0u) << "Clear Figure empties the record";
}

// A plotter file through the menu: the report tells what the plot costs, and the G-code is
// there with the default servo pen commands.
TEST_F(ExportDrawingTest, MenuWritesGCodeAndTellsThePlotTime) {
  // Twenty ticks give enough line for a drawn length and a time to appear in the report.
  for (int i = 0; i < 20; ++i) W->Sim.Timer1Timer();
  const std::string gcode = Temp.File("figure.gcode");
  const QString report = ExportThroughTheMenu(gcode);
  EXPECT_TRUE(report.contains("mm drawn")) << report.toStdString();
  EXPECT_TRUE(report.contains("about ")) << report.toStdString();
  const std::string text = Read(gcode);
  // G21 selects millimetre units in G-code.
  EXPECT_NE(text.find("G21"), std::string::npos);
  EXPECT_NE(text.find("M3 S1000"), std::string::npos);
}

// The statistics come from a worker thread and follow the options; a record longer than one
// period is cut to one by default.
TEST(ExportDrawingDialogTest, StatisticsFollowTheOptionsAndOnePeriodIsTheDefault) {
  // Shared with the dialog, whose statistics worker reads it.
  auto record = std::make_shared<TStrokeRecord>();
  record->SetFigureSize(200, 100);
  // Out to the right in the first 400 ticks, then back over the same line.
  const auto x = [](int t) { return 10.0 + (t <= 400 ? t : 800 - t) * 0.3; };
  for (int t = 1; t <= 600; ++t) record->AddSegment({x(t - 1), 50}, {x(t), 50}, {clBlack, 1}, true, t);
  record->SetTickCount(600);
  TExportDrawingDialog D;
  // A 400-tick period found in the 600-tick record makes One Period available and checked, and the
  // options then keep 400 ticks.
  D.SetRecord(record, TPeriodCut{true, 400, 600});
  auto* once = D.findChild<QCheckBox*>("OnePeriodChk");
  EXPECT_TRUE(once->isEnabled());
  EXPECT_TRUE(once->isChecked());
  EXPECT_TRUE(once->text().contains("400 of 600 ticks")) << once->text().toStdString();
  EXPECT_TRUE(D.StatisticsText().isEmpty()) << "no statistics for a figure page";

  D.SetFileName("plot.hpgl");
  EXPECT_TRUE(D.findChild<QDoubleSpinBox*>("ReinkSpin")->isEnabled()) << "HPGL is always a plotter page";
  EXPECT_EQ(D.Options().KeepTicks, 400u);
  // Waits up to 20 s for the worker to publish a report that includes the drawn length, then
  // returns it. Comparing reports shows whether each option change was taken up.
  const auto statistics = [&] {
    EXPECT_TRUE(QTest::qWaitFor([&] { return D.StatisticsText().contains("mm drawn"); }, 20000));
    return D.StatisticsText().toStdString();
  };
  const std::string cut = statistics();
  EXPECT_NE(cut.find("0 pauses"), std::string::npos) << cut;
  // Setting a reink distance must add pauses to the plot, so the report changes and no longer says
  // 0 pauses.
  D.findChild<QDoubleSpinBox*>("ReinkSpin")->setValue(50);
  const std::string reinked = statistics();
  EXPECT_NE(reinked, cut);
  EXPECT_EQ(reinked.find("0 pauses"), std::string::npos) << reinked;
  // Unchecking One Period sets KeepTicks to 0, which keeps the whole 600 ticks. The retraced part
  // then lengthens the drawing.
  once->setChecked(false);
  EXPECT_EQ(D.Options().KeepTicks, 0u);
  EXPECT_NE(statistics(), reinked) << "the whole record draws further";

  // A blank pen-up command is refused: Options() throws instead of returning options.
  D.findChild<QLineEdit*>("PenUpEdit")->setText(" ");
  EXPECT_THROW(D.Options(), EDrawingError);
}

// The pen set: a count chooses pens from the figure's colours, light to dark; Up reorders them;
// the statistics and the page in pen colours follow.
TEST(ExportDrawingDialogTest, PenSetChosenOrderedAndShown) {
  auto record = std::make_shared<TStrokeRecord>();
  record->SetFigureSize(300, 100);
  // A line in eight shades from yellow to dark blue, each a stroke of its own.
  for (int i = 0; i < 8; ++i) {
    // v runs 0, 32, ..., 224, which gives colours from (255, 255, 0) to (31, 31, 224). Each
    // segment has its own tick, so each is a stroke of its own.
    const auto v = static_cast<uint8_t>(i * 32);
    record->AddSegment({10.0 + i * 30, 50}, {40.0 + i * 30, 50}, {RGBColor(255 - v, 255 - v, v), 1}, true, i + 1);
  }
  record->SetTickCount(8);
  TExportDrawingDialog D;
  D.SetRecord(record, TPeriodCut{});
  D.SetFileName("plot.gcode");
  auto* count = D.findChild<QSpinBox*>("PenCountSpin");
  auto* list = D.findChild<QListWidget*>("PenList");
  EXPECT_TRUE(D.Pens().empty()) << "every colour a pen at first";
  // Three pens reduce the eight shades to three, listed light to dark by Lab lightness.
  count->setValue(3);
  ASSERT_EQ(list->count(), 3);
  const std::vector<TColor> pens = D.Pens();
  EXPECT_EQ(D.Options().Pens, pens);
  EXPECT_GT(ColorToLab(pens[0]).L, ColorToLab(pens[2]).L) << "light to dark";
  EXPECT_TRUE(QTest::qWaitFor([&] { return D.StatisticsText().contains("3 pens: 1 #"); }, 20000))
      << D.StatisticsText().toStdString();
  EXPECT_TRUE(D.StatisticsText().contains("2 pauses")) << D.StatisticsText().toStdString();
  const QPixmap preview = D.findChild<QLabel*>("PreviewLabel")->pixmap();
  ASSERT_FALSE(preview.isNull());
  // The page shows the darkest pen's colour somewhere (its lines are antialiased).
  const QImage page = preview.toImage();
  bool dark = false;
  for (int y = 0; y < page.height() && !dark; ++y)
    for (int x = 0; x < page.width() && !dark; ++x) {
      const QRgb p = page.pixel(x, y);
      // A pixel counts as the darkest pen's colour when its summed RGB difference is under 60,
      // which lets antialiased pixels near the exact colour match.
      dark = std::abs(qRed(p) - RedOf(pens[2])) + std::abs(qGreen(p) - GreenOf(pens[2])) +
                 std::abs(qBlue(p) - BlueOf(pens[2])) <
             60;
    }
  EXPECT_TRUE(dark);

  // Moving row 2 up swaps it with row 1, giving pens[0], pens[2], pens[1]. Light To Dark then
  // restores the sorted order.
  list->setCurrentRow(2);
  D.findChild<QPushButton*>("PenUpBtn")->click();
  EXPECT_EQ(D.Pens(), (std::vector<TColor>{pens[0], pens[2], pens[1]}));
  D.findChild<QPushButton*>("LightToDarkBtn")->click();
  EXPECT_EQ(D.Pens(), pens);
  // A count of 0 goes back to one pen per colour, which the options show as an empty pen list.
  count->setValue(0);
  EXPECT_TRUE(D.Options().Pens.empty());
}

// A long plot of many paths says so in full, however narrow the dialog is made.
TEST(ExportDrawingDialogTest, TheStatisticsAreShownWhole) {
  auto record = std::make_shared<TStrokeRecord>();
  record->SetFigureSize(640, 480);
  // Many long zigzags: numbers of many digits.
  for (int i = 0; i < 1500; ++i) {
    // There are 1500 zigzags of 60 segments each. They are laid out in 20 rows, with top = 10 + (i
    // % 20) * 23, and 75 columns, with left = 10 + (i / 20) * 8. Each segment rises or falls by 20
    // pixels.
    const double top = 10.0 + i % 20 * 23, left = 10.0 + i / 20 * 8;
    for (int k = 0; k < 60; ++k)
      record->AddSegment({left + k * 0.1, top + (k % 2) * 20}, {left + (k + 1) * 0.1, top + ((k + 1) % 2) * 20},
                         {clBlack, 1}, true, i);
  }
  record->SetTickCount(1500);
  TExportDrawingDialog D;
  D.SetRecord(record, TPeriodCut{});
  D.SetFileName("plot.hpgl");
  // Speeds of 0.1 stretch the estimated time into hours, which is why the wait looks for " h " in
  // the report.
  D.findChild<QDoubleSpinBox*>("PenSpeedSpin")->setValue(0.1);
  D.findChild<QDoubleSpinBox*>("TravelSpeedSpin")->setValue(0.1);
  D.findChild<QDoubleSpinBox*>("ReinkSpin")->setValue(10);
  D.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return D.StatisticsText().contains(" h "); }, 20000))
      << D.StatisticsText().toStdString();
  const auto* label = D.findChild<QLabel*>("StatsLabel");
  // Both the dialog's current width and its minimum size hint are tried. At each width the label
  // must be tall enough for its wrapped text and must lie inside the dialog.
  for (const int width : {D.width(), D.minimumSizeHint().width()}) {
    D.resize(width, D.height());
    // processEvents lets the layout apply the resize before any geometry is read.
    QApplication::processEvents();
    EXPECT_GE(label->height(), label->heightForWidth(label->width()))
        << "at " << D.width() << " pixels wide the label cannot show " << D.StatisticsText().toStdString();
    EXPECT_LE(label->geometry().bottom(), D.height()) << "the label is in the dialog";
  }
}

TEST(ExportDrawingDialogTest, NamesMistakesAndKeepsWhatWasTyped) {
  TExportDrawingDialog D;
  // A .png name is refused: Ok leaves the dialog unaccepted, shows an error and keeps the typed
  // name.
  D.SetFileName("drawing.png");
  D.show();
  D.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  EXPECT_EQ(D.result(), QDialog::Rejected) << "not accepted";
  EXPECT_FALSE(D.findChild<QLabel*>("ErrorLabel")->text().isEmpty());
  EXPECT_EQ(D.findChild<QLineEdit*>("FileEdit")->text(), "drawing.png");

  D.SetFileName("drawing.svg");
  D.findChild<QCheckBox*>("PlotterChk")->setChecked(true);
  // Index 3 is the page choice that takes its size from CustomPageEdit.
  D.findChild<QComboBox*>("PageCombo")->setCurrentIndex(3);
  D.findChild<QLineEdit*>("CustomPageEdit")->setText("nonsense");
  // Text that cannot be read as a size such as 300x200mm makes Options() throw.
  EXPECT_THROW(D.Options(), EDrawingError);
  D.findChild<QLineEdit*>("CustomPageEdit")->setText("300x200mm");
  const TExportOptions o = D.Options();
  EXPECT_TRUE(o.Plotter);
  EXPECT_DOUBLE_EQ(o.Page.WidthMM, 300);
  EXPECT_DOUBLE_EQ(o.Page.HeightMM, 200);
  // No margin was set, so 10 mm is the dialog's default.
  EXPECT_DOUBLE_EQ(o.MarginMM, 10);
}

}  // namespace
