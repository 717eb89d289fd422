/*
 * Tests TForm1, the main window, as a user drives it: by clicks, key presses and modal dialogs
 * answered by WhenModal handlers set up before the action that opens them. Each test starts from
 * the fixture's window with the first built-in pattern applied. It then checks that the controls,
 * W->Sim's settings, the figure and mechanism bitmaps and the timer stay in step: spins and
 * sliders mirror each other, lock buttons copy one wheel's value into the other, and ticks draw
 * strokes that TStrokeTap observes. Saving, copying, pattern storage, the About box and the manual
 * are checked through files, the clipboard, the error box and a replaced URL opener.
 */
#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/about_dialog.h"
#include "app/app_test_support.h"
#include "app/image_view_widget.h"
#include "app/manual_window_dialog.h"
#include "app/program_forms.h"
#include "app/program_forms_fixture.h"
#include "colouring/coloring_dialog.h"
#include "controls/edit_ex_widget.h"
#include "controls/fancy_button.h"
#include "controls/fancy_speed_button.h"
#include "controls/help_system.h"
#include "controls/open_document.h"
#include "controls/radio_group_widget.h"
#include "controls/real_spin_widget.h"
#include "controls/track_bar_widget.h"
#include "controls/widget_test_support.h"
#include "imagefiles/save_picture_dialog.h"
#include "patterns/pattern.h"
#include "patterns/settings_dialog.h"
#include "support/run_command.h"
#include "support/stroke_tap.h"

namespace trochodraw {
namespace {

using testing::CountOtherPixels;
using testing::TErrorBox;
using testing::TTempDir;
using testing::WhenModal;

// The user types a full name into the save dialog and confirms it.
void TypeFileName(QFileDialog* Dialog, const std::string& Name) {
  ASSERT_NE(Dialog, nullptr);
  // fileNameEdit is the name field inside QFileDialog's own widget-based dialog.
  auto* Edit = Dialog->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(Edit, nullptr);
  Edit->setText(QString::fromStdString(Name));
  // accept() is virtual, so the file dialog's own override takes the typed name just as a
  // confirmation would.
  static_cast<QDialog*>(Dialog)->accept();
}

class MainWindowTest : public testing::ProgramFormsTest {
 protected:
  // Clicks the widget's centre unless a point is given. QPoint(0, 0) is null, so a click asked for
  // at the top-left corner also goes to the centre.
  void Click(QWidget* Widget, QPoint At = {}) {
    QTest::mouseClick(Widget, Qt::LeftButton, {}, At.isNull() ? Widget->rect().center() : At);
  }
  // The user moves a slider with the arrow keys, one press per step.
  static void MoveBar(TTrackBarExt* Bar, int Target) {
    while (Bar->Position() != Target) QTest::keyClick(Bar, Bar->Position() < Target ? Qt::Key_Right : Qt::Key_Left);
  }
};

TEST_F(MainWindowTest, StartsWithTheFirstBuiltInPatternApplied) {
  EXPECT_EQ(W->windowTitle(), "Trochodraw");
  EXPECT_EQ(W->size(), QSize(986, 636));
  EXPECT_EQ(W->PatternCombo->count(), 19);
  EXPECT_EQ(W->PatternCombo->currentText(), "Mobius");
  EXPECT_DOUBLE_EQ(W->Circle1Spin->Value(), 75.06);
  EXPECT_DOUBLE_EQ(W->Circle2Spin->Value(), 75.06);
  EXPECT_DOUBLE_EQ(W->RPM1Spin->Value(), 77.6);
  EXPECT_DOUBLE_EQ(W->RPM2Spin->Value(), 77.6);
  EXPECT_EQ(W->ModeRadio->ItemIndex(), pmOuterPlanet);
  EXPECT_EQ(W->MechanismRadio->ItemIndex(), amPantograph);
  EXPECT_DOUBLE_EQ(W->ScaleSpin->Value(), 2.0);
  const std::pair<TRealSpin*, const char*> Angles[] = {
      {W->Angle1Spin, "18.5"}, {W->Angle2Spin, "335.5"}, {W->Angle1ASpin, "284.7"}, {W->Angle2ASpin, "327.7"}};
  for (const auto& [Spin, Text] : Angles)
    EXPECT_EQ(Spin->text().toStdString(), Text) << Spin->objectName().toStdString();
  // Each spin whose text changed moved its slider to the nearest whole position.
  EXPECT_EQ(W->Circle1Bar->Position(), 75);
  // 77.6 rounds up to 78, while 75.06 above rounds down to 75.
  EXPECT_EQ(W->RPM1Bar->Position(), 78);
  // The wheels stand at the pattern's angles and the displays show them.
  EXPECT_NEAR(W->Sim.Machine.Wheel1.Angle, 18.5, 1e-9);
  EXPECT_EQ(W->Angle1Dis->text(), "18.5");
  EXPECT_EQ(W->Angle2ADis->text(), "327.7");
  // A white 640 x 480 figure without a centre mark: the Settings dialog did not exist yet.
  ASSERT_EQ(W->Sim.FigureImage.Width(), 640);
  ASSERT_EQ(W->Sim.FigureImage.Height(), 480);
  EXPECT_EQ(CountOtherPixels(W->Sim.FigureImage, clWhite), 0);
  EXPECT_FALSE(W->Sim.PenDown);
  EXPECT_EQ(W->Image2->size(), QSize(640, 480));
  // The mechanism pane shows the machine.
  EXPECT_GT(CountOtherPixels(W->Sim.MechanismImage, clWhite), 1000);
  EXPECT_FALSE(W->Timer1->isActive());
  // Run is driven by a 10 ms precise timer, which stays idle until Run is pressed.
  EXPECT_EQ(W->Timer1->interval(), 10);
  EXPECT_EQ(W->Timer1->timerType(), Qt::PreciseTimer);
}

TEST_F(MainWindowTest, ShutdownDeletesTheUndoFiles) {
  W->Colors1->trigger();
  ASSERT_EQ(Forms->Coloring->ImageUndoer1.Count(), 1);
  // Destroying all the forms must delete the undo image's file that Colors created, leaving Temp
  // empty.
  Forms.reset();
  EXPECT_TRUE(std::filesystem::is_empty(Temp.Path()));
}

TEST_F(MainWindowTest, CircleLockCopiesEveryRadiusChange) {
  Click(W->CircleLockBtn);
  ASSERT_TRUE(W->CircleLockBtn->Down());
  // Moving the first bar to 50 with arrow keys must copy 50 into the second spin and its bar.
  MoveBar(W->Circle1Bar, 50);
  EXPECT_DOUBLE_EQ(W->Circle1Spin->Value(), 50);
  EXPECT_DOUBLE_EQ(W->Circle2Spin->Value(), 50);
  EXPECT_EQ(W->Circle2Bar->Position(), 50);
  // Typed values go the other way as well, and keep their decimals.
  W->Circle2Spin->SetValue(33.3);
  EXPECT_DOUBLE_EQ(W->Circle1Spin->Value(), 33.3);
  EXPECT_EQ(W->Circle1Bar->Position(), 33);
  EXPECT_DOUBLE_EQ(W->Sim.Settings.Machine.Radius1Percent, 33.3);
}

TEST_F(MainWindowTest, LockButtonsReleaseEachOther) {
  W->RPM1Spin->SetValue(30);
  EXPECT_DOUBLE_EQ(W->RPM2Spin->Value(), 77.6) << "no lock yet";
  Click(W->CircleLockBtn);
  // Pressing RPM lock releases the circle lock and at once copies RPM1's 30 into RPM2.
  Click(W->RPMLockBtn);
  EXPECT_FALSE(W->CircleLockBtn->Down());
  EXPECT_TRUE(W->RPMLockBtn->Down());
  EXPECT_DOUBLE_EQ(W->RPM2Spin->Value(), 30);
  EXPECT_EQ(W->RPM2Bar->Position(), 30);
  // Pressing the down lock again releases it; nothing is copied any more.
  Click(W->RPMLockBtn);
  EXPECT_FALSE(W->RPMLockBtn->Down());
  W->RPM1Spin->SetValue(-12.5);
  EXPECT_DOUBLE_EQ(W->RPM2Spin->Value(), 30);
}

TEST_F(MainWindowTest, AppliedPatternUnderALockKeepsTheSecondValue) {
  Click(W->CircleLockBtn);
  TPattern P = PatternList.at(0);
  P.Radius1 = 54;
  P.Radius2 = 50;
  // Under the circle lock the pattern's Radius2 of 50 wins over its Radius1 of 54, so both spins
  // end at 50.
  W->ApplyPattern(P);
  EXPECT_DOUBLE_EQ(W->Circle1Spin->Value(), 50);
  EXPECT_DOUBLE_EQ(W->Circle2Spin->Value(), 50);
}

TEST_F(MainWindowTest, OffsetSpinsRerunTheFirstRadiusHandler) {
  // Counts the mechanism redraws and passes everything on to the window.
  struct TCountingView : TSimulationView {
    TSimulationView* Next = nullptr;
    int Redraws = 0;
    void MechanismDrawn() override {
      ++Redraws;
      Next->MechanismDrawn();
    }
    void AnglesUpdated(const TAngleDisplays& D) override { Next->AnglesUpdated(D); }
  } View;
  View.Next = W->Sim.View;
  W->Sim.View = &View;
  const int& Redraws = View.Redraws;
  W->OffXSpin->SetValue(5);
  EXPECT_EQ(Redraws, 1) << "the machine is redrawn";
  EXPECT_DOUBLE_EQ(W->Sim.Settings.OffX, 5);
  // With the lock down (set without its click handler, so nothing is copied yet) the
  // offset's change copies the first radius into the second.
  W->Circle2Spin->SetValue(30);
  W->CircleLockBtn->SetDown(true);
  W->OffYSpin->SetValue(-7);
  // 75.06 is the start pattern's first radius, copied over the 30 typed into the second spin; the
  // bar rounds it to 75.
  EXPECT_DOUBLE_EQ(W->Circle2Spin->Value(), 75.06);
  EXPECT_EQ(W->Circle2Bar->Position(), 75);
  EXPECT_DOUBLE_EQ(W->Sim.Settings.OffY, -7);
  // The window's view goes back in place because View is destroyed when the test ends.
  W->Sim.View = View.Next;
}

TEST_F(MainWindowTest, ClickOffsetMovesTheReferencePointToThePress) {
  Click(W->ClickOffBtn);
  ASSERT_TRUE(W->ClickOffBtn->Down());
  Click(W->Image2, QPoint(400, 100));
  // 80 and −140 are the press (400, 100) less the centre (320, 240) of the 640 × 480 figure.
  EXPECT_DOUBLE_EQ(W->OffXSpin->Value(), 80);
  EXPECT_DOUBLE_EQ(W->OffYSpin->Value(), -140);
  // Click Offset takes a single press and then releases itself.
  EXPECT_FALSE(W->ClickOffBtn->Down());
  // Without the button a press changes nothing.
  Click(W->Image2, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(W->OffXSpin->Value(), 80);
  EXPECT_DOUBLE_EQ(W->OffYSpin->Value(), -140);
}

// One description of the figure, and one signal when it changes: from the machine's controls,
// the Lines tab and the background; not from a value that stays the same.
TEST_F(MainWindowTest, FigureDescriptionFollowsTheControlsWithOneSignal) {
  QSignalSpy changed(W, &TForm1::FigureSpecChanged);
  W->RPM1Spin->SetValue(40.5);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_DOUBLE_EQ(W->FigureSpec().Settings.RPM1, 40.5);
  W->RPM1Spin->SetValue(40.5);
  EXPECT_EQ(changed.count(), 1) << "nothing changed";
  W->Angle2ASpin->SetValue(90);
  EXPECT_EQ(changed.count(), 2);
  EXPECT_DOUBLE_EQ(W->FigureSpec().Angles[3], 90);
  Forms->Coloring->ModeGroup->SetItemIndex(lcDistance);
  // The mode is set and its click handler run, as a click on the group would, which counts as the
  // third change.
  Forms->Coloring->ModeGroup->OnClick(Forms->Coloring->ModeGroup);
  EXPECT_EQ(changed.count(), 3);
  EXPECT_EQ(W->FigureSpec().Lines.Mode, lcDistance);
  const TFigureSpec description = W->FigureSpec();
  EXPECT_EQ(description.Figure, (TPixelSize{W->Sim.FigureImage.Width(), W->Sim.FigureImage.Height()}));
  EXPECT_EQ(changed.count(), 3) << "reading the description changes nothing";
}

TEST_F(MainWindowTest, OneStepDrawsIntoTheFigure) {
  std::vector<TVector2> Ends;
  // The tap records the end of each stroke the simulation traces while the tap exists.
  testing::TStrokeTap Tap(W->Sim, [&](const TTracedStroke& S) { Ends.push_back(S.To); });
  Click(W->StepBtn);
  EXPECT_GT(Ends.size(), 1u);
  EXPECT_GT(CountOtherPixels(W->Sim.FigureImage, clWhite), 10);
  EXPECT_NE(W->Angle1Dis->text(), "18.5");
  EXPECT_TRUE(W->Sim.PenDown);
  // Running starts and stops the timer with the button.
  Click(W->RunBtn);
  EXPECT_TRUE(W->Timer1->isActive());
  Click(W->RunBtn);
  EXPECT_FALSE(W->Timer1->isActive());
}

TEST_F(MainWindowTest, StepRepeatsWhileHeldAndRunTicksOnTheTimer) {
  // The button's repeats follow this fake clock, so a second passes without waiting.
  testing::TFakeClock Clock;
  const int Before = W->Sim.TickCount();
  QTest::mousePress(W->StepBtn, Qt::LeftButton, {}, W->StepBtn->rect().center());
  Clock.Advance(1000);  // repeats at 400, 500, ..., 1000 ms
  QTest::mouseRelease(W->StepBtn, Qt::LeftButton, {}, W->StepBtn->rect().center());
  // Repeats come at 400 ms and then every 100 ms up to 1000 ms: 400, 500, ..., 1000 is seven
  // ticks, plus one for the click on release.
  EXPECT_EQ(W->Sim.TickCount() - Before, 7 + 1) << "seven repeats and the click of the release";

  const int Running = W->Sim.TickCount();
  Click(W->RunBtn);
  // 120 ms on the 10 ms timer allows up to twelve ticks; the test requires more than two.
  QTest::qWait(120);
  Click(W->RunBtn);
  EXPECT_GT(W->Sim.TickCount() - Running, 2);
}

TEST_F(MainWindowTest, LiftPenWhileRunningStopsAndStartsANewLine) {
  Click(W->StepBtn);
  Click(W->RunBtn);
  ASSERT_TRUE(W->Timer1->isActive());
  // Where the pen was when lifted. The first stroke after the lift must start well away from it.
  const TVector2 Before = W->Sim.PrevPoint;
  Click(W->LiftPenBtn);
  EXPECT_FALSE(W->Timer1->isActive());
  EXPECT_FALSE(W->RunBtn->Down());
  EXPECT_FALSE(W->Sim.PenDown);
  W->Angle1Spin->SetValue(100);  // the pen moves away while lifted
  std::vector<TVector2> Starts;
  testing::TStrokeTap Tap(W->Sim, [&](const TTracedStroke& S) { Starts.push_back(S.From); });
  Click(W->StepBtn);
  ASSERT_FALSE(Starts.empty());
  EXPECT_GT(VecLength(VecSub(Starts.front(), Before)), 1.0) << "no segment joins the old point";
  EXPECT_FALSE(W->LiftPenBtn->Down()) << "a stroke releases Lift Pen";
}

TEST_F(MainWindowTest, BackColorIsUsedFromTheNextClear) {
  WhenModal([](QWidget* D) {
    auto* Dialog = qobject_cast<QColorDialog*>(D);
    ASSERT_NE(Dialog, nullptr);
    Dialog->setCurrentColor(QColor(255, 0, 0));
    Dialog->accept();
  });
  Click(W->BackColorBtn);
  // The chosen red is stored, but the figure keeps its white background until the next Clear.
  EXPECT_EQ(W->Sim.BackColor, clRed);
  Click(W->StepBtn);
  EXPECT_EQ(W->Sim.FigureImage.GetPixel(0, 0), clWhite) << "the figure keeps its old background";
  Click(W->ClearBtn);
  EXPECT_EQ(W->Sim.FigureImage.GetPixel(0, 0), clRed);
  EXPECT_EQ(CountOtherPixels(W->Sim.FigureImage, clRed), 0);
  // A cancelled choice keeps the colour.
  WhenModal([](QWidget* D) { qobject_cast<QDialog*>(D)->reject(); });
  Click(W->BackColorBtn);
  EXPECT_EQ(W->Sim.BackColor, clRed);
}

TEST_F(MainWindowTest, ClearFigureMarksTheCentreOnceTheSettingsSayso) {
  Forms->Settings->MarkCenterChk->setChecked(true);
  Click(W->ClearBtn);
  // The pixel five to the left of the centre (320, 240) is marked, while the centre itself stays
  // white.
  EXPECT_EQ(W->Sim.FigureImage.GetPixel(315, 240), clBlack);
  EXPECT_EQ(W->Sim.FigureImage.GetPixel(320, 240), clWhite);
}

TEST_F(MainWindowTest, SaveWritesTheFormatOfTheTypedName) {
  Click(W->StepBtn);
  // The upper-case .PNG extension must still choose the PNG format.
  const std::string Png = Temp.File("figure.PNG");
  WhenModal([&](QWidget* D) {
    auto* Dialog = qobject_cast<TSavePictureDialog*>(D);
    ASSERT_NE(Dialog, nullptr);
    TypeFileName(Dialog, Png);
  });
  W->SaveAs1->trigger();
  ASSERT_TRUE(std::filesystem::exists(Png));
  // pngcheck exits with 0 only for a valid PNG.
  const auto Check = testing::RunCommand("pngcheck -q '" + Png + "'");
  EXPECT_EQ(Check.Status, 0) << Check.Output;

  // Cancelling saves nothing.
  WhenModal([](QWidget* D) { qobject_cast<QDialog*>(D)->reject(); });
  W->SaveAs1->trigger();
  // Only figure.PNG is in the folder, so the cancelled dialog wrote nothing.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Temp.Path()), {}), 1);
}

TEST_F(MainWindowTest, SaveFailureReachesTheErrorBox) {
  // A folder that exists but takes no files, whoever runs the test.
  const std::string Name = "/proc/trochodraw-figure.png";
  TErrorBox Box;
  WhenModal([&](QWidget* D) { TypeFileName(qobject_cast<QFileDialog*>(D), Name); });
  W->SaveAs1->trigger();
  ASSERT_EQ(Box.Messages.size(), 1u);
  // rfind from position 0 tests that the message begins with "Cannot create file".
  EXPECT_EQ(Box.Messages[0].rfind("Cannot create file", 0), 0u) << Box.Messages[0];
  EXPECT_FALSE(std::filesystem::exists(Name));
}

// A figure that has not been through a mosaic is refused as TIFF and TGA; the file already
// under the name stays as it was.
TEST_F(MainWindowTest, SaveRefusesAFreshFigureAsTIFFAndTGA) {
  Click(W->StepBtn);
  const std::pair<std::string, std::string> Cases[] = {{"figure.tif", "Invalid Pixel Format"},
                                                       {"figure.tga", "Unsupported Bitmap format"}};
  for (const auto& [File, Message] : Cases) {
    const std::string Name = Temp.File(File);
    // A file already under the name, whose contents must survive the refusal.
    std::ofstream(Name, std::ios::binary) << "keep";
    TErrorBox Box;
    WhenModal([&](QWidget* D) { TypeFileName(qobject_cast<QFileDialog*>(D), Name); });
    W->SaveAs1->trigger();
    ASSERT_EQ(Box.Messages.size(), 1u) << File;
    EXPECT_EQ(Box.Messages[0], Message);
    std::ifstream In(Name, std::ios::binary);
    // Reads the whole file back, which must still be "keep".
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "keep") << File;
  }
}

TEST_F(MainWindowTest, CopyPutsTheFigureOnTheClipboard) {
  Click(W->StepBtn);
  // The clipboard is cleared first, so an image left there from before cannot pass the check.
  QGuiApplication::clipboard()->clear();
  W->Copy1->trigger();
  const QImage Image = QGuiApplication::clipboard()->image();
  ASSERT_EQ(Image.size(), QSize(640, 480));
  const TBitmap& F = W->Sim.FigureImage;
  int Differences = 0;
  // Every third pixel in each direction, compared as a TColor, must match the figure.
  for (int Y = 0; Y < F.Height(); Y += 3)
    for (int X = 0; X < F.Width(); X += 3) {
      const QRgb P = Image.pixel(X, Y);
      Differences += RGBColor(qRed(P), qGreen(P), qBlue(P)) != F.GetPixel(X, Y);
    }
  EXPECT_EQ(Differences, 0);
  EXPECT_EQ(W->Copy1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(MainWindowTest, ModeAndMechanismRedrawTheMachineAtOnce) {
  const TBitmap Before = W->Sim.MechanismImage;
  W->MechanismRadio->SetItemIndex(amTBar);
  EXPECT_EQ(W->Sim.Settings.Machine.Mechanism, amTBar);
  int Changed = 0;
  for (int Y = 0; Y < Before.Height(); ++Y)
    for (int X = 0; X < Before.Width(); ++X) Changed += Before.GetPixel(X, Y) != W->Sim.MechanismImage.GetPixel(X, Y);
  // Switching to the T-bar redraws the mechanism bitmap at once, changing more than 100 pixels.
  EXPECT_GT(Changed, 100);
  // A pattern's mode beyond the last item selects the last.
  TPattern P = PatternList.at(0);
  // 7 is past the last mode, so ApplyPattern selects the last item, pmInnerPlanet.
  P.PlanetMode = 7;
  W->ApplyPattern(P);
  EXPECT_EQ(W->ModeRadio->ItemIndex(), pmInnerPlanet);
}

TEST_F(MainWindowTest, ResizingThePaneResizesTheMechanismBitmap) {
  W->show();
  QApplication::processEvents();
  const int Before = W->Image1->width();
  // Widening the mechanism pane by 60 pixels must resize the mechanism bitmap and the
  // MechanismWidth setting to match the pane.
  W->Splitter1->setSizes({Before + 60, 500});
  QApplication::processEvents();
  EXPECT_EQ(W->Sim.MechanismImage.Width(), W->Image1->width());
  EXPECT_EQ(W->Sim.MechanismImage.Height(), W->Image1->height());
  EXPECT_EQ(W->Sim.Settings.Machine.MechanismWidth, W->Image1->width());
  // The wheels sit around the middle of the new width.
  EXPECT_NEAR((W->Sim.Machine.Wheel1.Center.X + W->Sim.Machine.Wheel2.Center.X) / 2, W->Image1->width() / 2, 1.0);
}

TEST_F(MainWindowTest, TypingAPatternNameAppliesTheFirstMatch) {
  QLineEdit* Edit = W->PatternCombo->lineEdit();
  Edit->clear();
  // Typing "san" selects the first pattern that matches, Sandal, and applies its mechanism and
  // radius.
  QTest::keyClicks(Edit, "san");
  EXPECT_EQ(W->PatternCombo->currentText(), "Sandal");
  EXPECT_EQ(W->MechanismRadio->ItemIndex(), amTBar);
  EXPECT_DOUBLE_EQ(W->Circle1Spin->Value(), 37);
}

TEST_F(MainWindowTest, SavePatternInsertsFirstAndWritesTheFile) {
  WhenModal([](QWidget* D) {
    auto* Input = D->findChild<QLineEdit*>();
    ASSERT_NE(Input, nullptr);
    // The name prompt offers "New Pattern", and the test answers "Test".
    EXPECT_EQ(Input->text(), "New Pattern");
    Input->setText("Test");
    qobject_cast<QDialog*>(D)->accept();
  });
  Click(W->SavePatternBtn);
  // 19 built-in patterns plus the new one, which is inserted at the front.
  ASSERT_EQ(PatternList.size(), 20u);
  EXPECT_EQ(PatternList[0].Name, "Test");
  EXPECT_EQ(W->PatternCombo->currentText(), "Test");
  EXPECT_TRUE(std::filesystem::exists(W->Patterns.PatternFileName));
  // The pattern file is removed again so that it does not outlive the test.
  std::filesystem::remove(W->Patterns.PatternFileName);
}

TEST_F(MainWindowTest, AboutBoxShowsTheBuildNumber) {
  const QString Line = Forms->About->VersionLabel->text();
  EXPECT_TRUE(Line.startsWith("Version 1.")) << Line.toStdString();
  EXPECT_TRUE(Line.endsWith(".7")) << Line.toStdString();
  WhenModal([](QWidget* D) {
    ASSERT_EQ(D, AboutDlg);
    EXPECT_EQ(D->windowTitle(), "About Trochodraw");
    // FancyButton1 closes the box, and the result is Accepted.
    QTest::mouseClick(AboutDlg->FancyButton1, Qt::LeftButton);
  });
  W->About1->trigger();
  EXPECT_EQ(AboutDlg->result(), QDialog::Accepted);
}

TEST_F(MainWindowTest, EscDoesNotCloseTheAboutBox) {
  bool OpenAfterEsc = false;
  WhenModal([&OpenAfterEsc](QWidget* D) {
    QWidget* Focus = D->focusWidget() ? D->focusWidget() : D;
    // Escape goes to the focused widget, or to the dialog itself when nothing has focus. The box
    // must still be visible afterwards.
    QTest::keyClick(Focus, Qt::Key_Escape);
    OpenAfterEsc = D->isVisible();
    QTest::mouseClick(AboutDlg->FancyButton1, Qt::LeftButton);
  });
  W->About1->trigger();
  EXPECT_TRUE(OpenAfterEsc);
  EXPECT_FALSE(AboutDlg->isVisible());
  EXPECT_EQ(AboutDlg->result(), QDialog::Accepted);
}

TEST_F(MainWindowTest, ExitClosesTheWindow) {
  W->show();
  ASSERT_TRUE(W->isVisible());
  W->Exit1->trigger();
  EXPECT_FALSE(W->isVisible());
}

TEST_F(MainWindowTest, ContentsOpensTheManualBesideTheProgram) {
  // The manual is looked for in help/ beside the help file's folder: here the source tree.
  THelpSystem::Instance().SetHelpFile(TROCHODRAW_SOURCE_DIR "/Trochodraw.chm");
  std::vector<QUrl> Opened;
  // The opener records each URL and reports success, so no browser starts. The previous opener is
  // kept and put back at the end.
  auto Previous = SetUrlOpener([&](const QUrl& Url) {
    Opened.push_back(Url);
    return true;
  });
  W->Contents1->trigger();
  ASSERT_EQ(Opened.size(), 1u);
  EXPECT_EQ(Opened[0], QUrl::fromLocalFile(TROCHODRAW_SOURCE_DIR "/help/index.html"));
  // A URL that the opener took opens no manual window.
  EXPECT_EQ(ManualWindow(), nullptr);

  // With no browser to take it, the manual opens in a window of its own.
  SetUrlOpener([](const QUrl&) { return false; });
  W->Contents1->trigger();
  ASSERT_NE(ManualWindow(), nullptr);
  EXPECT_TRUE(ManualWindow()->isVisible());
  EXPECT_TRUE(ManualWindow()->Browser->source().toLocalFile().endsWith("help/index.html"));
  EXPECT_TRUE(ManualWindow()->Browser->toPlainText().contains("Trochodraw simulates a drawing machine"));
  SetUrlOpener(Previous);
}

}  // namespace
}  // namespace trochodraw
