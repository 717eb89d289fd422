// The export dialogs and the pattern-sharing dialogs open their file dialogs in the folder that
// the last of them used in this run.
#include "controls/session_folder.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "app/app_test_support.h"
#include "app/export_animation_dialog.h"
#include "app/program_forms_fixture.h"
#include "explore/pattern_exchange.h"

using namespace trochodraw;
using trochodraw::testing::TTempDir;
using trochodraw::testing::WhenModal;

namespace {

class SessionFolderTest : public trochodraw::testing::ProgramFormsTest {
 protected:
  void SetUp() override {
    ProgramFormsTest::SetUp();
    TSessionFolder::Forget();
  }
  void TearDown() override {
    TSessionFolder::Forget();
    ProgramFormsTest::TearDown();
  }

  // Answers the next file dialog: notes the folder it opened in and chooses File there. The
  // pattern-sharing dialogs report in a box after that, which is answered too.
  void ChooseFile(const QString& File, QString& OpenedIn, bool ThenABox) {
    WhenModal([&OpenedIn, File, ThenABox](QWidget* D) {
      auto* files = qobject_cast<QFileDialog*>(D);
      ASSERT_NE(files, nullptr) << "no file dialog";
      OpenedIn = files->directory().canonicalPath();
      if (ThenABox)
        WhenModal([](QWidget* Box) {
          if (auto* m = qobject_cast<QMessageBox*>(Box)) m->accept();
        });
      // Where a user goes and what they type there.
      const QFileInfo file(File);
      files->setDirectory(file.absolutePath());
      files->findChild<QLineEdit*>("fileNameEdit")->setText(file.fileName());
      static_cast<QDialog*>(files)->accept();  // as the dialog's own button does
    });
  }

  void ExportDrawing(const QString& File, QString& OpenedIn) {
    WhenModal([&](QWidget* D) {
      ASSERT_NE(D, nullptr);
      ChooseFile(File, OpenedIn, false);
      D->findChild<QPushButton*>("BrowseBtn")->click();
    });
    W->ExportDrawing1->trigger();
  }
  void ExportAnimation(const QString& File, QString& OpenedIn) {
    W->findChild<QAction*>("ExportAnimation1")->trigger();
    auto* dlg = W->findChild<TExportAnimationDialog*>("ExportAnimationDlg");
    ASSERT_NE(dlg, nullptr);
    ChooseFile(File, OpenedIn, false);
    dlg->findChild<QPushButton*>("BrowseBtn")->click();
    dlg->close();
  }
  void Sharing(const char* Action, const QString& File, QString& OpenedIn) {
    ChooseFile(File, OpenedIn, true);
    W->findChild<QAction*>(Action)->trigger();
  }

  TTempDir Folders[4];
};

TEST_F(SessionFolderTest, EachFileDialogStartsWhereTheLastOneChoseAFile) {
  for (const TTempDir& f : Folders) ASSERT_FALSE(f.Path().empty());
  WritePatternFile(Folders[3].File("friend.ini"), {DefaultPatterns()[4]}, {});
  struct TUse {
    const char* What;
    const char* File;
    std::function<void(const QString&, QString&)> Run;
  };
  const TUse uses[] = {
      {"Export Drawing", "drawing.svg", [this](const QString& F, QString& O) { ExportDrawing(F, O); }},
      {"Export Animation", "figure.gif", [this](const QString& F, QString& O) { ExportAnimation(F, O); }},
      {"Export Patterns", "mine.ini", [this](const QString& F, QString& O) { Sharing("ExportPatterns1", F, O); }},
      {"Import Patterns", "friend.ini", [this](const QString& F, QString& O) { Sharing("ImportPatterns1", F, O); }},
  };
  // Round the four and back to the first: each opens where the one before chose its file.
  for (int i = 0; i <= 4; ++i) {
    const TUse& use = uses[i % 4];
    const TTempDir& folder = Folders[i % 4];
    QString openedIn;
    use.Run(QString::fromStdString(folder.File(use.File)), openedIn);
    EXPECT_FALSE(openedIn.isEmpty()) << use.What << ": no file dialog";
    if (i > 0) {
      const QString before = QDir(QString::fromStdString(Folders[(i - 1) % 4].Path().string())).canonicalPath();
      EXPECT_EQ(openedIn.toStdString(), before.toStdString()) << use.What;
    }
    EXPECT_EQ(TSessionFolder::Folder().toStdString(), folder.Path().string()) << use.What;
  }
  EXPECT_EQ(PatternList.size(), 20u) << "the import went through";
}

}  // namespace
