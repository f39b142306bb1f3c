/*
 * Turns mouse pixels into world coordinates for the status line and keeps a rubber-band line
 * between a fixed anchor and the moving point. The caller's SlopeLine carries the state from call
 * to call: the first point becomes the anchor, and later ones erase the line shown by drawing it
 * again before the new one is drawn.
 */
#include "plot/point_tools.h"

#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/user_interface.h"
#include "settings/settings.h"

namespace curvessa {

void showCursorPoint(int px, int py)
{
    SetStatusText(coordFormat("At point (%X, %Y)", {pixelToWorldX(px), pixelToWorldY(py)}), kHintColour);
}

double slopeToPoint(double x0, double y0, int px, int py)
{
    const double dx = pixelToWorldX(px) - x0;
    const double y = pixelToWorldY(py);
    // A vertical line would divide by zero. Otherwise, from (1, 2) to a pixel at (3, 6) the slope
    // is 4 / 2 = 2.
    if (dx == 0.0) return y > y0 ? kUndefined : -kUndefined;
    return (y - y0) / dx;
}

Pen slopeLinePen() { return Pen{PenStyle::Solid, 1, slopeLineDot()}; }

Rgb slopeLineDot()
{
    return (settings.drawingFlags & kSchemeBits) != 0 ? kWhite : kGrayBackground;
}

namespace {

// The line from the anchor to its end, end pixel included, so that the same
// call again gives every pixel back; the anchor keeps its dot.
void xorBand(SlopeLine& line, PlotSurface& surface)
{
    surface.moveTo(line.anchorX, line.anchorY);
    surface.lineTo(line.endX, line.endY);
    surface.lineTo(line.endX + 1, line.endY);
    surface.setPixel(line.anchorX, line.anchorY, line.dot);
}

}  // namespace

void trackSlopeLine(SlopeLine& line, PlotSurface& surface, int px, int py)
{
    if (line.anchorX == 0) {
        if (px == 0 && py == 0) return;
        line = SlopeLine{px, py, pixelToWorldX(px), pixelToWorldY(py), px, py, false, slopeLineDot()};
        surface.setPixel(px, py, line.dot);
        return;
    }
    // This must come before the end is overwritten: only the old end hits the same pixels again.
    if (line.shown) xorBand(line, surface);
    line.shown = false;
    if (px == 0 && py == 0) {
        line.anchorX = 0;
        return;
    }
    const double slope = slopeToPoint(line.worldX, line.worldY, px, py);
    line.endX = px;
    line.endY = py;
    xorBand(line, surface);
    line.shown = true;
    SetStatusText(coordFormat("IV point (%X, %Y) slope = %x", {line.worldX, line.worldY, slope}), kHintColour);
}

}  // namespace curvessa
