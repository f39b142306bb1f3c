#pragma once
// The points of interest marked on the graphs on screen (Point > Points of
// Interest). While shown they are found again whenever the x range, the
// graphs on screen or the variables' values change, written to the Printout
// as they are found, and drawn after the graphs on whatever surface the
// graphs are drawn on: the screen, a copy, an exported picture, a print.
// The pointer's label and the coordinate cursor ask which mark is near.

#include <string>

#include "plot/queue_points.h"

namespace curvessa {

struct PointMarks {
    bool shown = false;
    std::string foundFor;  // the range, graphs and values the points were found for; empty: none yet
    QueuePoints found;
};

// The program document's (session/document.h).
extern PointMarks& pointMarks;

// A mark is near the pointer within this many pixels across and down.
inline constexpr int kMarkSnapPixels = 4;

// Turns the marks on or off; the caller repaints.
void showPointMarks(bool shown);

// While shown and not graphing or printing: finds the points again when the
// range, the graphs on screen or the values changed since they were found,
// and writes them to the Printout. True when it found them again.
bool refreshPointMarks();

// The marks, small rings in each graph's colour, on the current surface
// within the graph area; nothing when not shown.
void drawPointMarks();

// The marked point whose pixel is nearest (px, py) and at most
// kMarkSnapPixels away across and down; the first of equals; null when none
// or not shown.
const QueuePoint* markNear(int px, int py);

// The coordinate cursor's status text for the pixel: the marked point near
// it, "At point (1.4142, 0): root of y = x^2 - 2", the cursor snapping to
// it; otherwise the pixel's own world point, "At point (1.41, 0.02)".
std::string cursorPointText(int px, int py);

// The label the pointer shows on a mark: "Root (1.4142, 0)".
std::string markLabel(const QueuePoint& q);

// The Printout's line of a point: "Root of y = x^2 - 2 at x = 1.4142",
// "Minimum of y = x^2 - 2 at x = 0, y = -2", "Undecided (pole or jump)
// of y = tan(x) for x from 1.5707 to 1.5709".
std::string printoutLine(const QueuePoint& q);

}  // namespace curvessa
