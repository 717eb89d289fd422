/*
 * Holds a spin edit's value rules apart from any widget. The base class owns the text and the
 * events, and the real and integer kinds constrain, format and parse their numbers. Code writes
 * text through WriteText, which also hands it to OnTextWrite, while the user's text arrives
 * through TextEdited under the typing flag. Both then run the kind's TextChanged, which raises
 * OnChange unless BlockChangeEvent is set. The real kind caches its value in FValue, while the
 * integer kind parses its text at every Value() call.
 */
#include "controls/spin_value.h"

#include <cmath>
#include <limits>

namespace trochodraw {

namespace {

bool IsDigitKey(char32_t Ch) { return Ch >= U'0' && Ch <= U'9'; }

char32_t KeyOf(char C) { return static_cast<unsigned char>(C); }

// 64-bit integer arithmetic that wraps on overflow instead of being undefined.
int64_t WrapAdd(int64_t A, int64_t B) {
  // Adding as unsigned numbers and casting back gives two's-complement wrap-around, so the maximum
  // plus 1 becomes the minimum.
  return static_cast<int64_t>(static_cast<uint64_t>(A) + static_cast<uint64_t>(B));
}
int64_t WrapSub(int64_t A, int64_t B) {
  return static_cast<int64_t>(static_cast<uint64_t>(A) - static_cast<uint64_t>(B));
}

// A step never jumps from one end of the number range to the other.
int64_t SaturatedStep(int64_t Value, int64_t Increment, int64_t Factor, bool Up) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  int64_t step = 0, out = 0;
  // A product too large for 64 bits takes the end of the range on Increment's side; Factor is 1 or
  // 10 here.
  if (__builtin_mul_overflow(Increment, Factor, &step)) step = Increment > 0 ? kMax : kMin;
  const bool over = Up ? __builtin_add_overflow(Value, step, &out) : __builtin_sub_overflow(Value, step, &out);
  if (!over) return out;
  // An overflowing move goes to the end it was heading for. Stepping up by 10 from the maximum
  // minus 5 gives the maximum, and stepping down by a negative step also moves upward and ends at
  // the maximum.
  return (Up ? step > 0 : step < 0) ? kMax : kMin;
}

// Keeps a flag set for a scope and restores it also when an exception passes.
class TFlagGuard {
 public:
  // The old value is restored rather than cleared, so guards on the same flag can nest.
  explicit TFlagGuard(bool& Flag) : FFlag(Flag), FOld(Flag) { Flag = true; }
  ~TFlagGuard() { FFlag = FOld; }
  TFlagGuard(const TFlagGuard&) = delete;
  TFlagGuard& operator=(const TFlagGuard&) = delete;

 private:
  bool& FFlag;
  bool FOld;
};

}  // namespace

// ---- TCustomSpinValue

void TCustomSpinValue::SetText(const std::string& Text) { WriteText(Text); }

void TCustomSpinValue::TextEdited(const std::string& Text) {
  if (Text == FText) return;
  FText = Text;
  // OnTextWrite is not called here, because the widget already shows this text. The typing flag
  // holds while TextChanged runs, so a SetValue from an OnChange handler is ignored.
  TFlagGuard typing(FTyping);
  TextChanged();
}

void TCustomSpinValue::WriteText(const std::string& Text) {
  // An identical text returns before the event, so writing the same value twice raises OnChange
  // once.
  if (Text == FText) return;
  FText = Text;
  if (OnTextWrite) OnTextWrite(FText);
  TextChanged();
}

bool TCustomSpinValue::KeyPress(char32_t Ch) {
  if (AcceptsKey(Ch)) return true;
  Beep();
  return false;
}

void TCustomSpinValue::RaiseChange() {
  if (!BlockChangeEvent && OnChange) OnChange();
}

void TCustomSpinValue::RaiseWrap(TWrapMode Mode) {
  if (OnWrap) OnWrap(Mode);
}

void TCustomSpinValue::Beep() {
  if (OnBeep) OnBeep();
}

bool TCustomSpinValue::AcceptsControlKey(char32_t Ch) const { return Ch < 32 && Ch != 13; }

// ---- TRealSpinValue

double TRealSpinValue::ConstrainValue(double X) {
  if (!UseLimit) return X;
  const bool wrap = Wrap && MinValue != MaxValue && std::isfinite(X);
  double r = X;
  // With limits 0 and 360 and Wrap on, 370 becomes 0 + fmod(370, 360) = 10, and 360 itself becomes
  // 0 because the test includes the limit. Without wrapping, as with an infinite X, the result is
  // 360.
  if (X >= MaxValue) {
    if (wrap && MaxValue > 0) {
      // Taking MaxValue off until below it, then counting on from MinValue.
      r = MinValue + std::fmod(r, MaxValue);
      RaiseWrap(wrPastMax);
    } else if (wrap && MinValue < MaxValue) {
      // Subtracting a limit of 0 or less never ends; wrap into the range instead.
      const double span = MaxValue - MinValue;
      // With limits -10 and -2 and X = -1, the span is 8 and fmod(9, 8) = 1, so the result is -9.
      double m = std::fmod(r - MinValue, span);
      if (m < 0) m += span;
      r = MinValue + m;
      RaiseWrap(wrPastMax);
    } else {
      r = MaxValue;
    }
  }
  // With limits 0 and 360 and Wrap on, X = -30 becomes 360 - (0 + 30) = 330.
  if (X < MinValue) {
    if (wrap) {
      // One reflection at MinValue; repeating it could only cycle between two values.
      r = MaxValue - (MinValue - r);
      RaiseWrap(wrPastMin);
    } else {
      r = MinValue;
    }
  }
  return r;
}

std::string TRealSpinValue::ValueToText(double X) {
  return FormatNumber(ConstrainValue(X), NumFormat, Digits, FormatSettings);
}

double TRealSpinValue::TextToValue() {
  double v = 0.0;
  if (!TryTextToFloat(RemoveThousandSeparators(Text(), FormatSettings), v, FormatSettings)) return LastGoodValue;
  const double r = ConstrainValue(v);
  LastGoodValue = r;
  return r;
}

void TRealSpinValue::SetValue(double X) {
  // FValue is set before WriteText. If the text changes, TextChanged reads it back, so the value
  // ends as parsed from the formatted text.
  if (Typing()) return;
  const double v = ConstrainValue(X);
  LastGoodValue = v;
  FValue = v;
  WriteText(ValueToText(v));
}

void TRealSpinValue::SetValueNoEvent(double X) {
  TFlagGuard block(BlockChangeEvent);
  SetValue(X);
}

void TRealSpinValue::SetRegionalSettings(const TFormatSettings& FS) {
  FormatSettings = FS;
  WriteText(ValueToText(FValue));
}

void TRealSpinValue::TextChanged() {
  FValue = TextToValue();
  RaiseChange();
}

bool TRealSpinValue::AcceptsKey(char32_t Ch) const {
  bool ok = Ch == U'+' || Ch == U'-' || IsDigitKey(Ch) || Ch == U'E' || Ch == U'e' ||
            Ch == KeyOf(FormatSettings.DecimalSeparator) || Ch == KeyOf(FormatSettings.ThousandSeparator) ||
            AcceptsControlKey(Ch);
  // A disabled editor refuses printable characters and backspace, while other control characters
  // still pass.
  if (ok && !EditorEnabled && (Ch >= 32 || Ch == 8)) ok = false;
  return ok;
}

void TRealSpinValue::Step(bool Up, bool CtrlDown) {
  const double factor = CtrlDown ? 10.0 : 1.0;
  if (ReadOnly) {
    Beep();
    return;
  }
  // The owner gets the current value to change in place, and the Ctrl factor is not applied.
  // Without a handler the value is written back unchanged, which rewrites its text.
  if (OwnerIncrement) {
    double v = FValue;
    if (OnIncrement) OnIncrement(Up, v);
    SetValue(v);
  } else {
    SetValue(Up ? FValue + factor * Increment : FValue - factor * Increment);
  }
}

void TRealSpinValue::StepUp(bool CtrlDown) { Step(true, CtrlDown); }

void TRealSpinValue::StepDown(bool CtrlDown) { Step(false, CtrlDown); }

void TRealSpinValue::FocusLeft() {
  if (Text().empty()) SetValue(LastGoodValue);
  SetValue(FValue);
}

// ---- TIntegerSpinValue

int64_t TIntegerSpinValue::ConstrainValue(int64_t X) {
  if (!UseLimit) return X;
  const bool wrap = Wrap && MinValue != MaxValue;
  int64_t r = X;
  if (X >= MaxValue) {
    if (wrap && MaxValue > 0) {
      // With limits 1 and 12 and Wrap on, 14 gives 1 + 14 % 12 = 3, and 12 gives 1.
      r = WrapAdd(MinValue, r % MaxValue);
      RaiseWrap(wrPastMax);
    } else if (wrap && MinValue < MaxValue) {
      // Unsigned arithmetic keeps the span and offset defined for any limits. Limits -10 and -2
      // with X = -1 give span 8 and offset 9 % 8 = 1, so the result is -9.
      const uint64_t span = static_cast<uint64_t>(MaxValue) - static_cast<uint64_t>(MinValue);
      const uint64_t offset = (static_cast<uint64_t>(r) - static_cast<uint64_t>(MinValue)) % span;
      r = static_cast<int64_t>(static_cast<uint64_t>(MinValue) + offset);
      RaiseWrap(wrPastMax);
    } else {
      r = MaxValue;
    }
  }
  if (X < MinValue) {
    if (wrap) {
      // With limits 1 and 12, X = -2 becomes 12 - (1 + 2) = 9, and the arithmetic wraps on
      // overflow.
      r = WrapSub(MaxValue, WrapSub(MinValue, r));
      RaiseWrap(wrPastMin);
    } else {
      r = MinValue;
    }
  }
  return r;
}

std::string TIntegerSpinValue::ValueToText(int64_t X) {
  const int64_t v = ConstrainValue(X);
  return FHexMode ? IntToHex(v, FHexDigits) : std::to_string(v);
}

int64_t TIntegerSpinValue::Value() {
  int64_t v = 0;
  if (!TryStrToInt64(FHexMode ? "$" + Text() : Text(), v)) return LastGoodValue;
  const int64_t r = ConstrainValue(v);
  LastGoodValue = r;
  return r;
}

void TIntegerSpinValue::SetValue(int64_t X) {
  if (Typing()) return;
  LastGoodValue = X;
  WriteText(ValueToText(X));
}

void TIntegerSpinValue::SetHexMode(bool On) {
  // The value is read while the old mode still governs the text; switching first would parse the
  // old digits under the new mode.
  const int64_t v = Value();
  FHexMode = On;
  SetValue(v);
}

void TIntegerSpinValue::SetHexDigits(int Digits) {
  const int64_t v = Value();
  FHexDigits = Digits;
  SetValue(v);
}

void TIntegerSpinValue::TextChanged() { RaiseChange(); }

bool TIntegerSpinValue::AcceptsKey(char32_t Ch) const {
  bool ok;
  if (FHexMode)
    ok = IsDigitKey(Ch) || (Ch >= U'A' && Ch <= U'F') || (Ch >= U'a' && Ch <= U'f');
  else
    ok = Ch == U'+' || Ch == U'-' || IsDigitKey(Ch) || Ch == KeyOf(FormatSettings.DecimalSeparator);
  ok = ok || AcceptsControlKey(Ch);
  if (ok && !EditorEnabled && (Ch >= 32 || Ch == 8)) ok = false;
  return ok;
}

void TIntegerSpinValue::Step(bool Up, bool CtrlDown) {
  const int64_t factor = CtrlDown ? 10 : 1;
  if (ReadOnly) {
    Beep();
    return;
  }
  if (OwnerIncrement) {
    int64_t v = Value();
    if (OnIncrement) OnIncrement(Up, v);
    SetValue(v);
  } else {
    // Steps from the text's current value, and SaturatedStep keeps Ctrl's tenfold step from
    // wrapping past either end of the 64-bit range.
    SetValue(SaturatedStep(Value(), Increment, factor, Up));
  }
}

void TIntegerSpinValue::StepUp(bool CtrlDown) { Step(true, CtrlDown); }

void TIntegerSpinValue::StepDown(bool CtrlDown) { Step(false, CtrlDown); }

void TIntegerSpinValue::FocusLeft() {
  if (Text().empty()) SetValue(LastGoodValue);
  SetValue(Value());
}

}  // namespace trochodraw
