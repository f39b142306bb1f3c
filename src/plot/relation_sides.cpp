/*
 * Evaluates a relation's two sides and compares them; the comparison never looks at err, so
 * callers must check it first.
 */
#include "plot/relation_sides.h"

#include "expr/evaluator.h"
#include "expr/variable_values.h"

namespace curvessa {

RelationSides evaluateRelation(const Equation& equation, double x, double y)
{
    variableValues['x'] = x;
    variableValues['y'] = y;
    RelationSides sides;
    sides.left = evaluateExpression(equation.relLeft.get(), sides.err);
    sides.right = evaluateExpression(equation.relRight.get(), sides.err);
    return sides;
}

bool relationHolds(double left, double right, const Equation& equation)
{
    // NaN on either side compares false, so the relation does not hold there.
    if (equation.flags2 & kLessThan) return right > left;
    if (equation.flags2 & kGreaterThan) return right < left;
    return false;
}

}  // namespace curvessa
