#include "cli/cli_status.h"

#include <iostream>

#include "cli/cli_option_table.h"

namespace trochodraw::cli {

void AddQuietOption(TOptionTable& Table, bool& Quiet) {
  Table.AddSwitch({"--quiet"},
                  "no status lines; without it they go to standard error, so that\n"
                  "standard output holds only data written there",
                  Quiet);
}

std::ostream& StatusStream(bool Quiet) {
  // A stream without a buffer takes every write and keeps nothing.
  static std::ostream discard(nullptr);
  return Quiet ? discard : std::cerr;
}

}  // namespace trochodraw::cli
