/*
 * Runs the command-line tool as a separate process and checks its density pictures, fitted and
 * supersampled renders, the path it writes, and how it reports wrong options. The PNGs are read
 * back through outside tools: netpbm's pngtopnm gives grey levels and ImageMagick's identify gives
 * the trimmed box. A check is skipped when its tool is absent. Every command starts from the
 * prefix Cli builds. AddLength rebuilds the pen path length through each pixel from the path file,
 * so the density picture can be checked against it through InkForStrength.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "explore/contact_sheet.h"
#include "render/ink_tone_map.h"
#include "support/run_command.h"

using trochodraw::testing::RunCommand;
using trochodraw::testing::RunCommandApart;
using trochodraw::testing::TCommandResult;
using trochodraw::testing::TTempDir;

namespace {

// The tool with a home of its own, so that --pattern names a built-in pattern.
const std::string& Cli() {
  // Being static, the temporary home and the command string are made on the first call and shared
  // by every test in the process.
  static const TTempDir home;
  // Assignments written before a command apply to that command alone in the shell; HOME points at
  // the temporary folder and XDG_CONFIG_HOME is passed empty.
  static const std::string cli = "HOME='" + home.Path().string() + "' XDG_CONFIG_HOME= " + TROCHODRAW_CLI;
  return cli;
}

// The shell's command -v exits with 0 only when it finds the name, so a missing tool gives a skip
// rather than a failure.
bool HaveTool(const std::string& Name) { return RunCommand("command -v " + Name).Status == 0; }

// A picture as netpbm's pngtopnm reads it: grey levels (the mean of the three channels).
struct TGreyPicture {
  // Grey holds Width * Height levels in rows, or is empty with both sizes 0.
  int Width = 0, Height = 0;
  std::vector<double> Grey;
  // No bounds check: callers rely on the width and height assertions made first.
  double At(int X, int Y) const { return Grey[static_cast<size_t>(Y) * Width + X]; }
};

TGreyPicture ReadPng(const std::string& File) {
  TGreyPicture p;
  // The file name is single-quoted for the shell and pngtopnm's errors are discarded; if popen
  // fails, the empty picture is returned.
  FILE* f = ::popen(("pngtopnm '" + File + "' 2>/dev/null").c_str(), "r");
  if (!f) return p;
  int maxval = 0;
  // Only binary P6 with a maxval of 255 is read, one byte per channel; any other header leaves
  // Grey empty.
  if (std::fscanf(f, "P6 %d %d %d", &p.Width, &p.Height, &maxval) == 3 && maxval == 255) {
    // Skips the single whitespace byte between the header's maxval and the raw pixels.
    std::fgetc(f);
    std::vector<unsigned char> rgb(static_cast<size_t>(p.Width) * p.Height * 3);
    // A short read adds no levels; a full one adds their mean, so a pure red pixel (255, 0, 0)
    // becomes 85.
    if (std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size())
      for (size_t i = 0; i < rgb.size(); i += 3) p.Grey.push_back((rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3.0);
  }
  ::pclose(f);
  // Any incomplete read resets Width and Height to 0, so the tests' size assertions fail before At
  // can read outside Grey.
  if (p.Grey.size() != static_cast<size_t>(p.Width) * p.Height) p = {};
  return p;
}

// ImageMagick's box around everything that is not the background: {left, top, right, bottom}.
std::array<int, 4> TrimBox(const std::string& File) {
  // identify's %@ format prints the trim box as WxH+X+Y.
  const auto r = RunCommand("identify -format '%@' '" + File + "'");
  int w = 0, h = 0, x = 0, y = 0;
  std::sscanf(r.Output.c_str(), "%dx%d+%d+%d", &w, &h, &x, &y);
  // Right and bottom are inclusive: 100x50+10+20 gives {10, 20, 109, 69}. If nothing is parsed,
  // all four stay 0 and the box is {0, 0, -1, -1}.
  return {x, y, x + w - 1, y + h - 1};
}

// The length of the straight line A-B inside each pixel (a pixel is the square of side 1
// around its whole-number centre), added into Length: the line cut at every grid line.
void AddLength(double Ax, double Ay, double Bx, double By, int W, int H, std::vector<double>& Length) {
  // Cuts are positions t along A-B, from 0 at A to 1 at B; each gap between neighbouring cuts lies
  // in one pixel.
  std::vector<double> cuts = {0.0, 1.0};
  const auto cutAt = [&](double A, double B) {
    // A line that does not move along this axis crosses no grid line on it, and returning here
    // avoids dividing by zero.
    if (A == B) return;
    // Pixel edges lie at half-integers. For A = 1.2 and B = 3.7, g starts at ceil(0.7) + 0.5 =
    // 1.5, then takes 2.5 and 3.5, giving t = 0.12, 0.52 and 0.92.
    for (double g = std::ceil(std::min(A, B) - 0.5) + 0.5; g < std::max(A, B); g += 1.0)
      cuts.push_back((g - A) / (B - A));
  };
  cutAt(Ax, Bx);
  cutAt(Ay, By);
  // Putting the cuts from both axes in one order splits the line at every pixel edge it crosses.
  std::sort(cuts.begin(), cuts.end());
  const double len = std::hypot(Bx - Ax, By - Ay);
  for (size_t i = 1; i < cuts.size(); ++i) {
    // The midpoint of a piece is inside the piece's pixel; floor(v + 0.5) rounds it to the nearest
    // pixel centre.
    const double t = (cuts[i - 1] + cuts[i]) / 2;
    const int x = static_cast<int>(std::floor(Ax + (Bx - Ax) * t + 0.5));
    const int y = static_cast<int>(std::floor(Ay + (By - Ay) * t + 0.5));
    // A piece's length is its share of t times the whole length; pieces off the picture are
    // dropped.
    if (x >= 0 && y >= 0 && x < W && y < H) Length[static_cast<size_t>(y) * W + x] += (cuts[i] - cuts[i - 1]) * len;
  }
}

TEST(CliDensityTest, WritesTheDensityPictureAndSaysItsExposure) {
  TTempDir dir;
  const std::string out = dir.File("d.png");
  const auto r =
      RunCommandApart(Cli() + " render --pattern 'Owl Eyes' --complete --density --fit --size 300x200 -o " + out);
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_TRUE(r.Out.empty()) << "standard output carries data only";
  // RunCommandApart keeps the two streams apart, so the report is looked for on standard error
  // alone.
  EXPECT_NE(r.Err.find("wrote " + out + " (300x200, 3450 ticks, ink density, full ink at "), std::string::npos)
      << r.Err;
  if (HaveTool("pngcheck")) {
    EXPECT_EQ(RunCommand("pngcheck -q " + out).Status, 0);
  }
  if (!HaveTool("pngtopnm")) GTEST_SKIP() << "netpbm's pngtopnm is not installed";
  const TGreyPicture p = ReadPng(out);
  ASSERT_EQ(p.Width, 300);
  ASSERT_EQ(p.Height, 200);
  int shades = 0;
  std::map<int, int> seen;
  // The post-increment is 0 only the first time a whole grey level is met, so shades counts
  // distinct levels.
  for (double g : p.Grey) shades += seen[static_cast<int>(g)]++ == 0;
  EXPECT_GT(shades, 100) << "a picture in shades, not a black figure";
}

// Each pixel's darkness is the ink the tone map gives the length of pen path through it,
// which is worked out here from the path that the tick draws (render --path), cut at the
// pixel grid, and compared over blocks of 8 x 8 pixels. The density lays a one-pixel pen's
// ink up to half a pixel beside the path, so a line along a block's edge shares its ink with
// the next block: nearly every block matches closely, none is far off.
TEST(CliDensityTest, DarknessFollowsThePathLengthOfTheTicksPath) {
  if (!HaveTool("pngtopnm")) GTEST_SKIP() << "netpbm's pngtopnm is not installed";
  TTempDir dir;
  // Both renders below take these same options, so the path file traces the same figure that the
  // density picture shows.
  const std::string machine = " --pattern 'Owl Eyes' --complete --size 480x360 --scale 0.9";
  const double exposure = 30.0;
  auto r = RunCommand(Cli() + " render" + machine + " --path " + dir.File("p.csv") + " -o " + dir.File("r.png"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  r = RunCommand(Cli() + " render" + machine + " --density --exposure 30 -o " + dir.File("d.png"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  const TGreyPicture pic = ReadPng(dir.File("d.png"));
  ASSERT_EQ(pic.Width, 480);

  std::vector<double> length(480 * 360, 0.0);
  std::ifstream csv(dir.File("p.csv"));
  std::string line;
  // Skips the header row.
  std::getline(csv, line);
  // The first row's drawn flag is 0, so nothing is ever drawn from this starting point.
  double px = 0, py = 0;
  int rows = 0;
  while (std::getline(csv, line)) {
    long long tick;
    int step, drawn;
    double x, y;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%d,%lf,%lf,%d", &tick, &step, &x, &y, &drawn), 5) << line;
    if (drawn) AddLength(px, py, x, y, 480, 360, length);
    px = x, py = y;
    ++rows;
  }
  ASSERT_GT(rows, 3450);

  constexpr int block = 8;
  int compared = 0, close = 0;
  double worst = 0;
  for (int by = 0; by + block <= 360; by += block)
    for (int bx = 0; bx + block <= 480; bx += block) {
      double path = 0, ink = 0;
      bool saturated = false;
      for (int y = by; y < by + block; ++y)
        for (int x = bx; x < bx + block; ++x) {
          path += length[static_cast<size_t>(y) * 480 + x];
          // Strength runs from 0 for white to 1 for black.
          const double strength = (255.0 - pic.At(x, y)) / 255.0;
          // A block with a pixel at nearly full ink is skipped, because ink beyond full cannot be
          // read back from it.
          saturated |= strength > 0.99;
          ink += trochodraw::InkForStrength(strength, exposure);
        }
      // Blocks with under 10 pixels of path are too faint to compare.
      if (saturated || path < 10.0) continue;
      ++compared;
      close += std::fabs(ink - path) <= 0.1 * path;
      worst = std::max(worst, std::fabs(ink - path) / path);
      // Every compared block must be within 40%, and most of them within 10%.
      EXPECT_NEAR(ink, path, 0.4 * path) << "block at " << bx << "," << by;
    }
  EXPECT_GT(compared, 100);
  // Integer arithmetic: 250 compared blocks need at least 237 close ones.
  EXPECT_GE(close, compared * 95 / 100) << close << " of " << compared << " blocks within 10%";
  // Records the largest relative error in the test's XML report.
  RecordProperty("WorstBlockError", std::to_string(worst));
}

TEST(CliDensityTest, FittedPicturesAreCentredAndReachTheMargin) {
  if (!HaveTool("identify")) GTEST_SKIP() << "ImageMagick's identify is not installed";
  TTempDir dir;
  struct Case {
    const char* Options;
    int Width, Height, Margin;
  };
  // A margin is a percentage of the shorter side; --fit alone takes 5.
  const Case cases[] = {
      {"--pattern Sandal --ticks 8000 --fit --size 400x300", 400, 300, 15},
      {"--pattern Sandal --ticks 8000 --fit 10 --size 400x300 --density", 400, 300, 30},
      {"--pattern Donut --ticks 20000 --fit 0 --size 300x300 --density", 300, 300, 0},
      {"--pattern 'Long Horn' --ticks 6000 --fit 20 --size 500x200 --supersample 3", 500, 200, 40},
  };
  for (const Case& c : cases) {
    const std::string out = dir.File("f.png");
    const auto r = RunCommand(Cli() + " render " + c.Options + " -o " + out);
    ASSERT_EQ(r.Status, 0) << c.Options << "\n" << r.Output;
    const auto box = TrimBox(out);
    // Gaps are left, top, right and bottom, taken from the inclusive box.
    const int gaps[4] = {box[0], box[1], c.Width - 1 - box[2], c.Height - 1 - box[3]};
    // Gaps that differ by up to 4 leave the figure up to 2 pixels from the centre.
    EXPECT_LE(std::abs(gaps[0] - gaps[2]), 4) << c.Options << ": centred across within 2 pixels";
    EXPECT_LE(std::abs(gaps[1] - gaps[3]), 4) << c.Options << ": centred down within 2 pixels";
    // The margin is a percentage of the shorter side: 5% of 300 is 15, 10% of 300 is 30, 20% of
    // 200 is 40.
    int nearest = 1000;
    for (int g : gaps) {
      EXPECT_GE(g, c.Margin - 1) << c.Options;
      nearest = std::min(nearest, std::abs(g - c.Margin));
    }
    // The figure keeps outside the margin within a pixel and touches it on at least one side.
    EXPECT_LE(nearest, 1) << c.Options << ": reaches the margin";
  }
}

TEST(CliDensityTest, SupersamplingAveragesALargerFigureDown) {
  if (!HaveTool("pngtopnm")) GTEST_SKIP() << "netpbm's pngtopnm is not installed";
  TTempDir dir;
  const std::string machine = Cli() + " render --pattern Carabiner --ticks 1500 --size 320x240";
  ASSERT_EQ(RunCommand(machine + " -o " + dir.File("plain.png")).Status, 0);
  const auto r = RunCommand(machine + " --supersample 4 -o " + dir.File("fine.png"));
  ASSERT_EQ(r.Status, 0) << r.Output;
  // The report gives the output size, not the enlarged one the strokes were drawn at.
  EXPECT_NE(r.Output.find("(320x240, 1500 ticks)"), std::string::npos) << r.Output;
  const TGreyPicture plain = ReadPng(dir.File("plain.png")), fine = ReadPng(dir.File("fine.png"));
  ASSERT_EQ(fine.Width, 320);
  ASSERT_EQ(fine.Height, 240);
  // The same lines: as much ink in all, and where the plain figure is dark, so is the fine one.
  double inkPlain = 0, inkFine = 0, shared = 0;
  for (size_t i = 0; i < plain.Grey.size(); ++i) {
    inkPlain += 255 - plain.Grey[i];
    inkFine += 255 - fine.Grey[i];
    // Shared is the overlap of the two darknesses, pixel by pixel.
    shared += std::min(255 - plain.Grey[i], 255 - fine.Grey[i]);
  }
  EXPECT_NEAR(inkFine, inkPlain, 0.15 * inkPlain);
  EXPECT_GT(shared, 0.7 * inkPlain);
}

TEST(CliDensityTest, PathOfTheDensityIsTheTracedPieces) {
  TTempDir dir;
  const auto r =
      RunCommandApart(Cli() + " render --pattern 'Owl Eyes' --ticks 50 --density --path - -o " + dir.File("d.bmp"));
  ASSERT_EQ(r.Status, 0) << r.Err;
  std::istringstream in(r.Out);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "tick,step,x,y,drawn");
  std::getline(in, line);
  // rfind with position 0 tests only whether the line starts with "0,0,".
  EXPECT_EQ(line.rfind("0,0,", 0), 0u) << line;
  EXPECT_EQ(line.back(), '0') << "the start point draws nothing";
  long long lastTick = 0;
  while (std::getline(in, line)) {
    long long tick;
    int step, drawn;
    double x, y;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lld,%d,%lf,%lf,%d", &tick, &step, &x, &y, &drawn), 5) << line;
    // Ticks never go backwards and finish at the 50 asked for; a tick may have several rows.
    EXPECT_GE(tick, lastTick);
    EXPECT_GE(step, 1);
    EXPECT_EQ(drawn, 1);
    lastTick = tick;
  }
  EXPECT_EQ(lastTick, 50);
}

TEST(CliDensityTest, MistakesAreNamed) {
  struct Case {
    const char* Options;
    const char* Message;
  };
  const Case cases[] = {
      {"--exposure 5", "--exposure needs --density"},
      {"--density --exposure 0", "option --exposure: 0 is outside"},
      {"--density --svg x.svg", "--density makes only the -o picture"},
      {"--density --mosaic random", "--density and the mosaic options exclude each other"},
      {"--density --mechanism-image m.png", "--density draws no mechanism"},
      {"--density --supersample 2", "--supersample draws the tick's strokes larger"},
      {"--supersample 9", "option --supersample: 9 is outside 1 to 8"},
      {"--supersample 2 --path p.csv", "--supersample is for the -o picture only"},
      {"--fit 60", "option --fit: 60 is outside 0 to 45"},
      {"--density --threads 0", "option --threads: 0 is outside 1 to 1024"},
  };
  TTempDir dir;
  for (const Case& c : cases) {
    const auto r = RunCommand(Cli() + " render --ticks 10 " + c.Options + " -o " + dir.File("x.png"));
    // Each wrong option exits with status 2, names the mistake and writes no picture.
    EXPECT_EQ(r.Status, 2) << c.Options << "\n" << r.Output;
    EXPECT_NE(r.Output.find(c.Message), std::string::npos) << c.Options << "\n" << r.Output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png"))) << c.Options;
  }
  // Sizes too large to draw must fail with a message before any file is made.
  for (const char* huge : {"--size 20000x20000 --supersample 8", "--size 50000x50000 --density"}) {
    const auto big = RunCommand(Cli() + " render --ticks 10 " + huge + " -o " + dir.File("x.png"));
    EXPECT_NE(big.Status, 0) << huge;
    EXPECT_NE(big.Output.find("is too large"), std::string::npos) << huge << "\n" << big.Output;
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.png"))) << huge;
  }
}

// The gallery's cells show shapes: in none is more than a quarter of the figure at full ink,
// where the strokes of the same figures leave silhouettes.
TEST(CliDensityTest, GalleryCellsAreShapesNotSilhouettes) {
  if (!HaveTool("pngtopnm")) GTEST_SKIP() << "netpbm's pngtopnm is not installed";
  TTempDir dir;
  trochodraw::TContactSheetLayout layout;
  layout.Columns = 5;
  layout.CellWidth = 100;
  layout.CellHeight = 75;
  // The layout above takes the same cell size and column count, so PictureRect finds each cell's
  // picture on the sheet.
  const std::string options = " gallery --cell 100x75 --columns 5 --max-ticks 30000 -o ";
  ASSERT_EQ(RunCommand(Cli() + options + dir.File("density.png")).Status, 0);
  ASSERT_EQ(RunCommand(Cli() + options + dir.File("strokes.png") + " --strokes").Status, 0);
  const auto silhouettes = [&](const std::string& File) {
    const TGreyPicture sheet = ReadPng(File);
    int count = 0;
    for (size_t i = 0; i < 19; ++i) {
      const trochodraw::TRect r = layout.PictureRect(i);
      int touched = 0, full = 0;
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
          // Touched counts pixels that are not white; full counts pure black ones.
          touched += sheet.At(x, y) < 255;
          full += sheet.At(x, y) == 0;
        }
      // A cell with 30 black of 100 touched pixels is a silhouette, since 120 > 100.
      count += full * 4 > touched;
    }
    return count;
  };
  EXPECT_EQ(silhouettes(dir.File("density.png")), 0);
  EXPECT_GE(silhouettes(dir.File("strokes.png")), 5) << "the strokes of dense figures are silhouettes";
}

}  // namespace
