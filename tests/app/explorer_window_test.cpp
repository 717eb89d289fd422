/*
 * Exercises the Explorer window opened from the main window's Explorer1 action: its Library,
 * Variations and Surprise tabs, plus importing and exporting pattern files. Each tab draws its
 * pictures through a TThumbnailBatch that delivers them via the event loop, so tests call Settle
 * before they inspect any icon. Drawn and Shaded sample an icon's pixels to tell a drawn figure
 * from a blank picture or a solid blot. SetUp and TearDown delete the library file, so each test
 * starts from the 19 built-in patterns and leaves nothing added or imported for the next one.
 */
#include "app/explorer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <set>

#include "app/app_test_support.h"
#include "app/explorer_library_widget.h"
#include "app/explorer_surprise_widget.h"
#include "app/explorer_variations_widget.h"
#include "app/pattern_sharing_dialog.h"
#include "app/program_forms_fixture.h"
#include "colouring/coloring_dialog.h"
#include "controls/real_spin_widget.h"
#include "explore/pattern_exchange.h"
#include "patterns/pattern_file.h"
#include "patterns/pattern_grid_widget.h"
#include "patterns/settings_dialog.h"

namespace trochodraw {
namespace {

class ExplorerWindowTest : public testing::ProgramFormsTest {
 protected:
  // Every test starts from the built-in library and leaves no library file behind.
  void SetUp() override {
    // The file is removed before the fixture builds the window, so the window loads the built-in
    // library rather than a file left by an earlier run.
    std::filesystem::remove(DefaultPatternFileName());
    ProgramFormsTest::SetUp();
  }
  void TearDown() override {
    ProgramFormsTest::TearDown();
    std::filesystem::remove(DefaultPatternFileName());
  }
  TExplorerWindow* Open() {
    W->findChild<QAction*>("Explorer1")->trigger();
    TExplorerWindow* E = FindExplorer(*W);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions that return
    // void; on failure the caller receives null.
    EXPECT_NE(E, nullptr);
    return E;
  }
  // Lets the event loop deliver pictures until the batch is done (a minute at most, so a
  // fault fails instead of hanging).
  static void Settle(TThumbnailBatch& Batch) {
    QElapsedTimer clock;
    clock.start();
    while (Batch.Busy() && clock.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
  }
  static bool Drawn(const QIcon& Icon) {
    const QImage img = Icon.pixmap(QSize(200, 150)).toImage();
    int ink = 0;
    // Only every second pixel in each direction is sampled. A sample counts as ink when its
    // lightness is below 160, and more than 20 such samples make the picture drawn.
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width(); x += 2) ink += img.pixelColor(x, y).lightness() < 160;
    return ink > 20;
  }
  // A picture of a shape, not a blot: at most a quarter of the pixels it touches are black.
  static bool Shaded(const QIcon& Icon) {
    const QImage img = Icon.pixmap(QSize(200, 150)).toImage();
    int touched = 0, black = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        touched += c != Qt::white;
        black += c == Qt::black;
      }
    // For example, 1,000 non-white pixels allow at most 250 pure black ones.
    return black * 4 <= touched;
  }
};

TEST_F(ExplorerWindowTest, LibraryShowsEveryPatternAndAClickAppliesIt) {
  TExplorerWindow* E = Open();
  ASSERT_TRUE(E->isVisible());
  TExplorerLibrary* L = E->LibraryTab;
  Settle(L->Batch);
  // The list holds the 19 built-in patterns in library order, each under its PatternList name.
  ASSERT_EQ(L->LibraryList->count(), 19);
  for (int i = 0; i < 19; ++i) {
    EXPECT_EQ(L->LibraryList->item(i)->text().toStdString(), PatternList[static_cast<size_t>(i)].Name);
    EXPECT_TRUE(Drawn(L->LibraryList->item(i)->icon())) << i;
    EXPECT_TRUE(Shaded(L->LibraryList->item(i)->icon())) << i;
  }
  // A click on Owl Eyes' picture, as the user does it.
  QListWidgetItem* owl = L->LibraryList->item(11);
  L->LibraryList->scrollToItem(owl);
  const QRect r = L->LibraryList->visualItemRect(owl);
  QTest::mouseClick(L->LibraryList->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  EXPECT_EQ(W->PatternCombo->currentText().toStdString(), "Owl Eyes");
  // Applying Owl Eyes sets its own values: circle 1 radius 54 and speed 1 of -40.
  EXPECT_EQ(W->Circle1Spin->Value(), 54);
  EXPECT_EQ(W->RPM1Spin->Value(), -40);

  // Another background: every picture is drawn again in it.
  W->Sim.BackColor = 0x00FFFF;
  L->Refresh();
  EXPECT_TRUE(L->Batch.Busy());
  Settle(L->Batch);
  const QImage first = L->LibraryList->item(0)->icon().pixmap(QSize(200, 150)).toImage();
  EXPECT_EQ(first.pixelColor(1, 1), QColor(255, 255, 0));
}

TEST_F(ExplorerWindowTest, LibraryCellsFillTheWidthAsTheWindowIsResized) {
  TExplorerWindow* E = Open();
  QListWidget* list = E->LibraryTab->LibraryList;
  ASSERT_EQ(list->count(), 19);
  // The widths grow, shrink and return to the start. Columns are counted as the items sharing the
  // first item's top edge.
  for (const int width : {900, 1200, 700, 900}) {
    E->resize(width, 640);
    QTest::qWait(100);  // the list lays its items out a moment after a resize
    const int top = list->visualItemRect(list->item(0)).top();
    int columns = 0;
    while (columns < list->count() && list->visualItemRect(list->item(columns)).top() == top) ++columns;
    const int cell = list->gridSize().width(), room = list->viewport()->width();
    EXPECT_GE(cell, 200) << width << ": each picture whole";
    // The spare room may be at most one pixel per column, so the cells are stretched to fill the
    // row. For example, 4 columns of 225 fit a 903-pixel viewport.
    EXPECT_LE(room - columns * cell, columns) << width << ": " << columns << " cells of " << cell << " in " << room;
    EXPECT_GE(list->visualItemRect(list->item(columns - 1)).right(), room - cell)
        << width << ": the last column is the right edge";
  }
}

TEST_F(ExplorerWindowTest, DoubleClickDrawsTheWholeFigureAlone) {
  TExplorerWindow* E = Open();
  Settle(E->LibraryTab->Batch);
  // The 40 ticks already run stay counted, so the total after Owl Eyes' whole period is 40 +
  // 3,450.
  for (int i = 0; i < 40; ++i) W->Timer1Timer();  // some of Mobius drawn first
  E->LibraryTab->ItemDoubleClicked(11);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !W->CompletingFigure(); }, 60000));
  EXPECT_EQ(W->PatternCombo->currentText().toStdString(), "Owl Eyes");
  EXPECT_EQ(W->Sim.TickCount(), 40 + 3450);
  EXPECT_EQ(W->FigureStatusLabel->text().toStdString(),
            "Closes after 3,450 ticks (34.5 s; 3.5 s accelerated) \u2014 complete");
}

TEST_F(ExplorerWindowTest, VariationsStepTheChosenSettingAndAClickAdoptsOne) {
  TExplorerWindow* E = Open();
  E->Tabs->setCurrentWidget(E->VariationsTab);
  TExplorerVariations* V = E->VariationsTab;
  // With step 0.5, the nine cells run from four steps below to four steps above the current speed
  // 2 of 77.6. Cell 0 is 75.6, cell 4 is 77.6 and marked "(now)", and cell 8 is 79.6.
  V->SettingCombo->setCurrentText("Speed 2");
  V->StepSpin->setValue(0.5);
  V->AroundCurrent();
  Settle(V->Batch);
  ASSERT_EQ(V->Cells.size(), 9u);
  EXPECT_EQ(V->Cells[4]->text().toStdString(), "Speed 2 77.6  (now)");
  EXPECT_EQ(V->Cells[8]->text().toStdString(), "Speed 2 79.6");
  for (QToolButton* c : V->Cells) {
    EXPECT_TRUE(Drawn(c->icon()));
    EXPECT_TRUE(Shaded(c->icon()));
  }
  QTest::mouseClick(V->Cells[0], Qt::LeftButton);
  EXPECT_DOUBLE_EQ(W->RPM2Spin->Value(), 75.6);
  // Only speed 2 is adopted; speed 1 keeps its 77.6.
  EXPECT_DOUBLE_EQ(W->RPM1Spin->Value(), 77.6);
  // The grid gathers round the adopted setting.
  EXPECT_EQ(V->Cells[4]->text().toStdString(), "Speed 2 75.6  (now)");
}

TEST_F(ExplorerWindowTest, SurpriseGoesToTheEndOfTheLibraryAndTheMachineKeepsItsPattern) {
  // The Settings grid open on row 12, and Sail Boats taken from the Library's pictures.
  W->Settings2Click();
  Forms->Settings->SetRow(12);
  TExplorerWindow* E = Open();
  Settle(E->LibraryTab->Batch);
  int sail = 0;
  while (sail < 19 && PatternList[static_cast<size_t>(sail)].Name != "Sail Boats") ++sail;
  ASSERT_LT(sail, 19);
  const TPattern sailBoats = PatternList[static_cast<size_t>(sail)];
  E->LibraryTab->ItemClicked(sail);
  ASSERT_EQ(W->PatternCombo->currentText().toStdString(), "Sail Boats");

  E->Tabs->setCurrentWidget(E->SurpriseTab);
  TExplorerSurprise* S = E->SurpriseTab;
  // Seed 11 fixes the nine surprise figures. Once cell 2 is added, its button is disabled so the
  // same figure cannot go in twice.
  S->Surprise(11);
  Settle(S->Batch);
  EXPECT_EQ(S->SeedLabel->text().toStdString(), "Seed 11");
  for (QToolButton* c : S->Cells) EXPECT_TRUE(Drawn(c->icon()));
  const TPattern third = S->Patterns()[2];
  ASSERT_FALSE(third.Name.empty());
  EXPECT_EQ(S->Cells[2]->text().toStdString(), third.Name);
  QTest::mouseClick(S->AddButtons[2], Qt::LeftButton);
  EXPECT_FALSE(S->AddButtons[2]->isEnabled());

  // At the end of the library, not before the grid's row; the file written.
  ASSERT_EQ(PatternList.size(), 20u);
  EXPECT_EQ(PatternList[19], third);
  // The library grows from 19 to 20, the new pattern sits at index 19, and the entry at row 12's
  // index is unchanged. Reloading the file must give back the same list.
  EXPECT_EQ(PatternList[11], DefaultPatterns()[11]);
  TPatternArray saved;
  LoadPatterns(saved, DefaultPatternFileName(), {});
  EXPECT_EQ(saved, PatternList);
  // The Saved Patterns list still shows what the machine runs, and offers the new one last.
  EXPECT_EQ(W->PatternCombo->currentText().toStdString(), "Sail Boats");
  ASSERT_EQ(W->PatternCombo->count(), 20);
  EXPECT_EQ(W->PatternCombo->itemText(19).toStdString(), third.Name);
  EXPECT_EQ(W->Circle1Spin->Value(), sailBoats.Radius1);
  EXPECT_EQ(W->RPM1Spin->Value(), sailBoats.RPM1);
  EXPECT_EQ(W->ScaleSpin->Value(), sailBoats.Scale);
  // The grid shows the new row, and its current row stays where it was.
  const QAbstractItemModel* grid = Forms->Settings->PatternGrid->model();
  ASSERT_EQ(grid->rowCount(), 20);
  // The first column numbers rows from 1, so index 19 reads "20".
  EXPECT_EQ(grid->index(19, 0).data().toString().toStdString(), "20");
  EXPECT_EQ(grid->index(19, 1).data().toString().toStdString(), third.Name);
  EXPECT_EQ(Forms->Settings->Row(), 12);
}

TEST_F(ExplorerWindowTest, SurpriseNamesAreUniqueInTheBatchAndAgainstTheLibrary) {
  TExplorerWindow* E = Open();
  E->Tabs->setCurrentWidget(E->SurpriseTab);
  TExplorerSurprise* S = E->SurpriseTab;
  // names() reads the nine patterns' names and checks that each cell's caption matches its
  // pattern.
  const auto names = [S] {
    std::vector<std::string> n;
    for (int i = 0; i < 9; ++i) {
      n.push_back(S->Patterns()[static_cast<size_t>(i)].Name);
      EXPECT_EQ(S->Cells[static_cast<size_t>(i)]->text().toStdString(), n.back()) << i;
    }
    return n;
  };
  // Seed 3 draws the same words for two of its nine figures.
  S->Surprise(3);
  Settle(S->Batch);
  const std::vector<std::string> first = names();
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 9u);

  // Once one is in the library, the same seed names that figure otherwise.
  QTest::mouseClick(S->AddButtons[4], Qt::LeftButton);
  ASSERT_EQ(PatternList.back().Name, first[4]);
  S->Surprise(3);
  Settle(S->Batch);
  const std::vector<std::string> again = names();
  EXPECT_NE(again[4], first[4]);
  EXPECT_EQ(std::set<std::string>(again.begin(), again.end()).size(), 9u);
  for (const TPattern& p : PatternList)
    EXPECT_EQ(std::count(again.begin(), again.end(), p.Name), 0) << p.Name << " is in the library";
}

TEST_F(ExplorerWindowTest, ImportAddsAFileAndABrokenOneChangesNothing) {
  const std::string good = Temp.File("friend.ini");
  // Patterns 3 and 17 are written to a file and imported: 19 + 2 = 21, with pattern 17 last.
  const TPatternArray two = {DefaultPatterns()[3], DefaultPatterns()[17]};
  WritePatternFile(good, two, {});
  const TSharingOutcome ok = ImportPatterns(*W, good);
  EXPECT_TRUE(ok.Ok);
  EXPECT_EQ(ok.Message.toStdString(), "Imported 2 patterns from friend.ini; the library now holds 21 patterns.");
  ASSERT_EQ(PatternList.size(), 21u);
  EXPECT_EQ(PatternList[20], two[1]);
  EXPECT_EQ(W->PatternCombo->count(), 21);

  const std::string broken = Temp.File("broken.ini");
  // The file names pattern 1 but gives no radius. Keys join the field name to the zero-based
  // index, so Radius1 for pattern 0 is "Radius10". The import is all or nothing, and the library
  // stays at 21.
  std::ofstream(broken) << "[Patterns]\nCount=1\nName0=x\nArmMode0=0\n";
  const TSharingOutcome bad = ImportPatterns(*W, broken);
  EXPECT_FALSE(bad.Ok);
  EXPECT_EQ(bad.Message.toStdString(), "broken.ini: pattern 1 has no Radius1 (key Radius10)\nNothing was imported.");
  EXPECT_EQ(PatternList.size(), 21u);

  // Export writes what import reads back.
  const std::string out = Temp.File("out.ini");
  // A round trip: the exported file must read back equal to the library.
  EXPECT_TRUE(ExportPatterns(PatternList, out).Ok);
  EXPECT_EQ(ReadPatternFile(out, {}), PatternList);
}

}  // namespace
}  // namespace trochodraw
