/*
 * Reduces F to a function of y alone on a private copy of the tree, runs the one-variable root
 * search on it, and returns the roots found in descending order.
 */
#include "expr/implicit_values.h"

#include <algorithm>

#include "expr/points_of_interest.h"

namespace curvessa {
namespace {

// F with x put in as the number and y renamed x: a function of one letter
// for the search.
void fixX(ExprNode* node, double x)
{
    if (!node) return;
    if (node->op == kOperand && node->var == 'x') {
        node->var = kNumber;
        node->value = x;
    } else if (node->op == kOperand && node->var == 'y') {
        // Each node takes one branch and is visited once, so a y renamed here is not then replaced
        // by the number.
        node->var = 'x';
    }
    fixX(node->left.get(), x);
    fixX(node->right.get(), x);
}

}  // namespace

LineValues implicitValuesAt(const ExprNode* f, double x, double yLo, double yHi, double tolerance)
{
    ExprTree line = copyTree(f);
    fixX(line.get(), x);
    PointSearchSettings settings;
    // The search's x axis is the curve's y; the two limits may come in either order.
    settings.xMin = std::min(yLo, yHi);
    settings.xMax = std::max(yLo, yHi);
    settings.xTolerance = tolerance;
    settings.yTolerance = tolerance;
    const PointSearchResult found = findPointsOfInterest(line.get(), settings);

    LineValues values;
    values.budgetRanOut = found.budgetRanOut;
    for (const PointOfInterest& p : found.points) {
        // A root comes as an interval, and its midpoint stands for it.
        if (p.kind == PointKind::Root) values.ys.push_back(p.x.mid());
        if (p.kind == PointKind::Undecided) values.undecided = true;
    }
    std::sort(values.ys.begin(), values.ys.end(), [](double a, double b) { return a > b; });
    return values;
}

}  // namespace curvessa
