// Every option a command takes is in its help: each command's parser gives its own list of
// options, and each name must stand in the help that the command prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli/cli_commands.h"
#include "support/run_command.h"

using namespace trochodraw::cli;
using trochodraw::testing::RunCommandApart;

namespace {

const std::string kCli = TROCHODRAW_CLI;

// Name as a word of Text: "--mosaic" is not found in "--mosaic-background".
bool HasWord(const std::string& Text, const std::string& Name) {
  const auto boundary = [](char C) { return C == ' ' || C == '\n' || C == ',' || C == '|' || C == '['; };
  for (size_t at = Text.find(Name); at != std::string::npos; at = Text.find(Name, at + 1)) {
    const size_t end = at + Name.size();
    if ((at == 0 || boundary(Text[at - 1])) && (end == Text.size() || boundary(Text[end]))) return true;
  }
  return false;
}

TEST(CliOptionsTest, EveryOptionOfEveryCommandIsInItsHelp) {
  ASSERT_EQ(Commands().size(), 6u);
  for (const TCommand& c : Commands()) {
    SCOPED_TRACE(c.Name);
    const TCommandOptions options = c.Options();
    EXPECT_GE(options.Names.size(), 3u) << "at least --quiet or one of its own, and -h, --help";
    for (const std::string& name : options.Names) {
      EXPECT_TRUE(HasWord(options.Help, name)) << name;
      EXPECT_EQ(std::count(options.Names.begin(), options.Names.end(), name), 1) << name << " means one thing";
    }
    // What the program prints is that help, by either way of asking.
    const auto viaHelp = RunCommandApart(kCli + " help " + c.Name);
    EXPECT_EQ(viaHelp.Status, 0) << viaHelp.Err;
    EXPECT_EQ(viaHelp.Out, options.Help);
    EXPECT_EQ(RunCommandApart(kCli + " " + c.Name + " --help").Out, options.Help);
  }
}

TEST(CliOptionsTest, RenderTellsTheMechanismPanesHeight) {
  for (const TCommand& c : Commands()) {
    if (std::string(c.Name) != "render") continue;
    const TCommandOptions options = c.Options();
    EXPECT_NE(std::find(options.Names.begin(), options.Names.end(), "--mechanism-height"), options.Names.end());
    EXPECT_NE(options.Help.find("  --mechanism-height H           height of the mechanism pane (default 400)\n"),
              std::string::npos)
        << options.Help;
  }
}

TEST(CliOptionsTest, AnOptionOutsideTheListIsRefused) {
  const auto r = RunCommandApart(kCli + " period --mechanism-height 300");
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err, "trochodraw-cli period: unknown option: --mechanism-height\n");
}

}  // namespace
