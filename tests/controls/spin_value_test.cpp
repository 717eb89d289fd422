/*
 * Tests spin value controls that hold a number and its text apart from any widget: the widget
 * passes in edits, focus loss, key presses and step requests, and the control answers through
 * callbacks for change, beep, wrap and text written back. TRecorder hooks those callbacks and
 * counts what they report. Real spins are set up like the main window's radius and RPM fields;
 * integer spins cover hex mode, wrapping and steps at the ends of int64_t; ConstrainValue is also
 * tested on its own over ranges with and without wrapping.
 */
#include "controls/spin_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace trochodraw;

namespace {

// Counts what a spin tells its owner and the widget.
struct TRecorder {
  // Counts the change events, one per OnChange call.
  int Changes = 0;
  int Beeps = 0;
  std::vector<TWrapMode> Wraps;
  std::vector<std::string> Written;
  // The value each change handler saw, read inside the event, so a test can tell what Value() was
  // at that moment.
  std::vector<double> ValuesAtChange;

  // The handler holds a reference to S, so the spin must live at least as long as it can fire.
  void Attach(TRealSpinValue& S) {
    S.OnChange = [this, &S] {
      ++Changes;
      ValuesAtChange.push_back(S.Value());
    };
    Common(S);
  }
  void Attach(TIntegerSpinValue& S) {
    S.OnChange = [this] { ++Changes; };
    Common(S);
  }

 private:
  // Beep, wrap and text-write callbacks live on the shared base, so both spin types attach them
  // the same way.
  void Common(TCustomSpinValue& S) {
    S.OnBeep = [this] { ++Beeps; };
    S.OnWrap = [this](TWrapMode M) { Wraps.push_back(M); };
    S.OnTextWrite = [this](const std::string& T) { Written.push_back(T); };
  }
};

class RealSpinTest : public ::testing::Test {
 protected:
  // Circle1Spin of the main window: 1 to 100, step 0.1, limits enforced.
  void MakeRadiusSpin() {
    Spin.MinValue = 1;
    Spin.MaxValue = 100;
    Spin.Increment = 0.1;
    Spin.UseLimit = true;
  }
  // RPM1Spin: fixed format with one decimal.
  void MakeRPMSpin() {
    Spin.MinValue = -100;
    Spin.MaxValue = 100;
    Spin.Increment = 0.1;
    Spin.UseLimit = true;
    Spin.NumFormat = nfFixed;
    Spin.Digits = 1;
  }
  void SetUp() override { Rec.Attach(Spin); }
  TRealSpinValue Spin;
  TRecorder Rec;
};

// Each edit raises a change; Value() clamps 150 to 100 at once, but the text keeps 150 until
// FocusLeft writes "100" once through OnTextWrite.
TEST_F(RealSpinTest, TypedValueBeyondTheLimitIsHeldButShownUntilTheFocusLeaves) {
  MakeRadiusSpin();
  for (const char* t : {"1", "15", "150"}) Spin.TextEdited(t);
  EXPECT_EQ(Spin.Value(), 100);
  EXPECT_EQ(Spin.Text(), "150");
  EXPECT_EQ(Rec.Changes, 3);
  EXPECT_TRUE(Rec.Written.empty()) << "typing is not echoed to the widget";
  Spin.FocusLeft();
  EXPECT_EQ(Spin.Text(), "100");
  EXPECT_EQ(Rec.Written, std::vector<std::string>{"100"});
  EXPECT_EQ(Spin.Value(), 100);
}

// A handler that hands the value back while the user types (a slider following the edit and
// echoing its position) must not rewrite the text under the cursor: "37" would become "37.0"
// and the next "." and "3" would give "37.0.3".
TEST_F(RealSpinTest, EchoOfTheTypedValueLeavesTheTextAsTyped) {
  // With one fixed decimal, 12 is written back as "12.0".
  MakeRPMSpin();
  Spin.SetValue(3);
  Rec.Written.clear();
  Spin.OnChange = [this] { Spin.SetValueNoEvent(Spin.Value()); };
  for (const char* t : {"3", "37", "37.", "37.3"}) {
    Spin.TextEdited(t);
    EXPECT_EQ(Spin.Text(), t);
  }
  EXPECT_EQ(Spin.Value(), 37.3);
  EXPECT_TRUE(Rec.Written.empty());
  // Outside typing the same echo writes as before.
  Spin.SetValue(12);
  EXPECT_EQ(Spin.Text(), "12.0");
}

// 74.95 plus 0.1 shows "75.05", and Value() equals the number read back from that text, not the
// binary sum; Ctrl steps ten increments, 75.05 to 76.05, and ten down and one down return to
// 74.95.
TEST_F(RealSpinTest, StepValueIsTheNumberReadBackFromTheText) {
  MakeRadiusSpin();
  Spin.SetValue(74.95);
  Spin.StepUp(false);
  EXPECT_EQ(Spin.Text(), "75.05");
  EXPECT_EQ(Spin.Value(), 75.05);
  Spin.StepUp(true);  // Ctrl: ten increments
  EXPECT_EQ(Spin.Text(), "76.05");
  Spin.StepDown(true);
  Spin.StepDown(false);
  EXPECT_EQ(Spin.Text(), "74.95");
  Spin.SetValue(1.1);
  Spin.StepUp(false);
  EXPECT_NE(1.1 + 0.1, 1.2) << "the plain sum has trailing digits";
  EXPECT_EQ(Spin.Text(), "1.2");
  EXPECT_EQ(Spin.Value(), 1.2);
}

// 77.63 shows "77.6" and the value is read back as 77.6 with one change event; 77.64 gives the
// same text, so there is no event and no write.
TEST_F(RealSpinTest, ChangeEventOnlyWhenTheTextChanges) {
  MakeRPMSpin();
  Spin.SetValue(77.63);
  EXPECT_EQ(Spin.Text(), "77.6");
  EXPECT_EQ(Spin.Value(), 77.6);
  EXPECT_EQ(Rec.Changes, 1);
  Spin.SetValue(77.64);
  EXPECT_EQ(Rec.Changes, 1);
  EXPECT_EQ(Spin.Text(), "77.6");
  EXPECT_EQ(Spin.Value(), 77.64) << "an unchanged text keeps the unrounded number";
  EXPECT_EQ(Rec.Written, std::vector<std::string>{"77.6"});
}

// SetValueNoEvent also rounds through the text, 18.47 to "18.5", and puts BlockChangeEvent back as
// it found it, false or true, even when the write throws.
TEST_F(RealSpinTest, SetValueNoEventKeepsTheBlockSettingEvenWhenAnErrorPasses) {
  MakeRPMSpin();
  Spin.SetValueNoEvent(18.47);
  EXPECT_EQ(Spin.Text(), "18.5");
  EXPECT_EQ(Spin.Value(), 18.5);
  EXPECT_EQ(Rec.Changes, 0);
  EXPECT_FALSE(Spin.BlockChangeEvent);

  Spin.BlockChangeEvent = true;
  Spin.SetValueNoEvent(20);
  EXPECT_TRUE(Spin.BlockChangeEvent);
  Spin.BlockChangeEvent = false;

  Spin.OnTextWrite = [](const std::string&) { throw std::runtime_error("widget gone"); };
  EXPECT_THROW(Spin.SetValueNoEvent(30), std::runtime_error);
  EXPECT_FALSE(Spin.BlockChangeEvent);
}

// "-" still raises a change, but the value at that event is the last good 42.5; empty or "12x"
// text leaves it too, and leaving the field writes "42.5" back.
TEST_F(RealSpinTest, TextThatDoesNotConvertFallsBackOnTheLastGoodValue) {
  MakeRadiusSpin();
  Spin.SetValue(42.5);
  Rec.Changes = 0;
  Spin.TextEdited("-");
  EXPECT_EQ(Rec.Changes, 1);
  EXPECT_EQ(Rec.ValuesAtChange.back(), 42.5);
  Spin.TextEdited("");
  EXPECT_EQ(Spin.Value(), 42.5);
  Spin.FocusLeft();
  EXPECT_EQ(Spin.Text(), "42.5");
  Spin.TextEdited("12x");
  EXPECT_EQ(Spin.Value(), 42.5);
}

// With two digits, 1234.5 shows "1,234.50"; reading drops every thousands separator, so "1,2,3"
// gives 123. The first field of TFormatSettings is the decimal separator: {',', '.'} rewrites the
// text as "1.234,50" with one change event.
TEST_F(RealSpinTest, SeparatorsFollowTheRegionalSettings) {
  Spin.NumFormat = nfThousands;
  Spin.Digits = 2;
  Spin.SetValue(1234.5);
  EXPECT_EQ(Spin.Text(), "1,234.50");
  Spin.TextEdited("1,2,3");
  EXPECT_EQ(Spin.Value(), 123) << "every thousands separator is dropped";
  Spin.SetValue(1234.5);
  const int before = Rec.Changes;
  Spin.SetRegionalSettings(TFormatSettings{',', '.'});
  EXPECT_EQ(Spin.Text(), "1.234,50");
  EXPECT_EQ(Spin.Value(), 1234.5);
  EXPECT_EQ(Rec.Changes, before + 1);
  Spin.TextEdited("2.000,25");
  EXPECT_EQ(Spin.Value(), 2000.25);
}

// Three digits give three significant figures, "1.25", and a signed exponent padded to four
// digits.
TEST_F(RealSpinTest, ScientificTextReadsBack) {
  Spin.NumFormat = nfScientific;
  Spin.Digits = 3;
  Spin.SetValue(12.5);
  EXPECT_EQ(Spin.Text(), "1.25E+0001");
  EXPECT_EQ(Spin.Value(), 12.5);
}

// Each case lists the answer with the editor on and off; with it off only code 3 passes, and every
// refused key beeps exactly once.
TEST_F(RealSpinTest, KeyFilter) {
  struct KeyCase {
    char32_t Ch;
    bool Editable, NotEditable;
  };
  const KeyCase cases[] = {{U'7', true, false},  {U'-', true, false},   {U'+', true, false},  {U'e', true, false},
                           {U'E', true, false},  {U'.', true, false},   {U',', true, false},  {U'x', false, false},
                           {U' ', false, false}, {U'\r', false, false}, {U'\b', true, false}, {3, true, true}};
  for (bool editable : {true, false}) {
    Spin.EditorEnabled = editable;
    for (const auto& c : cases) {
      const int beeps = Rec.Beeps;
      const bool want = editable ? c.Editable : c.NotEditable;
      EXPECT_EQ(Spin.KeyPress(c.Ch), want) << static_cast<uint32_t>(c.Ch) << " editable " << editable;
      EXPECT_EQ(Rec.Beeps, beeps + (want ? 0 : 1));
    }
  }
  Spin.EditorEnabled = true;
  // Accepted keys follow the current separators: '|' and '_' pass and '.' no longer does.
  Spin.FormatSettings = TFormatSettings{'|', '_'};
  EXPECT_TRUE(Spin.KeyPress(U'|'));
  EXPECT_TRUE(Spin.KeyPress(U'_'));
  EXPECT_FALSE(Spin.KeyPress(U'.'));
}

// With OwnerIncrement, OnIncrement computes each step: 0 to 1, then 3, then down to 1.5;
// StepUp(true) called it once, not ten times. A read-only spin refuses the step with one beep.
TEST_F(RealSpinTest, OwnerIncrementAndReadOnly) {
  Spin.OwnerIncrement = true;
  Spin.OnIncrement = [](bool Inc, double& V) { V = Inc ? V * 2 + 1 : V / 2; };
  Spin.StepUp(true);
  Spin.StepUp(false);
  EXPECT_EQ(Spin.Value(), 3);
  Spin.StepDown(false);
  EXPECT_EQ(Spin.Text(), "1.5");
  Spin.ReadOnly = true;
  Spin.StepUp(false);
  EXPECT_EQ(Spin.Value(), 1.5);
  EXPECT_EQ(Rec.Beeps, 1);
}

// One ConstrainValue case: the range, whether it wraps, the input, the expected output and the
// wrap events raised.
struct ConstrainCase {
  double Min, Max;
  bool Wrap;
  double In, Out;
  std::vector<TWrapMode> Wraps;
};

TEST(SpinConstrainTest, LimitsAndWraps) {
  // Wrapping moves by the range width: 365 in 0..360 gives 5, -5 gives 355, and 360 itself gives 0
  // while 359.5 stays; 150 in 1..100 gives 150 - 99 = 51; 5 in 10..20 gives 15; 5 in -360..0 gives
  // -355. An empty range or an infinite input only clamps, with no wrap event.
  const ConstrainCase cases[] = {
      {1, 100, false, 150, 100, {}},
      {1, 100, false, -5, 1, {}},
      {1, 100, false, 100, 100, {}},
      {0, 360, true, 365, 5, {wrPastMax}},
      {0, 360, true, -5, 355, {wrPastMin}},
      {0, 360, true, 360, 0, {wrPastMax}},
      {0, 360, true, 359.5, 359.5, {}},
      {0, 360, true, 1e20, std::fmod(1e20, 360.0), {wrPastMax}},  // no endless subtraction
      {1, 100, true, 150, 51, {wrPastMax}},                       // the same steps for other ranges
      {10, 20, true, 5, 15, {wrPastMin}},                         // would cycle between 5 and 5
      {-360, 0, true, 5, -355, {wrPastMax}},                      // a limit of 0 cannot be subtracted
      {5, 5, true, 7, 5, {}},                                     // no range to wrap in
      {0, 360, true, std::numeric_limits<double>::infinity(), 360, {}},
  };
  for (const auto& c : cases) {
    TRealSpinValue s;
    std::vector<TWrapMode> wraps;
    s.OnWrap = [&](TWrapMode M) { wraps.push_back(M); };
    s.UseLimit = true;
    s.Wrap = c.Wrap;
    s.MinValue = c.Min;
    s.MaxValue = c.Max;
    EXPECT_EQ(s.ConstrainValue(c.In), c.Out) << c.Min << ".." << c.Max << " in " << c.In;
    EXPECT_EQ(wraps, c.Wraps) << c.Min << ".." << c.Max << " in " << c.In;
  }
  // UseLimit is off by default, so a MaxValue alone changes nothing.
  TRealSpinValue free;
  free.MaxValue = 10;
  EXPECT_EQ(free.ConstrainValue(150), 150) << "limits only count with UseLimit";
}

// Each wrapping SetValue raises exactly one wrap event, naming the end it passed.
TEST(SpinConstrainTest, WrappingSetValueRaisesOneWrapEvent) {
  TRealSpinValue s;
  TRecorder rec;
  rec.Attach(s);
  s.UseLimit = s.Wrap = true;
  s.MaxValue = 360;
  s.SetValue(365);
  EXPECT_EQ(s.Value(), 5);
  EXPECT_EQ(rec.Wraps, std::vector<TWrapMode>{wrPastMax});
  s.SetValue(-5);
  EXPECT_EQ(s.Value(), 355);
  EXPECT_EQ(rec.Wraps, (std::vector<TWrapMode>{wrPastMax, wrPastMin}));
}

class IntegerSpinTest : public ::testing::Test {
 protected:
  void SetUp() override { Rec.Attach(Spin); }
  TIntegerSpinValue Spin;
  TRecorder Rec;
};

// The decimal separator key is accepted but "640.5" does not convert, so 640 stays; two changes
// count the SetValue and the edit. 250000 clamps the value to 100000 at once and the text at focus
// loss.
TEST_F(IntegerSpinTest, DecimalSeparatorCanBeTypedButDoesNotConvert) {
  // WidthSpin: 1 to 100000.
  Spin.MinValue = 1;
  Spin.MaxValue = 100000;
  Spin.UseLimit = true;
  Spin.SetValue(640);
  EXPECT_TRUE(Spin.KeyPress(U'.'));
  Spin.TextEdited("640.5");
  EXPECT_EQ(Spin.Value(), 640);
  EXPECT_EQ(Rec.Changes, 2);
  Spin.TextEdited("250000");
  EXPECT_EQ(Spin.Value(), 100000);
  Spin.FocusLeft();
  EXPECT_EQ(Spin.Text(), "100000");
}

// Hex text is padded to four digits by default, "00FF"; '+' beeps, and "1g" leaves 255. With one
// hex digit 31 shows "1F", and leaving hex mode shows it in decimal.
TEST_F(IntegerSpinTest, HexModeWritesPaddedDigitsAndRefusesSigns) {
  Spin.SetHexMode(true);
  Spin.SetValue(255);
  EXPECT_EQ(Spin.Text(), "00FF");
  EXPECT_EQ(Spin.Value(), 255);
  EXPECT_FALSE(Spin.KeyPress(U'+'));
  EXPECT_EQ(Rec.Beeps, 1);
  EXPECT_TRUE(Spin.KeyPress(U'c'));
  Spin.TextEdited("1g");
  EXPECT_EQ(Spin.Value(), 255);
  Spin.TextEdited("1f");
  Spin.SetHexDigits(1);
  EXPECT_EQ(Spin.Text(), "1F");
  Spin.SetHexMode(false);
  EXPECT_EQ(Spin.Text(), "31");
}

// LastGoodValue keeps the 365 that was set, while Value() and the text show the wrapped 5. Setting
// 355 after -5 has wrapped to 355 gives the same text, so no third change.
TEST_F(IntegerSpinTest, WrapsAndKeepsTheUnconstrainedLastGoodValue) {
  Spin.UseLimit = Spin.Wrap = true;
  Spin.MaxValue = 360;
  Spin.SetValue(365);
  EXPECT_EQ(Spin.Text(), "5");
  EXPECT_EQ(Spin.LastGoodValue, 365);
  EXPECT_EQ(Spin.Value(), 5);
  Spin.SetValue(-5);
  EXPECT_EQ(Spin.Text(), "355");
  EXPECT_EQ(Rec.Wraps, (std::vector<TWrapMode>{wrPastMax, wrPastMin}));
  Spin.SetValue(355);
  EXPECT_EQ(Rec.Changes, 2) << "same text, no event";
}

// max - 5 plus a ten-step saturates at the int64_t maximum and min minus one stays at the minimum;
// with Increment 3, a Ctrl step down from 10 gives 10 - 30 = -20.
TEST_F(IntegerSpinTest, StepsSaturateAtTheEndsOfTheNumberRange) {
  Spin.SetValue(std::numeric_limits<int64_t>::max() - 5);
  Spin.StepUp(true);
  EXPECT_EQ(Spin.Value(), std::numeric_limits<int64_t>::max());
  Spin.SetValue(std::numeric_limits<int64_t>::min());
  Spin.StepDown(false);
  EXPECT_EQ(Spin.Value(), std::numeric_limits<int64_t>::min());
  Spin.Increment = 3;
  Spin.SetValue(10);
  Spin.StepDown(true);
  EXPECT_EQ(Spin.Value(), -20);
}

}  // namespace
