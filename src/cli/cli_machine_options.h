#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_option_table.h"
#include "machine/simulation.h"
#include "patterns/machine_settings.h"

namespace trochodraw::cli {

// The machine options of `render`: which pattern to start from, and the settings given on
// the command line, applied afterwards in their order through the main window's controls.
struct TMachineOptions {
  std::string PatternName;   // --pattern: the first entry with this name, else with it in any letter case
  std::string PatternsFile;  // --patterns-file
  std::vector<std::function<void(TMachineSettings&)>> Settings;
};

// The machine options, filling Out as they are taken.
void AddMachineOptions(TOptionTable& Table, TMachineOptions& Out);

// The program's start: the library's first pattern (the built-in list when neither a pattern
// nor a file is named), then the chosen pattern as picked from the pattern list, then the
// options. Fills the tick settings and the four start angles. EUsage for an unknown name; a
// name taken in another letter case is said on Status.
void SetUpMachine(const TMachineOptions& Options, TTickSettings& Settings, double (&Angles)[4], std::ostream& Status);

}  // namespace trochodraw::cli
