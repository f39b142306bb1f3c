#pragma once
// The graph area as the pixel grid of the implicit searches: the grid's
// pixel (i, j) is the area's pixel (areaLeft + i, areaTop + j), its corners
// half a pixel either side of the pixel's centre, which lies where the
// paper puts that pixel's world point (linear or logarithmic axes alike).

#include <optional>

#include "expr/implicit_cells.h"
#include "plot/trace.h"

namespace curvessa {

// Grid pixel coordinates from from to to (either may lie beyond the grid).
struct ClippedRange {
    double from = 0.0;
    double to = 0.0;
};

struct AreaGrid {
    PixelGrid grid;
    int left = 0;  // the area's first column and row
    int top = 0;

    // The area's pixel that holds a point of the grid; a point on the
    // grid's right or bottom edge belongs to the last pixel.
    TracePoint pixelOf(double px, double py) const;
    // The grid x coordinates of the world xs from xFrom to xTo.
    ClippedRange columnsOf(double xFrom, double xTo) const;
};

// The grid over the current graph area; none for an area without width or
// height.
std::optional<AreaGrid> graphAreaGrid();

}  // namespace curvessa
