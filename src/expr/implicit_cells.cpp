/*
 * Evaluates F over boxes and at points of a pixel grid, and walks that grid as a quadtree from
 * coarse cells to single pixels. The walk asks stopped() before each visit; the visitor spends
 * evaluations through enclose and valueAt, and stopped() compares their sum with the budget. Point
 * values go through the global x and y, enclosures through the evaluator's own ranges.
 */
#include "expr/implicit_cells.h"

#include <algorithm>
#include <cmath>

#include "expr/variable_values.h"

namespace curvessa {

// The tree and the settings are held by pointer and reference, so both must outlive the evaluator.
CellEvaluator::CellEvaluator(const ExprNode* f, const PixelGrid& grid, const ImplicitSettings& settings)
    : compiled_(f),
      f_(f),
      grid_(grid),
      settings_(settings),
      ranges_(IntervalVariables::current()),
      savedX_(variableValues['x']),
      savedY_(variableValues['y'])
{
}

CellEvaluator::~CellEvaluator()
{
    variableValues['x'] = savedX_;
    variableValues['y'] = savedY_;
}

namespace {

// The world interval between two edges of a cell; on a logarithmic axis a
// step wider each way, for points inside the cell whose exp rounds past an edge's.
Interval widenedOver(double a, double b, bool logarithmic)
{
    // The edges can arrive in falling order: with top 10, bottom -10 and height 20, rows 0 to 2
    // give 10 and 8, which become [8, 10].
    const Interval i{std::min(a, b), std::max(a, b)};
    return logarithmic ? Interval{widenDown(i.lo), widenUp(i.hi)} : i;
}

}  // namespace

// y grows downwards in pixels and upwards in the world (unless the grid's
// rectangle is given the other way round).
Enclosure CellEvaluator::enclose(const PixelBox& box)
{
    ++evaluations_;
    const double x0 = grid_.worldX(box.x0), x1 = grid_.worldX(box.x1);
    const double y0 = grid_.worldY(box.y0), y1 = grid_.worldY(box.y1);
    ranges_['x'] = widenedOver(x0, x1, grid_.lnBaseX != 0.0);
    ranges_['y'] = widenedOver(y0, y1, grid_.lnBaseY != 0.0);
    return encloseExpression(f_, ranges_);
}

bool CellEvaluator::valueAt(double px, double py, double& value)
{
    ++evaluations_;
    variableValues['x'] = grid_.worldX(px);
    variableValues['y'] = grid_.worldY(py);
    MathError err = 0;
    value = compiled_.evaluate(err);
    // Arithmetic can give NaN without an error bit, as infinity minus infinity does. value is
    // written even when the result is false.
    return err == 0 && !std::isnan(value);
}

bool CellEvaluator::stopped()
{
    // A stop is final, so the recursion unwinds without polling again.
    if (status_ != SearchStatus::Done) return true;
    // The budget is tested between cells, so one visit may run past it.
    if (evaluations_ >= settings_.budget) {
        status_ = SearchStatus::BudgetRanOut;
        return true;
    }
    if (++cells_ % std::max(1, settings_.pollEvery) == 0 && settings_.shouldStop && settings_.shouldStop()) {
        status_ = SearchStatus::Aborted;
        return true;
    }
    return false;
}

namespace {

bool walkFrom(CellEvaluator& evaluator, const std::function<bool(const QuadCell&)>& visit, int x, int y, int size)
{
    const PixelGrid& grid = evaluator.grid();
    // Squares wholly outside the grid return before stopped(), so they are not counted as cells.
    if (x >= grid.width || y >= grid.height) return true;
    if (evaluator.stopped()) return false;
    const QuadCell cell{x, y, size, std::min(size, grid.width - x), std::min(size, grid.height - y)};
    // A refused split ends this branch only; true lets the walk go on with the neighbours.
    if (!visit(cell) || size == 1) return true;
    const int half = size / 2;
    return walkFrom(evaluator, visit, x, y, half) && walkFrom(evaluator, visit, x + half, y, half) &&
           walkFrom(evaluator, visit, x, y + half, half) && walkFrom(evaluator, visit, x + half, y + half, half);
}

}  // namespace

bool walkQuadtree(CellEvaluator& evaluator, const std::function<bool(const QuadCell&)>& visit)
{
    const PixelGrid& grid = evaluator.grid();
    if (grid.width <= 0 || grid.height <= 0) return true;
    // A power of two halves exactly down to 1; a 640 by 480 grid starts from 1024.
    int size = 1;
    while (size < grid.width || size < grid.height) size *= 2;
    return walkFrom(evaluator, visit, 0, 0, size);
}

}  // namespace curvessa
