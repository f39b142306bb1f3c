#pragma once
// Shading the region where a relation holds. Not written yet: the boundary
// curve of a relation is drawn and traced, and the shading does nothing.

#include "expr/equation.h"

namespace curvessa {

// Nothing for an equation that is not a relation; null resets the hatch toggle.
void shadeRelation(const Equation* equation);

}  // namespace curvessa
