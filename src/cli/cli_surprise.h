#pragma once

#include "cli/cli_option_table.h"

namespace trochodraw::cli {

int RunSurprise(int argc, char** argv);  // argv[0] is the "surprise" word
TCommandOptions SurpriseCommandOptions();

}  // namespace trochodraw::cli
