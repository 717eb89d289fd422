/*
 * Holds the running pattern library, the built-in one and the helpers that compare names and name
 * the two mode bytes. Make fills a TPattern by position, with OffsetX and OffsetY left at zero.
 * DefaultPatterns builds its list once, on its first call, as a function-local static and hands
 * back the same reference afterwards. Name comparisons fold only the ASCII letters A to Z, so
 * bytes of any other encoding compare by value.
 */
#include "patterns/pattern.h"

namespace trochodraw {

TPatternArray PatternList;

namespace {

// The ordinals that ArmModeName and PlanetModeName turn into names: 0 and 1 for the arm, 0 to 2
// for the planet mode.
constexpr uint8_t kPantograph = 0, kTBar = 1;
constexpr uint8_t kTwoWheel = 0, kOuterPlanet = 1, kInnerPlanet = 2;

// The arguments follow TPattern's field order, except that OffsetX and OffsetY are skipped and
// filled with 0.0 between Scale and Angle1.
TPattern Make(const char* Name, uint8_t Arm, double R1, double R2, double RPM1, double RPM2, uint8_t Planet,
              double Scale, double A1, double A2, double A1A, double A2A) {
  return TPattern{Name, Arm, R1, R2, RPM1, RPM2, Planet, Scale, 0.0, 0.0, A1, A2, A1A, A2A};
}

// Only 'A' to 'Z' change: 'Q' gives 'q', while digits, spaces and bytes above 127 come back as
// they were.
char LowerAscii(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C - 'A' + 'a') : C; }

}  // namespace

// A prefix longer than the name cannot match, and an empty prefix matches any name because the
// loop never runs; "owl" against "Owl Eyes" compares three folded bytes and gives true.
bool NameStartsIgnoringCase(const std::string& Name, const std::string& Prefix) {
  if (Prefix.size() > Name.size()) return false;
  for (size_t i = 0; i < Prefix.size(); ++i)
    if (LowerAscii(Name[i]) != LowerAscii(Prefix[i])) return false;
  return true;
}

// Equal lengths turn the prefix test into a whole-name test, so "LOOP" and "Loop" are the same
// name.
bool SameNameIgnoringCase(const std::string& A, const std::string& B) {
  return A.size() == B.size() && NameStartsIgnoringCase(A, B);
}

const TPatternArray& DefaultPatterns() {
  // Returned by reference; a caller that assigns it to a list of its own, as InitialisePatterns
  // does, gets a copy it may change.
  static const TPatternArray list = {
      Make("Mobius", kPantograph, 75.06, 75.06, 77.6, 77.6, kOuterPlanet, 2, 18.47, 335.47, 284.69, 327.69),
      Make("Donut", kPantograph, 57, 57, 77.6, 77.6, kInnerPlanet, 2, 128.7, 123.6, 182.34, 282.84),
      Make("Carabiner", kPantograph, 29, 29, 77.6, 77.6, kInnerPlanet, 2, 226.42, 226.42, 250.68, 221.31),
      Make("Loop", kPantograph, 28, 28, 77.6, 77.6, kInnerPlanet, 2, 0, 0, 0, 54),
      Make("Sandal", kTBar, 37, 37, -50, 50, kOuterPlanet, 1.3, 216, 9, 100.71, 304.29),
      Make("Long Horn", kPantograph, 50, 50, -49.5, 50, kOuterPlanet, 1.3, 178.56, 246, 47.88, 318),
      Make("Sail Boats", kTBar, 54, 50, 40, 40, kOuterPlanet, 1.5, 280.8, 280.8, 260.87, 67.2),
      Make("Aorta", kPantograph, 54, 50, 40, 40, kInnerPlanet, 1, 302.4, 302.4, 156.52, 244.8),
      Make("Nose Cone", kPantograph, 54, 54, -40, -40, kInnerPlanet, 1, 94.8, 134.4, 146.66, 307.86),
      Make("Cyclotrace-1", kPantograph, 54, 54, 77.6, 77.6, kOuterPlanet, 2, 51.26, 51.26, 123.34, 123.34),
      Make("Cyclotrace-2", kPantograph, 56, 56, 77.6, 77.6, kInnerPlanet, 2, 296.02, 296.02, 298.72, 298.72),
      Make("Owl Eyes", kPantograph, 54, 54, -40, -40, kInnerPlanet, 1.5, 262.4, 196.8, 255.6, 240),
      Make("Taffy Pull", kPantograph, 31, 31, -40, -40, kOuterPlanet, 0.9, 297.6, 297.6, 334.54, 193.53),
      Make("Open Basket", kPantograph, 54, 54, -40, -40, kInnerPlanet, 1, 2.4, 93.6, 67.83, 109.57),
      Make("Smile", kPantograph, 68, 80, 77.63, 80, kTwoWheel, 1, 0, 0, 0, 0),
      Make("Teardrop", kPantograph, 80, 80, 79.7, 80, kTwoWheel, 1.3, 0, 0, 0, 0),
      Make("Ash Tray", kPantograph, 38, 80, 82.8, 80, kTwoWheel, 1.7, 0, 0, 0, 0),
      Make("Lozenge", kPantograph, 15, 40, 62.5, 64, kTwoWheel, 4, 0, 0, 0, 0),
      Make("Flying Saucer", kPantograph, 50, 50, 62.5, 64, kTwoWheel, 2, 0, 0, 0, 0),
  };
  return list;
}

// Any value other than 0 or 1 gives an empty string rather than an error, so a byte carried
// through from a file still yields a result.
std::string ArmModeName(int Value) {
  switch (Value) {
    case 0:
      return "amPantograph";
    case 1:
      return "amTBar";
    default:
      return "";
  }
}

// As with the arm mode: only 0 to 2 have a name, and any other value gives an empty string.
std::string PlanetModeName(int Value) {
  switch (Value) {
    case 0:
      return "pmTwoWheel";
    case 1:
      return "pmOuterPlanet";
    case 2:
      return "pmInnerPlanet";
    default:
      return "";
  }
}

}  // namespace trochodraw
