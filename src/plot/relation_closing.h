#pragma once
// The vertical lines that close the region of a relation where its boundary
// curve ends inside the graph area: at the ends of the curve's pieces, at the
// poles between them, and at the ends of its domain.

#include <cstdint>
#include <span>

#include "expr/equation.h"

namespace curvessa {

// The columns the region is closed at on the left and the right: the domain
// ends inside the graph area, else the area's edges. A column becomes 0 once
// a line has been drawn there.
struct DomainColumns {
    int left = 0;
    int right = 0;
};

DomainColumns domainColumns(const Equation& equation);

// A line in the selected pen over the whole height of the graph area.
void drawBoundaryLine(int px);

// Scans the pieces of the trace: closes the curve's right end, its left end
// (the last point of the first piece, when the curve does not start in the
// left column) and every gap where the curve jumps from one edge to the
// other across a pole.
void closeCurveEnds(const Equation& equation, std::span<const std::uint8_t> trace, DomainColumns& columns);

// Closes the region at column px, the domain end xd: from the curve to the
// edge on the side where the relation holds, or the whole height when the
// curve is out of sight there and the relation holds at middle height.
void closeDomainEdge(const Equation& equation, int px, double xd);

}  // namespace curvessa
