#pragma once
// Closing the gaps where the two branches of an equation such as
// x^2 + y^2 = 4 stop a few pixels apart.

#include "plot/trace.h"

namespace curvessa {

// Both branches lie in one trace: firstCount entries after the first (its
// end marker, at firstCount - 1, already turned into the break that starts
// the second), secondCount after the second. Piece ends of the two branches
// are paired in order; a pair less than 10 pixels apart is joined with a
// line and recorded as a stroke of its own.
void joinBranchEnds(TraceBytes& trace, int firstCount, int secondCount);

}  // namespace curvessa
