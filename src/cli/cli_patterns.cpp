/*
 * Implements the patterns command and the library helpers the other commands share.
 * SystemFormatSettings reads the locale's separators. LoadPatternLibrary opens the given or
 * default library and falls back to the built-in patterns. RunPatterns lets the option table take
 * --patterns-file and --quiet and sends every other word to a callback that picks one verb and at
 * most one argument after it. Once it has checked that the verb has what it needs, it loads the
 * library and lists, shows, imports or exports. Usage mistakes exit with 2 and other failures with
 * 1.
 */
#include "cli/cli_patterns.h"

#include <QLocale>
#include <iostream>

#include "cli/cli_option_table.h"
#include "cli/cli_status.h"
#include "explore/pattern_exchange.h"
#include "patterns/pattern_file.h"
#include "patterns/properties_text.h"

namespace trochodraw::cli {

namespace {

const char* const kIntro =
    "usage: trochodraw-cli patterns [--patterns-file PATH] list|show INDEX|show-all|import FILE|export FILE\n"
    "  list                           the names of the library, one per line with their index\n"
    "  show INDEX                     the properties of one pattern\n"
    "  show-all                       the properties of every pattern, one line each\n"
    "  import FILE                    add every pattern of the pattern file FILE to the end of\n"
    "                                 the library and write the library; a faulty FILE changes\n"
    "                                 nothing\n"
    "  export FILE                    write the library as a pattern file of its own (replaced\n"
    "                                 whole)\n";

struct TPatternsOptions {
  std::string FileName;
  bool Quiet = false;
};

TOptionTable PatternsOptions(TPatternsOptions& o) {
  TOptionTable t(kIntro);
  t.Add({"--patterns-file"}, "PATH", "the pattern library (default: the user's Gyrotracer.ini)",
        [&o](const std::string& O, TArgs& A) { o.FileName = A.Value(O); });
  AddQuietOption(t, o.Quiet);
  return t;
}

// A one-byte separator; a blank-like one (such as a no-break space) becomes a blank.
char Separator(const QString& S, char Fallback) {
  // A separator longer than one character gets the fallback, and so does a non-ASCII one that is
  // not a space; a no-break space, for example, becomes ' '.
  if (S.size() != 1) return Fallback;
  const QChar c = S.at(0);
  if (c.unicode() > 32 && c.unicode() < 127) return static_cast<char>(c.unicode());
  return c.isSpace() ? ' ' : Fallback;
}

int ParseIndex(const std::string& Text, size_t Count) {
  int64_t v = 0;
  // Text containing '$' is refused even if TryStrToInt64 accepts it. For example, with 5 patterns,
  // 4 is taken, while 5 or -1 gives EUsage naming the count.
  if (!TryStrToInt64(Text, v) || Text.find('$') != std::string::npos || v < 0 || v >= static_cast<int64_t>(Count))
    throw EUsage("no pattern " + Text + " (the library holds " + std::to_string(Count) + ", from 0)");
  return static_cast<int>(v);
}

}  // namespace

TFormatSettings SystemFormatSettings() {
  const QLocale locale = QLocale::system();
  TFormatSettings fs;
  fs.DecimalSeparator = Separator(locale.decimalPoint(), '.');
  fs.ThousandSeparator = Separator(locale.groupSeparator(), ',');
  return fs;
}

TPatternArray LoadPatternLibrary(const std::string& FileName, const TFormatSettings& FS) {
  // An empty name means the default library file, here and again in import.
  const std::string path = FileName.empty() ? DefaultPatternFileName() : FileName;
  const TIniFile file(path, FS);
  // Only a named file has to exist; a missing default file is no usage error.
  if (!FileName.empty() && !file.Exists()) throw EUsage("no pattern file " + path);
  if (file.ReadFailed()) throw std::runtime_error("Cannot read pattern file " + path);
  TPatternArray list;
  // When the file yields no patterns (LoadPatterns returns 0 or less), the built-in list takes its
  // place.
  if (LoadPatterns(list, file) <= 0) list = DefaultPatterns();
  return list;
}

TCommandOptions PatternsCommandOptions() {
  TPatternsOptions o;
  return PatternsOptions(o).Summary();
}

int RunPatterns(int argc, char** argv) {
  TPatternsOptions o;
  std::string verb, index;
  TPatternArray list;
  const TFormatSettings fs = SystemFormatSettings();
  try {
    TArgs a(argc, argv, 1);
    // The first verb word sets verb. The next word after show, import or export fills index, so
    // "show 3" gives index 3. Anything else, such as a second verb or a word after list, is a
    // usage error. Options may come before, between or after these words.
    const bool go = PatternsOptions(o).Parse(a, std::cout, [&](const std::string& arg) {
      if ((verb == "show" || verb == "import" || verb == "export") && index.empty())
        index = arg;
      else if (verb.empty() &&
               (arg == "list" || arg == "show" || arg == "show-all" || arg == "import" || arg == "export"))
        verb = arg;
      else
        throw EUsage("unexpected argument: " + arg);
    });
    if (!go) return 0;
    if (verb.empty()) throw EUsage("needs list, show INDEX, show-all, import FILE or export FILE");
    if (verb == "show" && index.empty()) throw EUsage("show needs an INDEX");
    if ((verb == "import" || verb == "export") && index.empty()) throw EUsage(verb + " needs a FILE");
    // The library is read only after the arguments have been checked, so a usage mistake never
    // opens it.
    list = LoadPatternLibrary(o.FileName, fs);
    std::string memo;
    if (verb == "import") {
      // The import file is read before the list changes or anything is saved, so if reading
      // throws, the library file is not written.
      const TPatternArray more = ReadPatternFile(index, fs);
      const std::string library = o.FileName.empty() ? DefaultPatternFileName() : o.FileName;
      list.insert(list.end(), more.begin(), more.end());
      SavePatterns(list, library, fs);
      StatusStream(o.Quiet) << "imported " << more.size() << " patterns from " << index << " into " << library << " ("
                            << list.size() << " now)\n";
    } else if (verb == "export") {
      WritePatternFile(index, list, fs);
      StatusStream(o.Quiet) << "exported " << list.size() << " patterns to " << index << "\n";
    } else if (verb == "list") {
      for (size_t i = 0; i < list.size(); ++i) std::cout << i << '\t' << list[i].Name << '\n';
    } else if (verb == "show") {
      // The index is checked only here, once the library's count is known.
      AppendPatternProperties(memo, list[static_cast<size_t>(ParseIndex(index, list.size()))], fs, "\n");
    } else {
      AppendAllPatternProperties(memo, list, fs, "\n");
    }
    // The memo stays empty for list, import and export, so this writes nothing for them.
    std::cout << memo << std::flush;
  } catch (const EUsage& e) {
    std::cerr << "trochodraw-cli patterns: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli patterns: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trochodraw::cli
