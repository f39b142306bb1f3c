#pragma once
// The point tools of the graph area: the world point under the mouse on the
// status line, and the rubber-band line whose slope becomes the initial
// derivative of a differential equation picked with the mouse.

#include "grid/plot_surface.h"

namespace curvessa {

// "At point (%X, %Y)" for the pixel, on the status line.
void showCursorPoint(int px, int py);

// The slope from the world point (x0, y0) to the pixel; for a pixel at the
// same world x, the undefined marker (positive when the pixel lies above
// y0, negative otherwise): a vertical line.
double slopeToPoint(double x0, double y0, int px, int py);

// The rubber band of one pick, drawn in exclusive-or mode so that drawing a
// line twice removes it. An anchor x of 0 means no line is shown.
struct SlopeLine {
    int anchorX = 0;
    int anchorY = 0;
    double worldX = 0.0;  // the anchor's world point
    double worldY = 0.0;
    int endX = 0;         // the end of the line shown; equal to the anchor when none
    int endY = 0;
    bool shown = false;
    Rgb dot = kWhite;     // the anchor's dot
};

// The pen and dot colour of the band: white, or gray on the gray background.
Pen slopeLinePen();
Rgb slopeLineDot();

// Without an anchor, the point becomes the anchor and gets its dot. With
// one, the line shown is removed and, unless the point is (0, 0), drawn from
// the anchor to the point, with "IV point (%X, %Y) slope = %x" on the status
// line; (0, 0) clears the anchor. The surface's pen and line mode are the
// caller's (slopeLinePen, exclusive-or).
void trackSlopeLine(SlopeLine& line, PlotSurface& surface, int px, int py);

}  // namespace curvessa
