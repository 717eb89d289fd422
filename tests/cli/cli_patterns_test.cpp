/*
 * Runs the command-line tool as a child process to check how it lists, shows and reads pattern
 * libraries and how a named pattern becomes a machine. The fixture gives each test its own
 * temporary home folder and an empty XDG_CONFIG_HOME, so the user's pattern file is looked for
 * only inside that folder. Tests write pattern files there and compare machines by the CSV pen
 * path of a short render, not by image. Bad requests are judged by exit status, one phrase of the
 * message and a single line of output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/run_command.h"
#include "support/text_file.h"

using trochodraw::testing::ReadText;
using trochodraw::testing::RunCommand;
using trochodraw::testing::RunCommandApart;
using trochodraw::testing::TCommandResult;
using trochodraw::testing::TTempDir;

namespace {

// The command that starts the tool, taken from the build's TROCHODRAW_CLI; every run line begins
// with it.
const std::string kCli = TROCHODRAW_CLI;

// Runs the tool with a home folder of its own and a plain locale unless told otherwise.
class CliPatternsTest : public ::testing::Test {
 protected:
  // The variable assignments go before the command on one shell line, so they hold for that run
  // only; LC_ALL picks the regional number format, and "C" reads and writes a decimal point.
  TCommandResult Run(const std::string& Args, const std::string& Locale = "C") {
    return RunCommand("HOME=" + Home.Path().string() + " XDG_CONFIG_HOME= LC_ALL=" + Locale + " " + kCli + " " + Args);
  }
  // The pen path of a short run, to compare machine settings by what they draw.
  std::string PathOf(const std::string& Args) {
    // The old CSV is removed first, so a run that fails cannot leave a previous path behind that
    // would still compare equal.
    const std::string csv = Home.File("path.csv");
    std::filesystem::remove(csv);
    const auto r = Run("render --ticks 20 --size 200x200 -o " + Home.File("f.bmp") + " --path " + csv + " " + Args);
    EXPECT_EQ(r.Status, 0) << Args << ": " << r.Output;
    return ReadText(csv);
  }
  // Where the tool looks for the user's library when HOME is the temporary folder and
  // XDG_CONFIG_HOME is empty, as the regional-separator test relies on.
  std::string UserFile() const { return (Home.Path() / ".config/trochodraw/Gyrotracer.ini").string(); }
  // Parent folders are created first, because the user file sits two folders deep; binary mode
  // keeps the text byte for byte.
  void WriteFile(const std::string& Path, const std::string& Text) {
    std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
    std::ofstream(Path, std::ios::binary) << Text;
  }
  TTempDir Home;
};

// Nineteen lines means the built-in patterns numbered 0 to 18; rfind with a start of 0 tests a
// prefix.
TEST_F(CliPatternsTest, BuiltInListWhenThereIsNoPatternFile) {
  const auto r = Run("patterns list");
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 19);
  EXPECT_EQ(r.Output.rfind("0\tMobius\n1\tDonut\n", 0), 0u) << r.Output;
  EXPECT_TRUE(r.Output.ends_with("18\tFlying Saucer\n")) << r.Output;
  // Listing must not create the configuration folder, so reading the library never writes it.
  EXPECT_FALSE(std::filesystem::exists(Home.Path() / ".config")) << "the tool never writes the library";
}

// "show" prints one property per line and ends with a blank line; "show-all" prints each pattern
// on one line with "; " between properties.
TEST_F(CliPatternsTest, ShowPrintsThePropertiesTextOfTheDialog) {
  auto r = Run("patterns show 0");
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_EQ(r.Output,
            "Name: 'Mobius';\nArmMode: amPantograph;\nRadius1: 75.06;\nRadius2: 75.06;\nRPM1: 77.60;\nRPM2: 77.60;\n"
            "PlanetMode: pmOuterPlanet;\nScale: 2.00;\nOffset: (X: 0.0000; Y: 0.0000);\nAngle1: 18.47;\n"
            "Angle2: 335.47;\nAngle1A: 284.69;\nAngle2A: 327.69;\n\n");
  r = Run("patterns show-all");
  ASSERT_EQ(r.Status, 0) << r.Output;
  std::istringstream lines(r.Output);
  std::string line;
  // Five reads leave the fifth line in line, which is pattern 4, Sandal.
  for (int i = 0; i <= 4; ++i) std::getline(lines, line);
  EXPECT_EQ(line.rfind("Name: 'Sandal'; ArmMode: amTBar; Radius1: 37.00;", 0), 0u) << line;
  EXPECT_TRUE(line.ends_with("Angle2A: 304.29; ")) << line;
  EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 19);
}

// The file sets no ArmMode, yet the output shows amPantograph, so missing keys fall back to a
// default.
TEST_F(CliPatternsTest, ReadsTheUsersFileOrTheNamedOneWithTheRegionalSeparator) {
  WriteFile(UserFile(), "[Patterns]\nCount=1\nName0=Mine\nRadius10=75,06\n");
  auto r = Run("patterns show 0", "de_DE.UTF-8");
  ASSERT_EQ(r.Status, 0) << r.Output;
  EXPECT_NE(r.Output.find("Name: 'Mine';\nArmMode: amPantograph;\nRadius1: 75,06;\n"), std::string::npos) << r.Output;
  r = Run("patterns show 0");
  EXPECT_NE(r.Output.find("Radius1: 0.00;"), std::string::npos) << "a comma does not read with a point";

  const std::string other = Home.File("other.ini");
  // A lower-case section and keys and a count written as 0x2 still give two patterns.
  WriteFile(other, "[patterns]\ncount=0x2\nname0=A\nname1=B\n");
  r = Run("patterns --patterns-file " + other + " list");
  EXPECT_EQ(r.Output, "0\tA\n1\tB\n");
  // Reading the named file leaves it exactly as written.
  EXPECT_EQ(ReadText(other), "[patterns]\ncount=0x2\nname0=A\nname1=B\n");
}

// Status 2 marks a bad request; status 1 marks a file that exists but cannot be read, here a
// folder.
TEST_F(CliPatternsTest, BadRequestsAreNamedOnOneLine) {
  struct Case {
    const char* Args;
    int Status;
    const char* Says;
  };
  const Case cases[] = {
      {"patterns", 2, "needs list"},
      {"patterns show", 2, "needs an INDEX"},
      {"patterns show 19", 2, "no pattern 19"},
      {"patterns show -1", 2, "no pattern -1"},
      {"patterns show two", 2, "no pattern two"},
      {"patterns list extra", 2, "unexpected argument: extra"},
      {"patterns --patterns-file /nonexistent/p.ini list", 2, "no pattern file /nonexistent/p.ini"},
      {"patterns --patterns-file /tmp list", 1, "Cannot read pattern file /tmp"},
      {"render -o never.bmp --pattern Nope", 2, "no pattern named \"Nope\""},
      {"render -o never.bmp --pattern", 2, "--pattern needs a value"},
      {"render -o never.bmp --patterns-file /nonexistent/p.ini", 2, "no pattern file"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.Args << ": " << r.Output;
    EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Args << ": " << r.Output;
    EXPECT_EQ(std::count(r.Output.begin(), r.Output.end(), '\n'), 1) << c.Args << ": " << r.Output;
  }
  // Checks that no never.bmp appeared in the home folder.
  EXPECT_FALSE(std::filesystem::exists(Home.File("never.bmp")));
}

TEST_F(CliPatternsTest, RenderSetsTheMachineAsTheWindowsControlsWould) {
  const std::string lib = Home.File("lib.ini");
  // Radius 0 becomes 1, speeds and angles keep one decimal: the same machine as the plain values.
  WriteFile(lib,
            "[Patterns]\nCount=2\nName0=First\nName1=Odd\nRadius11=0\nRadius21=150\nRPM11=33.33\nRPM21=-20.04\n"
            "PlanetMode1=2\nScale1=1.5\nAngle11=10.04\nAngle21=20.06\nAngle1A1=0.44\nAngle2A1=359.96\n");
  // Besides the rules in the comment above, Radius21=150 must end at the radius limit of 100 and
  // PlanetMode1=2 must mean inner-planetary, or the two paths differ.
  const std::string viaPattern = PathOf("--patterns-file " + lib + " --pattern Odd");
  const std::string plain = PathOf(
      "--radius1 1 --radius2 100 --rpm1 33.3 --rpm2 -20 --mode inner-planetary --scale 1.5 "
      "--angles 10,20.1,0.4,360");
  // More than 20 lines means the path has points, so equality below compares real drawing and not
  // two empty files.
  EXPECT_GT(std::count(plain.begin(), plain.end(), '\n'), 20);
  EXPECT_EQ(viaPattern, plain);
  EXPECT_EQ(PathOf("--rpm1 33.33 --rpm2 -20.04 --radius1 1 --radius2 100 --mode inner-planetary "
                   "--scale 1.5 --angles 10.04,20.06,0.44,359.96"),
            plain)
      << "options go through the same controls";
  // With a file but no --pattern, the pattern at index 0 is used, whose settings differ from Odd.
  EXPECT_NE(PathOf("--patterns-file " + lib), plain) << "without a name: the first pattern";
}

// Two names that differ only in letter case get different settings, so the drawn path shows which
// one was taken.
TEST_F(CliPatternsTest, PatternNamesMatchExactlyFirstThenInAnyLetterCase) {
  const std::string lib = Home.File("lib.ini");
  WriteFile(lib,
            "[Patterns]\nCount=3\nName0=First\nRPM10=10\nRPM20=10\nName1=Owl Eyes\nRadius11=54\nRPM11=-40\nRPM21=-40\n"
            "Name2=OWL EYES\nRadius12=30\nRPM12=20\nRPM22=30\n");
  const std::string from = "--patterns-file " + lib + " --pattern ";
  const std::string owl = PathOf(from + "'Owl Eyes'");
  const std::string shouting = PathOf(from + "'OWL EYES'");
  ASSERT_NE(owl, shouting);
  EXPECT_EQ(PathOf(from + "'owl eyes'"), owl) << "the first name in any letter case";
  EXPECT_EQ(PathOf(from + "'oWL eYES'"), owl);

  // A name taken in another letter case is said on standard error; an exact one needs no word.
  struct Case {
    const char* Command;
    int Status;
    const char* Err;
  };
  // Single quotes keep a name with a space as one shell word. Only an inexact match speaks on
  // standard error; with --quiet the render prints nothing even then. "owl eye" matches no name in
  // any case, so it fails with status 2.
  const Case cases[] = {
      {"period", 0, ""},
      {"period --pattern 'Owl Eyes'", 0, ""},
      {"period --pattern 'OWL EYES'", 0, ""},
      {"period --pattern 'owl eyes'", 0, "--pattern \"owl eyes\": took \"Owl Eyes\" (the letter case differs)\n"},
      {"render --ticks 1 --stats --pattern 'owl eyes' --quiet", 0, ""},
      {"period --pattern 'owl eye'", 2, "trochodraw-cli period: no pattern named \"owl eye\"\n"},
  };
  for (const Case& c : cases) {
    // RunCommandApart keeps standard output and standard error apart; --patterns-file goes after
    // each command, so even the plain "period" reads the three-pattern file.
    const auto r = RunCommandApart("HOME=" + Home.Path().string() + " XDG_CONFIG_HOME= LC_ALL=C " + kCli + " " +
                                   c.Command + " --patterns-file " + lib);
    EXPECT_EQ(r.Status, c.Status) << c.Command << ": " << r.Err;
    EXPECT_EQ(r.Err, c.Err) << c.Command;
  }
  // The built-in list is matched the same way.
  EXPECT_EQ(Run("period --pattern 'owl eyes'").Output,
            "--pattern \"owl eyes\": took \"Owl Eyes\" (the letter case differs)\n" +
                Run("period --pattern 'Owl Eyes'").Output);
}

}  // namespace
