// Evaluations per second of compiled expressions, beside muparser on the same
// expressions, so the two stand side by side in one run.

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <string>

#include "expr/compiled_expression.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/variable_values.h"

namespace {

struct BenchExpression {
    const char* name;
    const char* curvessa;  // as a user types it
    const char* muparser;  // the same in muparser's syntax
};

const BenchExpression kExpressions[] = {
    {"polynomial", "3x^4 - 2x^3 + x^2 - 5x + 7", "3*x^4 - 2*x^3 + x^2 - 5*x + 7"},
    {"trig_product", "sin(x)cos(2x)tan(x/3)", "sin(x)*cos(2*x)*tan(x/3)"},
    {"nested", "sqrt(abs(sin(exp(x/4)))) + ln(1+sqrt(x^2+1))",
     "sqrt(abs(sin(exp(x/4)))) + ln(1+sqrt(x^2+1))"},
    {"fractional_powers", "x^1.5 + (x+1)^(1/3) + x^0.25", "x^1.5 + (x+1)^(1/3) + x^0.25"},
    {"long_sum", "1 + x + x^2/2 + x^3/6 + x^4/24 + x^5/120 + x^6/720 + x^7/5040 + x^8/40320",
     "1 + x + x^2/2 + x^3/6 + x^4/24 + x^5/120 + x^6/720 + x^7/5040 + x^8/40320"},
};

// x sweeps a positive interval so that every expression stays defined.
inline double nextX(double x) { return x > 4.0 ? 0.25 : x + 0.001; }

curvessa::ExprTree compile(const char* text)
{
    curvessa::resetVariables();
    curvessa::CompileStatus status = 0;
    curvessa::ExprTree tree = curvessa::buildExpressionTree(curvessa::tokenizeExpression(text, status));
    if (status != 0 || curvessa::validateExpressionTree(tree.get()) != 0) return nullptr;
    return tree;
}

// The tree walker, as the dialogs and the file reader use it.
void BM_CurvessaTree(benchmark::State& state, const BenchExpression& e)
{
    curvessa::ExprTree tree = compile(e.curvessa);
    if (!tree) {
        state.SkipWithError("does not compile");
        return;
    }
    double x = 0.25, sum = 0.0;
    for (auto _ : state) {
        curvessa::variableValues['x'] = x;
        curvessa::MathError err = 0;
        sum += curvessa::evaluateExpression(tree.get(), err);
        x = nextX(x);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

// The flattened form the plotters evaluate.
void BM_CurvessaCompiled(benchmark::State& state, const BenchExpression& e)
{
    curvessa::ExprTree tree = compile(e.curvessa);
    if (!tree) {
        state.SkipWithError("does not compile");
        return;
    }
    const curvessa::CompiledExpression compiled(tree.get());
    double x = 0.25, sum = 0.0;
    for (auto _ : state) {
        curvessa::variableValues['x'] = x;
        curvessa::MathError err = 0;
        sum += compiled.evaluate(err);
        x = nextX(x);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

void BM_Muparser(benchmark::State& state, const BenchExpression& e)
{
    double x = 0.25, sum = 0.0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.SetExpr(e.muparser);
    parser.Eval();  // compiles to bytecode
    for (auto _ : state) {
        sum += parser.Eval();
        x = nextX(x);
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations());
}

// Compiling a text of the given length in characters, the program's 200
// and far beyond, where the tree is cut: a product chain 2*2*...*2 and a
// nest of negated groups -(-(...-(1)...)).
std::string longText(bool nested, std::size_t length)
{
    if (!nested) {
        std::string text = "2";
        while (text.size() + 2 <= length) text += "*2";
        return text;
    }
    const std::size_t levels = (length - 1) / 3;
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "-(";
    return text + "1" + std::string(levels, ')');
}

void BM_CompileLongText(benchmark::State& state, bool nested)
{
    const std::string text = longText(nested, std::size_t(state.range(0)));
    for (auto _ : state) {
        curvessa::CompileStatus status = 0;
        curvessa::ExprTree tree = curvessa::buildExpressionTree(curvessa::tokenizeExpression(text, status));
        status |= curvessa::validateExpressionTree(tree.get());
        benchmark::DoNotOptimize(status);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}

int registerAll()
{
    benchmark::RegisterBenchmark("compile/product_chain", BM_CompileLongText, false)->Arg(200)->Arg(100000);
    benchmark::RegisterBenchmark("compile/negated_groups", BM_CompileLongText, true)->Arg(200)->Arg(100000);
    for (const BenchExpression& e : kExpressions) {
        benchmark::RegisterBenchmark((std::string("curvessa_tree/") + e.name).c_str(), BM_CurvessaTree, e);
        benchmark::RegisterBenchmark((std::string("curvessa_compiled/") + e.name).c_str(), BM_CurvessaCompiled, e);
        benchmark::RegisterBenchmark((std::string("muparser/") + e.name).c_str(), BM_Muparser, e);
    }
    return 0;
}
const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
