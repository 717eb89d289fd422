/*
 * Implements the convert subcommand. It reads a picture with PreviewLoad and writes it with
 * SaveFigureConverted, each choosing the format by extension. The only option is --quiet. Help is
 * handled before any argument is parsed. Exit status is 0 on success, 2 for a usage mistake and 1
 * when reading or writing fails.
 */
#include "cli/cli_convert.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_option_table.h"
#include "cli/cli_status.h"
#include "imagefiles/preview_load.h"
#include "imagefiles/save_figure.h"

namespace trochodraw::cli {

namespace {

const char* const kIntro =
    "usage: trochodraw-cli convert [--quiet] IN OUT\n"
    "  reads IN by its extension (bmp, png, gif, jpg, jpeg, tif, tiff, tga, pcx, lbm)\n"
    "  and writes OUT by its extension (unknown or none: BMP); TIFF and TGA take a 24-bit copy\n"
    "  of a picture in a pixel format their writers refuse (such as 32 bits for TIFF)\n";

TOptionTable ConvertOptions(bool& Quiet) {
  TOptionTable t(kIntro);
  AddQuietOption(t, Quiet);
  return t;
}

}  // namespace

// Builds the table with a throwaway quiet flag, only to return its summary.
TCommandOptions ConvertCommandOptions() {
  bool quiet = false;
  return ConvertOptions(quiet).Summary();
}

int RunConvert(int argc, char** argv) {
  std::vector<std::string> names;
  bool quiet = false;
  const TOptionTable options = ConvertOptions(quiet);
  // The help wins wherever it stands, as no file is touched then.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "--help")) {
      std::cout << options.Help();
      return 0;
    }
  }
  TArgs a(argc, argv, 1);
  // Anything else, even what looks like an option, is a file name.
  options.Parse(a, std::cout, [&](const std::string& Name) { names.push_back(Name); });
  // Exactly two names are needed: one or three names give status 2 and the help text.
  if (names.size() != 2) {
    std::cerr << "trochodraw-cli convert: needs IN and OUT\n" << options.Help();
    return 2;
  }
  const std::string& in = names[0];
  const std::string& out = names[1];
  try {
    const TBitmap picture = PreviewLoad(in);
    SaveFigureConverted(picture, out);
    StatusStream(quiet) << "wrote " << out << " (" << picture.Width() << "x" << picture.Height() << ")\n";
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli convert: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trochodraw::cli
