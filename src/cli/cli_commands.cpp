/*
 * Holds the table of subcommands: each entry has a name, a one-line summary, a run function and a
 * function giving its options. The vector is a function-local static, so it is built on the first
 * call and every later call returns the same object.
 */
#include "cli/cli_commands.h"

#include "cli/cli_convert.h"
#include "cli/cli_gallery.h"
#include "cli/cli_patterns.h"
#include "cli/cli_period.h"
#include "cli/cli_render.h"
#include "cli/cli_surprise.h"

namespace trochodraw::cli {

const std::vector<TCommand>& Commands() {
  static const std::vector<TCommand> commands = {
      {"render", "run the drawing machine and write the figure", RunRender, RenderCommandOptions},
      {"patterns", "list the pattern library or show pattern properties", RunPatterns, PatternsCommandOptions},
      {"convert", "read a picture file and write it in another format", RunConvert, ConvertCommandOptions},
      {"period", "tell after how many ticks the figure closes", RunPeriod, PeriodCommandOptions},
      {"gallery", "draw every pattern of the library on one contact sheet", RunGallery, GalleryCommandOptions},
      {"surprise", "make random patterns whose figures close soon and fit", RunSurprise, SurpriseCommandOptions},
  };
  return commands;
}

}  // namespace trochodraw::cli
