#pragma once
// What the implicit-curve and implicit-relation searches share: the pixel
// grid laid over a world rectangle, F(x, y) enclosed over cells and
// evaluated at points, the count of evaluations against the budget, the
// polling for a stop, and the quadtree walk over the grid.
//
// Pixel coordinates run from the grid's top-left corner: px from 0 at the
// left edge to width at the right, py from 0 at the top edge to height at
// the bottom. Pixel (i, j) is the unit square [i, i + 1] x [j, j + 1]; its
// centre is (i + 0.5, j + 0.5).

#include <cmath>
#include <cstdint>
#include <functional>

#include "expr/compiled_expression.h"
#include "expr/interval_evaluator.h"

namespace curvessa {

struct PixelGrid {
    double left = -10.0;
    double right = 10.0;
    double bottom = -10.0;
    double top = 10.0;
    int width = 0;   // pixels
    int height = 0;  // pixels
    // A logarithmic axis, as on log paper: its two edges above are the
    // logarithms of the world's, to the base whose natural logarithm this
    // is. 0 keeps the axis linear.
    double lnBaseX = 0.0;
    double lnBaseY = 0.0;

    // The world point of a pixel coordinate. Every search evaluates through
    // these, so a corner shared by two cells is the same point for both.
    // Both run monotonically with the pixel coordinate (to within the
    // rounding of exp on a logarithmic axis, which the enclosures allow for).
    double worldX(double px) const
    {
        const double u = left + px * ((right - left) / width);
        return lnBaseX != 0.0 ? std::exp(u * lnBaseX) : u;
    }
    double worldY(double py) const
    {
        const double v = top - py * ((top - bottom) / height);
        return lnBaseY != 0.0 ? std::exp(v * lnBaseY) : v;
    }
};

enum class SearchStatus : std::uint8_t {
    Done,
    BudgetRanOut,  // what was found so far is kept
    Aborted,       // stopped by the caller's poll; what was found so far is kept
};

struct ImplicitSettings {
    long budget = 4'000'000;  // evaluations: interval enclosures and point values together
    int pollEvery = 1024;     // cells between two calls of shouldStop
    std::function<bool()> shouldStop;  // true stops the search; may be empty
    int subPixelLevels = 3;   // halvings below a pixel where a pixel leaves the curve unsettled
    int refineSteps = 4;      // bisections of a crossing on a cell edge before the last interpolation
};

// A rectangle in pixel coordinates, x0 < x1, y0 < y1.
struct PixelBox {
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
};

// F over the grid. It sets the variables x and y while it works and gives
// them their values back when it goes; the other letters keep the values
// they have when it is made.
class CellEvaluator {
public:
    CellEvaluator(const ExprNode* f, const PixelGrid& grid, const ImplicitSettings& settings);
    ~CellEvaluator();
    CellEvaluator(const CellEvaluator&) = delete;
    CellEvaluator& operator=(const CellEvaluator&) = delete;

    Enclosure enclose(const PixelBox& box);
    // F at a point; false when the point raises an error or gives NaN.
    bool valueAt(double px, double py, double& value);

    // Counts a cell; true once the budget is spent or the poll said stop.
    bool stopped();
    SearchStatus status() const { return status_; }
    long evaluations() const { return evaluations_; }
    const PixelGrid& grid() const { return grid_; }

private:
    CompiledExpression compiled_;
    const ExprNode* f_;
    PixelGrid grid_;
    const ImplicitSettings& settings_;
    IntervalVariables ranges_;
    double savedX_;
    double savedY_;
    long evaluations_ = 0;
    long cells_ = 0;
    SearchStatus status_ = SearchStatus::Done;
};

// A square of the quadtree, size a power of two, cut to the grid: w and h
// are what lies inside it.
struct QuadCell {
    int x = 0;
    int y = 0;
    int size = 1;
    int w = 1;
    int h = 1;

    PixelBox box() const { return {double(x), double(y), double(x + w), double(y + h)}; }
};

// Walks the quadtree over the grid from one square that covers it. visit
// returns true to have a cell split in four; cells of one pixel are never
// split. False when the evaluator stopped the walk.
bool walkQuadtree(CellEvaluator& evaluator, const std::function<bool(const QuadCell&)>& visit);

}  // namespace curvessa
