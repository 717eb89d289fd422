/*
 * Checks the pattern file format from both sides. A list written by WritePatternFile must come
 * back equal from ReadPatternFile and LoadPatterns under either decimal separator. A write
 * replaces the whole file, and a write that fails leaves the old file as it was. A broken file is
 * refused with an EPatternExchange whose message names its first fault. The tests also drive
 * TPatternListEditor::AppendPatterns through TNoHost: the grown list is saved to the library file,
 * the combo keeps the entry it shows, and nothing changes when the save throws.
 */
#include "explore/pattern_exchange.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "patterns/pattern_file.h"
#include "patterns/pattern_list_editor.h"
#include "support/run_command.h"
#include "support/text_file.h"

using namespace trochodraw;
using trochodraw::testing::ReadText;
using trochodraw::testing::TTempDir;
using trochodraw::testing::WriteText;

namespace {

// The built-in library and entries that stretch the format: odd mode bytes, signs, tiny and
// large numbers, names with the characters an INI line gives meaning to.
TPatternArray Library() {
  // Every comparison calls Library() again rather than keeping one copy, so equal results depend
  // on each call building the same list.
  TPatternArray list = DefaultPatterns();
  TPattern odd;
  // The name holds '=', brackets, ';' and non-ASCII bytes, all of which must survive being written
  // as an INI value and read back.
  odd.Name = "Odd = [one]; \xC3\xA9t\xC3\xA9";
  // 255 is the top of the range the reader accepts for a mode byte; the broken-file cases show 300
  // refused.
  odd.ArmMode = 255;
  odd.PlanetMode = 7;
  odd.Radius1 = 1e-6;
  // A fifteen-digit whole number, together with the 1e-6 above, checks that the number text keeps
  // full precision in both directions.
  odd.Radius2 = 123456789012345;
  odd.RPM1 = -99.95;
  odd.Scale = 0.1;
  odd.OffsetX = -1.5e20;
  odd.Angle2A = 359.9;
  list.push_back(odd);
  list.push_back(TPattern{});  // empty name, all zero
  return list;
}

TEST(PatternExchangeTest, WritingAndReadingGiveTheLibraryBackExactly) {
  TTempDir dir;
  // Runs once with '.' and once with ',' as the first format setting, with the other character as
  // the second, and writes each run to its own file.
  for (char separator : {'.', ','}) {
    const TFormatSettings fs{separator, separator == '.' ? ',' : '.'};
    const std::string name = dir.File(std::string("shared") + separator + ".ini");
    WritePatternFile(name, Library(), fs);
    EXPECT_EQ(ReadPatternFile(name, fs), Library()) << "separator " << separator;
    // The library's own reading takes it the same way.
    TPatternArray loaded;
    // LoadPatterns returns how many patterns it loaded, which here must be the whole library.
    EXPECT_EQ(LoadPatterns(loaded, name, fs), static_cast<int>(Library().size()));
    EXPECT_EQ(loaded, Library());
  }
}

TEST(PatternExchangeTest, AnExportReplacesTheWholeFile) {
  TTempDir dir;
  const std::string name = dir.File("old.ini");
  // The old file has an unrelated section and a larger stale Count with a Name29 entry; none of it
  // may outlive the export.
  WriteText(name, "[Other]\nKeep=me\n[Patterns]\nCount=30\nName29=Stale\n");
  const TPatternArray two(DefaultPatterns().begin(), DefaultPatterns().begin() + 2);
  WritePatternFile(name, two, {});
  const std::string text = ReadText(name);
  EXPECT_EQ(text.find("Stale"), std::string::npos);
  EXPECT_EQ(text.find("Keep"), std::string::npos);
  // rfind with position 0 equals 0 only when the text starts with this prefix: the section header,
  // the new Count, then the first default pattern's name key.
  EXPECT_EQ(text.rfind("[Patterns]\nCount=2\nName0=Mobius\n", 0), 0u) << text;
  EXPECT_EQ(ReadPatternFile(name, {}), two);
  // PatternFileText yields exactly the bytes that WritePatternFile put on disk.
  EXPECT_EQ(PatternFileText(two, {}), text);
}

TEST(PatternExchangeTest, AFileThatCannotBeWrittenStaysAsItWas) {
  TTempDir dir;
  const std::string name = dir.File("locked.ini");
  WriteText(name, "precious");
  ::chmod(name.c_str(), 0444);
  // Read-only permissions make the open for writing fail, so the write must throw, and the next
  // line checks that the old content was not truncated.
  EXPECT_THROW(WritePatternFile(name, DefaultPatterns(), {}), EPatternExchange);
  EXPECT_EQ(ReadText(name), "precious");
  // The temporary directory's own path names a folder, and writing a pattern file there must also
  // throw.
  EXPECT_THROW(WritePatternFile(dir.Path().string(), DefaultPatterns(), {}), EPatternExchange) << "a folder";
}

TEST(PatternExchangeTest, BrokenFilesAreRefusedWithTheFirstFault) {
  TTempDir dir;
  // A whole, good pattern 0 to build broken files from.
  std::string good = PatternFileText({DefaultPatterns()[11]}, {});
  // Makes a broken copy of the good text by replacing the first occurrence of From with To; the
  // EXPECT_NE reports a From that the good text does not contain.
  const auto with = [&](const std::string& From, const std::string& To) {
    std::string t = good;
    const size_t at = t.find(From);
    EXPECT_NE(at, std::string::npos) << From;
    return t.replace(at, From.size(), To);
  };
  struct Case {
    std::string Text;
    std::string Message;
  };
  // Pattern numbers in the messages count from 1 and key suffixes from 0, so pattern 2 is key
  // Name1. Count=2 over a single pattern fails on the missing second name, and a Count that is
  // zero or not a number reads as no patterns.
  const Case cases[] = {
      {"", "broken.ini is not a pattern file: it has no [Patterns] section with a Count"},
      {"\x89PNG\r\n\x1a\n\x00\x00binary",
       "broken.ini is not a pattern file: it has no [Patterns] section with a Count"},
      {with("Count=1", "Count=0"), "broken.ini holds no patterns (Count is \"0\")"},
      {with("Count=1", "Count=many"), "broken.ini holds no patterns (Count is \"many\")"},
      {with("Count=1", "Count=20000"), "broken.ini says it holds 20000 patterns, more than 10000"},
      {with("Count=1", "Count=2"), "broken.ini: pattern 2 has no name (key Name1)"},
      {with("Radius10=54\n", ""), "broken.ini: pattern 1 has no Radius1 (key Radius10)"},
      {with("RPM20=-40", "RPM20=-40,5"),
       "broken.ini: pattern 1 has RPM2 \"-40,5\", not a number written with \".\" as decimal separator (key RPM20)"},
      {with("Scale0=1.5", "Scale0="),
       "broken.ini: pattern 1 has Scale \"\", not a number written with \".\" as decimal separator (key Scale0)"},
      {with("PlanetMode0=2", "PlanetMode0=300"),
       "broken.ini: pattern 1 has PlanetMode \"300\", not a whole number from 0 to 255 (key PlanetMode0)"},
  };
  const std::string name = dir.File("broken.ini");
  // All cases reuse one file name, so every message begins with broken.ini.
  for (const Case& c : cases) {
    WriteText(name, c.Text);
    try {
      ReadPatternFile(name, {});
      // Reaching this line means the reader accepted a file it should have refused.
      ADD_FAILURE() << "accepted: " << c.Text;
    } catch (const EPatternExchange& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
  // A missing file and a folder are refused with the same exception type.
  EXPECT_THROW(ReadPatternFile(dir.File("missing.ini"), {}), EPatternExchange);
  EXPECT_THROW(ReadPatternFile(dir.Path().string(), {}), EPatternExchange);
}

// A host that captures an empty pattern and applies nothing, so the editor runs without a window.
class TNoHost : public TPatternHost {
 public:
  TPattern CapturePattern() override { return {}; }
  void ApplyPattern(const TPattern&) override {}
};

TEST(PatternExchangeTest, AppendingChangesNothingWhenTheLibraryCannotBeWritten) {
  TTempDir dir;
  TPatternArray list(DefaultPatterns().begin(), DefaultPatterns().begin() + 3);
  TNoHost host;
  TPatternListEditor editor(list, host);
  editor.PatternFileName = dir.File("Gyrotracer.ini");
  // Selects entry 1, the choice that AppendPatterns must leave in place.
  editor.FillPatternCombo(1);
  const TPatternArray more(DefaultPatterns().begin() + 10, DefaultPatterns().begin() + 12);
  // Adds entries 10 and 11 after the three entries and saves the library to PatternFileName.
  editor.AppendPatterns(more);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[3], more[0]);
  EXPECT_EQ(editor.ComboItems().size(), 5u);
  EXPECT_EQ(editor.ComboIndex(), 1) << "the combo keeps its choice";
  TPatternArray saved;
  // What is on disk afterwards matches the five-entry list.
  LoadPatterns(saved, editor.PatternFileName, {});
  EXPECT_EQ(saved, list);

  // A library file that is a folder cannot be written: the list stays at five.
  editor.PatternFileName = dir.Path().string();
  // The folder path makes the save throw. The list and the combo both stay at five entries.
  EXPECT_THROW(editor.AppendPatterns(more), std::exception);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(editor.ComboItems().size(), 5u);
}

TEST(PatternExchangeTest, AppendingLeavesTheComboOnThePatternItShows) {
  TTempDir dir;
  TPatternArray list(DefaultPatterns().begin(), DefaultPatterns().begin() + 4);
  TNoHost host;
  TPatternListEditor editor(list, host);
  editor.PatternFileName = dir.File("Gyrotracer.ini");
  // The combo shows entry 2 before the grid is touched.
  editor.FillPatternCombo(2);
  // The Settings grid on row 3 (a new pattern there would go before entry 2), and entry 2
  // moved up: until the dialog closes the combo lists the old order.
  ASSERT_TRUE(editor.SelectCell(1, 3));
  ASSERT_TRUE(editor.MoveUp());
  // A snapshot taken after MoveUp, while the combo still lists the old order.
  const std::vector<std::string> shown = editor.ComboItems();
  const TPatternArray more = {DefaultPatterns()[10]};
  editor.AppendPatterns(more);
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[4], more[0]) << "at the end, not at the grid's row";
  std::vector<std::string> want = shown;
  want.push_back(more[0].Name);
  EXPECT_EQ(editor.ComboItems(), want);
  // The combo stays on index 2, which still shows default entry 2's name and not the entry that
  // moved into that row.
  EXPECT_EQ(editor.ComboIndex(), 2);
  EXPECT_EQ(editor.ComboItems()[2], DefaultPatterns()[2].Name);
  EXPECT_EQ(editor.RowCount(), 11) << "still the ten rows a short list has, and the header";
  // Row 0 is the header and rows 1 to 4 the old entries, so the appended pattern's name lands in
  // row 5.
  EXPECT_EQ(editor.CellText(1, 5), more[0].Name);
}

}  // namespace
