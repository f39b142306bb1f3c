/*
 * Maps world points to pixels, draws them on the current surface and appends the same pixels to a
 * trace, where a break entry marks the start of a new stroke. The surface's own position carries a
 * stroke from one call to the next, so a move has to come before the first line.
 */
#include "plot/plot_primitives.h"

#include <cstdlib>

#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "plot/trace.h"
#include "settings/settings.h"

namespace curvessa {

int plotMove(double x, double y, TraceBytes& trace)
{
    const PixelPoint p = worldToPixel(x, y);
    currentSurface().moveTo(p.x, p.y);
    storeTracePoint(kTraceBreak, kTraceBreak, trace);
    return storeTracePoint(p.x, p.y, trace);
}

int plotLine(double x, double y, TraceBytes& trace)
{
    const PixelPoint p = worldToPixel(x, y);
    currentSurface().lineTo(p.x, p.y);
    return storeTracePoint(p.x, p.y, trace);
}

int plotJumpLine(double x, double y, TraceBytes& trace)
{
    const PixelPoint p = worldToPixel(x, y);
    PlotSurface& surface = currentSurface();
    const SurfacePoint at = surface.currentPosition();
    // From (100, 50) to (110, 64) the sum is 10 + 14 = 24, still joined; one pixel more starts a
    // new stroke.
    if (std::abs(p.x - at.x) + std::abs(p.y - at.y) > kLargestJoinedJump) {
        surface.moveTo(p.x, p.y);
        storeTracePoint(kTraceBreak, kTraceBreak, trace);
    } else {
        surface.lineTo(p.x, p.y);
    }
    return storeTracePoint(p.x, p.y, trace);
}

int plotDot(double x, double y, TraceBytes& trace, int colourIndex)
{
    const PixelPoint p = worldToPixel(x, y);
    const Rgb colour = tableColour(colourIndex);
    if (settings.drawingFlags & kWideLines)
        currentSurface().setWideDot(p.x, p.y, colour);
    else
        currentSurface().setPixel(p.x, p.y, colour);
    return storeTracePoint(p.x, p.y, trace);
}

}  // namespace curvessa
