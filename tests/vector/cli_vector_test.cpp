/*
 * Runs the command-line tool as a child process and checks its vector outputs: SVG, PDF, G-code
 * and HPGL files, the plotting statistics it prints, and how it refuses bad options. Each test
 * builds a command line from kCli and runs it with RunCommand, which gives one combined output, or
 * RunCommandApart, which keeps standard output and standard error apart. Files go into a fresh
 * TTempDir, so a test can also check what was not written. xmllint and pdfinfo validate the SVG
 * and PDF, and ReadGCode replays the G-code to measure it. Exit status 0 is success, 2 a refused
 * option and 1 a file that could not be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "support/run_command.h"
#include "support/text_file.h"
#include "vector/gcode_reader.h"

using namespace trochodraw;
using namespace trochodraw::testing;

namespace {

// The command that starts the tool under test, from the TROCHODRAW_CLI macro; every command line
// begins with it.
const std::string kCli = TROCHODRAW_CLI;

TEST(CliVectorTest, WritesTheDrawingsWithoutARasterFile) {
  TTempDir dir;
  const auto r = RunCommand(kCli + " render --ticks 300 --svg " + dir.File("d.svg") + " --pdf " + dir.File("d.pdf"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_NE(r.Output.find("wrote " + dir.File("d.svg") + " (SVG, "), std::string::npos) << r.Output;
  EXPECT_NE(r.Output.find("wrote " + dir.File("d.pdf") + " (PDF, "), std::string::npos) << r.Output;
  // xmllint --noout succeeds only on well-formed XML, and pdfinfo only on a file it can parse as
  // PDF.
  EXPECT_EQ(RunCommand("xmllint --noout " + dir.File("d.svg")).Status, 0);
  EXPECT_EQ(RunCommand("pdfinfo " + dir.File("d.pdf")).Status, 0);
  // Exactly two entries in the directory: asking only for SVG and PDF writes no raster image
  // beside them.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2) << "nothing else written";
}

TEST(CliVectorTest, PlotterPage) {
  TTempDir dir;
  const auto r = RunCommand(kCli + " render --ticks 300 --plotter --page 300x200mm --margin 5 --simplify 0.05 --svg " +
                            dir.File("p.svg") + " -o " + dir.File("f.bmp"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  const auto lint = RunCommand("xmllint --xpath 'string(/*/@width)' " + dir.File("p.svg"));
  // The XPath gives the root element's width attribute; trailing newlines are cut before
  // comparing, and the page size given as 300x200mm must come out as 300mm.
  EXPECT_EQ(lint.Output.substr(0, lint.Output.find_last_not_of('\n') + 1), "300mm") << lint.Output;
  EXPECT_TRUE(std::filesystem::exists(dir.File("f.bmp")));
}

TEST(CliVectorTest, BadValuesAreNamedWithStatusTwo) {
  TTempDir dir;
  const std::string svg = " --svg " + dir.File("never.svg");
  // Each entry is a value or a mix of options the tool must refuse, among them an unknown page
  // name, a zero page side, a margin that is negative, not a number or too wide for the page,
  // plotter options without --plotter, and an option with no value.
  const std::string bad[] = {"--plotter --page B5" + svg,
                             "--plotter --page 0x10mm" + svg,
                             "--plotter --margin -1" + svg,
                             "--plotter --margin wide" + svg,
                             "--plotter --simplify 500" + svg,
                             "--plotter --page 100x100mm --margin 50" + svg,
                             "--page A4" + svg,
                             "--simplify 0.1" + svg,
                             "--plotter -o " + dir.File("f.bmp"),
                             "--svg",
                             "--reink-after 0.5 --stats",
                             "--reink-after 100 -o " + dir.File("f.bmp"),
                             "--pen-speed 0 --stats",
                             "--travel-speed fast --stats",
                             "--pen-up '' --gcode " + dir.File("never.nc"),
                             "--pen-down 'M3 S1000\nG0 X0' --stats",
                             "--stats --path -",
                             "--one-period -o " + dir.File("f.bmp"),
                             "--hpgl " + dir.File("never.txt") + " --margin 150"};
  for (const std::string& b : bad) {
    const auto r = RunCommand(kCli + " render --ticks 1 " + b);
    EXPECT_EQ(r.Status, 2) << b << ": " << r.Output;
    EXPECT_NE(r.Output.find("render:"), std::string::npos) << b;
    // Exactly one newline: the refusal is a single line of message and nothing more.
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << "one line: " << r.Output;
  }
  // None of the files named in the refused commands may exist, so every refusal comes before
  // anything is written.
  for (const char* never : {"never.svg", "never.nc", "never.txt", "f.bmp"})
    EXPECT_FALSE(std::filesystem::exists(dir.File(never))) << never;
}

// Status lines on standard error, the statistics alone on standard output; the G-code holds
// the drawn length the statistics tell, with the pen commands asked for.
TEST(CliVectorTest, PlotterFilesAndStatistics) {
  TTempDir dir;
  const auto r = RunCommandApart(
      kCli + " render --ticks 300 --stats --pen-speed 40 --travel-speed 100 --reink-after 300" +
      " --pen-up 'G0 Z5' --pen-down 'G1 Z0 F300' --gcode " + dir.File("d.gcode") + " --hpgl " + dir.File("d.hpgl"));
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Err.find("wrote " + dir.File("d.gcode") + " (G-code, "), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("wrote " + dir.File("d.hpgl") + " (HPGL, "), std::string::npos) << r.Err;
  std::map<std::string, double> stats;
  std::istringstream out(r.Out);
  std::string line;
  while (std::getline(out, line)) {
    const auto colon = line.find(": ");
    // Standard output must hold only key: value lines, so a status line printed there instead of
    // on standard error fails the test.
    ASSERT_NE(colon, std::string::npos) << "a key: value line: " << line;
    stats[line.substr(0, colon)] = std::stod(line.substr(colon + 2));
  }
  for (const char* key : {"paths", "pen-lifts", "pauses", "drawn-mm", "travel-mm", "plot-seconds"})
    EXPECT_EQ(stats.count(key), 1u) << key;
  // Plot time is drawn length over pen speed plus travel over travel speed: 400 mm drawn at 40 and
  // 200 mm of travel at 100 give 10 + 2 = 12 seconds.
  EXPECT_NEAR(stats["plot-seconds"], stats["drawn-mm"] / 40 + stats["travel-mm"] / 100, 0.1);
  // With --reink-after 300 there is at least one pause for each whole 300 mm drawn: 950 mm drawn
  // needs floor(3.17) = 3 pauses or more.
  EXPECT_GE(stats["pauses"], std::floor(stats["drawn-mm"] / 300));

  std::ifstream in(dir.File("d.gcode"));
  std::stringstream text;
  text << in.rdbuf();
  // The reader gets the same speeds and pen commands as the run, so it can tell pen-down moves
  // from travel moves.
  const TGCodeRead g = ReadGCode(text.str(), {40, 100, "G0 Z5", "G1 Z0 F300"});
  EXPECT_TRUE(g.Errors.empty()) << g.Errors.front();
  double drawn = 0.0, travel = 0.0;
  // The replay starts at the origin and adds each move's length to drawn or travel by its pen
  // state; both must match the statistics within 1%.
  TDocPoint at{0, 0};
  for (const TGCodeMove& m : g.Moves) {
    (m.PenDown ? drawn : travel) += Length(at, m.To);
    at = m.To;
  }
  EXPECT_NEAR(drawn, stats["drawn-mm"], stats["drawn-mm"] * 0.01);
  EXPECT_NEAR(travel, stats["travel-mm"], stats["travel-mm"] * 0.01);
  // The extra 0.01 mm allows for rounding of the coordinates written to the file.
  for (double mm : g.DrawnBetweenPauses) EXPECT_LE(mm, 300.01);
}

// A run of a period and a half, cut to one period, plots what a run of one period plots.
TEST(CliVectorTest, OnePeriodPlotsWhatOnePeriodDraws) {
  const std::string machine = kCli + " render --rpm1 30 --rpm2 45 --mode two-wheel --stats";
  const auto once = RunCommandApart(machine + " --ticks 400");
  const auto longer = RunCommandApart(machine + " --ticks 600");
  const auto cut = RunCommandApart(machine + " --ticks 600 --one-period");
  const auto shorter = RunCommandApart(machine + " --ticks 300 --one-period");
  ASSERT_EQ(cut.Status, 0) << cut.Err;
  // A 600-tick run cut to one period must print exactly the statistics of a 400-tick run, while
  // the uncut 600-tick run must differ, so the match is not trivial.
  EXPECT_EQ(cut.Out, once.Out);
  EXPECT_NE(longer.Out, once.Out);
  EXPECT_NE(cut.Err.find("keeping one period: 400 of 600 ticks"), std::string::npos) << cut.Err;
  // A 300-tick run is shorter than the 400-tick period, so --one-period keeps all of it.
  EXPECT_NE(shorter.Err.find("all of it kept"), std::string::npos) << shorter.Err;
}

// Unlike the parser in PlotterFilesAndStatistics, lines without a colon and space are skipped; a
// missing key later reads as 0 through operator[].
std::map<std::string, double> StatsOf(const std::string& Out) {
  std::map<std::string, double> stats;
  std::istringstream in(Out);
  std::string line;
  while (std::getline(in, line)) {
    const auto colon = line.find(": ");
    if (colon != std::string::npos) stats[line.substr(0, colon)] = std::stod(line.substr(colon + 2));
  }
  return stats;
}

// A gradient figure drawn with a handful of pens: one pause per pen change in the G-code, the
// pens named on standard error, each pen's length and the travel before ordering in the
// statistics.
TEST(CliVectorTest, PenSets) {
  TTempDir dir;
  const std::string run = kCli + " render --ticks 600 --line-mode distance --pixel-range 60 --stats";
  const auto counted = RunCommandApart(run + " --pens 3 --gcode " + dir.File("d.gcode"));
  ASSERT_EQ(counted.Status, 0) << counted.Err;
  auto stats = StatsOf(counted.Out);
  EXPECT_EQ(stats["pens"], 3);
  // Three pens give two pen changes, each one pause.
  EXPECT_EQ(stats["pauses"], 2);
  // The pens' lengths add up to the whole drawn length within 0.05 mm, so each stroke is counted
  // once.
  EXPECT_NEAR(stats["pen-1-drawn-mm"] + stats["pen-2-drawn-mm"] + stats["pen-3-drawn-mm"], stats["drawn-mm"], 0.05);
  // travel-mm-before is the travel in drawing order; ordering the paths must shorten it.
  EXPECT_LT(stats["travel-mm"], stats["travel-mm-before"]);
  EXPECT_GT(stats["ink-load"], 0);
  EXPECT_NE(counted.Err.find("pens: 1 #"), std::string::npos) << counted.Err;
  const TGCodeRead g = ReadGCode(ReadText(dir.File("d.gcode")), TPlotMotion());
  EXPECT_EQ(g.PauseComments.size(), 2u);

  // The colours are given in lower case but must be reported in upper case, in the order given.
  const auto given = RunCommandApart(run + " --pen-set 0000FF,ff0000 --svg " + dir.File("d.svg"));
  ASSERT_EQ(given.Status, 0) << given.Err;
  EXPECT_NE(given.Err.find("pens: 1 #0000FF 2 #FF0000"), std::string::npos) << given.Err;
  EXPECT_EQ(StatsOf(given.Out)["pens"], 2);
  const std::string svg = ReadText(dir.File("d.svg"));
  // Green, one of the gradient's own colours, must not appear as a stroke colour, since every
  // stroke takes its pen's colour.
  EXPECT_EQ(svg.find("stroke=\"#00ff00\""), std::string::npos) << "only the pens' colours";
  EXPECT_EQ(RunCommand("xmllint --noout " + dir.File("d.svg")).Status, 0);

  const auto tight = RunCommandApart(run + " --pens 2 --ink-limit 1");
  // With an ink limit of 1 mm, the most ink in one square exceeds the limit and the warning names
  // it.
  EXPECT_NE(tight.Err.find("more than the paper takes (1 mm)"), std::string::npos) << tight.Err;
}

TEST(CliVectorTest, BadPenSetsAreNamedWithStatusTwo) {
  TTempDir dir;
  const std::string svg = " --svg " + dir.File("never.svg");
  for (const std::string& bad :
       std::vector<std::string>{"--pens 0" + svg, "--pens 65" + svg, "--pens many" + svg, "--pen-set FF00" + svg,
                                "--pen-set FF0000,,00FF00" + svg, "--pens 2 --pen-set FF0000" + svg, "--pens 3",
                                "--ink-limit 0 --stats", "--ink-limit 5" + svg}) {
    // Each pen-set mistake, like the other option mistakes, must give status 2 and a one-line
    // message, and the SVG file is never written.
    const auto r = RunCommand(kCli + " render --ticks 1 " + bad);
    EXPECT_EQ(r.Status, 2) << bad << ": " << r.Output;
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << "one line: " << r.Output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("never.svg")));
}

TEST(CliVectorTest, UnwritableDrawingGivesTheSystemsMessage) {
  const auto r = RunCommand(kCli + " render --ticks 1 --pdf /nonexistent-dir/d.pdf");
  // Status 1, not 2: the options are valid and the failure is in writing; the message names the
  // file path.
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Output.find("Cannot create file /nonexistent-dir/d.pdf"), std::string::npos) << r.Output;
}

}  // namespace
