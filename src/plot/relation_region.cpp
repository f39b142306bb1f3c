#include "plot/relation_region.h"

#include <algorithm>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/relation_sides.h"

namespace curvessa {

PrintBand printBand;

namespace {

// The two sides compiled once for the many pixels of the area; they give
// what evaluateRelation gives.
class CompiledRelation {
public:
    explicit CompiledRelation(const Equation& e) : e_(e), left_(e.relLeft.get()), right_(e.relRight.get()) {}

    // With x and y in the variables.
    bool holds() const
    {
        MathError err = 0;
        const double left = left_.evaluate(err);
        if (err) return false;
        const double right = right_.evaluate(err);
        return err == 0 && relationHolds(left, right, e_);
    }

private:
    const Equation& e_;
    const CompiledExpression left_;
    const CompiledExpression right_;
};

// The runs of one column, whose rows have the world ys from bounds.top on.
void addColumnRuns(const CompiledRelation& relation, int px, const SurfaceRect& bounds, const std::vector<double>& ys,
                   std::vector<ColumnRun>& runs)
{
    int start = -1;
    for (int py = bounds.top; py < bounds.bottom; ++py) {
        variableValues['y'] = ys[static_cast<std::size_t>(py - bounds.top)];
        const bool holds = relation.holds();
        if (holds && start < 0) start = py;
        if (!holds && start >= 0) {
            runs.push_back({px, start, py});
            start = -1;
        }
    }
    if (start >= 0) runs.push_back({px, start, bounds.bottom});
}

}  // namespace

SurfaceRect shadingBounds(const PlotSurface& surface)
{
    const GridView& g = gridView;
    return {std::max(0, int{g.areaLeft}), std::max(0, int{g.areaTop}), std::min(surface.width(), int{g.areaRight}),
            std::min(surface.height(), int{g.areaBottom})};
}

std::vector<ColumnRun> relationRegion(const Equation& e, SurfaceRect bounds)
{
    std::vector<ColumnRun> runs;
    if (bounds.isEmpty()) return runs;
    std::vector<double> ys;
    ys.reserve(static_cast<std::size_t>(bounds.bottom - bounds.top));
    for (int py = bounds.top; py < bounds.bottom; ++py) ys.push_back(pixelToWorldY(py));
    const CompiledRelation relation(e);
    for (int px = bounds.left; px < bounds.right; ++px) {
        const double x = pixelToWorldX(px);
        if (x < e.domainStart || x > e.domainEnd) continue;
        variableValues['x'] = x;
        addColumnRuns(relation, px, bounds, ys, runs);
    }
    return runs;
}

}  // namespace curvessa
