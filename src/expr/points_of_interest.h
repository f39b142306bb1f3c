#pragma once
// The points of interest of a function of x over a range: its roots, local
// minima and maxima, its y-intercept, and the intersections of two
// functions, each proven by interval arithmetic and given with an enclosure.
//
// Found by subdividing the range down to the x tolerance (a pixel's width):
// - a root is proven where f is continuous over a piece and its sign at the
//   two ends is certainly opposite (or its value at a point is exactly 0);
// - a minimum or maximum likewise from the sign change of the derivative
//   (forward mode over the same tree), the function being smooth there;
// - a touching root (y = (x-1)^2, sin(x)^2) is a proven extremum whose value
//   enclosure, over an x enclosure a millionth of the tolerance wide, holds 0
//   and is narrower than the y tolerance: the curve meets the axis there to
//   within what the grid shows. A floating-point function cannot prove an
//   exact double zero, so this is the rule, and the enclosure is reported.
// A piece that may hold a point but where f or f' is not continuous (a pole,
// a jump, the edge of the domain, a kink) or is zero throughout is reported
// as undecided, never guessed. An even number of roots or extrema closer
// together than a 64th of the tolerance is not told from none.

#include <cstdint>
#include <vector>

#include "expr/expr_node.h"
#include "expr/interval.h"

namespace curvessa {

enum class PointKind : std::uint8_t { Root, Minimum, Maximum, YIntercept, Intersection, Undecided };

// Why a region is undecided.
enum class Undecided : std::uint8_t {
    No,
    Jump,        // a pole or a jump
    Edge,        // the function may have no value in part of the region
    Kink,        // the derivative may jump
    Plateau,     // the function is zero, or within rounding of it, throughout
    Unresolved,  // an extremum at 0 whose value enclosure is wider than the y tolerance
    Budget,      // the work ran out before the region was searched
};

struct PointOfInterest {
    PointKind kind = PointKind::Root;
    Interval x;                 // holds the point (the region, for undecided ones)
    Interval y;                 // holds the function's value there
    bool touching = false;      // a root or intersection where the curves touch without crossing
    Undecided why = Undecided::No;
};

struct PointSearchSettings {
    double xMin = -10.0;
    double xMax = 10.0;
    double xTolerance = 0.02;   // a pixel's width
    double yTolerance = 0.02;   // a pixel's height
    int budget = 20000;         // interval evaluations
};

struct PointSearchResult {
    std::vector<PointOfInterest> points;  // ordered by x
    bool budgetRanOut = false;
    int evaluations = 0;
};

// Roots, minima, maxima and the y-intercept of f, a tree in x whose other
// letters take their current values.
PointSearchResult findPointsOfInterest(const ExprNode* f, const PointSearchSettings& settings);

// The places where f and g meet: the roots of f - g, touching ones included.
PointSearchResult findIntersections(const ExprNode* f, const ExprNode* g, const PointSearchSettings& settings);

}  // namespace curvessa
