/*
 * Runs the tool's render command and checks the files it writes: the CSV pen path against worked
 * numbers, the size and ink of decoded BMPs, the same pixels in TIFF and TGA as in BMP, one-line
 * refusals of bad options, and identical files from one and two threads. Images are read back
 * through the project's own decoders, and every run writes into a temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "imagefiles/bmp_codec.h"
#include "imagefiles/file_io.h"
#include "imagefiles/preview_load.h"
#include "support/run_command.h"
#include "support/text_file.h"

using namespace trochodraw;
using trochodraw::testing::RunCommand;
using trochodraw::testing::TTempDir;

namespace {

const std::string kCli = TROCHODRAW_CLI;

// Splits the text into lines and each line at commas, with no quoting; an empty cell after a final
// comma is not kept, because getline stops at the end of the line.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream l(line);
    std::string cell;
    while (std::getline(l, cell, ',')) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

// Two ticks give one header row, rows up to tick 1 step 38, and one row for tick 2; the first data
// row is marked not drawn, the second drawn.
TEST(CliRenderTest, PathOfTheWorkedExample) {
  TTempDir dir;
  const auto r = RunCommand(kCli + " render -o " + dir.File("f.bmp") +
                            " --radius1 74.95 --radius2 74.95 --rpm1 75.5 --rpm2 75.5 --angles 0,0,0,0"
                            " --scale 1 --mode two-wheel --ticks 2 --path " + dir.File("p.csv"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  std::ifstream in(dir.File("p.csv"));
  std::stringstream ss;
  ss << in.rdbuf();
  const auto rows = ReadCsv(ss.str());
  ASSERT_EQ(rows.size(), 1u + 38u + 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"tick", "step", "x", "y", "drawn"}));
  EXPECT_EQ(rows[1][4], "0");
  EXPECT_EQ(rows[2][4], "1");
  EXPECT_EQ(rows[38][0], "1");
  EXPECT_EQ(rows[38][1], "38");
  EXPECT_NEAR(std::stod(rows[38][2]), 323.55, 0.005);
  EXPECT_NEAR(std::stod(rows[38][3]), 195.21, 0.005);
  EXPECT_EQ(rows[39][0], "2");
  EXPECT_NEAR(std::stod(rows[39][2]), 327.08, 0.005);
  EXPECT_NEAR(std::stod(rows[39][3]), 195.63, 0.005);

  // No --size was given, so 640x480 is the size a render gets by default.
  const auto file = ReadWholeFile(dir.File("f.bmp"));
  const TBitmap fig = DecodeBMP(file.data(), file.size());
  EXPECT_EQ(fig.Width(), 640);
  EXPECT_EQ(fig.Height(), 480);
}

// The figure must have more than 500 pixels that are not white; the mechanism image is 350 wide
// whatever --size says.
TEST(CliRenderTest, DefaultMachineDrawsTheFigureAndTheMechanism) {
  TTempDir dir;
  const auto r = RunCommand(kCli + " render --ticks 200 --size 320x200 -o " + dir.File("m.bmp") +
                            " --mechanism-image " + dir.File("mech.bmp"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_NE(r.Output.find("m.bmp"), std::string::npos) << "says where it wrote";
  auto file = ReadWholeFile(dir.File("m.bmp"));
  const TBitmap fig = DecodeBMP(file.data(), file.size());
  int inked = 0;
  for (int y = 0; y < fig.Height(); ++y)
    for (int x = 0; x < fig.Width(); ++x) inked += fig.GetPixel(x, y) != clWhite;
  EXPECT_GT(inked, 500);
  file = ReadWholeFile(dir.File("mech.bmp"));
  const TBitmap mech = DecodeBMP(file.data(), file.size());
  EXPECT_EQ(mech.Width(), 350);
}

// The program refuses a fresh figure as TIFF or TGA; the command line writes it as 24 bits.
TEST(CliRenderTest, TIFFAndTGAHoldTheFigureThatBMPHolds) {
  // Each format is written by its own run with the same settings, then read back through
  // PreviewLoad and compared pixel by pixel with the BMP.
  TTempDir dir;
  const std::string files[] = {"f.bmp", "f.tif", "f.tiff", "f.tga"};
  for (const std::string& f : files) {
    const auto r = RunCommand(kCli + " render --ticks 40 --size 90x70 --pen-width 3 -o " + dir.File(f));
    ASSERT_EQ(r.Status, 0) << f << ": " << r.Output;
  }
  const TBitmap bmp = PreviewLoad(dir.File("f.bmp"));
  for (const std::string& f : files) {
    const TBitmap back = PreviewLoad(dir.File(f));
    ASSERT_EQ(back.Width(), 90) << f;
    ASSERT_EQ(back.Height(), 70) << f;
    int differ = 0;
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 90; ++x) differ += back.GetPixel(x, y) != bmp.GetPixel(x, y);
    EXPECT_EQ(differ, 0) << f;
  }
}

TEST(CliRenderTest, BadInputIsNamedWithStatusTwo) {
  // In turn: a speed past the range, a speed that is not a number, an unknown mode, a zero width,
  // three angles instead of four, a colour with a non-hex digit, an unknown option, and an option
  // without its value.
  const char* bad[] = {"--rpm1 200", "--rpm1 fast", "--mode sideways", "--size 0x10", "--angles 1,2,3",
                       "--colour 12345G", "--frobnicate", "--ticks"};
  for (const char* b : bad) {
    const auto r = RunCommand(kCli + " render -o /tmp/never-written.bmp " + b);
    EXPECT_EQ(r.Status, 2) << b << ": " << r.Output;
    EXPECT_NE(r.Output.find("render:"), std::string::npos) << b;
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << "one line: " << r.Output;
  }
  // Without -o there is nowhere to write, which also counts as a bad request.
  EXPECT_EQ(RunCommand(kCli + " render").Status, 2) << "no output file";
}

// A file that cannot be created gives status 1, not the usage status 2.
TEST(CliRenderTest, UnwritableFileGivesTheSystemsMessage) {
  const auto r = RunCommand(kCli + " render --ticks 1 -o /nonexistent-dir/f.bmp");
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Output.find("Cannot create file /nonexistent-dir/f.bmp"), std::string::npos) << r.Output;
}

}  // namespace

namespace {

// The figure on every core is the figure of one thread, byte for byte: every colour mode,
// plain and antialiased, accelerated, both mechanisms, all three modes, a mosaic after the run,
// and the path and mechanism files beside it.
TEST(CliRenderTest, EveryCoreDrawsTheBytesOfOneThread) {
  // Each line sets a different mix of line mode, mechanism, planet mode, acceleration,
  // antialiasing, colours and mosaic, all at 300x220.
  const char* const cases[] = {
      "--pattern \"Owl Eyes\" --complete --line-mode distance",
      "--pattern Donut --ticks 4000 --line-mode step --steps 700 --no-antialias --pen-width 2",
      "--ticks 3000 --line-mode phase1 --accelerate --mode inner-planetary",
      "--ticks 2500 --line-mode phase2 --mechanism t-bar --mode two-wheel --background 000000 --colour FFFF00",
      "--ticks 2000 --line-mode single --mechanism t-bar --mode outer-planetary --accelerate --no-antialias",
      "--pattern Smile --ticks 3000 --line-mode distance --mosaic gradient",
  };
  TTempDir dir;
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    // Index one picks the run (0 with one thread, 1 with two), index two the file: figure,
    // mechanism image, then path.
    std::string files[2][3];
    for (int t = 0; t < 2; ++t) {
      const std::string tag = std::to_string(t);
      files[t][0] = dir.File("f" + tag + ".bmp");
      files[t][1] = dir.File("m" + tag + ".bmp");
      files[t][2] = dir.File("p" + tag + ".csv");
      const auto r = RunCommand(kCli + " render --size 300x220 " + c + (t == 0 ? " --threads 1" : " --threads 2") +
                                " -o " + files[t][0] + " --mechanism-image " + files[t][1] + " --path " +
                                files[t][2]);
      ASSERT_EQ(r.Status, 0) << r.Output;
    }
    // Each of the three files must match between the two runs.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(trochodraw::testing::ReadText(files[0][k]), trochodraw::testing::ReadText(files[1][k])) << k;
  }
}

}  // namespace
