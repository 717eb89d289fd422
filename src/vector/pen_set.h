#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/color.h"
#include "vector/export_options.h"
#include "vector/lab_colour.h"
#include "vector/stroke_record.h"

namespace trochodraw {

// "RRGGBB,RRGGBB,..." (hexadecimal, any case, each with or without a leading #): 1 to kMostPens
// different colours, in the order they are to be plotted. Throws EDrawingError.
std::vector<TColor> ParsePenSet(const std::string& Text);
// The other way: "FFFF00,00C0FF".
std::string PenSetText(const std::vector<TColor>& Pens);

// A colour the figure draws with, and how far it draws (figure pixels).
struct TPaletteColor {
  TColor Color = clBlack;
  double Length = 0.0;
};
// The colours of the record's first KeepTicks ticks (0: all of it), in the order they first appear.
std::vector<TPaletteColor> FigurePalette(const TStrokeRecord& Record, uint64_t KeepTicks = 0);

// Count colours of Palette spread evenly over it as the eye sees it (each the palette colour
// nearest the middle of one of Count groups of like colours), light to dark. Fewer when the
// palette has fewer colours.
std::vector<TColor> EvenlySpreadPens(const std::vector<TPaletteColor>& Palette, int Count);
// Lightest first (CIELAB lightness): a dark pen drawn last covers what a light one left.
void SortLightToDark(std::vector<TColor>& Pens);

// The pens a drawing of Record with Options uses: Options.Pens as given, or Options.PenCount
// pens spread over the figure's colours; empty when the drawing takes every colour as a pen.
std::vector<TColor> PensFor(const TStrokeRecord& Record, const TExportOptions& Options);

// Finds the pen whose colour looks nearest to a colour (CIEDE2000), remembering the answers:
// a gradient figure has many segments but only some thousands of colours.
class TPenMapper {
 public:
  explicit TPenMapper(std::vector<TColor> Pens);
  // The pen's index in the set.
  size_t PenOf(TColor Color);
  TColor ColorOf(TColor Color) { return FPens[PenOf(Color)]; }
  const std::vector<TColor>& Pens() const { return FPens; }

 private:
  std::vector<TColor> FPens;
  std::vector<TLabColor> FLab;
  std::unordered_map<TColor, size_t> FKnown;
};

}  // namespace trochodraw
