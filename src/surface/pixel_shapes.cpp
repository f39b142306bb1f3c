/*
 * Works out which pixels lines, rectangle borders and hatches cover, as lists of points or as runs
 * that repeat. The hatches follow one rule, the modulo 8 test in hatchCovers, which hatchAcross
 * turns into a starting phase for a single row or column. The functions keep no state between
 * calls, so they can be called in whatever order suits the painter.
 */
#include "surface/pixel_shapes.h"

#include <algorithm>
#include <cstdlib>

namespace curvessa {

// One error term weighs both axes, so the same loop serves every direction. From (0,0) to (3,1)
// err starts at 2 and the points are (0,0), (1,0) and (2,1). Equal ends give an empty list.
std::vector<SurfacePoint> linePixels(SurfacePoint a, SurfacePoint b)
{
    std::vector<SurfacePoint> points;
    // Widened first, as the difference of two ints may not fit in an int.
    const long long dx = std::llabs(static_cast<long long>(b.x) - a.x);
    const long long dy = -std::llabs(static_cast<long long>(b.y) - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)));
    long long err = dx + dy;
    int x = a.x;
    int y = a.y;
    while (x != b.x || y != b.y) {
        points.push_back({x, y});
        const long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

bool hatchCovers(BrushStyle style, int x, int y)
{
    // The patterns repeat every 8 pixels from the surface's origin.
    if (style == BrushStyle::ForwardDiagonal) return ((x - y) & 7) == 0;
    if (style == BrushStyle::BackwardDiagonal) return ((x + y) & 7) == 7;
    return true;
}

namespace {

// Rounds towards minus infinity.
int floorDiv(int a, int b)
{
    // Needs b above zero. Plain division would put -1 and 1 in the same cell 0; here -1 with b = 8
    // gives -1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The lines across a row (or down a column) of hatch cells: with the cell
// index across as a and along as b, a forward hatch holds a = b and a
// backward one a = 7 - b, modulo 8 (see hatchCovers).
HatchRuns hatchAcross(BrushStyle style, int start, int along, int weight)
{
    const int cell = floorDiv(along, weight);
    const int first = style == BrushStyle::ForwardDiagonal ? cell : 7 - cell;
    const int period = 8 * weight;
    // The second modulo brings a negative sum into [0, period). A backward hatch with start 3,
    // along 5 and weight 2 has cell 2, first 5 and period 16, so its phase is 13.
    return {((start + weight * first) % period + period) % period, weight, period};
}

}  // namespace

HatchRuns hatchAlongRow(BrushStyle style, SurfacePoint origin, int y, int weight)
{
    return hatchAcross(style, origin.x, y - origin.y, weight);
}

HatchRuns hatchDownColumn(BrushStyle style, SurfacePoint origin, int x, int weight)
{
    return hatchAcross(style, origin.y, x - origin.x, weight);
}

std::vector<SurfacePoint> rectangleBorderPixels(SurfaceRect r)
{
    std::vector<SurfacePoint> border;
    const int right = r.right - 1;
    const int bottom = r.bottom - 1;
    for (int x = r.left; x <= right; ++x) border.push_back({x, r.top});
    for (int y = r.top + 1; y <= bottom; ++y) border.push_back({right, y});
    // Keeps a rectangle one row high from listing that row twice; the next test does the same for
    // one column.
    if (bottom > r.top)
        for (int x = right - 1; x >= r.left; --x) border.push_back({x, bottom});
    if (right > r.left)
        for (int y = bottom - 1; y > r.top; --y) border.push_back({r.left, y});
    return border;
}

bool ellipseEncloses(SurfaceRect ellipse, SurfaceRect view)
{
    const double cx = 0.5 * (ellipse.left + ellipse.right - 1);
    const double cy = 0.5 * (ellipse.top + ellipse.bottom - 1);
    // The lower bound of half a pixel avoids dividing by zero for an ellipse one pixel wide or
    // high.
    const double ax = std::max(0.5, 0.5 * (ellipse.right - ellipse.left - 1));
    const double ay = std::max(0.5, 0.5 * (ellipse.bottom - ellipse.top - 1));
    // An ellipse is convex, so when the four corners lie inside it the whole view does. The
    // corners are taken a pixel outwards and the limit is 0.95, not 1, to leave room for rounding
    // in the drawn outline.
    for (double x : {double(view.left) - 1, double(view.right)})
        for (double y : {double(view.top) - 1, double(view.bottom)}) {
            const double u = (x - cx) / ax;
            const double v = (y - cy) / ay;
            if (u * u + v * v > 0.95) return false;
        }
    return true;
}

SurfaceRect intersectRects(SurfaceRect a, SurfaceRect b)
{
    // Rectangles that do not meet give an empty result with its edges crossed, so test it with
    // isEmpty before use.
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

SurfaceRect visibleArea(const PlotSurface& surface)
{
    const SurfaceRect all{0, 0, surface.width(), surface.height()};
    return surface.state().clip ? intersectRects(all, *surface.state().clip) : all;
}

}  // namespace curvessa
