#pragma once

#include <vector>

#include "cli/cli_option_table.h"

namespace trochodraw::cli {

struct TCommand {
  const char* Name;
  const char* Summary;
  int (*Run)(int argc, char** argv);
  // The options its parser takes and the help it prints.
  TCommandOptions (*Options)();
};

const std::vector<TCommand>& Commands();

}  // namespace trochodraw::cli
