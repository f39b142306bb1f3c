#pragma once
// The pixels the program's own primitives cover: Bresenham lines, rectangle
// borders and the 8x8 hatch patterns (ellipses are in ellipse_outline.h).
// The raster surface paints them; the vector surface measures its dashes and
// patterns by them.

#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

// Bresenham's line from a towards b; b itself is left out.
std::vector<SurfacePoint> linePixels(SurfacePoint a, SurfacePoint b);

// The border of a rectangle clockwise from its upper-left corner, each
// pixel once.
std::vector<SurfacePoint> rectangleBorderPixels(SurfaceRect r);

// Whether the brush paints (x, y); the hatches repeat every 8 pixels from
// the surface's origin.
bool hatchCovers(BrushStyle style, int x, int y);

// Whether the outline of the ellipse inscribed in the rectangle passes
// wholly outside view, around it: such an outline leaves nothing to draw.
bool ellipseEncloses(SurfaceRect ellipse, SurfaceRect view);

SurfaceRect intersectRects(SurfaceRect a, SurfaceRect b);

// The part of the surface's picture drawing may touch: the picture within
// the clip in force; nothing to draw when empty.
SurfaceRect visibleArea(const PlotSurface& surface);

}  // namespace curvessa
