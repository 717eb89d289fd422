#pragma once

#include <atomic>

#include "explore/thumbnail.h"

namespace trochodraw {

// A small picture of a pattern's figure as its ink density: the same ticks as the strokes'
// thumbnail (the whole figure, its near closure or the budget), traced from the exact path
// on the calling thread (a batch runs many at once), fitted into the picture unless
// Options.Fit is off. The line colours are those of the figure at FigureWidth x
// FigureHeight; the background and colours as the options say.
TThumbnail RenderDensityThumbnail(const TPattern& P, const TThumbnailOptions& Options,
                                  const std::atomic<bool>* Cancel = nullptr);

}  // namespace trochodraw
