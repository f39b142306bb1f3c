#include "plot/relation_shading.h"

#include <cstdint>
#include <span>
#include <vector>

#include "expr/variable_values.h"
#include "grid/colour_table.h"
#include "grid/graph_paper.h"
#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "plot/relation_closing.h"
#include "plot/relation_fill.h"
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
    hatchToggle ^= 1;
    return hatchToggle ? BrushStyle::BackwardDiagonal : BrushStyle::ForwardDiagonal;
}

std::span<const std::uint8_t> traceOf(const Equation& e)
{
    if (&e == equationBeingPlotted) return sharedTrace;
    return e.trace;
}

// In monochrome every black mark stops the fill, so the axes go first and
// the curve, which erasing them may have cut, is drawn again. A vector
// picture has no clip: a frame in the curve's colour keeps the fill inside.
void prepareBoundary(const Equation& e, std::span<const std::uint8_t> trace)
{
    if (monochrome()) {
        drawAxes(AxisPen::White);
        replayTrace(trace, e.flags, e.color);
    } else if (settings.drawingFlags & kDrawingMetafile) {
        drawFrame(tableColour(e.color));
    }
}

void closeRegion(const Equation& e, std::span<const std::uint8_t> trace, DomainColumns columns)
{
    if (e.bValue != kUndefined) variableValues['b'] = e.bValue;
    if (e.cValue != kUndefined) variableValues['c'] = e.cValue;
    if (!(e.flags & kTwoBranches)) closeCurveEnds(e, trace, columns);
    if (columns.left != 0 && columns.left != gridView.areaLeft) closeDomainEdge(e, columns.left, e.domainStart);
    if (columns.right != 0 && columns.right != gridView.areaRight) closeDomainEdge(e, columns.right, e.domainEnd);
}

}  // namespace

void resetHatchToggle()
{
    hatchToggle = 1;
}

void shadeRelation(const Equation* equation)
{
    if (!equation) {
        hatchToggle = 0;
        return;
    }
    const Equation& e = *equation;
    if (!isRelation(e)) return;
    const std::span<const std::uint8_t> trace = traceOf(e);
    const Brush hatch{nextHatch(), tableColour(e.color)};
    prepareBoundary(e, trace);
    {
        PlotSurface& surface = currentSurface();
        SavedDrawingState saved(surface);
        surface.setBrush(hatch);
        surface.setBackgroundMode(BackgroundMode::Transparent);
        surface.setPen(graphPen(e.color));
        const DomainColumns columns = domainColumns(e);
        closeRegion(e, trace, columns);
        const std::vector<SurfacePoint> edgeSeeds = seedsOnBandEdges(e);
        fillFromPieces(e, trace);
        fillWithoutCurve(e, trace, columns.left, columns.right);
        fillFromBandEdges(e, edgeSeeds);
    }
    variableValues['x'] = kUndefined;
    variableValues['y'] = kUndefined;
    if (monochrome()) drawAxes(AxisPen::Resting);
}

}  // namespace curvessa
