#include "plot/relation_closing.h"

#include <cmath>
#include <optional>

#include "grid/grid_view.h"
#include "grid/plot_surface.h"
#include "plot/relation_sides.h"
#include "plot/trace.h"

namespace curvessa {
namespace {

double columnX(int px) { return pixelToWorldX(px); }
double rowY(int py) { return pixelToWorldY(py); }
double middleHeight() { return (gridView.top + gridView.bottom) * 0.5; }

bool withinHeight(double f) { return gridView.bottom <= f && f <= gridView.top; }

// The relation fails or holds just inside the curve's end: the region
// beyond the end is then closed by the screen edge.
bool endNeedsNoLine(const Equation& e, int px, int py)
{
    const RelationSides sides = evaluateRelation(e, columnX(px), rowY(py));
    return sides.err != 0 || relationHolds(sides, e);
}

// +1 when the point lies in the lower half of the area, -1 in the upper.
int searchDirection(const TracePoint& p)
{
    return p.y < (gridView.areaTop + gridView.areaBottom) / 2 ? -1 : +1;
}

// Where the curve cannot be evaluated, or lies beyond the edge opposite the
// one its end is near, it has ended rather than left the area.
bool beyondCurve(std::optional<double> f, int direction)
{
    if (!f) return true;
    return (direction > 0 && *f > gridView.top) || (direction < 0 && *f < gridView.bottom);
}

bool curveInSightAt(const Equation& e, int px)
{
    const std::optional<double> f = boundaryAt(e, columnX(px));
    return f && withinHeight(*f);
}

int nextMarker(std::span<const std::uint8_t> trace, int from)
{
    int i = from;
    while (!readTracePoint(trace, i).isMarker()) ++i;
    return i;
}

// The right end of the curve at p, the last point of the trace.
void closeRightEnd(const Equation& e, TracePoint p, DomainColumns& columns)
{
    if (p.isMarker() || p.x == columns.right) return;
    if (endNeedsNoLine(e, p.x - 1, p.y) || curveInSightAt(e, columns.right)) return;
    const int direction = searchDirection(p);
    int lo = p.x;
    int hi = columns.right;
    while (hi - 1 > lo) {
        const int mid = (lo + hi) / 2;
        if (beyondCurve(boundaryAt(e, columnX(mid)), direction))
            hi = mid;
        else
            lo = mid;
    }
    if (hi == gridView.areaRight) return;
    drawBoundaryLine(hi);
    columns.right = 0;
}

// The left end of the curve at p, the last point of the first piece.
void closeLeftEnd(const Equation& e, TracePoint p, DomainColumns& columns)
{
    if (p.isMarker() || p.x == columns.left) return;
    if (endNeedsNoLine(e, p.x + 1, p.y) || curveInSightAt(e, columns.left)) return;
    const int direction = searchDirection(p);
    int lo = columns.left;
    int hi = p.x;
    while (hi - 1 > lo) {
        const int mid = (lo + hi) / 2;
        if (beyondCurve(boundaryAt(e, columnX(mid)), direction))
            lo = mid;
        else
            hi = mid;
    }
    if (lo == gridView.areaLeft) return;
    drawBoundaryLine(lo);
    columns.left = 0;
}

// One point at or above the top row, the other at or below the bottom row.
bool isJump(TracePoint a, TracePoint b)
{
    if (a.isMarker() || b.isMarker()) return false;
    const int top = gridView.areaTop;
    const int bottom = gridView.areaBottom;
    return (a.y <= top && b.y >= bottom) || (a.y >= bottom && b.y <= top);
}

// |f| at a column; where f cannot be evaluated the curve is at its pole.
double magnitudeAt(const Equation& e, int px)
{
    const std::optional<double> f = boundaryAt(e, columnX(px));
    return f ? std::fabs(*f) : INFINITY;
}

// The column of the pole between the jump's ends: where the sign of the
// curve changes, or where it cannot be evaluated.
int poleColumn(const Equation& e, TracePoint a, TracePoint b)
{
    const bool fromTop = a.y <= gridView.areaTop;
    int lo = a.x;
    int hi = b.x;
    while (hi - 1 > lo) {
        const int mid = (lo + hi) / 2;
        const std::optional<double> f = boundaryAt(e, columnX(mid));
        if (!f) return mid;
        const bool sideOfA = fromTop ? *f > 0 : *f < 0;
        (sideOfA ? lo : hi) = mid;
    }
    return magnitudeAt(e, lo) > magnitudeAt(e, hi) ? lo : hi;
}

// The relation fails on exactly one side of the pole at middle height: the
// pole separates a shaded from an unshaded part of the same rows.
void closePole(const Equation& e, TracePoint a, TracePoint b)
{
    const int column = poleColumn(e, a, b);
    int unshadedSides = 0;
    for (const int px : {column + 1, column - 1}) {
        const RelationSides sides = evaluateRelation(e, columnX(px), middleHeight());
        if (sides.err == 0 && !relationHolds(sides, e)) ++unshadedSides;
    }
    if (unshadedSides == 1) drawBoundaryLine(column);
}

}  // namespace

DomainColumns domainColumns(const Equation& e)
{
    const GridView& g = gridView;
    DomainColumns columns{g.areaLeft, g.areaRight};
    if (e.domainStart > g.left) columns.left = worldToPixel(e.domainStart, g.bottom).x;
    if (e.domainEnd < g.right) columns.right = worldToPixel(e.domainEnd, g.bottom).x;
    return columns;
}

void drawBoundaryLine(int px)
{
    PlotSurface& surface = currentSurface();
    surface.moveTo(px, gridView.areaTop);
    surface.lineTo(px, gridView.areaBottom + 1);
}

void closeCurveEnds(const Equation& e, std::span<const std::uint8_t> trace, DomainColumns& columns)
{
    bool firstPiece = readTracePoint(trace, 0).x != columns.left;
    int i = 1;
    for (;;) {
        const int marker = nextMarker(trace, i);
        i = marker + 1;
        const TracePoint last = readTracePoint(trace, marker - 1);
        if (readTracePoint(trace, marker).x == kTraceEnd) {
            closeRightEnd(e, last, columns);
            return;
        }
        if (firstPiece) {
            firstPiece = false;
            closeLeftEnd(e, last, columns);
            continue;
        }
        // A gap: when its ends do not jump from edge to edge, the end of
        // the piece after it may still complete a jump across a pole.
        TracePoint after = readTracePoint(trace, marker + 1);
        if (!isJump(last, after)) {
            const int next = nextMarker(trace, marker + 1);
            after = readTracePoint(trace, next - 1);
            if (readTracePoint(trace, next).x == kTraceEnd || !isJump(last, after)) {
                i = next;
                continue;
            }
            i = next + 1;
        }
        closePole(e, last, after);
    }
}

void closeDomainEdge(const Equation& e, int px, double xd)
{
    const GridView& g = gridView;
    const std::optional<double> f = boundaryAt(e, xd);
    if (!f) return;
    PlotSurface& surface = currentSurface();
    if (withinHeight(*f)) {
        const int py = worldToPixel(xd, *f).y;
        const RelationSides sides = evaluateRelation(e, xd, (*f + g.top) * 0.5);
        if (sides.err != 0 || sides.left == sides.right) return;
        if (relationHolds(sides, e)) {
            surface.moveTo(px, g.areaTop);
            surface.lineTo(px, py + 1);
        } else {
            surface.moveTo(px, py);
            surface.lineTo(px, g.areaBottom + 1);
        }
        return;
    }
    const RelationSides sides = evaluateRelation(e, xd, (g.top + g.bottom) * 0.5);
    if (sides.err != 0 || sides.left == sides.right) return;
    if (relationHolds(sides, e)) drawBoundaryLine(px);
}

}  // namespace curvessa
