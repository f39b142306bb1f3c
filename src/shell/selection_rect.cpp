/*
 * Draws a dashed rectangle straight into the plot surface and takes it off again by putting back
 * the pixels saved in selection.under. The saved colours carry no coordinates: drawing and erasing
 * rely on walking the outline in the same order, so corners and surface size must not change in
 * between. trackSelection() therefore erases before it stores the new corner.
 */
#include "shell/selection_rect.h"

#include <algorithm>
#include <cmath>

namespace curvessa {
namespace {

constexpr int kDashLength = 4;

// Visits the outline's pixels: the top and bottom rows, then the columns
// between them, within the surface.
template <class Visit>
void forEachOutlinePixel(const SelectionRect& s, const PlotSurface& surface, Visit&& visit)
{
    // Right and bottom are exclusive: corners (10, 10) and (14, 13) give columns 10 to 13 and rows
    // 10 to 12.
    const int left = std::max(std::min(s.anchorX, s.cornerX), 0);
    const int right = std::min(std::max(s.anchorX, s.cornerX), surface.width());
    const int top = std::max(std::min(s.anchorY, s.cornerY), 0);
    const int bottom = std::min(std::max(s.anchorY, s.cornerY), surface.height());
    if (left >= right || top >= bottom) return;
    for (int x = left; x < right; ++x) {
        visit(x, top);
        // In a rectangle one pixel high both rows are the same. A second visit would save the dash
        // as the pixel's own colour, and erasing would leave it behind.
        if (bottom - 1 > top) visit(x, bottom - 1);
    }
    for (int y = top + 1; y < bottom - 1; ++y) {
        visit(left, y);
        if (right - 1 > left) visit(right - 1, y);
    }
}

void drawOutline(SelectionRect& selection, PlotSurface& surface)
{
    selection.under.clear();
    if (!selection.visible()) return;
    forEachOutlinePixel(selection, surface, [&](int x, int y) {
        selection.under.push_back(surface.pixel(x, y));
        surface.setPixel(x, y, selectionDash(x, y));
    });
}

void eraseOutline(SelectionRect& selection, PlotSurface& surface)
{
    std::size_t i = 0;
    if (selection.visible()) {
        forEachOutlinePixel(selection, surface, [&](int x, int y) {
            if (i < selection.under.size()) surface.setPixel(x, y, selection.under[i++]);
        });
    }
    selection.under.clear();
}

}  // namespace

// Depends on the position alone, so dashes stay in place as the rectangle grows. Sums of x and y
// from 0 to 3 are black, 4 to 7 white.
Rgb selectionDash(int x, int y) { return ((x + y) / kDashLength) % 2 == 0 ? kBlack : kWhite; }

SurfacePoint selectionCorner(const SelectionRect& selection, int px, int py, bool autoSquare,
                             const GridView& grid)
{
    // Written as a negation so that a NaN ratio is turned away too.
    if (!autoSquare || !(grid.squareRatio > 0.0)) return {px, py};
    const int x0 = selection.anchorX;
    const int y0 = selection.anchorY;
    const int w = std::abs(px - x0);
    const int s = py < y0 ? -1 : 1;
    const int t = px < x0 ? -1 : 1;
    // The mouse's y gives only the direction; the height follows from the width. With ratio 0.5,
    // anchor (100, 100) and mouse (140, 90), y is 80. If areaTop is 90, y stops there and x is
    // worked back to 120.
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
    // The old outline must go first, as the assignment below drops its saved pixels.
    if (selection.visible()) removeSelection(selection, surface);
    selection = {x, y, x, y};
}

void trackSelection(SelectionRect& selection, PlotSurface& surface, int px, int py, bool autoSquare)
{
    const SurfacePoint corner = selectionCorner(selection, px, py, autoSquare, gridView);
    eraseOutline(selection, surface);
    selection.cornerX = corner.x;
    selection.cornerY = corner.y;
    drawOutline(selection, surface);
}

void removeSelection(SelectionRect& selection, PlotSurface& surface)
{
    eraseOutline(selection, surface);
    selection = {};
}

}  // namespace curvessa
