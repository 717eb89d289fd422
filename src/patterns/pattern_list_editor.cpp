/*
 * Models the pattern grid of the Settings dialog and the main window's pattern combo over a list
 * held by reference, where grid row r stands for entry r - 1. Each edit takes its position from
 * FRow, changes FList and then calls UpdateGridRowCount and FillPatternCombo, so the grid's row
 * count and the combo's items follow the list; row changes are reported through OnGridChanged and
 * refills through OnComboChanged. The host supplies the machine's current setting through
 * CapturePattern and takes a chosen one back through ApplyPattern, then PatternApplied.
 * InitialisePatterns fills the list and the combo at start-up; ShowSettings and FormClose open and
 * close a Settings session, and FormClose writes the file and refills the combo from the edited
 * list.
 */
#include "patterns/pattern_list_editor.h"

#include <algorithm>
#include <utility>

#include "patterns/pattern_file.h"

namespace trochodraw {

TPatternListEditor::TPatternListEditor(TPatternArray& List, TPatternHost& Host) : FList(List), FHost(Host) {}

// Row 0, the header, and the padding rows past the last entry all give -1.
int TPatternListEditor::CurrentIndex() const {
  return FRow >= 1 && FRow <= static_cast<int>(FList.size()) ? FRow - 1 : -1;
}

void TPatternListEditor::GridChanged() {
  if (OnGridChanged) OnGridChanged();
}

void TPatternListEditor::SetRow(int R) {
  FRow = R;
  GridChanged();
}

bool TPatternListEditor::SelectCell(int /*Col*/, int R) {
  // Refuses the header, rows past the list and rows past the grid; with 3 patterns and 11 rows,
  // row 4 is shown but cannot become current.
  if (R < 1 || R >= static_cast<int>(FList.size()) + 1 || R >= FRowCount) return false;
  SetRow(R);
  return true;
}

void TPatternListEditor::UpdateGridRowCount() {
  // With 3 entries this gives 11 rows (10 plus the header); with 14 entries it gives 15.
  FRowCount = std::max(static_cast<int>(FList.size()), kMinGridRows) + 1;
  // The grid keeps its current and top rows inside its rows.
  if (FRow >= FRowCount) FRow = FRowCount - 1;
  // The clamp's upper bound is at least 1, because FRowCount is never below kMinGridRows + 1.
  FTopRow = std::clamp(FTopRow, 1, FRowCount - 1);
  GridChanged();
}

std::string TPatternListEditor::CellText(int Col, int R) const {
  if (R == 0) return Col == 0 ? "#" : "Description";
  if (R < 1 || R > static_cast<int>(FList.size())) return "";
  return Col == 0 ? std::to_string(R) : FList[static_cast<size_t>(R - 1)].Name;
}

bool TPatternListEditor::CanEditCell(int Col, int R) const {
  return Col == 1 && R >= 1 && R <= static_cast<int>(FList.size());
}

std::string TPatternListEditor::GetEditText(int Col, int R) const {
  return CanEditCell(Col, R) ? FList[static_cast<size_t>(R - 1)].Name : "";
}

void TPatternListEditor::SetEditText(int Col, int R, const std::string& Text) {
  if (CanEditCell(Col, R)) FList[static_cast<size_t>(R - 1)].Name = Text;
}

void TPatternListEditor::InsertCurrentPattern(const std::string& Name) {
  TPattern p = FHost.CapturePattern();
  p.Name = Name;
  InsertPattern(std::move(p));
}

void TPatternListEditor::InsertPattern(TPattern P) {
  const int oldLength = static_cast<int>(FList.size());
  // With row 3 current, at is 2: the new pattern goes before entry 2, takes row 3, and the old
  // entry moves to row 4.
  int at = FRow - 1;
  // The header row appends; so does a row beyond the end, which could hold no pattern.
  if (at < 0 || at > oldLength) at = oldLength;
  FList.insert(FList.begin() + at, std::move(P));
  UpdateGridRowCount();
  // Selects the new entry in the combo without applying it to the machine.
  FillPatternCombo(at);
}

bool TPatternListEditor::OverwriteCurrentPattern() {
  const int i = CurrentIndex();
  if (i < 0) return false;
  TPattern p = FHost.CapturePattern();
  // The entry keeps its name; only its setting is replaced.
  p.Name = FList[static_cast<size_t>(i)].Name;
  FList[static_cast<size_t>(i)] = std::move(p);
  UpdateGridRowCount();
  FillPatternCombo(i);
  return true;
}

bool TPatternListEditor::MoveUp() {
  const int a = FRow - 1;
  // The first entry (a = 0) and rows without a pattern cannot move up; from row 3, entry 2 swaps
  // with entry 1 and row 2 becomes current, so the selection follows the moved pattern.
  if (a < 1 || a > static_cast<int>(FList.size()) - 1) return false;
  std::swap(FList[static_cast<size_t>(a - 1)], FList[static_cast<size_t>(a)]);
  SetRow(a);
  return true;
}

bool TPatternListEditor::MoveDown() {
  const int b = FRow - 1;
  // The last entry, the header and the padding rows cannot move down; from row 2, entry 1 swaps
  // with entry 2 and row 3 becomes current.
  if (b < 0 || b >= static_cast<int>(FList.size()) - 1) return false;
  std::swap(FList[static_cast<size_t>(b)], FList[static_cast<size_t>(b + 1)]);
  SetRow(b + 2);
  return true;
}

bool TPatternListEditor::DeleteCurrentPattern() {
  const int i = CurrentIndex();
  if (i < 0) return false;
  // FRow stays where it was, so deleting the last entry leaves the current row on a padding row,
  // where CurrentIndex gives -1 until another row is chosen.
  FList.erase(FList.begin() + i);
  UpdateGridRowCount();
  return true;
}

std::string TPatternListEditor::OverwriteWarning() const {
  const int i = CurrentIndex();
  return i < 0 ? "" : "About to overwrite: " + FList[static_cast<size_t>(i)].Name;
}

std::string TPatternListEditor::DeleteWarning() const {
  const int i = CurrentIndex();
  return i < 0 ? "" : "About to delete: " + FList[static_cast<size_t>(i)].Name;
}

bool TPatternListEditor::FindNext(const std::string& Text) {
  // The first search includes the current pattern; with the header current it starts at the top.
  const int start = std::max(FFirstFind ? FRow - 1 : FRow, 0);
  FFirstFind = false;
  for (int i = start; i < static_cast<int>(FList.size()); ++i) {
    if (FList[static_cast<size_t>(i)].Name == Text) {
      SetRow(i + 1);
      return true;
    }
  }
  return false;
}

void TPatternListEditor::FillPatternCombo(int I) {
  // The items are copies of the names, so later edits of FList do not reach the combo until the
  // next fill.
  FComboItems.clear();
  for (const TPattern& p : FList) FComboItems.push_back(p.Name);
  // An index outside the items, such as 0 on an empty list, leaves nothing chosen.
  FComboIndex = I >= 0 && I < static_cast<int>(FComboItems.size()) ? I : -1;
  if (OnComboChanged) OnComboChanged();
}

void TPatternListEditor::PatternComboSelect(int I) {
  FComboIndex = I >= 0 && I < static_cast<int>(FComboItems.size()) ? I : -1;
  // An index that is out of range becomes -1, for which ApplyPatternAt does nothing.
  ApplyPatternAt(FComboIndex);
}

int TPatternListEditor::ComboCompletion(const std::string& Typed) const {
  // An empty prefix would match the first item, so it is refused here.
  if (Typed.empty()) return -1;
  for (size_t i = 0; i < FComboItems.size(); ++i)
    if (NameStartsIgnoringCase(FComboItems[i], Typed)) return static_cast<int>(i);
  return -1;
}

int TPatternListEditor::FindName(const std::string& Name) const {
  // Two passes make an exact match win over an earlier one that differs only in case: in the list
  // "loop", "Loop", a search for "Loop" gives 1.
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i].Name == Name) return static_cast<int>(i);
  for (size_t i = 0; i < FList.size(); ++i)
    if (SameNameIgnoringCase(FList[i].Name, Name)) return static_cast<int>(i);
  return -1;
}

void TPatternListEditor::ApplyPatternAt(int I) {
  if (I < 0 || I >= static_cast<int>(FList.size())) return;
  const TPattern p = FList[static_cast<size_t>(I)];  // the host's handlers may change the list
  FHost.ApplyPattern(p);
  FHost.PatternApplied();
}

void TPatternListEditor::InitialisePatterns() {
  // A count of zero or less replaces whatever FList holds with a copy of the built-in list.
  if (LoadPatterns(FList, PatternFileName, FormatSettings) <= 0) FList = DefaultPatterns();
  FillPatternCombo(0);
  // FComboIndex is 0 unless the list is empty, in which case it is -1 and nothing is applied.
  ApplyPatternAt(FComboIndex);
}

void TPatternListEditor::SavePattern(const std::string& Name) {
  // The list changes first; SavePatterns then writes the whole list, the new entry included.
  InsertCurrentPattern(Name);
  SavePatterns(FList, PatternFileName, FormatSettings);
}

void TPatternListEditor::AppendPatterns(const TPatternArray& More) {
  const size_t oldLength = FList.size();
  FList.insert(FList.end(), More.begin(), More.end());
  try {
    SavePatterns(FList, PatternFileName, FormatSettings);
  } catch (...) {
    // Truncating to the old length removes exactly the appended entries; the grid and the combo
    // have not been touched yet, so they still match the list.
    FList.resize(oldLength);
    throw;
  }
  UpdateGridRowCount();
  // The combo keeps its items and its choice, the pattern the machine runs; while the Settings
  // dialog has moved or deleted entries its items are those of the last fill, and the new
  // names go after them until the dialog closes and refills it.
  for (const TPattern& p : More) FComboItems.push_back(p.Name);
  if (OnComboChanged) OnComboChanged();
}

void TPatternListEditor::ShowSettings() {
  UpdateGridRowCount();
  FRow = std::clamp(FComboIndex + 1, 0, FRowCount - 1);
  // Scrolls the current row to the top; with the header current the top row is 1.
  FTopRow = std::max(FRow, 1);
  GridChanged();
}

void TPatternListEditor::FormClose() {
  SavePatterns(FList, PatternFileName, FormatSettings);
  int i = FRow - 1;
  // The header or a padding row falls back to the first entry; with 3 entries and row 7 current,
  // index 0 is chosen.
  if (i < 0 || i > static_cast<int>(FList.size()) - 1) i = 0;
  FillPatternCombo(i);
}

}  // namespace trochodraw
