/*
 * Drives the main window's figure pane and the Live Preview window through the forms fixture. Zoom
 * must change only Image2's shown size and ScrollBox1's scroll position, never the figure bitmap
 * or the Scale setting, and presses must still map to image pixels. The preview window renders on
 * its own and is polled until Settled(). Its shown image, status text and request are then
 * compared with the main window's controls. Fit Figure is checked by what Complete Figure draws
 * afterwards, and Save Image by the PNG it writes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <cstring>
#include <filesystem>
#include <map>

#include "app/app_test_support.h"
#include "app/figure_zoom.h"
#include "app/image_view_widget.h"
#include "app/live_preview_window.h"
#include "app/program_forms_fixture.h"
#include "controls/fancy_speed_button.h"
#include "controls/real_spin_widget.h"
#include "controls/track_bar_widget.h"
#include "render/figure_density.h"
#include "support/run_command.h"

namespace trochodraw {
namespace {

class LivePreviewTest : public testing::ProgramFormsTest {
 protected:
  // Runs the combo handler for every pattern with that name. With duplicate names the last one
  // wins, and an unknown name changes nothing.
  void Choose(const std::string& Name) {
    for (int i = 0; i < static_cast<int>(PatternList.size()); ++i)
      if (PatternList[static_cast<size_t>(i)].Name == Name) W->PatternComboSelect(i);
  }
  // Opens the preview from its menu action. A second call finds the same window object, as the
  // scrub test checks.
  TLivePreviewWindow* Open() {
    W->findChild<QAction*>("LivePreview1")->trigger();
    TLivePreviewWindow* P = FindLivePreview(*W);
    EXPECT_NE(P, nullptr);
    return P;
  }
  // Until the newest request's whole picture is shown (a minute at most).
  static bool Settled(TLivePreviewWindow& P) {
    return QTest::qWaitFor([&P] { return P.Settled(); }, 60000);
  }
  // The press and the release are at one point, so no drag happens between them.
  static void PressAt(QWidget* Widget, QPoint At) {
    QTest::mousePress(Widget, Qt::LeftButton, {}, At);
    QTest::mouseRelease(Widget, Qt::LeftButton, {}, At);
  }
};

// The zoom is the view's alone: the bitmap stays, the control grows, and Click Offset still
// takes the image pixel under the press.
TEST_F(LivePreviewTest, FigurePaneZoomChangesOnlyTheViewAndClickOffsetMapsThroughIt) {
  W->show();
  // A copy of the bitmap taken before zooming, compared byte for byte at each zoom.
  const TBitmap before = W->Sim.FigureImage;
  for (double zoom : {2.0, 0.5, 3.0, 1.0}) {
    W->FigureZoom->SetZoom(zoom);
    // The view is the 640 × 480 figure scaled by the zoom and truncated to whole pixels; for
    // example, 0.5 gives 320 × 240.
    EXPECT_EQ(W->Image2->size(), QSize(static_cast<int>(640 * zoom), static_cast<int>(480 * zoom)));
    EXPECT_EQ(W->ZoomLabel->text(), ZoomText(zoom));
    ASSERT_EQ(W->Sim.FigureImage.ByteCount(), before.ByteCount());
    EXPECT_EQ(0, std::memcmp(W->Sim.FigureImage.Bits(), before.Bits(), before.ByteCount())) << "zoom " << zoom;
    W->ClickOffBtn->SetDown(true);
    // The press lands on image pixel (400, 100) at every zoom. The expected offsets 80 and −140
    // are that pixel less the figure's centre (320, 240).
    PressAt(W->Image2, QPoint(static_cast<int>(400 * zoom), static_cast<int>(100 * zoom)));
    EXPECT_DOUBLE_EQ(W->OffXSpin->Value(), 80) << "zoom " << zoom;
    EXPECT_DOUBLE_EQ(W->OffYSpin->Value(), -140) << "zoom " << zoom;
    W->ResetZoomBtnClick();
  }
  EXPECT_DOUBLE_EQ(W->Sim.Settings.Scale, 1.0) << "zooming never touches the Scale spin";

  // A drag pans the zoomed figure; without Click Offset down it sets nothing.
  W->FigureZoom->SetZoom(3.0);
  QScrollBar* h = W->ScrollBox1->horizontalScrollBar();
  QScrollBar* v = W->ScrollBox1->verticalScrollBar();
  h->setValue(600);
  v->setValue(500);
  // The viewport point (200, 150) mapped into Image2's coordinates, so the press lands on the
  // visible part of the zoomed image.
  const QPoint from = W->Image2->mapFrom(W->ScrollBox1->viewport(), QPoint(200, 150));
  QTest::mousePress(W->Image2, Qt::LeftButton, {}, from);
  QTest::mouseMove(W->Image2, from + QPoint(-40, -25));
  QTest::mouseRelease(W->Image2, Qt::LeftButton, {}, from + QPoint(-40, -25));
  // The content follows the pointer. Dragging 40 left and 25 up moves the horizontal bar from 600
  // to 640 and the vertical bar from 500 to 525.
  EXPECT_EQ(h->value(), 640);
  EXPECT_EQ(v->value(), 525);
  EXPECT_DOUBLE_EQ(W->OffXSpin->Value(), 0);
  EXPECT_DOUBLE_EQ(W->OffYSpin->Value(), 0);
}

TEST_F(LivePreviewTest, ZoomCommandsWheelAndShortcutsWithoutClashes) {
  W->show();
  // A known window size gives Fit To Window a known viewport to fill.
  W->resize(1000, 800);
  QApplication::processEvents();
  W->findChild<QAction*>("ZoomIn1")->trigger();
  EXPECT_DOUBLE_EQ(W->FigureZoom->Zoom(), ZoomStepIn(1.0));
  W->findChild<QAction*>("ZoomOut1")->trigger();
  // The first Zoom Out undoes the Zoom In and returns to 1.0; the second takes one step below it.
  W->findChild<QAction*>("ZoomOut1")->trigger();
  EXPECT_DOUBLE_EQ(W->FigureZoom->Zoom(), ZoomStepOut(1.0));
  W->findChild<QAction*>("ActualSize1")->trigger();
  EXPECT_DOUBLE_EQ(W->FigureZoom->Zoom(), 1.0);
  W->findChild<QAction*>("FitToWindow1")->trigger();
  const QSize room = W->ScrollBox1->maximumViewportSize();
  EXPECT_TRUE(W->Image2->width() <= room.width() && W->Image2->height() <= room.height());
  // Fitting keeps the aspect ratio: the image fits inside the viewport and fills it along one
  // side, to within a pixel.
  EXPECT_TRUE(W->Image2->width() >= room.width() - 1 || W->Image2->height() >= room.height() - 1);

  // The wheel zooms about the pointer: the image pixel under it stays under it.
  W->FigureZoom->SetZoom(2.0);
  QWidget* port = W->ScrollBox1->viewport();
  const QPoint at(port->width() / 3, port->height() / 3);
  const QPoint pixel = W->Image2->ImagePoint(W->Image2->mapFrom(port, at));
  // An angle delta of 120 is one wheel notch forward, which must zoom in by exactly one step.
  QWheelEvent wheel(at, port->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(port, &wheel);
  EXPECT_DOUBLE_EQ(W->FigureZoom->Zoom(), ZoomStepIn(2.0));
  const QPoint after = W->Image2->ImagePoint(W->Image2->mapFrom(port, at));
  // The image pixel under the pointer may drift by at most 2, summed over both axes.
  EXPECT_LE((after - pixel).manhattanLength(), 2) << "the point under the wheel moved";

  // Every shortcut of the main window's actions (menus included) is its own.
  std::map<QString, QString> seen;
  // Each key sequence may belong to one action only. emplace fails on a repeat, and the message
  // then names both actions.
  for (QAction* a : W->findChildren<QAction*>())
    for (const QKeySequence& k : a->shortcuts()) {
      const QString key = k.toString();
      EXPECT_TRUE(seen.emplace(key, a->text()).second)
          << key.toStdString() << ": " << a->text().toStdString() << " and " << seen[key].toStdString();
    }
  EXPECT_EQ(W->findChild<QAction*>("ActualSize1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
  EXPECT_EQ(W->findChild<QAction*>("LivePreview1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
}

TEST_F(LivePreviewTest, PreviewFollowsTheControlsAndScrubs) {
  Choose("Owl Eyes");
  W->show();
  TLivePreviewWindow* P = Open();
  ASSERT_TRUE(Settled(*P));
  EXPECT_EQ(P->windowTitle(), "Live Preview");
  const QSize room = P->Box->maximumViewportSize();
  EXPECT_EQ(P->Shown()->Image.Width(), room.width());
  // Owl Eyes repeats after 3,450 ticks, the same count the Fit Figure test runs to draw one whole
  // figure.
  EXPECT_NE(P->StatusLabel->text().indexOf("Exact period: 3,450 ticks"), -1) << P->StatusLabel->text().toStdString();
  const TBitmap first = P->Shown()->Image;

  W->RPM1Spin->SetValue(W->RPM1Spin->Value() + 3);
  ASSERT_TRUE(Settled(*P));
  const TBitmap second = P->Shown()->Image;
  ASSERT_EQ(second.ByteCount(), first.ByteCount());
  EXPECT_NE(0, std::memcmp(second.Bits(), first.Bits(), first.ByteCount())) << "the preview did not follow";
  // The preview draws exactly the tick count that PreviewTicks gives for these settings under the
  // default limit.
  EXPECT_EQ(P->Shown()->Figure.Ticks, PreviewTicks(W->Sim.Settings, kDefaultPreviewLimit).Ticks);

  // The speed bar dragged, as the mouse does: its spin changes without an event of its own.
  // (Its handler reads the position from before the move, so two moves change the spin.)
  W->RPM1Bar->SetPosition(W->RPM1Bar->Position() - 7);
  W->RPM1Bar->SetPosition(W->RPM1Bar->Position() - 1);
  ASSERT_TRUE(Settled(*P));
  // The picture shown must belong to the newest request, not to one made by the earlier move.
  EXPECT_EQ(P->Shown()->Request, P->Queue->LastRequest());
  EXPECT_DOUBLE_EQ(W->FigureSpec().Settings.RPM1, W->RPM1Spin->Value());
  EXPECT_NE(0, std::memcmp(P->Shown()->Image.Bits(), second.Bits(), second.ByteCount())) << "the bar was not followed";
  const TBitmap third = P->Shown()->Image;

  // A scrub value of 300 shows 30 % of the figure. That part must still have ink, yet differ from
  // the full preview.
  P->ScrubBar->setValue(300);
  ASSERT_TRUE(Settled(*P));
  EXPECT_NE(P->StatusLabel->text().indexOf("showing 30 %"), -1) << P->StatusLabel->text().toStdString();
  EXPECT_GT(testing::CountOtherPixels(P->Shown()->Image, clWhite), 0);
  EXPECT_NE(0, std::memcmp(P->Shown()->Image.Bits(), third.Bits(), third.ByteCount()));

  // A window of its own, shown again where it was left.
  P->move(P->pos() + QPoint(13, 7));
  const QRect place = P->geometry();
  P->close();
  EXPECT_FALSE(P->isVisible());
  Open();
  EXPECT_EQ(FindLivePreview(*W), P);
  EXPECT_EQ(P->geometry(), place);
}

// Fit Figure sets the spins (as typing would), and the figure Complete Figure then draws
// fills the figure image but for the margin.
TEST_F(LivePreviewTest, FitFigureThenCompleteFigureFillsTheFigure) {
  Choose("Owl Eyes");
  // A small scale and a shifted offset, so that fitting has to change them.
  W->ScaleSpin->SetValue(0.4);
  W->OffXSpin->SetValue(-120);
  TLivePreviewWindow* P = Open();
  P->FitFigure();
  EXPECT_GT(W->Sim.Settings.Scale, 0.4);
  EXPECT_DOUBLE_EQ(W->Sim.Settings.Scale, W->ScaleSpin->Value());
  EXPECT_DOUBLE_EQ(W->Sim.Settings.OffX, W->OffXSpin->Value());
  W->ClearBtnClick();
  // One period of Owl Eyes: a whole figure.
  W->RunFigureTicks(3450);
  // Complete Figure works in the background, so the bitmap is read only after it finishes.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !W->CompletingFigure(); }, 60000));
  const TBitmap& f = W->Sim.FigureImage;
  int left = f.Width(), right = -1, top = f.Height(), bottom = -1;
  // Bounding box of all the pixels that are not white.
  for (int y = 0; y < f.Height(); ++y)
    for (int x = 0; x < f.Width(); ++x)
      if (f.GetPixel(x, y) != clWhite) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, 0);
  // The margin is kDefaultFitMargin percent of the 480-pixel height, taken on every side. The
  // checks below allow a few pixels of slack.
  const int margin = static_cast<int>(480 * kDefaultFitMargin / 100);
  EXPECT_GE(left, margin - 3);
  EXPECT_GE(top, margin - 3);
  EXPECT_LE(right, 640 - margin + 2);
  EXPECT_LE(bottom, 480 - margin + 2);
  // Touching the margin on two opposite sides: as large as it goes.
  const bool wide = left <= margin + 3 && right >= 640 - margin - 4;
  const bool tall = top <= margin + 3 && bottom >= 480 - margin - 4;
  EXPECT_TRUE(wide || tall) << left << "," << top << " - " << right << "," << bottom;
}

TEST_F(LivePreviewTest, SaveImageWritesThePreviewAtTheChosenSize) {
  Choose("Owl Eyes");
  TLivePreviewWindow* P = Open();
  const std::string png = (Temp.Path() / "preview.png").string();
  // Written at the size asked for, 300 × 200, whatever the size shown on screen.
  ASSERT_TRUE(P->SaveImage(QString::fromStdString(png), 300, 200));
  const QImage read(QString::fromStdString(png));
  EXPECT_EQ(read.size(), QSize(300, 200));
  // pngcheck validates the file only where it is installed.
  if (std::filesystem::exists("/usr/bin/pngcheck")) {
    EXPECT_EQ(testing::RunCommand("pngcheck -q '" + png + "'").Status, 0);
  }
  const std::string bad = (Temp.Path() / "no such folder" / "preview.png").string();
  // A folder that does not exist makes SaveImage throw and leaves no file behind.
  EXPECT_ANY_THROW(P->SaveImage(QString::fromStdString(bad), 300, 200));
  EXPECT_FALSE(std::filesystem::exists(bad));
}

}  // namespace
}  // namespace trochodraw
