/*
 * Drives the main window's Complete Figure action through the shared program-forms fixture: the
 * status line, one exact period, cancelling, the window staying responsive and the question asked
 * before a long run. The run happens on a worker thread, so Complete() triggers the action and
 * then polls CompletingFigure() for up to two minutes instead of expecting the trigger to block.
 * The default pattern, Mobius in the tests' comments, takes 9,352,500 ticks, far too long to
 * finish here. Tests that keep it are ended from outside by the progress dialog's cancel, by
 * closing the window or by StopCompletingFigure.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include "app/app_test_support.h"
#include "app/program_forms_fixture.h"
#include "controls/real_spin_widget.h"
#include "render/color.h"

namespace trochodraw {
namespace {

using testing::CountOtherPixels;
using testing::WhenModal;

class CompleteFigureTest : public testing::ProgramFormsTest {
 protected:
  // Every index whose name matches is selected in turn, so with duplicate names the last match is
  // the one left chosen.
  void Choose(const std::string& Name) {
    for (int i = 0; i < static_cast<int>(PatternList.size()); ++i)
      if (PatternList[static_cast<size_t>(i)].Name == Name) W->PatternComboSelect(i);
  }
  std::string Status() const { return W->FigureStatusLabel->text().toStdString(); }
  // The run goes on a worker thread while the window answers; this waits for its end.
  void Complete() {
    W->CompleteFigure1->trigger();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !W->CompletingFigure(); }, 120000));
  }
};

TEST_F(CompleteFigureTest, StatusBarFollowsTheSettings) {
  // At 100 ticks a second, 9,352,500 ticks are 93,525 s, or 26.0 h; the accelerated figure is a
  // tenth of that. The 232,964 ticks to look closed are 2,329.6 s, or 38.8 min.
  EXPECT_EQ(Status(),
            "Closes after 9,352,500 ticks (26.0 h; 2.6 h accelerated); looks closed after 232,964 ticks (38.8 min)");
  Choose("Owl Eyes");
  EXPECT_EQ(Status(), "Closes after 3,450 ticks (34.5 s; 3.5 s accelerated)");
  W->RPM1Spin->SetValue(0);
  W->RPM2Spin->SetValue(0);
  EXPECT_EQ(Status(), "Nothing moves: both wheel speeds are 0");
  Choose("Owl Eyes");
  // 69 of Owl Eyes' 3,450 ticks are 2%, which the status line appends after an em dash.
  for (int i = 0; i < 69; ++i) W->Timer1Timer();
  EXPECT_EQ(Status(), "Closes after 3,450 ticks (34.5 s; 3.5 s accelerated) \u2014 2% drawn");
  W->ClearBtnClick();
  EXPECT_EQ(Status(), "Closes after 3,450 ticks (34.5 s; 3.5 s accelerated)") << "Clear Figure starts again";
}

TEST_F(CompleteFigureTest, RunsExactlyOnePeriodAndEndsWhereItBegan) {
  Choose("Owl Eyes");
  // Both angles are kept so the test can check that a whole period brings the wheels back to where
  // they started.
  const double a1 = W->Sim.Machine.Wheel1.Angle, p2 = W->Sim.Machine.Planet2.Angle;
  const int64_t before = W->Sim.TickCount();
  Complete();
  EXPECT_EQ(W->Sim.TickCount() - before, 3450);
  EXPECT_NEAR(W->Sim.Machine.Wheel1.Angle, a1, 1e-6);
  EXPECT_NEAR(W->Sim.Machine.Planet2.Angle, p2, 1e-6);
  EXPECT_GT(CountOtherPixels(W->Sim.FigureImage, clWhite), 1000);
  EXPECT_EQ(Status(), "Closes after 3,450 ticks (34.5 s; 3.5 s accelerated) \u2014 complete");
}

TEST_F(CompleteFigureTest, CancelKeepsWhatWasDrawn) {
  // Mobius: long enough to cancel part of the way.
  QTimer::singleShot(700, [this] {
    if (auto* p = W->findChild<QProgressDialog*>("CompleteFigureProgress")) p->cancel();
  });
  const int64_t before = W->Sim.TickCount();
  Complete();
  const int64_t ran = W->Sim.TickCount() - before;
  EXPECT_GT(ran, 0);
  EXPECT_LT(ran, 9352500);
  EXPECT_GT(CountOtherPixels(W->Sim.FigureImage, clWhite), 100);
  EXPECT_NE(Status().find("% drawn"), std::string::npos) << Status();
}

// The run goes on a worker: the window's own timers keep firing and the figure pane shows the
// run's progress before it ends.
TEST_F(CompleteFigureTest, TheWindowAnswersAndThePaneFollowsWhileItRuns) {
  // A 10 ms timer on the test's thread counts its shots; more than three during the run show the
  // event loop was not blocked.
  int shots = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++shots; });
  timer.start(10);
  W->CompleteFigure1->trigger();  // Mobius: many seconds
  ASSERT_TRUE(W->CompletingFigure());
  ASSERT_TRUE(QTest::qWaitFor([this] { return CountOtherPixels(W->Sim.FigureImage, clWhite) > 1000; }, 30000));
  EXPECT_TRUE(W->CompletingFigure());
  EXPECT_GT(shots, 3);
  W->StopCompletingFigure();
  EXPECT_FALSE(W->CompletingFigure());
  EXPECT_GT(W->Sim.TickCount(), 0) << "what was drawn is kept";
  EXPECT_GT(CountOtherPixels(W->Sim.FigureImage, clWhite), 1000);
}

TEST_F(CompleteFigureTest, ClosingTheWindowEndsTheRun) {
  W->show();
  // Closing half a second in must end the run early, or Complete() would wait for all 9,352,500
  // ticks.
  QTimer::singleShot(500, [this] { W->close(); });
  const int64_t before = W->Sim.TickCount();
  Complete();  // Mobius: far longer than half a second
  EXPECT_LT(W->Sim.TickCount() - before, 9352500);
}

TEST_F(CompleteFigureTest, ALongRunAsksFirst) {
  // WhenModal captures the message box's text when the box opens; an unchanged tick count then
  // shows no tick ran.
  W->RPM1Spin->SetValue(77.7);  // Mobius with one speed changed: 74,820,000 ticks
  QString question;
  WhenModal([&](QWidget* Box) {
    if (auto* m = qobject_cast<QMessageBox*>(Box)) question = m->text();
  });
  const int64_t before = W->Sim.TickCount();
  W->CompleteFigure1->trigger();
  EXPECT_TRUE(question.startsWith("The whole figure takes 74,820,000 ticks")) << question.toStdString();
  EXPECT_EQ(W->Sim.TickCount(), before) << "cancelled before it began";
}

}  // namespace
}  // namespace trochodraw
