/*
 * Hatches the pixel runs that relationRegion finds, so the shading does not depend on the curve
 * being closed. The hatch toggle lives on between calls, so the order in which relations are
 * shaded decides their patterns. Each call leaves x and y undefined, but b and c keep what it
 * loaded.
 */
#include "plot/relation_shading.h"

#include <cstdint>
#include <span>
#include <vector>

#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "plot/relation_region.h"
#include "plot/trace.h"
#include "plot/trace_memory.h"
#include "plot/trace_replay.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// Advanced before every relation; 1 selects the backward hatch.
int hatchToggle = 1;

BrushStyle nextHatch()
{
    // From the reset value 1 the first flip gives 0, forward, and the second gives 1, backward.
    hatchToggle ^= 1;
    return hatchToggle ? BrushStyle::BackwardDiagonal : BrushStyle::ForwardDiagonal;
}

std::span<const std::uint8_t> traceOf(const Equation& e)
{
    // Compared by address: a copy of the equation being plotted gets its own stored trace.
    if (&e == equationBeingPlotted) return sharedTrace;
    return e.trace;
}

// In monochrome the axes are erased under the hatch and drawn again over
// it; erasing them may have cut the curve, which is drawn again.
void prepareBoundary(const Equation& e, std::span<const std::uint8_t> trace)
{
    if (!monochrome()) return;
    drawAxes(AxisPen::White);
    replayTrace(trace, e.flags, e.color);
}

}  // namespace

void resetHatchToggle()
{
    hatchToggle = 1;
}

void shadeRelation(const Equation* equation)
{
    if (!equation) {
        resetHatchToggle();
        return;
    }
    const Equation& e = *equation;
    // Returning before nextHatch keeps other equations from disturbing the alternation.
    if (!isRelation(e)) return;
    const std::span<const std::uint8_t> trace = traceOf(e);
    const Brush hatch{nextHatch(), tableColour(e.color)};
    prepareBoundary(e, trace);
    // Must precede relationRegion, which evaluates both sides with these variables; an undefined
    // value leaves the variable as it was.
    if (e.bValue != kUndefined) variableValues['b'] = e.bValue;
    if (e.cValue != kUndefined) variableValues['c'] = e.cValue;
    {
        PlotSurface& surface = currentSurface();
        SavedDrawingState saved(surface);
        surface.setBrush(hatch);
        surface.setBackgroundMode(BackgroundMode::Transparent);
        const std::vector<ColumnRun> region = relationRegion(e, shadingBounds(surface));
        surface.fillColumnRuns(region);
    }
    // The region scan leaves its last tested column and row here.
    variableValues['x'] = kUndefined;
    variableValues['y'] = kUndefined;
    if (monochrome()) drawAxes(AxisPen::Resting);
}

}  // namespace curvessa
