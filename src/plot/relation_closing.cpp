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

enum class CurveEnd { Left, Right };

// The end of the curve at p, the last point of the trace (right) or of its
// first piece (left), closed at the column beyond which the curve has ended:
// a search between p and the edge column for where it can no longer be
// evaluated or has jumped past the far edge.
void closeEnd(const Equation& e, TracePoint p, int& edgeColumn, CurveEnd end)
{
    const bool right = end == CurveEnd::Right;
    if (p.isMarker() || p.x == edgeColumn) return;
    if (endNeedsNoLine(e, right ? p.x - 1 : p.x + 1, p.y) || curveInSightAt(e, edgeColumn)) return;
    const int direction = searchDirection(p);
    int lo = right ? p.x : edgeColumn;
    int hi = right ? edgeColumn : p.x;
    while (hi - 1 > lo) {
        const int mid = (lo + hi) / 2;
        const bool beyond = beyondCurve(boundaryAt(e, columnX(mid)), direction);
        (beyond == right ? hi : lo) = mid;
    }
    const int column = right ? hi : lo;
    if (column == (right ? gridView.areaRight : gridView.areaLeft)) return;
    drawBoundaryLine(column);
    edgeColumn = 0;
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
            closeEnd(e, last, columns.right, CurveEnd::Right);
            return;
        }
        if (firstPiece) {
            firstPiece = false;
            closeEnd(e, last, columns.left, CurveEnd::Left);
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
