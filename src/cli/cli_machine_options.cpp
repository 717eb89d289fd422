/*
 * Turns render's machine options into deferred edits and applies them to a TMachineSettings the
 * way the main window's controls would. AddMachineOptions registers options whose Take lambdas
 * push closures onto TMachineOptions::Settings instead of changing anything at once. SetUpMachine
 * later builds the controls and loads the library or the built-in list. It applies the first
 * entry, then the named pattern, then replays the closures in command-line order, and finally
 * reads the tick settings and start angles back out. Because the closures run after the pattern, a
 * command-line option overrides the pattern's value, and a later option overrides an earlier one
 * on the same spin.
 */
#include "cli/cli_machine_options.h"

#include <cmath>
#include <ostream>

#include "cli/cli_patterns.h"
#include "patterns/pattern_list_editor.h"

namespace trochodraw::cli {

namespace {

// The command line's stand-in for the main window: the controls, without a machine to turn
// until the run starts (the start angles are taken from the angle spins then).
class TCliPatternHost : public TPatternHost {
 public:
  // Lets TPatternListEditor read and write the controls; FMachine is only the default machine
  // handed to CapturePattern, since no machine runs before the tick.
  explicit TCliPatternHost(TMachineSettings& Settings) : FSettings(Settings) {}
  TPattern CapturePattern() override { return FSettings.CapturePattern(FMachine); }
  void ApplyPattern(const TPattern& P) override { FSettings.ApplyPattern(P); }

 private:
  TMachineSettings& FSettings;
  TMachine FMachine;
};

using TSpinMember = TRealSpinValue TMachineSettings::*;

// Records a spin change instead of making it. The member pointer and the value are captured by
// value, so the closure can run after parsing has finished.
void SetSpin(TMachineOptions& Out, TSpinMember Spin, double Value) {
  Out.Settings.push_back([Spin, Value](TMachineSettings& S) { (S.*Spin).SetValue(Value); });
}

}  // namespace

void AddMachineOptions(TOptionTable& Table, TMachineOptions& Out) {
  // The pointer lets each lambda capture by value; Out itself must still outlive parsing and
  // SetUpMachine.
  TMachineOptions* out = &Out;
  Table.Add({"--pattern"}, "NAME",
            "start from the first saved pattern of that name (in any\n"
            "letter case when no name matches exactly)",
            [out](const std::string& O, TArgs& A) { out->PatternName = A.Value(O); });
  Table.Add({"--patterns-file"}, "PATH",
            "pattern library to read (default: the user's Gyrotracer.ini;\n"
            "without either option: the first built-in pattern)",
            [out](const std::string& O, TArgs& A) { out->PatternsFile = A.Value(O); });
  // Each option added this way checks its value with A.Real between Lo and Hi and records it
  // through SetSpin. An empty help makes the option share the next option's help line, as
  // --radius1 does with --radius2.
  const auto spin = [&Table, out](const char* Name, const char* Value, const char* Help, TSpinMember Spin, double Lo,
                                  double Hi) {
    Table.Add({Name}, Value, Help,
              [out, Spin, Lo, Hi](const std::string& O, TArgs& A) { SetSpin(*out, Spin, A.Real(O, Lo, Hi)); });
  };
  spin("--radius1", "P", "", &TMachineSettings::Circle1Spin, 1, 100);
  spin("--radius2", "P", "wheel radii in percent (1 to 100)", &TMachineSettings::Circle2Spin, 1, 100);
  spin("--rpm1", "R", "", &TMachineSettings::RPM1Spin, -100, 100);
  spin("--rpm2", "R", "speeds in revolutions a minute (-100 to 100)", &TMachineSettings::RPM2Spin, -100, 100);
  // An unknown word throws EUsage while parsing, before any closure is recorded.
  Table.Add({"--mode"}, "two-wheel|outer-planetary|inner-planetary", "the mode", [out](const std::string& O, TArgs& A) {
    const std::string v = A.Value(O);
    int mode;
    if (v == "two-wheel")
      mode = pmTwoWheel;
    else if (v == "outer-planetary")
      mode = pmOuterPlanet;
    else if (v == "inner-planetary")
      mode = pmInnerPlanet;
    else
      throw EUsage("option --mode: unknown mode: " + v);
    out->Settings.push_back([mode](TMachineSettings& S) { S.SetModeIndex(mode); });
  });
  Table.Add({"--mechanism"}, "pantograph|t-bar", "the linkage", [out](const std::string& O, TArgs& A) {
    const std::string v = A.Value(O);
    int mechanism;
    if (v == "pantograph")
      mechanism = amPantograph;
    else if (v == "t-bar")
      mechanism = amTBar;
    else
      throw EUsage("option --mechanism: unknown mechanism: " + v);
    out->Settings.push_back([mechanism](TMachineSettings& S) { S.SetMechanismIndex(mechanism); });
  });
  Table.Add({"--angles"}, "A1,A2,A1A,A2A", "start angles of Wheel1, Wheel2, Planet1, Planet2",
            [out](const std::string& O, TArgs& A) {
              // Asks A.Reals for four values, in the order Wheel1, Wheel2, Planet1, Planet2, and
              // records them as four separate spin changes.
              const auto v = A.Reals(O, 4);
              const TSpinMember spins[] = {&TMachineSettings::Angle1Spin, &TMachineSettings::Angle2Spin,
                                           &TMachineSettings::Angle1ASpin, &TMachineSettings::Angle2ASpin};
              for (size_t i = 0; i < 4; ++i) SetSpin(*out, spins[i], v[i]);
            });
  spin("--scale", "S", "the figure's scale (0.1 to 100)", &TMachineSettings::ScaleSpin, 0.1, 100);
  Table.Add({"--offset"}, "X,Y", "the figure's offset in pixels", [out](const std::string& O, TArgs& A) {
    const auto v = A.Reals(O, 2);
    // Either coordinate beyond one million in size is refused; for example, --offset 2000000,0
    // gives EUsage.
    if (std::abs(v[0]) > 1e6 || std::abs(v[1]) > 1e6) throw EUsage("option --offset: offsets beyond 1000000");
    SetSpin(*out, &TMachineSettings::OffXSpin, v[0]);
    SetSpin(*out, &TMachineSettings::OffYSpin, v[1]);
  });
}

void SetUpMachine(const TMachineOptions& Options, TTickSettings& Settings, double (&Angles)[4], std::ostream& Status) {
  const TFormatSettings fs = SystemFormatSettings();
  TMachineSettings controls(fs);
  TCliPatternHost host(controls);
  // Either option reads a library, and an empty file name there means the default file; with
  // neither option, the built-in list is used.
  const bool fromLibrary = !Options.PatternName.empty() || !Options.PatternsFile.empty();
  TPatternArray list = fromLibrary ? LoadPatternLibrary(Options.PatternsFile, fs) : DefaultPatterns();
  TPatternListEditor editor(list, host);
  // The first entry is applied before anything else, so the controls hold a whole pattern before a
  // named pattern or any option changes them.
  editor.FillPatternCombo(0);
  editor.ApplyPatternAt(editor.ComboIndex());
  if (!Options.PatternName.empty()) {
    const int found = editor.FindName(Options.PatternName);
    if (found < 0) throw EUsage("no pattern named \"" + Options.PatternName + "\"");
    const std::string& taken = list[static_cast<size_t>(found)].Name;
    // FindName can match in another letter case; a differing name shows that case, and it is
    // reported on Status rather than refused.
    if (taken != Options.PatternName)
      Status << "--pattern \"" << Options.PatternName << "\": took \"" << taken << "\" (the letter case differs)\n";
    editor.PatternComboSelect(found);
  }
  // The recorded closures are replayed in the order the options were given, so for a repeated
  // option the last one wins.
  for (const auto& set : Options.Settings) set(controls);
  controls.ToTickSettings(Settings);
  // The angles are read after the options have been replayed, so --angles overrides the pattern's
  // start angles.
  Angles[0] = controls.Angle1Spin.Value();
  Angles[1] = controls.Angle2Spin.Value();
  Angles[2] = controls.Angle1ASpin.Value();
  Angles[3] = controls.Angle2ASpin.Value();
}

}  // namespace trochodraw::cli
