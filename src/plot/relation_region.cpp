#include "plot/relation_region.h"

#include <algorithm>
#include <cmath>

#include "expr/compiled_expression.h"
#include "expr/interval_evaluator.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/relation_sides.h"

namespace curvessa {

namespace {

// Blocks of rows this short are tested pixel by pixel.
constexpr int kShortestBlock = 6;

// Whether the relation holds over a block of rows: at every pixel, at none,
// or either.
enum class BlockAnswer { All, None, Mixed };

// The two sides compiled once for the many pixels of the area (they give
// what evaluateRelation gives), and enclosed over blocks of rows to settle
// a whole block at once where the sides stay apart.
class CompiledRelation {
public:
    explicit CompiledRelation(const Equation& e)
        : e_(e), left_(e.relLeft.get()), right_(e.relRight.get()), ranges_(IntervalVariables::current())
    {
    }

    void setColumn(double x)
    {
        variableValues['x'] = x;
        ranges_['x'] = Interval::point(x);
    }

    // With y in the variables.
    bool holds() const
    {
        MathError err = 0;
        const double left = left_.evaluate(err);
        if (err) return false;
        const double right = right_.evaluate(err);
        return err == 0 && relationHolds(left, right, e_);
    }

    // For every y of the interval: the enclosures of both sides.
    BlockAnswer over(Interval y)
    {
        ranges_['y'] = y;
        const Enclosure left = encloseExpression(e_.relLeft.get(), ranges_);
        if (left.failsEverywhere) return BlockAnswer::None;
        const Enclosure right = encloseExpression(e_.relRight.get(), ranges_);
        if (right.failsEverywhere) return BlockAnswer::None;
        // '<' holds where right > left; '>' where right < left.
        const bool less = (e_.flags2 & kLessThan) != 0;
        const Interval& low = less ? left.value : right.value;
        const Interval& high = less ? right.value : left.value;
        if (high.hi <= low.lo) return BlockAnswer::None;  // errors and NaN hold nowhere either
        const bool clean = left.mayFail == 0 && right.mayFail == 0 && !left.mayBeNaN && !right.mayBeNaN;
        if (clean && high.lo > low.hi) return BlockAnswer::All;
        return BlockAnswer::Mixed;
    }

private:
    const Equation& e_;
    const CompiledExpression left_;
    const CompiledExpression right_;
    IntervalVariables ranges_;
};

// The column's rows top .. bottom - 1 (ys holds their world ys from
// bounds.top on), as runs; a run ending at the block's last row is left
// open in start.
struct ColumnScan {
    CompiledRelation& relation;
    int px;
    int firstRow;
    const std::vector<double>& ys;
    std::vector<ColumnRun>& runs;
    int start = -1;

    double yOf(int py) const { return ys[static_cast<std::size_t>(py - firstRow)]; }

    void mark(int py, bool holds)
    {
        if (holds && start < 0) start = py;
        if (!holds && start >= 0) {
            runs.push_back({px, start, py});
            start = -1;
        }
    }

    void pixels(int top, int bottom)
    {
        for (int py = top; py < bottom; ++py) {
            variableValues['y'] = yOf(py);
            mark(py, relation.holds());
        }
    }

    void block(int top, int bottom)
    {
        if (bottom - top <= kShortestBlock) {
            pixels(top, bottom);
            return;
        }
        // The rows' ys run monotonically: the block's end rows bound them.
        const double first = yOf(top);
        const double last = yOf(bottom - 1);
        if (std::isnan(first) || std::isnan(last)) {
            pixels(top, bottom);
            return;
        }
        const Interval y{widenDown(std::min(first, last)), widenUp(std::max(first, last))};
        switch (relation.over(y)) {
        case BlockAnswer::All:
            mark(top, true);
            return;
        case BlockAnswer::None:
            mark(top, false);
            return;
        case BlockAnswer::Mixed:
            break;
        }
        const int middle = top + (bottom - top) / 2;
        block(top, middle);
        block(middle, bottom);
    }
};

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
    CompiledRelation relation(e);
    for (int px = bounds.left; px < bounds.right; ++px) {
        const double x = pixelToWorldX(px);
        if (x < e.domainStart || x > e.domainEnd) continue;
        relation.setColumn(x);
        ColumnScan scan{relation, px, bounds.top, ys, runs};
        scan.block(bounds.top, bounds.bottom);
        if (scan.start >= 0) runs.push_back({px, scan.start, bounds.bottom});
    }
    return runs;
}

}  // namespace curvessa
