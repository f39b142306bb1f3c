#pragma once
// Where a relation F(x, y) < 0 (or <=, >, >=) holds on a pixel grid: for
// every pixel, whether it holds at the pixel's centre, as the point
// evaluator gives F there (a point where F raises an error or is NaN does
// not hold). A quadtree settles whole cells at once where the interval
// enclosure of F proves the answer for every point of the cell; only the
// pixels of cells left unsettled are evaluated one by one.

#include <cstdint>
#include <vector>

#include "expr/expr_node.h"
#include "expr/implicit_cells.h"

namespace curvessa {

enum class ImplicitRelation : std::uint8_t { Less, LessOrEqual, Greater, GreaterOrEqual };

// Pixels first to end - 1 of one row hold the relation.
struct PixelSpan {
    int row = 0;
    int first = 0;
    int end = 0;
    bool operator==(const PixelSpan&) const = default;
};

struct ImplicitRegion {
    std::vector<PixelSpan> spans;  // by row, then from the left; none touch
    SearchStatus status = SearchStatus::Done;
    long evaluations = 0;
};

ImplicitRegion findImplicitRegion(const ExprNode* f, ImplicitRelation relation, const PixelGrid& grid,
                                  const ImplicitSettings& settings = {});

}  // namespace curvessa
