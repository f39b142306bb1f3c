#pragma once
// The curve F(x, y) = 0 on a pixel grid, drawn for certain.
//
// A quadtree over the grid drops every cell where the interval enclosure of
// F excludes 0 (or where F fails everywhere). In each pixel left, F at the
// four corners (as the point evaluator gives it) tells where the curve
// crosses: F < 0 on one side, F >= 0 on the other. Each crossing is refined
// on its edge (a few bisections, then an interpolation) and the crossings
// are joined by marching squares; a saddle (signs alternating round the
// corners) is decided by F at the centre, and a centre of exactly 0 joins
// all four crossings through it, so self-crossings are drawn through.
// Every piece is drawn in a cell whose enclosure proves F continuous there:
// the sign change then holds a zero, and no piece lies more than the cell
// from the curve. A pixel that keeps 0 but shows no sign change at its
// corners (a tangency, a thin loop, an isolated point), or where F is not
// proven continuous, is split below the pixel a few levels and searched the
// same way: a sign change there gives a short piece, a corner of exactly 0
// a dot. A zero that F only touches and no sample hits exactly cannot be
// told from a near miss and is not drawn.

#include <vector>

#include "expr/expr_node.h"
#include "expr/implicit_cells.h"

namespace curvessa {

// In pixel coordinates (see implicit_cells.h).
struct PixelSegment {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

struct PixelDot {
    double x = 0.0;
    double y = 0.0;
};

struct ImplicitCurve {
    std::vector<PixelSegment> segments;
    std::vector<PixelDot> dots;
    SearchStatus status = SearchStatus::Done;
    long evaluations = 0;
};

// F = left - right, made as the tree builder makes a difference: a sum
// with the right side times -1.
ExprTree implicitDifference(ExprTree left, ExprTree right);

ImplicitCurve traceImplicitCurve(const ExprNode* f, const PixelGrid& grid, const ImplicitSettings& settings = {});

// The same, adding the pieces to out as they are found, so that the poll
// (settings.shouldStop) may draw those found since it last ran. A dot may
// come more than once here: a corner of exactly 0 is one of several cells'.
void traceImplicitCurveInto(const ExprNode* f, const PixelGrid& grid, const ImplicitSettings& settings,
                            ImplicitCurve& out);

}  // namespace curvessa
