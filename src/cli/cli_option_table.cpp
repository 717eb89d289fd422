/*
 * Implements TOptionTable, a list of rows, each an option or a note, that drives both parsing and
 * the help. Parse walks the arguments and handles -h and --help itself. It hands each known name
 * to its Take, which may consume a value from Args, and passes anything else to Other or refuses
 * it. Help writes the intro, then notes indented by two blanks, then options with their help
 * starting at column 33. Options whose help is empty gather on the line of the next option that
 * has help.
 */
#include "cli/cli_option_table.h"

#include <ostream>
#include <sstream>
#include <utility>

namespace trochodraw::cli {

namespace {

// Where the help of an option begins; a longer option puts it on the next line.
constexpr size_t kHelpColumn = 33;

const std::vector<std::string> kHelpNames = {"-h", "--help"};

// Joins the names and appends the value; for example, -o and --output with FILE give "-o, --output
// FILE".
std::string OptionText(const TOption& O) {
  std::string s;
  for (const std::string& n : O.Names) s += (s.empty() ? "" : ", ") + n;
  return O.Value.empty() ? s : s + " " + O.Value;
}

// Text's lines, the first after Left (padded to the help column) and the others under it.
void WriteLines(std::ostream& Out, const std::string& Left, const std::string& Text) {
  std::istringstream lines(Text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    // The +2 keeps at least two blanks before the help: a Left of 31 characters is padded by 2,
    // while one of 32 goes on a line of its own.
    if (first && Left.size() + 2 <= kHelpColumn) {
      Out << Left << std::string(kHelpColumn - Left.size(), ' ') << line << "\n";
    } else {
      if (first) Out << Left << "\n";
      Out << std::string(kHelpColumn, ' ') << line << "\n";
    }
    first = false;
  }
  // An empty Text runs no loop, so Left is written alone on its line.
  if (first) Out << Left << "\n";
}

}  // namespace

TOptionTable::TOptionTable(std::string Intro) : FIntro(std::move(Intro)) {
  // The newline guarantees that the first option or note starts on a line of its own.
  if (!FIntro.empty() && FIntro.back() != '\n') FIntro += '\n';
}

void TOptionTable::Add(std::vector<std::string> Names, std::string Value, std::string Help, TOption::TTake Take) {
  FRows.push_back({TOption{std::move(Names), std::move(Value), std::move(Help), std::move(Take)}, {}});
}

void TOptionTable::AddSwitch(std::vector<std::string> Names, std::string Help, bool& Flag) {
  Add(std::move(Names), "", std::move(Help), [&Flag](const std::string&, TArgs&) { Flag = true; });
}

void TOptionTable::Note(std::string Text) { FRows.push_back({{}, std::move(Text)}); }

const TOption* TOptionTable::Find(const std::string& Name) const {
  // A linear scan where the first row holding the name wins; note rows have no names and never
  // match.
  for (const TRow& r : FRows)
    for (const std::string& n : r.Option.Names)
      if (n == Name) return &r.Option;
  return nullptr;
}

bool TOptionTable::Parse(TArgs& Args, std::ostream& Out, const std::function<void(const std::string&)>& Other) const {
  while (!Args.Done()) {
    const std::string arg = Args.Next();
    // Help is checked before Find, so it works without being registered; it ends parsing and
    // leaves the remaining arguments untaken.
    if (arg == kHelpNames[0] || arg == kHelpNames[1]) {
      Out << Help();
      return false;
    }
    if (const TOption* o = Find(arg))
      o->Take(arg, Args);
    else if (Other)
      Other(arg);
    else
      throw EUsage("unknown option: " + arg);
  }
  return true;
}

std::vector<std::string> TOptionTable::Names() const {
  std::vector<std::string> names;
  for (const TRow& r : FRows) names.insert(names.end(), r.Option.Names.begin(), r.Option.Names.end());
  names.insert(names.end(), kHelpNames.begin(), kHelpNames.end());
  return names;
}

std::string TOptionTable::Help() const {
  std::ostringstream out;
  out << FIntro;
  std::string left;  // options that share the line of the next one with help
  for (const TRow& r : FRows) {
    if (r.Option.Names.empty()) {
      std::istringstream lines(r.Note);
      for (std::string line; std::getline(lines, line);) out << "  " << line << "\n";
      continue;
    }
    left += "  " + OptionText(r.Option);
    if (r.Option.Help.empty()) continue;
    WriteLines(out, left, r.Option.Help);
    left.clear();
  }
  // Options still gathered at the end, with no later option carrying help, are written on their
  // own line.
  if (!left.empty()) WriteLines(out, left, "");
  WriteLines(out, "  " + OptionText({kHelpNames, "", "", {}}), "this help");
  return out.str();
}

}  // namespace trochodraw::cli
