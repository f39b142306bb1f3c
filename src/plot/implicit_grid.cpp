/*
 * Fits a pixel grid over the graph area and converts positions and x ranges to it. On a
 * logarithmic axis the grid's edges are held as logarithms, so columns stay evenly spaced.
 */
#include "plot/implicit_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "grid/grid_view.h"

namespace curvessa {
namespace {

int pixelIndex(double p, int count)
{
    // The negated test also sends NaN to 0. Limiting before the cast keeps huge values within int:
    // with count 101, 250.0 gives 100.
    if (!(p >= 0.0)) return 0;
    return static_cast<int>(std::min(std::floor(p), static_cast<double>(count - 1)));
}

}  // namespace

TracePoint AreaGrid::pixelOf(double px, double py) const
{
    return {left + pixelIndex(px, grid.width), top + pixelIndex(py, grid.height)};
}

ClippedRange AreaGrid::columnsOf(double xFrom, double xTo) const
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const auto column = [&](double x) {
        double u = x;
        if (grid.lnBaseX != 0.0) {
            // Zero, negative and NaN x have no logarithm here and land left of every column.
            if (!(x > 0.0)) return -kInfinity;
            u = std::log(x) / grid.lnBaseX;
        }
        // The result is fractional and not clamped to the grid.
        return (u - grid.left) / (grid.right - grid.left) * grid.width;
    };
    return {column(xFrom), column(xTo)};
}

std::optional<AreaGrid> graphAreaGrid()
{
    const GridView& g = gridView;
    const int w = g.areaRight - g.areaLeft, h = g.areaBottom - g.areaTop;
    if (w <= 0 || h <= 0) return std::nullopt;
    AreaGrid area;
    area.left = g.areaLeft;
    area.top = g.areaTop;
    PixelGrid& grid = area.grid;
    grid.width = w + 1;
    grid.height = h + 1;
    // The area's edge pixels' centres lie on the range's edges.
    const double xLo = xAxisLogarithmic() ? g.xLogMin : g.left;
    const double xHi = xAxisLogarithmic() ? g.xLogMin + g.xDecades : g.right;
    const double yLo = yAxisLogarithmic() ? g.yLogMin : g.bottom;
    const double yHi = yAxisLogarithmic() ? g.yLogMin + g.yDecades : g.top;
    // Half a pixel is added on each side: for x from 0 to 10 and w = 100, the grid runs from -0.05
    // to 10.05 over 101 columns, so x = 0 maps to 0.5, the middle of column 0.
    const double halfX = 0.5 * (xHi - xLo) / w, halfY = 0.5 * (yHi - yLo) / h;
    grid.left = xLo - halfX;
    grid.right = xHi + halfX;
    grid.bottom = yLo - halfY;
    grid.top = yHi + halfY;
    // columnsOf takes a nonzero lnBaseX as the sign of a logarithmic axis.
    if (xAxisLogarithmic()) grid.lnBaseX = g.lnLogBase;
    if (yAxisLogarithmic()) grid.lnBaseY = g.lnLogBase;
    if (!std::isfinite(grid.left) || !std::isfinite(grid.right) || !std::isfinite(grid.bottom) ||
        !std::isfinite(grid.top))
        return std::nullopt;
    return area;
}

}  // namespace curvessa
