#include "shell/selection_rect.h"

#include <algorithm>
#include <cmath>

namespace curvessa {
namespace {

// A rectangle given by a corner and signed extents, as a pattern blit takes it.
void invertExtent(PlotSurface& surface, int x, int y, int width, int height)
{
    if (width == 0 || height == 0) return;
    surface.invertRect({std::min(x, x + width), std::min(y, y + height), std::max(x, x + width),
                        std::max(y, y + height)});
}

}  // namespace

SurfacePoint selectionCorner(const SelectionRect& selection, int px, int py, bool autoSquare,
                             const GridView& grid)
{
    if (!autoSquare || !(grid.squareRatio > 0.0)) return {px, py};
    const int x0 = selection.anchorX;
    const int y0 = selection.anchorY;
    const int w = std::abs(px - x0);
    const int s = py < y0 ? -1 : 1;
    const int t = px < x0 ? -1 : 1;
    int y = y0 + s * static_cast<int>(std::trunc(w * grid.squareRatio));
    int x = px;
    if (y < grid.areaTop) {
        x = x0 + t * static_cast<int>(std::trunc((y0 - grid.areaTop) / grid.squareRatio));
        y = grid.areaTop;
    } else if (y > grid.areaBottom) {
        x = x0 + t * static_cast<int>(std::trunc((grid.areaBottom - y0) / grid.squareRatio));
        y = grid.areaBottom;
    }
    return {x, y};
}

void startSelection(SelectionRect& selection, PlotSurface& surface, int x, int y)
{
    if (selection.visible()) removeSelection(selection, surface);
    selection = {x, y, x, y};
}

void trackSelection(SelectionRect& selection, PlotSurface& surface, int px, int py, bool autoSquare)
{
    const SurfacePoint corner = selectionCorner(selection, px, py, autoSquare, gridView);
    const int x0 = selection.anchorX;
    const int y0 = selection.anchorY;
    const int x1 = selection.cornerX;
    const int y1 = selection.cornerY;
    invertExtent(surface, x0, y1, x1 - x0, corner.y - y1);
    invertExtent(surface, x1, y0, corner.x - x1, corner.y - y0);
    selection.cornerX = corner.x;
    selection.cornerY = corner.y;
}

void removeSelection(SelectionRect& selection, PlotSurface& surface)
{
    if (selection.visible())
        invertExtent(surface, selection.anchorX, selection.anchorY, selection.cornerX - selection.anchorX,
                     selection.cornerY - selection.anchorY);
    selection = {};
}

}  // namespace curvessa
