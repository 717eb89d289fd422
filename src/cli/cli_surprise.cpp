/*
 * Runs the surprise command: it reads the options, takes a seed from the clock when --seed is
 * absent, and asks SurprisePatterns for the patterns. The list is written as pattern file text,
 * using the separators of the user's regional settings, either to standard output or to the -o
 * file. The seed is then reported on the status stream, so a run can be repeated.
 */
#include "cli/cli_surprise.h"

#include <chrono>
#include <iostream>
#include <string>

#include "cli/cli_option_table.h"
#include "cli/cli_patterns.h"
#include "cli/cli_status.h"
#include "explore/pattern_exchange.h"
#include "explore/surprise.h"

namespace trochodraw::cli {

namespace {

const char* const kIntro =
    "usage: trochodraw-cli surprise [options] [-o FILE]\n"
    "  makes random patterns whose figures close within --max-ticks ticks, fit the figure, are\n"
    "  neither tiny scribbles nor a near-single line, and writes them as a pattern file (to\n"
    "  standard output without -o) that patterns --patterns-file and patterns import read\n";

// Count defaults to 9. Threads stays 0 unless --threads sets it, and is passed to SurprisePatterns
// as it is.
struct TSurpriseOptions {
  std::string Output;
  TSurpriseConstraints Constraints;
  int Count = 9, Threads = 0;
  uint64_t Seed = 0;
  bool Seeded = false, Quiet = false;
};

TOptionTable SurpriseOptions(TSurpriseOptions& o) {
  TOptionTable t(kIntro);
  t.Add({"--count"}, "N", "how many (default 9)",
        [&o](const std::string& O, TArgs& A) { o.Count = static_cast<int>(A.Integer(O, 1, 1000)); });
  t.Add({"--max-ticks"}, "N", "the longest period allowed (default 20000)", [&o](const std::string& O, TArgs& A) {
    o.Constraints.MaxTicks = static_cast<uint64_t>(A.Integer(O, 1, 10000000));
  });
  t.Add({"--seed"}, "S",
        "the same seed gives the same patterns (default: from the clock;\n"
        "the seed used is said on standard error)",
        [&o](const std::string& O, TArgs& A) {
          // The seed takes any value from 0 to INT64_MAX, and Seeded records that one was given,
          // since 0 is a valid seed.
          o.Seed = static_cast<uint64_t>(A.Integer(O, 0, INT64_MAX));
          o.Seeded = true;
        });
  t.Add({"--figure-size"}, "WxH", "the figure they must fit (default 640x480)", [&o](const std::string& O, TArgs& A) {
    A.Size(O, o.Constraints.FigureWidth, o.Constraints.FigureHeight, 100000);
  });
  t.Add({"--threads"}, "N", "worker threads (default: one per core)",
        [&o](const std::string& O, TArgs& A) { o.Threads = static_cast<int>(A.Integer(O, 1, 256)); });
  t.Add({"-o", "--output"}, "FILE", "the pattern file to write (replaced whole)",
        [&o](const std::string& O, TArgs& A) { o.Output = A.Value(O); });
  AddQuietOption(t, o.Quiet);
  return t;
}

}  // namespace

TCommandOptions SurpriseCommandOptions() {
  TSurpriseOptions o;
  return SurpriseOptions(o).Summary();
}

// Only parsing is guarded here, and a usage error exits with 2. Failures in generating or writing
// are caught below and exit with 1.
int RunSurprise(int argc, char** argv) {
  TSurpriseOptions o;
  try {
    TArgs a(argc, argv, 1);
    if (!SurpriseOptions(o).Parse(a, std::cout)) return 0;
  } catch (const EUsage& e) {
    std::cerr << "trochodraw-cli surprise: " << e.what() << "\n";
    return 2;
  }
  if (!o.Seeded)
    o.Seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000ULL;
  try {
    const TPatternArray list = SurprisePatterns(o.Seed, o.Count, o.Constraints, o.Threads);
    // The same separators the patterns command uses when it loads a library, so that command can
    // read the file back.
    const TFormatSettings fs = SystemFormatSettings();
    std::ostream& status = StatusStream(o.Quiet);
    if (o.Output.empty()) {
      // The flush puts the whole file on standard output before the seed line goes to standard
      // error.
      std::cout << PatternFileText(list, fs) << std::flush;
    } else {
      WritePatternFile(o.Output, list, fs);
      status << "wrote " << o.Output << " (" << list.size() << " patterns)\n";
    }
    // The seed comes after the output. With --quiet it goes to the discarding stream and is not
    // shown.
    status << "seed: " << o.Seed << "\n";
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli surprise: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trochodraw::cli
