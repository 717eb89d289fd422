/*
 * Builds a density thumbnail in three steps. It turns a pattern into a figure spec and picks the
 * tick span with ThumbnailTicks. It then hands a density figure with those ticks to RenderDensity
 * on one thread. The picture, the ticks traced and the cancel state go back in the thumbnail.
 */
#include "explore/density_thumbnail.h"

#include "render/figure_density.h"

namespace trochodraw {

TThumbnail RenderDensityThumbnail(const TPattern& P, const TThumbnailOptions& Options,
                                  const std::atomic<bool>* Cancel) {
  const TFigureSpec m = PatternSpec(P, Options.MechanismWidth);
  TThumbnail t;
  t.Figure = ThumbnailTicks(m.Settings, Options.MaxTicks);
  TDensityFigure figure;
  figure.Settings = m.Settings;
  figure.Settings.Accelerate = false;
  figure.Angles = {m.Angles[0], m.Angles[1], m.Angles[2], m.Angles[3]};
  figure.FigureWidth = Options.FigureWidth;
  figure.FigureHeight = Options.FigureHeight;
  figure.Lines = Options.Lines;
  // The ticks come from t.Figure, so the picture covers the span the thumbnail reports.
  figure.Ticks = t.Figure.Ticks;
  TDensityOptions o;
  o.Width = Options.Width;
  o.Height = Options.Height;
  o.Fit = Options.Fit;
  o.Background = Options.Background;
  o.Threads = 1;
  TDensityPicture picture = RenderDensity(figure, o, {}, Cancel);
  t.Image = std::move(picture.Image);
  t.TicksRun = picture.TicksDone;
  t.Cancelled = picture.Cancelled;
  return t;
}

}  // namespace trochodraw
