/*
 * TVectorOutputs handles the vector side of render. AddOptions registers options that write
 * straight into the object, and Check rejects combinations after parsing. Attach, called before
 * the run, makes the stroke record follow the simulation. Write, called after the run, captures
 * the figure, may cut it to one period, and picks the pens once. It then exports each requested
 * file, prints the notes, and writes the plot statistics to the data stream. FRecord is what links
 * the run to every export.
 */
#include "cli/cli_vector.h"

#include <algorithm>
#include <ostream>

#include "machine/simulation.h"
#include "vector/export_drawing.h"
#include "vector/pen_set.h"

namespace trochodraw::cli {

void TVectorOutputs::AddOptions(TOptionTable& Table) {
  // A pointer to a member lets one helper register the four file options, each lambda writing its
  // own string member.
  const auto file = [this, &Table](const char* Name, std::string TVectorOutputs::*File, const char* Help) {
    Table.Add({Name}, "FILE", Help, [this, File](const std::string& O, TArgs& A) { this->*File = A.Value(O); });
  };
  // An empty help line here; the help on the next option covers the pair.
  file("--svg", &TVectorOutputs::FSVG, "");
  file("--pdf", &TVectorOutputs::FPDF, "write the strokes as an SVG or PDF drawing (with or without -o)");
  file("--hpgl", &TVectorOutputs::FHPGL, "");
  file("--gcode", &TVectorOutputs::FGCode,
       "write them for a pen plotter as HPGL or G-code (always on a\n"
       "plotter page; --page, --margin and --simplify apply)");
  Table.AddSwitch({"--stats"},
                  "print the plot statistics on standard output: paths, pen-lifts,\n"
                  "pauses, drawn-mm, travel-mm, plot-seconds, travel-mm-before (each\n"
                  "pen's paths in drawing order), pens, pen-N-drawn-mm (with a pen\n"
                  "set) and ink-load (the most pen path in any 1 cm square, mm)",
                  FStats);
  Table.AddSwitch({"--plotter"},
                  "vector drawing for a pen plotter: no background, fitted on a page,\n"
                  "paths ordered and joined, one layer per pen colour",
                  FOptions.Plotter);
  // The options below shape a plotter page; without one they would do nothing.
  const auto plotter = [this, &Table](const char* Name, const char* Value, const char* Help, TOption::TTake Take) {
    // Every plotter option is wrapped, so FPlotterOnly keeps the name of the first one given for
    // Check to report.
    Table.Add({Name}, Value, Help, [this, Take = std::move(Take)](const std::string& O, TArgs& A) {
      Take(O, A);
      if (FPlotterOnly.empty()) FPlotterOnly = O;
    });
  };
  plotter("--page", "A4|A3|Letter|WxHmm", "plotter page (default A4; named sizes turn to suit the drawing)",
          [this](const std::string& O, TArgs& A) {
            const std::string v = A.Value(O);
            try {
              FOptions.Page = ParsePageSize(v);
            } catch (const EDrawingError& e) {
              // Turned into EUsage so that a bad page size is reported like any other usage error.
              throw EUsage("option --page: " + std::string(e.what()));
            }
          });
  plotter("--margin", "MM", "plotter page margin (default 10)",
          [this](const std::string& O, TArgs& A) { FOptions.MarginMM = A.Real(O, 0, 1000); });
  plotter("--simplify", "MM", "plotter path simplification tolerance (default 0: none)",
          [this](const std::string& O, TArgs& A) { FOptions.SimplifyMM = A.Real(O, 0, 100); });
  plotter("--reink-after", "MM", "stop to re-ink the pen after drawing this far (default: never)",
          [this](const std::string& O, TArgs& A) { FOptions.ReinkAfterMM = A.Real(O, kReinkMinMM, kReinkMaxMM); });
  plotter(
      "--pen-speed", "MM/S", "pen-down speed for the plot time and G-code feed (default 25)",
      [this](const std::string& O, TArgs& A) { FOptions.Motion.PenSpeed = A.Real(O, kSlowestMMPerS, kFastestMMPerS); });
  plotter("--travel-speed", "MM/S", "pen-up speed (default 75)", [this](const std::string& O, TArgs& A) {
    FOptions.Motion.TravelSpeed = A.Real(O, kSlowestMMPerS, kFastestMMPerS);
  });
  // Empty help, as with --svg; the --pen-down help describes both.
  plotter("--pen-up", "CMD", "", [this](const std::string& O, TArgs& A) { FOptions.Motion.PenUp = A.Value(O); });
  plotter("--pen-down", "CMD", "G-code that lifts and lowers the pen (default M3 S0, M3 S1000)",
          [this](const std::string& O, TArgs& A) { FOptions.Motion.PenDown = A.Value(O); });
  // Registered directly, not through the plotter wrapper, so --one-period needs only a vector
  // output, not a plotter.
  Table.AddSwitch({"--one-period"},
                  "vector outputs hold one period of the figure when the run is\n"
                  "longer (no line plotted twice)",
                  FOnePeriod);
  // Also outside the wrapper; Check still demands an output for --pens and --pen-set.
  Table.Add({"--pens"}, "N",
            "draw with N pens (1 to 64) spread evenly over the figure's colours,\n"
            "plotted light to dark; each stroke takes the pen that looks nearest",
            [this](const std::string& O, TArgs& A) { FOptions.PenCount = static_cast<int>(A.Integer(O, 1, kMostPens)); });
  Table.Add({"--pen-set"}, "RRGGBB,RRGGBB,...", "draw with these pens, plotted in the order given",
            [this](const std::string& O, TArgs& A) {
              const std::string v = A.Value(O);
              try {
                FOptions.Pens = ParsePenSet(v);
              } catch (const EDrawingError& e) {
                throw EUsage("option --pen-set: " + std::string(e.what()));
              }
            });
  plotter("--ink-limit", "MM",
          "warn when the pens draw more than this in a 1 cm square\n(default 600; --stats prints it as ink-load)",
          [this](const std::string& O, TArgs& A) { FOptions.InkLimitMM = A.Real(O, 1, 1e6); });
}

void TVectorOutputs::Check() const {
  // HPGL, G-code and --stats always plot. For example, --margin 5 with only --svg fails with
  // "option --margin needs --plotter, --hpgl, --gcode or --stats".
  const bool plots = FOptions.Plotter || !FHPGL.empty() || !FGCode.empty() || FStats;
  if (!FPlotterOnly.empty() && !plots)
    throw EUsage("option " + FPlotterOnly + " needs --plotter, --hpgl, --gcode or --stats");
  if (FOptions.Plotter && FSVG.empty() && FPDF.empty()) throw EUsage("option --plotter needs --svg FILE or --pdf FILE");
  if (FOnePeriod && !Any()) throw EUsage("option --one-period needs a vector output or --stats");
  if ((FOptions.PenCount || !FOptions.Pens.empty()) && !Any())
    throw EUsage(std::string("option ") + (FOptions.PenCount ? "--pens" : "--pen-set") +
                 " needs a vector output or --stats");
  try {
    // Validated on a copy with Plotter set from plots, so the plotter values are checked even
    // without --plotter, while FOptions keeps what the user gave.
    TExportOptions o = FOptions;
    o.Plotter = plots;
    ValidateExportOptions(o);
  } catch (const EDrawingError& e) {
    throw EUsage(e.what());
  }
}

void TVectorOutputs::Attach(TSimulation& Sim) {
  // Without any vector output or --stats, nothing is recorded during the run.
  if (Any()) AttachStrokeRecord(Sim, FRecord);
}

void TVectorOutputs::Write(const TSimulation& Sim, std::ostream& Status, std::ostream& Data) {
  if (!Any()) return;
  CaptureFigure(FRecord, Sim);
  TExportOptions options = FOptions;
  if (FOnePeriod) {
    const TPeriodCut cut = PeriodCutOf(FRecord, Sim.Settings);
    // Cut only when the run is longer than one exact period; KeepTicks then limits every export
    // and the statistics.
    if (cut.Longer()) {
      options.KeepTicks = cut.PeriodTicks;
      Status << "keeping one period: " << cut.PeriodTicks << " of " << cut.RecordedTicks << " ticks\n";
    } else if (cut.Exact) {
      Status << "note: the run (" << cut.RecordedTicks << " ticks) is no longer than one period (" << cut.PeriodTicks
             << " ticks): all of it kept\n";
    } else {
      Status << "note: the figure has no period to cut to: all of the run kept\n";
    }
  }
  // The pens are chosen once, so every file and the statistics draw with the same ones.
  options.Pens = PensFor(FRecord, options);
  // Once the pens are a list, PenCount is cleared so that no export chooses pens again.
  options.PenCount = 0;
  if (!options.Pens.empty()) {
    Status << "pens:";
    for (size_t i = 0; i < options.Pens.size(); ++i) Status << " " << i + 1 << " " << PenColorName(options.Pens[i]);
    Status << "\n";
  }
  // Each file replaces this list, so it ends with the notes of the last file written, printed once
  // after all the files.
  std::vector<std::string> notes;
  for (const auto& [file, format] :
       {std::pair{FSVG, dfSVG}, std::pair{FPDF, dfPDF}, std::pair{FHPGL, dfHPGL}, std::pair{FGCode, dfGCode}}) {
    if (file.empty()) continue;
    const TExportResult r = ExportDrawingAs(FRecord, options, file, format);
    Status << "wrote " << file << " (" << DrawingFormatName(format) << ", " << r.Paths << " paths, " << r.Segments
           << " segments)\n";
    notes = r.Notes;
  }
  for (const std::string& n : notes) Status << "note: " << n << "\n";
  if (FStats) {
    const TPlotStatistics stats = EstimatePlot(FRecord, options);
    // Told once, whether a plotter file told it or not.
    const std::string warning = InkLoadWarning(stats, options.InkLimitMM);
    // The ink warning is printed only when it is not already among the notes, so it appears once.
    if (!warning.empty() && std::find(notes.begin(), notes.end(), warning) == notes.end())
      Status << "note: " << warning << "\n";
    // The statistics go to Data, which is standard output for render, and the flush pushes them
    // out at once.
    Data << PlotStatisticsText(stats) << PenStatisticsText(stats) << std::flush;
  }
}

}  // namespace trochodraw::cli
