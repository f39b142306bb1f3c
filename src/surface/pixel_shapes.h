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

// Where a hatch's lines cross one row or one column of pixels: the runs of
// width pixels that start at the places congruent to phase modulo period.
// A hatch drawn weight times as thick has lines weight pixels wide, with its
// 8 x 8 cell grown to 8 weight pixels a side (weight 1: hatchCovers).
struct HatchRuns {
    int phase = 0;  // in [0, period)
    int width = 1;
    int period = 8;
    bool covers(int at) const { return ((at - phase) % period + period) % period < width; }
    // The start of the run that holds at, or of the last one before it.
    int runStartingBy(int at) const { return at - ((at - phase) % period + period) % period; }
};
// Along row y, the hatch's cell starting at origin. Diagonal styles only.
HatchRuns hatchAlongRow(BrushStyle style, SurfacePoint origin, int y, int weight = 1);
// Down column x.
HatchRuns hatchDownColumn(BrushStyle style, SurfacePoint origin, int x, int weight = 1);

// Whether the outline of the ellipse inscribed in the rectangle passes
// wholly outside view, around it: such an outline leaves nothing to draw.
bool ellipseEncloses(SurfaceRect ellipse, SurfaceRect view);

SurfaceRect intersectRects(SurfaceRect a, SurfaceRect b);

// The part of the surface's picture drawing may touch: the picture within
// the clip in force; nothing to draw when empty.
SurfaceRect visibleArea(const PlotSurface& surface);

}  // namespace curvessa
