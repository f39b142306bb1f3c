// Compiles an expression text and evaluates it at many variable values: the
// plotters' flat code must give the tree walker's value and error bits, bit
// for bit, and the interval evaluator's enclosure over a range of x holding
// the point must hold the walker's value (or foresee its error or NaN).
//
// Input: the expression text, optionally followed by a null character and
// raw 8-byte doubles that join the fixed table of values.

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/interval_evaluator.h"
#include "expr/variable_values.h"
#include "fuzz_support.h"

namespace curvessa::fuzz {
namespace {

constexpr double kValues[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -8.0, 3.0, 1e-300, -1e-300, 1e300, -1e300,
                              DBL_MAX, -DBL_MAX, DBL_MIN, INFINITY, -INFINITY, NAN, kPi / 2, 710.0, -745.0, 32767.0};

constexpr signed char kLetters[] = {'x', 'y', 't', 'r', 'a', 'b', 'c', 'j', 'k', 'l', 'm', 'J', 'K', 'L', 'M'};

bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

std::string describe(std::string_view text, double flat, MathError flatErr, double walker, MathError walkerErr)
{
    char line[200];
    std::snprintf(line, sizeof line, "flat %.17g (err 0x%02x), walker %.17g (err 0x%02x), x = %.17g", flat, flatErr,
                  walker, walkerErr, variableValues['x']);
    return "text: " + std::string(text) + "\n" + line;
}

// x over the range from its value to other, every other letter at its value.
void checkEnclosure(std::string_view text, const ExprNode* tree, double walker, MathError walkerErr, double other)
{
    const double x = variableValues['x'];
    if (std::isnan(other) || std::isnan(x)) other = x;
    IntervalVariables vars = IntervalVariables::current();
    vars['x'] = {std::min(x, other), std::max(x, other)};
    const Enclosure e = encloseExpression(tree, vars, 'x');
    char line[200];
    std::snprintf(line, sizeof line, "x over [%.17g, %.17g]: [%.17g, %.17g], may fail 0x%02x%s%s",
                  vars['x'].lo, vars['x'].hi, e.value.lo, e.value.hi, e.mayFail,
                  e.failsEverywhere ? ", fails everywhere" : "", e.mayBeNaN ? ", may be NaN" : "");
    const std::string detail = describe(text, walker, walkerErr, walker, walkerErr) + "\n" + line;
    if (walkerErr != 0) {
        if ((walkerErr & e.mayFail) == 0) oracleFailure("the enclosure does not foresee an error", detail);
    } else if (e.failsEverywhere) {
        oracleFailure("the enclosure fails everywhere, the point does not", detail);
    } else if (std::isnan(walker) ? !e.mayBeNaN : !e.value.contains(walker)) {
        oracleFailure("the point value lies outside the enclosure", detail);
    }
}

void compareAt(std::string_view text, const ExprNode* tree, const CompiledExpression& compiled, double otherX)
{
    MathError walkerErr = 0, flatErr = 0;
    const double walker = evaluateExpression(tree, walkerErr);
    const double flat = compiled.evaluate(flatErr);
    if (flatErr != walkerErr || !sameBits(flat, walker))
        oracleFailure("the flat code and the tree walker disagree", describe(text, flat, flatErr, walker, walkerErr));
    if (tree) checkEnclosure(text, tree, walker, walkerErr, otherX);
}

}  // namespace
}  // namespace curvessa::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace curvessa;
    using namespace curvessa::fuzz;
    const std::string_view input = asText(data, size);
    const std::size_t end = std::min(input.find('\0'), input.size());
    const std::string_view text = input.substr(0, end);

    std::vector<double> values(std::begin(kValues), std::end(kValues));
    for (std::size_t at = end + 1; at + sizeof(double) <= input.size() && values.size() < 64; at += sizeof(double)) {
        double v;
        std::memcpy(&v, input.data() + at, sizeof v);
        values.push_back(v);
    }

    CompileStatus status = 0;
    const ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    status |= validateExpressionTree(tree.get());
    const CompiledExpression compiled(tree.get());

    resetVariables();
    // Every letter takes each value in turn, shifted so that the letters differ.
    for (std::size_t n = 0; n < values.size(); ++n) {
        for (std::size_t k = 0; k < std::size(kLetters); ++k)
            variableValues[kLetters[k]] = values[(n + 3 * k) % values.size()];
        compareAt(text, tree.get(), compiled, values[(n + 1) % values.size()]);
    }
    // And once with the letters never given a value.
    resetVariables();
    compareAt(text, tree.get(), compiled, 0.0);
    return 0;
}
