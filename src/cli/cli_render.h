#pragma once

#include "cli/cli_option_table.h"

namespace trochodraw::cli {

int RunRender(int argc, char** argv);  // argv[0] is the "render" word
TCommandOptions RenderCommandOptions();

}  // namespace trochodraw::cli
