#pragma once
// The ys of an implicit curve F(x, y) = 0 on one vertical line: the roots
// of F(x0, y) as a function of y, proven by the points-of-interest search.

#include <vector>

#include "expr/expr_node.h"

namespace curvessa {

struct LineValues {
    std::vector<double> ys;  // from the top down, each within the tolerance of a root
    bool undecided = false;  // somewhere the search could not tell (a jump, the edge of F's domain, F zero throughout)
    bool budgetRanOut = false;
};

// The roots in y of F(x, y) with x fixed, between yLo and yHi, each found
// to within tolerance. The other letters keep their current values.
LineValues implicitValuesAt(const ExprNode* f, double x, double yLo, double yHi, double tolerance);

}  // namespace curvessa
