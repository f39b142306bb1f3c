#pragma once
// The range-selection rectangle that the left button drags out in the graph
// area and the "Range" button applies. It is shown as an outline of black
// and white dashes, which stands out on paper of any colour; the pixels
// under the outline are kept and put back when it goes.

#include <vector>

#include "grid/grid_view.h"
#include "grid/plot_surface.h"

namespace curvessa {

// Client pixels: the anchor where the button went down, the corner where
// the mouse is.
struct SelectionRect {
    int anchorX = 0;
    int anchorY = 0;
    int cornerX = 0;
    int cornerY = 0;
    // The pixels the shown outline covers, in the order it was drawn.
    std::vector<Rgb> under{};

    // Shown on the screen: both width and height are nonzero.
    bool visible() const { return anchorX != cornerX && anchorY != cornerY; }
};

// Where the corner goes for the mouse at (px, py): with AutoSquare the height
// follows the width by squareRatio, and the rectangle is cut at the top or
// bottom of the graph area with its width shortened to keep the shape.
SurfacePoint selectionCorner(const SelectionRect& selection, int px, int py, bool autoSquare,
                             const GridView& grid);

// A new rectangle at the point; one that was shown is taken away first.
void startSelection(SelectionRect& selection, PlotSurface& surface, int x, int y);
// Moves the corner: the old outline goes, the new one is drawn.
void trackSelection(SelectionRect& selection, PlotSurface& surface, int px, int py, bool autoSquare);
// Takes a shown rectangle away and empties it.
void removeSelection(SelectionRect& selection, PlotSurface& surface);
// The colour of the outline's pixel at (x, y): dashes of 4 pixels.
Rgb selectionDash(int x, int y);
// Empties the rectangle without touching the screen (after a repaint).
inline void forgetSelection(SelectionRect& selection) { selection = {}; }

}  // namespace curvessa
