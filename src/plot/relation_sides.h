#pragma once
// The two sides of a relation as typed, evaluated at a world point, and the
// test of whether the relation holds there.

#include "expr/equation.h"
#include "expr/math_error.h"

namespace curvessa {

struct RelationSides {
    double left = 0.0;   // relLeft
    double right = 0.0;  // relRight
    MathError err = 0;
};

// Writes x and y into the variables, then evaluates both sides with a fresh
// error byte.
RelationSides evaluateRelation(const Equation& equation, double x, double y);

// '<' holds when right > left, '>' when right < left; equality never holds.
bool relationHolds(double left, double right, const Equation& equation);
inline bool relationHolds(const RelationSides& sides, const Equation& equation)
{
    return relationHolds(sides.left, sides.right, equation);
}

}  // namespace curvessa
