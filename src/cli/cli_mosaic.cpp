/*
 * Maps render's mosaic options onto TMosaicOptions and runs the mosaic fill on a finished figure.
 * --mosaic alone enables the fill. The other settings are registered through a wrapper that
 * records the first one seen, so CheckMosaicOptions, called after parsing, can refuse settings
 * given without --mosaic. RunMosaic builds the palette and the random source from the options and
 * fills the figure in place.
 */
#include "cli/cli_mosaic.h"

#include <cstdio>

namespace trochodraw::cli {

void AddMosaicOptions(TOptionTable& Table, TMosaicOptions& Options) {
  TMosaicOptions* out = &Options;
  Table.Add({"--mosaic"}, "gradient|random", "fill the figure's regions after the ticks",
            [out](const std::string& O, TArgs& A) {
              const std::string v = A.Value(O);
              if (v == "gradient")
                out->Settings.Colors = mcGradient;
              else if (v == "random")
                out->Settings.Colors = mcRandom;
              else
                throw EUsage("option --mosaic: unknown colouring: " + v + " (gradient or random)");
              out->Enabled = true;
            });
  // The settings below shape a mosaic; without one they would do nothing.
  const auto setting = [out, &Table](std::vector<std::string> Names, const char* Value, const char* Help,
                                     TOption::TTake Take) {
    // The wrapper runs the setting's own Take first, so a bad value throws before Given is set. It
    // then keeps the first name exactly as typed, for example --color-count rather than
    // --colour-count.
    Table.Add(std::move(Names), Value, Help, [out, Take = std::move(Take)](const std::string& O, TArgs& A) {
      Take(O, A);
      if (out->Given.empty()) out->Given = O;
    });
  };
  setting({"--threshold"}, "T", "fill threshold, 0 to 1 (default 0.6)",
          [out](const std::string& O, TArgs& A) { out->Settings.Threshold = A.Real(O, 0.0, 1.0); });
  setting({"--mosaic-background"}, "RRGGBB", "colour of the outside (default 000000)",
          [out](const std::string& O, TArgs& A) { out->Settings.BackColor = A.Colour(O); });
  setting({"--colour-count", "--color-count"}, "12|20|24|30|32", "bands of the palette (default 32)",
          [out](const std::string& O, TArgs& A) {
            // Only these five exact words are taken; for example, 16 gives EUsage naming the
            // option as it was typed.
            const std::string v = A.Value(O);
            if (v == "12")
              out->ColorCount = dc12;
            else if (v == "20")
              out->ColorCount = dc20;
            else if (v == "24")
              out->ColorCount = dc24;
            else if (v == "30")
              out->ColorCount = dc30;
            else if (v == "32")
              out->ColorCount = dc32;
            else
              throw EUsage("option " + O + ": " + v + " is not one of 12, 20, 24, 30, 32");
          });
  setting({"--seed"}, "N", "seed of the random colours (default: the clock)",
          [out](const std::string& O, TArgs& A) { out->Seed = static_cast<uint64_t>(A.Integer(O, 0, INT64_MAX)); });
}

void CheckMosaicOptions(const TMosaicOptions& Options) {
  if (!Options.Enabled && !Options.Given.empty()) throw EUsage("option " + Options.Given + " needs --mosaic");
}

void RunMosaic(TBitmap& Figure, const TMosaicOptions& Options, bool Progress) {
  if (!Options.Enabled) return;
  TColorBandPalette palette;
  // The palette starts at 32 bands with a range from 0 to half the figure's width, for example 0
  // to 320 for a 640-wide figure; only a given --colour-count changes the band count.
  palette.SetColorCount(dc32);
  palette.SetRange(0, Figure.Width() / 2.0);
  if (Options.ColorCount) palette.ChooseColorCount(*Options.ColorCount);
  TMosaicRandom random = Options.Seed ? TMosaicRandom(*Options.Seed) : TMosaicRandom::FromClock();
  TFillProgress show;
  if (Progress)
    show = [](int percent) {
      std::fprintf(stderr, "\rmosaic %3d%%", percent);
      if (percent == 100) std::fputc('\n', stderr);
    };
  MozaicImage(Figure, palette, Options.Settings, random, show);
}

}  // namespace trochodraw::cli
