/*
 * Implements the gallery command. It parses options into a TGalleryOptions, loads the pattern
 * library, renders one thumbnail per pattern, and lays the thumbnails out with their names on a
 * contact sheet that it saves to -o. Parsing and loading sit in the first try block, so option
 * mistakes exit with 2 and other early failures exit with 1. The second block starts a windowless
 * Qt GUI application for the caption fonts, then draws and saves; any failure there exits with 1.
 * The option table is built twice, once to parse and once for the command summary, each time over
 * its own TGalleryOptions.
 */
#include "cli/cli_gallery.h"

#include <QGuiApplication>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "cli/cli_option_table.h"
#include "cli/cli_patterns.h"
#include "cli/cli_status.h"
#include "explore/contact_sheet.h"
#include "explore/thumbnail.h"
#include "imagefiles/save_figure.h"

namespace trochodraw::cli {

namespace {

const char* const kIntro =
    "usage: trochodraw-cli gallery [options] -o FILE\n"
    "  writes a contact sheet: every pattern of the library as a small picture of its whole\n"
    "  figure (or of its near closure, or of --max-ticks ticks), its name under it; each picture\n"
    "  is the figure's ink density, fitted into its cell\n";

struct TGalleryOptions {
  std::string Output, PatternsFile;
  // The gallery draws ink density by default, unlike the plain thumbnail options, so the default
  // is set here before any option is parsed; --strokes turns it back off.
  TThumbnailOptions Pictures = [] {
    TThumbnailOptions p;
    p.InkDensity = true;
    return p;
  }();
  TContactSheetLayout Layout;
  int Threads = 0;
  bool Quiet = false;
};

// Every Take lambda captures o by reference, so o must outlive any Parse on the returned table;
// both callers keep it as a local.
TOptionTable GalleryOptions(TGalleryOptions& o) {
  TOptionTable t(kIntro);
  t.Add({"--patterns-file"}, "PATH",
        "the library to draw (default: the user's Gyrotracer.ini, else the\n"
        "built-in patterns)",
        [&o](const std::string& O, TArgs& A) { o.PatternsFile = A.Value(O); });
  // --cell sets the thumbnail size only; RunGallery copies it into the layout's cell size after
  // parsing, so the cells and the pictures always match.
  t.Add({"--cell"}, "WxH", "size of each picture (default 200x150)",
        [&o](const std::string& O, TArgs& A) { A.Size(O, o.Pictures.Width, o.Pictures.Height, 4000); });
  t.Add({"--columns"}, "N", "pictures a row (default 4)",
        [&o](const std::string& O, TArgs& A) { o.Layout.Columns = static_cast<int>(A.Integer(O, 1, 100)); });
  t.Add({"--max-ticks"}, "N", "most ticks a picture may take (default 100000)", [&o](const std::string& O, TArgs& A) {
    o.Pictures.MaxTicks = static_cast<uint64_t>(A.Integer(O, 1, 100000000));
  });
  t.Add({"--figure-size"}, "WxH", "the figure the pictures stand for (default 640x480)",
        [&o](const std::string& O, TArgs& A) { A.Size(O, o.Pictures.FigureWidth, o.Pictures.FigureHeight, 100000); });
  t.Add({"--background"}, "RRGGBB", "the figures' background (default FFFFFF)",
        [&o](const std::string& O, TArgs& A) { o.Pictures.Background = A.Colour(O); });
  t.Add({"--colour", "--color"}, "RRGGBB", "the pen's colour (default 000000)",
        [&o](const std::string& O, TArgs& A) { o.Pictures.Lines.SingleColor = A.Colour(O); });
  t.Add({"--threads"}, "N", "worker threads (default: one per core)",
        [&o](const std::string& O, TArgs& A) { o.Threads = static_cast<int>(A.Integer(O, 1, 256)); });
  t.Add({"--strokes"}, "", "the tick's strokes at the figure's scale instead of the density",
        [&o](const std::string&, TArgs&) { o.Pictures.InkDensity = false; });
  t.Add({"-o", "--output"}, "FILE", "the sheet, in the format of its extension (as render -o)",
        [&o](const std::string& O, TArgs& A) { o.Output = A.Value(O); });
  AddQuietOption(t, o.Quiet);
  return t;
}

// Captions need fonts, and fonts need Qt's GUI application; no display is needed.
std::unique_ptr<QGuiApplication> StartFonts(char* Program) {
  // The offscreen platform is set only when the user has not chosen one, so an explicit
  // QT_QPA_PLATFORM still wins.
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt's notes about the session (no runtime folder and the like) are no status of ours.
  qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    // Only critical and fatal messages reach stderr; debug, info and warning messages are dropped.
    if (Type == QtCriticalMsg || Type == QtFatalMsg) std::cerr << Message.toStdString() << "\n";
  });
  // QGuiApplication needs argc and argv to stay valid for its whole life, so they are static
  // rather than locals of this call.
  static int argc = 1;
  static char* argv[] = {Program, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

TCommandOptions GalleryCommandOptions() {
  TGalleryOptions o;
  return GalleryOptions(o).Summary();
}

int RunGallery(int argc, char** argv) {
  TGalleryOptions o;
  TPatternArray list;
  try {
    TArgs a(argc, argv, 1);
    // Parse returns false after it has written the help, which ends the command with status 0 and
    // draws nothing.
    if (!GalleryOptions(o).Parse(a, std::cout)) return 0;
    if (o.Output.empty()) throw EUsage("gallery needs -o FILE");
    // The library is loaded inside the usage block, so a named file that does not exist gives
    // EUsage and exit 2, while an unreadable one exits with 1.
    list = LoadPatternLibrary(o.PatternsFile, SystemFormatSettings());
  } catch (const EUsage& e) {
    std::cerr << "trochodraw-cli gallery: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli gallery: " << e.what() << "\n";
    return 1;
  }
  try {
    // The application must exist before ContactSheet draws the captions; the unique_ptr keeps it
    // alive to the end of this block.
    const auto app = StartFonts(argv[0]);
    o.Layout.CellWidth = o.Pictures.Width;
    o.Layout.CellHeight = o.Pictures.Height;
    std::vector<TBitmap> pictures;
    std::vector<std::string> names;
    for (TThumbnail& t : RenderThumbnails(list, o.Pictures, o.Threads)) pictures.push_back(std::move(t.Image));
    // Names are taken from list in its own order, to be paired with the pictures by position.
    for (const TPattern& p : list) names.push_back(p.Name);
    const TBitmap sheet = ContactSheet(pictures, names, o.Layout);
    SaveFigureConverted(sheet, o.Output);
    StatusStream(o.Quiet) << "wrote " << o.Output << " (" << sheet.Width() << "x" << sheet.Height() << ", "
                          << list.size() << " patterns)\n";
  } catch (const std::exception& e) {
    std::cerr << "trochodraw-cli gallery: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace trochodraw::cli
