/*
 * Ties the selection rectangle to the status line and to the grid's coordinate window. begin()
 * anchors it, moved() stretches it and reports the area covered, and applyToGrid() turns its
 * corners into the edges of the shared gridView. The rectangle is kept in pixels, and its world
 * area is worked out anew whenever it is needed.
 */
#include "shell/range_selection_mode.h"

#include <algorithm>

#include "grid/grid_view.h"
#include "grid/number_format.h"
#include "platform/string_ids.h"
#include "platform/user_interface.h"
#include "session/queue_screen.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr int kEmptyStatusColour = 0;

}  // namespace

void RangeSelectionMode::begin(int x, int y) { startSelection(selection_, graph_.surface(), x, y); }

void RangeSelectionMode::remove() { removeSelection(selection_, graph_.surface()); }

void RangeSelectionMode::moved(int x, int y)
{
    trackSelection(selection_, graph_.surface(), x, y, settings.autoSquare);
    showSelectedArea();
    // The outline has so far changed only on the surface; this asks the window to repaint.
    graph_.update();
}

bool RangeSelectionMode::accepted(int, int)
{
    if (selection_.visible())
        ShowStatusString(kClickRangeNow);
    else
        SetStatusText("", kEmptyStatusColour);
    return true;
}

void RangeSelectionMode::showSelectedArea() const
{
    // A drag may run in any direction, so the corners are sorted in pixels first. From (200, 150)
    // to (80, 40), the text gives the point under (80, 40), then the one under (200, 150).
    const int left = std::min(selection_.anchorX, selection_.cornerX);
    const int right = std::max(selection_.anchorX, selection_.cornerX);
    const int top = std::min(selection_.anchorY, selection_.cornerY);
    const int bottom = std::max(selection_.anchorY, selection_.cornerY);
    SetStatusText(coordFormat("Selected area: (%X, %Y) - (%X, %Y)",
                              {pixelToWorldX(left), pixelToWorldY(top), pixelToWorldX(right), pixelToWorldY(bottom)}),
                  kHintColour);
}

void RangeSelectionMode::applyToGrid()
{
    if (!selection_.visible()) {
        ShowStatusString(kSelectRangeFirst);
        return;
    }
    // All four edges from the grid the rectangle was drawn on.
    const double right = pixelToWorldX(selection_.cornerX);
    const double left = pixelToWorldX(selection_.anchorX);
    const double top = pixelToWorldY(selection_.anchorY);
    const double bottom = pixelToWorldY(selection_.cornerY);
    gridView.right = right;
    gridView.left = left;
    gridView.top = top;
    gridView.bottom = bottom;
    // The anchor was taken as left and top whichever way the drag went, so the edges may be
    // reversed up to here. This comes before the range text and the log scale use them.
    sortRanges();
    SetStatusText("New range set: " + rangeText(), kHintColour);
    if (gridView.paperFlags & kLogPaper) updateLogScale();
    clearScreenAndTraces();
}

}  // namespace curvessa
