// The points-of-interest search for a screenful of ordinary equations, as a
// zoom recomputes it: 25 functions over x from -10 to 10 on a 1000-pixel
// wide graph.

#include <benchmark/benchmark.h>

#include "expr/compiler.h"
#include "expr/points_of_interest.h"
#include "expr/variable_values.h"

#include <vector>

namespace {

// Times the point search over a fixed list of functions, all with the same x range and tolerances.
// The trees are built once before the timed loop and reused by every iteration, so parsing is not
// measured. One iteration searches the whole list, so the reported time and evaluation count are
// for all 25 functions together.
const char* const kEquations[] = {
    "x^2 - 2",           "(x-1)^2",           "x^3 - 3x",          "sin(x)",           "cos(2x) + 0.5",
    "tan(x)",            "1/(x-1)",           "exp(x) - 5",        "ln(x)",            "sqrt(x) - 1",
    "abs(x - 1) - 2",    "x^4 - 2x^2 + 1",    "sin(x)^2",          "sin(x)/x",         "3x - 7",
    "0.5x^2 - x - 4",    "2sin(3x) + 1",      "x cos(x)",          "exp(-x^2) - 0.5",  "(x+2)(x-1)(x-3)/5",
    "atan(x) - 1",       "int(x) - 0.5",      "x^(1/3)",           "cosh(x) - 3",      "sin(x) + cos(3x)",
};

std::vector<curvessa::ExprTree> compileAll()
{
    // One reset before the loop serves the whole list.
    curvessa::resetVariables();
    std::vector<curvessa::ExprTree> trees;
    for (const char* text : kEquations) {
        curvessa::CompileStatus status = 0;
        trees.push_back(curvessa::buildExpressionTree(curvessa::tokenizeExpression(text, status)));
    }
    return trees;
}

void BM_PointsOfInterestOf25Equations(benchmark::State& state)
{
    const std::vector<curvessa::ExprTree> trees = compileAll();
    curvessa::PointSearchSettings settings;
    settings.xMin = -10.0;
    settings.xMax = 10.0;
    // One pixel in graph units: 20 units of x over 1000 columns, 0.02.
    settings.xTolerance = 20.0 / 1000.0;
    // Likewise 14 units of y over 700 rows, again 0.02.
    settings.yTolerance = 14.0 / 700.0;
    std::size_t points = 0;
    int evaluations = 0;
    for (auto _ : state) {
        for (const curvessa::ExprTree& tree : trees) {
            const curvessa::PointSearchResult r = curvessa::findPointsOfInterest(tree.get(), settings);
            points += r.points.size();
            evaluations += r.evaluations;
        }
    }
    // The total is not reported; it is kept alive here so the searches' results count as used.
    benchmark::DoNotOptimize(points);
    state.counters["evaluations"] = benchmark::Counter(evaluations, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PointsOfInterestOf25Equations)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
