/*
 * Turns pen sets to and from text, totals the colours a stroke record draws, and picks a given
 * number of pens among them. Pens are spread by seeding groups farthest-first in CIELAB and then
 * refining them by k-means. The results are sorted light to dark. PensFor chooses between the
 * given pens, spread pens or none. TPenMapper then sends each drawn colour to its nearest pen,
 * keeping every answer in FKnown for later calls.
 */
#include "vector/pen_set.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

namespace trochodraw {

namespace {

// Squared straight-line distance in CIELAB: enough for ranking and for group means, and cheaper
// than LabDifference.
double Distance2(const TLabColor& X, const TLabColor& Y) {
  const double l = X.L - Y.L, a = X.A - Y.A, b = X.B - Y.B;
  return l * l + a * a + b * b;
}

// On a tie the lower index wins; with Among empty the answer is 0.
size_t Nearest(const TLabColor& C, const std::vector<TLabColor>& Among) {
  size_t best = 0;
  double bestD = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < Among.size(); ++i) {
    const double d = Distance2(C, Among[i]);
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

}  // namespace

// Each comma-separated item must be a colour, so empty text or a trailing comma gives an empty
// item and throws.
std::vector<TColor> ParsePenSet(const std::string& Text) {
  std::vector<TColor> pens;
  size_t from = 0;
  while (true) {
    const size_t comma = Text.find(',', from);
    std::string item = Text.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    // An item of spaces alone becomes empty here and then fails the hex test.
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    if (!item.empty() && item[0] == '#') item.erase(0, 1);
    const bool hex = item.size() == 6 &&
                     std::all_of(item.begin(), item.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
    if (!hex) throw EDrawingError("Not a pen colour: \"" + item + "\" (use RRGGBB,RRGGBB,... in hexadecimal)");
    // Six hex digits fit in 24 bits; each shift and cast keeps one byte, red highest.
    const unsigned long v = std::stoul(item, nullptr, 16);
    const TColor c = RGBColor(static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v));
    if (std::find(pens.begin(), pens.end(), c) != pens.end())
      throw EDrawingError("The pen colour " + item + " is in the pen set twice");
    pens.push_back(c);
    // Checked after the push, so the (kMostPens + 1)th item is the one that throws.
    if (pens.size() > static_cast<size_t>(kMostPens))
      throw EDrawingError("A pen set holds at most " + std::to_string(kMostPens) + " pens");
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return pens;
}

std::string PenSetText(const std::vector<TColor>& Pens) {
  std::string text;
  for (const TColor c : Pens) {
    char item[8];
    std::snprintf(item, sizeof item, "%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    if (!text.empty()) text += ',';
    text += item;
  }
  return text;
}

std::vector<TPaletteColor> FigurePalette(const TStrokeRecord& Record, uint64_t KeepTicks) {
  std::vector<TPaletteColor> palette;
  std::unordered_map<TColor, size_t> at;
  const TStrokeRecord::TPrefix kept = KeepTicks ? Record.PrefixOfTicks(KeepTicks) : Record.Whole();
  for (size_t i = 0; i < kept.Polylines; ++i) {
    const TPolyline& p = Record.Polyline(i);
    // The last kept polyline may be cut short by the prefix: with First 90, Count 20 and 100 kept
    // points, only 10 points count.
    const size_t count = std::min<size_t>(p.Count, kept.Points - p.First);
    double length = 0.0;
    for (size_t k = 1; k < count; ++k) {
      const TStrokePoint a = Record.Point(p.First + k - 1), b = Record.Point(p.First + k);
      length += std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
    }
    // Inserts only on a colour's first sight, pointing at the next palette slot, so the palette
    // keeps first-appearance order and sums lengths per colour.
    const auto [it, fresh] = at.try_emplace(p.Color, palette.size());
    if (fresh) palette.push_back({p.Color, 0.0});
    palette[it->second].Length += length;
  }
  return palette;
}

std::vector<TColor> EvenlySpreadPens(const std::vector<TPaletteColor>& Palette, int Count) {
  std::vector<TColor> pens;
  if (Count <= 0 || Palette.empty()) return pens;
  std::vector<TLabColor> lab;
  lab.reserve(Palette.size());
  for (const TPaletteColor& p : Palette) lab.push_back(ColorToLab(p.Color));
  // With no more colours than pens, each colour becomes a pen.
  if (Palette.size() <= static_cast<size_t>(Count)) {
    for (const TPaletteColor& p : Palette) pens.push_back(p.Color);
    SortLightToDark(pens);
    return pens;
  }
  // Every colour counts once, however far it draws: the pens spread over the colours, not over
  // the ink. The groups start far apart (each next one the colour farthest from those taken).
  const size_t k = static_cast<size_t>(Count);
  TLabColor mean;
  for (const TLabColor& c : lab) mean = {mean.L + c.L, mean.A + c.A, mean.B + c.B};
  mean = {mean.L / double(lab.size()), mean.A / double(lab.size()), mean.B / double(lab.size())};
  std::vector<TLabColor> centres;
  std::vector<double> nearest(lab.size(), std::numeric_limits<double>::infinity());
  // The first centre is the colour farthest from the mean colour.
  size_t first = 0;
  for (size_t i = 0; i < lab.size(); ++i)
    if (Distance2(lab[i], mean) > Distance2(lab[first], mean)) first = i;
  centres.push_back(lab[first]);
  // nearest[i] holds colour i's squared distance to its closest centre so far; each pass folds in
  // only the newest centre and takes the colour farthest from all centres.
  while (centres.size() < k) {
    size_t far = 0;
    for (size_t i = 0; i < lab.size(); ++i) {
      nearest[i] = std::min(nearest[i], Distance2(lab[i], centres.back()));
      if (nearest[i] > nearest[far]) far = i;
    }
    centres.push_back(lab[far]);
  }
  std::vector<size_t> group(lab.size(), 0);
  // At most 50 k-means rounds. group starts all 0, so round 0 may report nothing moved; the round
  // > 0 test keeps it from stopping there.
  for (int round = 0; round < 50; ++round) {
    bool moved = false;
    for (size_t i = 0; i < lab.size(); ++i) {
      const size_t g = Nearest(lab[i], centres);
      moved |= g != group[i];
      group[i] = g;
    }
    std::vector<TLabColor> sum(k);
    std::vector<size_t> n(k, 0);
    for (size_t i = 0; i < lab.size(); ++i) {
      TLabColor& s = sum[group[i]];
      s = {s.L + lab[i].L, s.A + lab[i].A, s.B + lab[i].B};
      ++n[group[i]];
    }
    // A group left empty keeps its old centre.
    for (size_t g = 0; g < k; ++g)
      if (n[g]) centres[g] = {sum[g].L / double(n[g]), sum[g].A / double(n[g]), sum[g].B / double(n[g])};
    if (!moved && round > 0) break;
  }
  // A pen is a colour the figure has: the one nearest its group's middle.
  for (const TLabColor& c : centres) {
    const TColor color = Palette[Nearest(c, lab)].Color;
    // Two centres can land on the same palette colour; the repeat is dropped, so fewer than Count
    // pens can come back.
    if (std::find(pens.begin(), pens.end(), color) == pens.end()) pens.push_back(color);
  }
  SortLightToDark(pens);
  return pens;
}

void SortLightToDark(std::vector<TColor>& Pens) {
  // Stable, so pens of equal lightness keep their given order.
  std::stable_sort(Pens.begin(), Pens.end(), [](TColor A, TColor B) { return ColorToLab(A).L > ColorToLab(B).L; });
}

std::vector<TColor> PensFor(const TStrokeRecord& Record, const TExportOptions& Options) {
  // Given pens take precedence over a pen count; with neither, the result is empty.
  if (!Options.Pens.empty()) return Options.Pens;
  if (Options.PenCount > 0) return EvenlySpreadPens(FigurePalette(Record, Options.KeepTicks), Options.PenCount);
  return {};
}

TPenMapper::TPenMapper(std::vector<TColor> Pens) : FPens(std::move(Pens)) {
  for (const TColor c : FPens) FLab.push_back(ColorToLab(c));
}

size_t TPenMapper::PenOf(TColor Color) {
  const auto it = FKnown.find(Color);
  if (it != FKnown.end()) return it->second;
  // Pens are matched by CIEDE2000 here, not the plain Lab distance used to spread them; on a tie
  // the earlier pen wins.
  const TLabColor lab = ColorToLab(Color);
  size_t best = 0;
  double bestD = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < FLab.size(); ++i) {
    const double d = LabDifference(lab, FLab[i]);
    if (d < bestD) bestD = d, best = i;
  }
  FKnown.emplace(Color, best);
  return best;
}

}  // namespace trochodraw
