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

// The pixels of the graph area that shading may touch: those within the
// surface (for a printed strip, the strip's rows).
SurfaceRect shadingBounds(const PlotSurface& surface);

// The region within bounds, whose pixels are surface pixels of the current
// graph area. Writes x and y into the variables.
std::vector<ColumnRun> relationRegion(const Equation& equation, SurfaceRect bounds);

}  // namespace curvessa
