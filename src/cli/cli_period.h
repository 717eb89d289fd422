#pragma once

#include <cstdint>

#include "cli/cli_option_table.h"
#include "machine/simulation.h"

namespace trochodraw::cli {

int RunPeriod(int argc, char** argv);
TCommandOptions PeriodCommandOptions();

// The ticks of one whole figure for `render --complete` (Near: its near closure within
// Tolerance degrees). Throws a runtime error, in words, when there is no such count.
uint64_t CompleteFigureTicks(const TTickSettings& Settings, bool Near, double Tolerance);

}  // namespace trochodraw::cli
