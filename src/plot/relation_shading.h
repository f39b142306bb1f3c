#pragma once
// Shading the region where a relation holds: closed by vertical lines where
// its boundary curve ends inside the graph area, and hatched in the
// equation's colour up to the curve.

#include "expr/equation.h"

namespace curvessa {

// Shades a relation from its trace: the one being recorded while it is
// plotted, else its own. Nothing for an equation that is not a relation;
// null resets the hatch alternation, so that the next relation gets the
// backward hatch (printing does so before each strip of the page).
void shadeRelation(const Equation* equation);

// Relations shaded one after another alternate their hatches; from start-up
// the first gets the forward hatch.
void resetHatchToggle();

}  // namespace curvessa
