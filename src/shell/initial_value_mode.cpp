#include "shell/initial_value_mode.h"

#include <cmath>

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "grid/initial_value_block.h"
#include "shell/control_bar.h"
#include "shell/coord_cursor_mode.h"
#include "shell/initial_values_dialog.h"

namespace curvessa {

QCursor InitialValueMode::cursor() { return CoordCursorMode::cursor(); }

void InitialValueMode::begin(int count)
{
    count_ = count;
    slopePhase_ = false;
    line_ = SlopeLine{};
}

void InitialValueMode::moved(int x, int y)
{
    if (slopePhase_)
        track(x, y);
    else
        showCursorPoint(x, y);
}

bool InitialValueMode::accepted(int x, int y) { return slopePhase_ ? slopePoint(x, y) : firstPoint(x, y); }

void InitialValueMode::leaving()
{
    if (line_.anchorX != 0) track(0, 0);
    slopePhase_ = false;
}

// The line in exclusive-or mode with the band's pen, whatever the surface had.
void InitialValueMode::track(int x, int y)
{
    RasterSurface& surface = graph_.surface();
    SavedDrawingState saved(surface);
    surface.setClip(std::nullopt);
    surface.setLineMode(LineMode::Xor);
    surface.setPen(slopeLinePen());
    trackSlopeLine(line_, surface, x, y);
    graph_.update();
}

bool InitialValueMode::firstPoint(int x, int y)
{
    t0_ = pixelToWorldX(x);
    x0_ = pixelToWorldY(y);
    if (count_ < 2) {
        writeBlock(0.0, 0.0, 0.0);
        return true;
    }
    anchorX_ = x;
    anchorY_ = y;
    slopePhase_ = true;
    track(x, y);
    return false;
}

bool InitialValueMode::slopePoint(int x, int y)
{
    const double slope = slopeToPoint(t0_, x0_, x, y);
    // A vertical line has no slope: the phase goes on.
    if (std::fabs(slope) == kUndefined) return false;
    track(0, 0);
    HigherDerivatives more;
    if (count_ > 2) {
        // The dialog takes the mouse while it is open.
        graph_.releaseMouse();
        const std::optional<HigherDerivatives> typed = askHigherDerivatives(count_, owner_, graph_);
        graph_.grabMouse();
        if (!typed) {
            // Cancelled: the slope phase starts over from the first point.
            track(anchorX_, anchorY_);
            return false;
        }
        more = *typed;
    }
    writeBlock(slope, more.second, more.third);
    slopePhase_ = false;
    return true;
}

void InitialValueMode::writeBlock(double slope, double second, double third)
{
    bar_.setEditText(putInitialValueBlock(bar_.editText(), t0_, x0_, slope, second, third, count_));
}

}  // namespace curvessa
