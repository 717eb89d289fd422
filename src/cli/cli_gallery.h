#pragma once

#include "cli/cli_option_table.h"

namespace trochodraw::cli {

int RunGallery(int argc, char** argv);  // argv[0] is the "gallery" word
TCommandOptions GalleryCommandOptions();

}  // namespace trochodraw::cli
