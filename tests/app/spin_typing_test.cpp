// Typing a number into a speed or radius spin of the real window, key by key: the slider
// follows every keystroke, but its echo never rewrites the text the user is typing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "app/program_forms_fixture.h"
#include "controls/real_spin_widget.h"
#include "controls/speed_button.h"
#include "controls/track_bar_widget.h"

namespace trochodraw {
namespace {

struct TTypingCase {
  const char* Spin;
  const char* Bar;
  const char* Partner;  // the other spin of the pair, which follows under the lock
  const char* Lock;
  bool Locked;
  const char* Typed;
  double Value;
};

void PrintTo(const TTypingCase& C, std::ostream* Os) {
  *Os << C.Spin << (C.Locked ? " locked " : " unlocked ") << C.Typed;
}

class SpinTyping : public testing::ProgramFormsTest {
 protected:
  template <typename T>
  T* Find(const char* Name) {
    T* w = W->findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(w, nullptr) << Name;
    return w;
  }
  void SetUp() override {
    testing::ProgramFormsTest::SetUp();
    W->show();
    QApplication::setActiveWindow(W);
    ASSERT_TRUE(QTest::qWaitForWindowActive(W));
  }
  // Focus, select all and type, as a user clicking into the edit does.
  static void TypeInto(TRealSpin* Spin, const QString& Text, std::vector<QString>* Seen) {
    Spin->setFocus(Qt::TabFocusReason);
    Spin->selectAll();
    for (const QChar Ch : Text) {
      QTest::keyClicks(Spin, QString(Ch));
      if (Seen) Seen->push_back(Spin->text());
    }
  }
};

class SpinTypingTest : public SpinTyping, public ::testing::WithParamInterface<TTypingCase> {};

TEST_P(SpinTypingTest, TextStaysAsTypedWhileTheSliderFollows) {
  const TTypingCase& C = GetParam();
  auto* spin = Find<TRealSpin>(C.Spin);
  auto* bar = Find<TTrackBarExt>(C.Bar);
  auto* partner = Find<TRealSpin>(C.Partner);
  auto* lock = Find<TSpeedButton>(C.Lock);
  ASSERT_TRUE(spin && bar && partner && lock);
  lock->SetDown(C.Locked);

  const QString typed = QString::fromLatin1(C.Typed);
  std::vector<QString> seen;
  TypeInto(spin, typed, &seen);
  for (int i = 0; i < typed.size(); ++i) EXPECT_EQ(seen[i], typed.left(i + 1)) << "after key " << i + 1;
  EXPECT_DOUBLE_EQ(spin->Value(), C.Value);
  // The slider stands at the whole position nearest the value (halves to even).
  EXPECT_EQ(bar->Position(), static_cast<int>(std::nearbyint(C.Value)));
  if (C.Locked)
    EXPECT_DOUBLE_EQ(partner->Value(), C.Value);
  else
    EXPECT_NE(partner->Value(), C.Value);

  // Leaving the edit writes the value's own text; the value stays.
  QTest::keyClick(spin, Qt::Key_Tab);
  EXPECT_FALSE(spin->hasFocus());
  EXPECT_EQ(spin->text(), spin->ValueToText(C.Value));
  EXPECT_DOUBLE_EQ(spin->Value(), C.Value);
}

INSTANTIATE_TEST_SUITE_P(
    SpeedsAndRadii, SpinTypingTest,
    ::testing::Values(TTypingCase{"RPM1Spin", "RPM1Bar", "RPM2Spin", "RPMLockBtn", false, "37.3", 37.3},
                      TTypingCase{"RPM1Spin", "RPM1Bar", "RPM2Spin", "RPMLockBtn", true, "37.3", 37.3},
                      TTypingCase{"RPM2Spin", "RPM2Bar", "RPM1Spin", "RPMLockBtn", false, "-12.5", -12.5},
                      TTypingCase{"RPM2Spin", "RPM2Bar", "RPM1Spin", "RPMLockBtn", true, "-12.5", -12.5},
                      TTypingCase{"RPM1Spin", "RPM1Bar", "RPM2Spin", "RPMLockBtn", true, "77.6", 77.6},
                      TTypingCase{"Circle1Spin", "Circle1Bar", "Circle2Spin", "CircleLockBtn", false, "77.6", 77.6},
                      TTypingCase{"Circle1Spin", "Circle1Bar", "Circle2Spin", "CircleLockBtn", true, "77.6", 77.6},
                      TTypingCase{"Circle1Spin", "Circle1Bar", "Circle2Spin", "CircleLockBtn", true, "37.3", 37.3}));

// What is not typing keeps writing the spin's text: its arrows, its slider, the lock.
TEST_F(SpinTyping, ArrowsSlidersAndLockStillRewriteTheText) {
  auto* spin = Find<TRealSpin>("RPM1Spin");
  auto* bar = Find<TTrackBarExt>("RPM1Bar");
  auto* other = Find<TRealSpin>("RPM2Spin");
  auto* lock = Find<TSpeedButton>("RPMLockBtn");
  ASSERT_TRUE(spin && bar && other && lock);
  lock->SetDown(false);
  TypeInto(spin, "37.3", nullptr);

  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(spin->Value(), spin->ConstrainValue(37.3 + spin->Increment()));
  EXPECT_EQ(spin->text(), spin->ValueToText(spin->Value()));
  EXPECT_DOUBLE_EQ(bar->RealPos(), spin->Value());

  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(spin->Value(), bar->RealPos());
  EXPECT_EQ(spin->text(), spin->ValueToText(bar->RealPos()));

  // Pressing the lock makes the second speed take the first.
  QTest::mouseClick(lock, Qt::LeftButton);
  ASSERT_TRUE(lock->Down());
  EXPECT_DOUBLE_EQ(other->Value(), spin->Value());
  EXPECT_EQ(other->text(), other->ValueToText(spin->Value()));
}

}  // namespace
}  // namespace trochodraw
