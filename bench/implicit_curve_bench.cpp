// The certified search for implicit curves and relations on a 1000x700
// graph area, as one screenful draws them.

#include <benchmark/benchmark.h>

#include "expr/compiler.h"
#include "expr/implicit_curve.h"
#include "expr/implicit_relation.h"
#include "expr/variable_values.h"

namespace {

// Each benchmark picks a row of kShapes by its argument, joins the two sides into one expression
// tree and times a search over that row's pixel grid. The tree is built before the timed loop, so
// parsing stays out of the measurement. Counts are summed over the iterations and reported as
// averages, so they don't depend on how often the loop runs.
struct Shape {
    const char* left;
    const char* right;
    curvessa::PixelGrid grid;
};

// Both axes of a row have the same scale: in the first, 20 units over 1000 columns and 14 over 700
// rows are each 0.02 per pixel.
const Shape kShapes[] = {
    {"x^2 + y^2", "25", {-10, 10, -7, 7, 1000, 700}},
    {"x^3 + y^3", "3x y", {-3, 3, -2.1, 2.1, 1000, 700}},
    {"(x^2 + y^2)^2", "2(x^2 - y^2)", {-2, 2, -1.4, 1.4, 1000, 700}},
    {"sin(x) + sin(y)", "1", {-20, 20, -14, 14, 1000, 700}},
};

curvessa::ExprTree compile(const char* text)
{
    curvessa::CompileStatus status = 0;
    return curvessa::buildExpressionTree(curvessa::tokenizeExpression(text, status));
}

curvessa::ExprTree equationOf(const Shape& shape)
{
    curvessa::resetVariables();
    return curvessa::implicitDifference(compile(shape.left), compile(shape.right));
}

void BM_ImplicitCurve(benchmark::State& state)
{
    const Shape& shape = kShapes[state.range(0)];
    const curvessa::ExprTree f = equationOf(shape);
    long evaluations = 0;
    std::size_t pieces = 0;
    for (auto _ : state) {
        const curvessa::ImplicitCurve curve = curvessa::traceImplicitCurve(f.get(), shape.grid);
        evaluations += curve.evaluations;
        // Adding up the sizes also keeps the traced curve in use.
        pieces += curve.segments.size() + curve.dots.size();
    }
    state.SetLabel(std::string(shape.left) + " = " + shape.right);
    state.counters["evaluations"] = benchmark::Counter(double(evaluations), benchmark::Counter::kAvgIterations);
    state.counters["pieces"] = benchmark::Counter(double(pieces), benchmark::Counter::kAvgIterations);
}
// DenseRange includes both ends, and the argument indexes kShapes unchecked, so the upper bound
// must stay at the last row.
BENCHMARK(BM_ImplicitCurve)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ImplicitRelation(benchmark::State& state)
{
    const Shape& shape = kShapes[state.range(0)];
    const curvessa::ExprTree f = equationOf(shape);
    long evaluations = 0;
    for (auto _ : state) {
        const curvessa::ImplicitRegion region =
            curvessa::findImplicitRegion(f.get(), curvessa::ImplicitRelation::Less, shape.grid);
        evaluations += region.evaluations;
        // The spans enter no counter, so this keeps their computation from being optimized away.
        benchmark::DoNotOptimize(region.spans.data());
    }
    state.SetLabel(std::string(shape.left) + " < " + shape.right);
    state.counters["evaluations"] = benchmark::Counter(double(evaluations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ImplicitRelation)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
