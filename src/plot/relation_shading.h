#pragma once
// Shading the region where a relation holds: every pixel of the graph area
// at whose centre the relation holds is hatched in the equation's colour;
// the boundary curve, drawn from the trace, lies over the region's edge.

#include "expr/equation.h"

namespace curvessa {

// Shades a relation; its trace (the one being recorded while it is plotted,
// else its own) is drawn again in monochrome, where the axes are erased
// under the hatch. Nothing for an equation that is not a relation; null
// starts the hatch alternation again, as resetHatchToggle does (a picture
// drawn for a copy, an export or a printed strip begins with it).
void shadeRelation(const Equation* equation);

// Relations shaded one after another alternate their hatches; from start-up
// and from each reset the first gets the forward hatch.
void resetHatchToggle();

}  // namespace curvessa
