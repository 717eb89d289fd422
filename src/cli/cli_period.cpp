/*
 * Runs the period command: it reads the options into a TPeriodOptions, sets the machine up, then
 * asks FigurePeriod for the exact period and NearClosure for the first near closure, and prints
 * both as key: value lines. CompleteFigureTicks runs the same two searches for `render --complete`
 * and `--near-complete`, and turns a missing count into a runtime error. PeriodCommandOptions
 * builds the same option table over a throwaway options object, only for its summary.
 */
#include "cli/cli_period.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include "cli/cli_machine_options.h"
#include "cli/cli_option_table.h"
#include "cli/cli_status.h"
#include "machine/figure_period.h"

namespace trochodraw::cli {

namespace {

const char* const kIntro =
    "usage: trochodraw-cli period [--pattern NAME | machine options] [--accelerate] [--tolerance DEG]\n"
    "  prints after how many timer ticks the machine is back where it started, as key: value lines:\n"
    "  period-ticks (or 'more than 1e18'), wheel1-turns, wheel2-turns, planet1-turns and\n"
    "  planet2-turns (planetary modes only), near-ticks (the first tick at which every angle that\n"
    "  matters has gone round and is back within the tolerance), tolerance, seconds (the period\n"
    "  at the timer's pace of 10 ms a tick)\n";

struct TPeriodOptions {
  TMachineOptions Machine;
  double Tolerance = 0.5;
  bool Accelerate = false;
};

// The lambdas hold o by reference, so parsing writes straight into o, and o must outlive every use
// of the returned table.
TOptionTable PeriodOptions(TPeriodOptions& o) {
  TOptionTable t(kIntro);
  AddMachineOptions(t, o.Machine);
  t.AddSwitch({"--accelerate"}, "ticks of the accelerated machine (ten times as far a tick)", o.Accelerate);
  t.Add({"--tolerance"}, "DEG", "near closure tolerance in degrees (default 0.5, 0 to 180)",
        [&o](const std::string& O, TArgs& A) { o.Tolerance = A.Real(O, 0, 180); });
  return t;
}

const char* const kNothingMoves = "nothing moves: both wheel speeds are 0";

// Exact decimal seconds of Ticks timer intervals of Interval ms: 3450 -> "34.5".
std::string SecondsText(uint64_t Ticks, int Interval) {
  // Milliseconds, multiplied in 128 bits so that tick counts near 1e18 cannot overflow. For
  // example, 3450 ticks at 10 ms give 34500.
  std::string s = IntegerText(TInt128(Ticks) * Interval);
  while (s.size() < 4) s.insert(s.begin(), '0');
  std::string out = s.substr(0, s.size() - 3) + "." + s.substr(s.size() - 3);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string ToleranceText(double Tolerance) {
  char buf[32];
  // %.15g drops trailing zeros, so 0.5 prints as "0.5" and 180 prints as "180".
  std::snprintf(buf, sizeof buf, "%.15g", Tolerance);
  return buf;
}

}  // namespace

// Without Near, it needs an exact period. With Near, only the near closure counts, and an inexact
// period does not matter.
uint64_t CompleteFigureTicks(const TTickSettings& Settings, bool Near, double Tolerance) {
  const TFigurePeriod p = FigurePeriod(Settings);
  if (!p.Moves) throw std::runtime_error(kNothingMoves);
  if (!Near) {
    if (!p.Exact) throw std::runtime_error("the figure closes after more than 1e18 ticks; try --near-complete");
    return p.Ticks;
  }
  const TNearClosure n = NearClosure(Settings, Tolerance, UINT64_MAX);
  if (!n.Found)
    throw std::runtime_error("the figure does not come within " + ToleranceText(Tolerance) +
                             " degrees of closing in a search this long; try a larger --tolerance");
  return n.Ticks;
}

TCommandOptions PeriodCommandOptions() {
  TPeriodOptions o;
  return PeriodOptions(o).Summary();
}

// Usage errors exit with 2 and other setup errors with 1. A machine that does not move is also 1,
// but is checked only after setup.
int RunPeriod(int argc, char** argv) {
  TPeriodOptions o;
  TTickSettings settings;
  double angles[4] = {};
  try {
    TArgs a(argc, argv, 1);
    if (!PeriodOptions(o).Parse(a, std::cout)) return 0;
    // There is no --quiet here, so setup status always goes to standard error, and standard output
    // keeps only the key: value lines.
    SetUpMachine(o.Machine, settings, angles, StatusStream(false));
  } catch (const EUsage& e) {
    std::cerr << "trochodraw-cli period: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli period: " << e.what() << "\n";
    return 1;
  }
  // Set on the settings after SetUpMachine has filled them, so both searches below count
  // accelerated ticks.
  settings.Accelerate = o.Accelerate;
  const TFigurePeriod p = FigurePeriod(settings);
  if (!p.Moves) {
    std::cerr << "trochodraw-cli period: " << kNothingMoves << "\n";
    return 1;
  }
  // Searched whether or not the exact period is known, so near-ticks can be printed even when
  // period-ticks is "more than 1e18".
  const TNearClosure n = NearClosure(settings, o.Tolerance, UINT64_MAX);
  const std::string unknown = "more than 1e18";
  std::cout << "period-ticks: " << (p.Exact ? IntegerText(p.Ticks) : unknown) << "\n";
  // Turns are exact only with the exact period; beyond it they are as unknown as the period.
  for (int k = 0; k < 2; ++k)
    std::cout << "wheel" << k + 1 << "-turns: " << (p.Exact ? IntegerText(p.WheelTurns[k]) : "unknown") << "\n";
  // The planet lines appear only when the planets matter. In the other modes the output has just
  // the two wheel lines.
  if (p.PlanetsMatter)
    for (int k = 0; k < 2; ++k)
      std::cout << "planet" << k + 1 << "-turns: " << (p.Exact ? IntegerText(p.PlanetTurns[k]) : "unknown") << "\n";
  std::cout << "near-ticks: " << (n.Found ? IntegerText(n.Ticks) : "not found") << "\n";
  std::cout << "tolerance: " << ToleranceText(o.Tolerance) << "\n";
  // At the intro's 10 ms a tick, 1e18 ticks are 1e16 seconds, hence this text when the period is
  // not exact.
  std::cout << "seconds: " << (p.Exact ? SecondsText(p.Ticks, settings.TimerInterval) : "more than 1e16") << "\n";
  return 0;
}

}  // namespace trochodraw::cli
