/*
 * Writes a stroke record as a vector drawing. The format comes from the file name or from the
 * caller; the document is built once from the record and options, encoded to bytes, and written
 * atomically. The outcome is summarised in a TExportResult with counts, plot statistics and notes.
 * EstimatePlot builds the same document only to measure it, and PeriodCutOf compares the record
 * with the machine's figure period.
 */
#include "vector/export_drawing.h"

#include <algorithm>
#include <cctype>

#include "imagefiles/file_io.h"
#include "machine/figure_period.h"
#include "vector/gcode_writer.h"
#include "vector/hpgl_writer.h"
#include "vector/pdf_writer.h"
#include "vector/svg_writer.h"
#include "vector/vector_document.h"

namespace trochodraw {

TDrawingFormat DrawingFormatOf(const std::string& FileName) {
  const auto dot = FileName.find_last_of('.');
  const auto slash = FileName.find_last_of('/');
  // A dot before the last slash belongs to a directory name, so "a.b/file" has no extension.
  std::string ext = dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : FileName.substr(dot);
  // Passing unsigned char to tolower avoids undefined behaviour for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".svg") return dfSVG;
  if (ext == ".pdf") return dfPDF;
  if (ext == ".hpgl" || ext == ".plt") return dfHPGL;
  if (ext == ".gcode" || ext == ".nc") return dfGCode;
  throw EDrawingError("Unknown drawing format: " + FileName + " (use .svg, .pdf, .hpgl, .plt, .gcode or .nc)");
}

const char* DrawingFormatName(TDrawingFormat Format) {
  switch (Format) {
    case dfPDF:
      return "PDF";
    case dfHPGL:
      return "HPGL";
    case dfGCode:
      return "G-code";
    // Every other value, dfSVG included, is named SVG.
    default:
      return "SVG";
  }
}

TPeriodCut PeriodCutOf(const TStrokeRecord& Record, const TTickSettings& Settings) {
  const TFigurePeriod period = FigurePeriod(Settings);
  TPeriodCut cut;
  // The cut counts as exact only for a moving machine with an exact, positive period.
  cut.Exact = period.Moves && period.Exact && period.Ticks > 0;
  cut.PeriodTicks = period.Ticks;
  cut.RecordedTicks = Record.TicksRecorded();
  return cut;
}

TPlotStatistics EstimatePlot(const TStrokeRecord& Record, const TExportOptions& Options,
                             const TDrawingProgress& Progress) {
  TExportOptions o = Options;
  // The plot is always estimated in plotter mode, whatever the caller's options say.
  o.Plotter = true;
  ValidateExportOptions(o);
  return PlotStatistics(BuildVectorDocument(Record, o, Progress), o.Motion);
}

TExportResult ExportDrawing(const TStrokeRecord& Record, const TExportOptions& Options, const std::string& FileName,
                            const TDrawingProgress& Progress) {
  return ExportDrawingAs(Record, Options, FileName, DrawingFormatOf(FileName), Progress);
}

TExportResult ExportDrawingAs(const TStrokeRecord& Record, const TExportOptions& Options, const std::string& FileName,
                              TDrawingFormat Format, const TDrawingProgress& Progress) {
  TExportOptions options = Options;
  // HPGL and G-code always use the plotter page; SVG and PDF follow the caller's choice.
  if (IsMachineFormat(Format)) options.Plotter = true;
  // Validation and building both happen before the file is touched, so bad options or a cancel
  // leave the old file in place.
  ValidateExportOptions(options);
  const TVectorDocument doc = BuildVectorDocument(Record, options, Progress);
  std::vector<uint8_t> data;
  if (Format == dfPDF) {
    data = EncodePDF(doc);
  } else {
    const std::string text = Format == dfHPGL    ? EncodeHPGL(doc)
                             : Format == dfGCode ? EncodeGCode(doc, options.Motion)
                                                 : EncodeSVG(doc);
    data.assign(text.begin(), text.end());
  }
  // A write failure throws here, before any result is built.
  WriteFileAtomically(FileName, data);
  TExportResult r;
  r.Paths = doc.PathCount();
  r.Segments = Record.SegmentCount();
  if (options.KeepTicks) {
    // The segments of the part kept, less those that drew nothing (not stored).
    const TStrokeRecord::TPrefix kept = Record.PrefixOfTicks(options.KeepTicks);
    uint64_t segments = 0;
    for (size_t i = 0; i < kept.Polylines; ++i) {
      const TPolyline& p = Record.Polyline(i);
      // A polyline of n points has n - 1 segments, and the last kept polyline may be cut at
      // kept.Points: First 100, Count 50 and 120 points kept leave 20 points, so 19 segments.
      segments += std::min<size_t>(p.Count, kept.Points - p.First) - 1;
    }
    // The kept count never exceeds the record's whole segment count.
    r.Segments = std::min<uint64_t>(segments, r.Segments);
  }
  r.Bytes = data.size();
  if (options.Plotter) {
    r.Plotted = true;
    r.Stats = PlotStatistics(doc, options.Motion);
    // A warning from InkLoadWarning is added to the notes only when it is not empty.
    if (const std::string w = InkLoadWarning(r.Stats, options.InkLimitMM); !w.empty()) r.Notes.push_back(w);
  }
  if (Record.MosaicSinceClear()) r.Notes.push_back(kMosaicNote);
  // An incomplete record filled up, so the drawing is cut at its segment count.
  if (!Record.Complete())
    r.Notes.push_back("The record was full: the drawing holds only the first " + std::to_string(Record.SegmentCount()) +
                      " segments.");
  if (r.Paths == 0) r.Notes.push_back(kNoStrokesNote);
  // A gradient gives a plotter a pen change for every shade.
  if (doc.Layered && doc.Pens.empty() && doc.Layers.size() > kManyPens)
    r.Notes.push_back("The drawing has " + std::to_string(doc.Layers.size()) +
                      " pen colours, each a layer of its own.");
  return r;
}

}  // namespace trochodraw
