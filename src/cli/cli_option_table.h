#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/cli_args.h"

namespace trochodraw::cli {

// One option of a command: the names it answers to, what follows it, what it is for, and what
// taking it does (reading its value, if any, from the arguments).
struct TOption {
  using TTake = std::function<void(const std::string& Name, TArgs& Args)>;
  std::vector<std::string> Names;  // "-o", "--output"
  std::string Value;               // "FILE"; empty for a switch
  // Its lines in the help; empty when it shares the line of the option that follows.
  std::string Help;
  TTake Take;
};

// What a command takes, as its own parser knows it: the names of its options and the help
// written from them.
struct TCommandOptions {
  std::vector<std::string> Names;
  std::string Help;
};

// The options of a command, in the order of its help. The command's parser takes these and no
// others, and its help is written from them, so an option cannot be taken without being told.
class TOptionTable {
 public:
  // Intro: the usage lines above the options.
  explicit TOptionTable(std::string Intro);

  void Add(std::vector<std::string> Names, std::string Value, std::string Help, TOption::TTake Take);
  // A switch that sets Flag.
  void AddSwitch(std::vector<std::string> Names, std::string Help, bool& Flag);
  // Lines of their own among the options: a note on those around them.
  void Note(std::string Text);

  // Takes every argument. One that is no option goes to Other, or is refused as an unknown
  // option without it. False when -h or --help asked for the help, which is then written to Out.
  bool Parse(TArgs& Args, std::ostream& Out, const std::function<void(const std::string&)>& Other = {}) const;

  // Every name of every option, -h and --help included.
  std::vector<std::string> Names() const;
  std::string Help() const;
  TCommandOptions Summary() const { return {Names(), Help()}; }

 private:
  struct TRow {
    TOption Option;
    std::string Note;  // a note instead of an option
  };
  const TOption* Find(const std::string& Name) const;

  std::string FIntro;
  std::vector<TRow> FRows;
};

}  // namespace trochodraw::cli
