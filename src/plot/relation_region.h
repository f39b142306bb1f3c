#pragma once
// The region where a relation holds, pixel by pixel: a pixel belongs to it
// when its x lies within the equation's domain and the relation holds at
// the pixel's centre (both sides as typed evaluate without error and
// compare as the sign asks). It is found from the relation itself, column
// by column, as runs down each column; no boundary can leak.

#include <vector>

#include "expr/equation.h"
#include "grid/plot_surface.h"

namespace curvessa {

// The rows of the strip of the page being printed, first and last. A print
// draws the picture strip by strip; the region is looked for in the strip's
// rows only.
struct PrintBand {
    int first = 0;
    int last = 0;
};
extern PrintBand printBand;

// The pixels of the graph area that shading may touch: within the surface,
// and while printing within the band.
SurfaceRect shadingBounds(const PlotSurface& surface);

// The region within bounds, whose pixels are surface pixels of the current
// graph area. Writes x and y into the variables.
std::vector<ColumnRun> relationRegion(const Equation& equation, SurfaceRect bounds);

}  // namespace curvessa
