#pragma once
// The pixels of an ellipse's outline, in order around the curve: the whole
// outline, or only the part inside a window, found without walking the rest
// pixel by pixel, with each pixel's place along the whole outline so that a
// dotted pen keeps the rhythm it has on the whole curve.

#include <vector>

#include "grid/plot_surface.h"

namespace curvessa {

// The outline of the ellipse inscribed in the inclusive corners (x0, y0) and
// (x1, y1), by the midpoint rule for rectangles of any parity: from the right
// middle down round the bottom, up the left and over the top, each pixel
// once where the quarters meet.
std::vector<SurfacePoint> ellipseOutline(long long x0, long long y0, long long x1, long long y1);

struct OutlinePoint {
    SurfacePoint at;
    long long index = 0;  // the pixel's place in ellipseOutline's list
    bool operator==(const OutlinePoint&) const = default;
};

struct ClippedOutline {
    std::vector<OutlinePoint> points;  // in the order of the whole outline
    long long steps = 0;               // the work done: curve steps and probes
};

// The pixels of ellipseOutline(x0, y0, x1, y1) that lie inside window, with
// their places. Runs of the curve outside the window are crossed by a search
// on the midpoint rule's error terms; the work grows with the pixels inside
// the window and with the bends of the curve outside it, not with its length.
ClippedOutline clippedEllipseOutline(long long x0, long long y0, long long x1, long long y1, SurfaceRect window);

}  // namespace curvessa
