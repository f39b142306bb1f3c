/*
 * Holds CompiledExpression to the tree walker evaluateExpression: both evaluate the same tree with
 * the same variables and must agree in error code and value. The trees come from random pieces,
 * whole powers, and texts that are deep or malformed. Variables live in the global variableValues,
 * which both evaluators read when they run, so a test sets them before each comparison and resets
 * them when it is done.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "expr/compiled_expression.h"
#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

// The tokenizer's status is dropped, so malformed text still yields whatever tree the builder
// makes of it. A test that wants only valid trees must call validateExpressionTree itself.
ExprTree parse(const std::string& text)
{
    CompileStatus status = 0;
    return buildExpressionTree(tokenizeExpression(text, status));
}

// Comparing bytes tells 0.0 from -0.0, which == would treat as equal. Two NaNs match whatever
// their payload bits.
bool sameDouble(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// The flat form must give what the tree walker gives: the same bits of the
// same value and the same error bits, for every tree and every variable value.
void expectSameAsWalker(const std::string& text, const ExprNode* tree, const CompiledExpression& compiled)
{
    // Both codes must start at zero, since an error already present on entry makes the result 0.0.
    MathError walkerErr = 0, compiledErr = 0;
    const double walker = evaluateExpression(tree, walkerErr);
    const double flat = compiled.evaluate(compiledErr);
    ASSERT_EQ(compiledErr, walkerErr) << text << " x=" << variableValues['x'];
    ASSERT_TRUE(sameDouble(flat, walker)) << text << " x=" << variableValues['x'] << ": " << flat << " vs " << walker;
}

TEST(CompiledExpression, AgreesWithTheWalkerOnRandomExpressions)
{
    const char* pieces[] = {"x", "y", "t", "2", "0.5", "3", "-1", "0", "pi", "sin", "cos", "tan", "sqrt", "ln",
                            "log", "asin", "acos", "asec", "acsc", "acot", "cot", "csc", "sec", "exp", "abs",
                            "int", "sinh", "cosh", "tanh", "atan", "(", ")", "+", "-", "*", "/", "^", "^2", "^0.5",
                            "^(1/3)", "^0.25", "^3", "^8", "^1.5", "^-1", "^33", "/4", "/3", "/0.5", "1e300",
                            "0.25", "2-", "-0.5*"};
    const double values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -8.0, 1e-300, 1e300, -1e300, DBL_MAX,
                             -DBL_MAX, kUndefined, INFINITY, NAN, 3.1415926536 / 2, 710.0, -2.5};
    // The fixed seed makes a failing text come up again on the next run.
    std::mt19937 random(4242);
    resetVariables();
    for (int n = 0; n < 4000; ++n) {
        std::string text;
        const int count = 1 + int(random() % 12);
        for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
        ExprTree tree = parse(text);
        if (validateExpressionTree(tree.get()) != 0) continue;
        // Compiled once per text and evaluated for every x below, so a variable's value must not
        // be baked in at construction.
        const CompiledExpression compiled(tree.get());
        for (double x : values) {
            variableValues['x'] = x;
            variableValues['y'] = values[random() % std::size(values)];
            // The fraction lies in [-0.5, 0.5) and is scaled by 2^-20 to 2^19, so t covers many
            // magnitudes. A fraction of 0.25 with exponent 3 gives 2.
            variableValues['t'] = std::ldexp(double(random()) / 4294967296.0 - 0.5, int(random() % 40) - 20);
            expectSameAsWalker(text, tree.get(), compiled);
        }
    }
    resetVariables();
}

// The library's power with exponent 2 is not always the rounded square (one
// in a thousand or so differs), so x^2 must give pow's bits, not x*x's; the
// same for the other small whole exponents.
TEST(CompiledExpression, WholePowersMatchTheLibraryOnEveryBitPattern)
{
    std::mt19937_64 random(7);
    for (const double n : {2.0, 3.0, 4.0, 7.0}) {
        const std::string text = "x^" + std::to_string(int(n));
        ExprTree tree = parse(text);
        const CompiledExpression compiled(tree.get());
        // Raw 64-bit patterns also reach infinities, NaNs and subnormals, which a uniform range
        // would miss.
        for (int i = 0; i < 100000; ++i) {
            std::uint64_t bits = random();
            double x;
            std::memcpy(&x, &bits, sizeof x);
            // Receives the exponent frexp splits off, which is then discarded. The remaining
            // fraction, at least 0.5 and below 1 in magnitude, is rescaled to below 2^29, so even
            // x^7 stays below 2^203.
            int exponent = 0;
            // Half of them of moderate size, where the power stays finite.
            if (i % 2) x = std::ldexp(std::frexp(x, &exponent), int(random() % 60) - 30);
            variableValues['x'] = x;
            expectSameAsWalker(text, tree.get(), compiled);
            MathError err = 0;
            const double library = std::pow(x, n);
            const double flat = compiled.evaluate(err);
            // With an error set, the value need not be pow's; the comparison with the walker above
            // still covers it.
            if (err == 0) {
                ASSERT_TRUE(sameDouble(flat, library)) << text << " x=" << x;
            }
        }
    }
    resetVariables();
}

TEST(CompiledExpression, DeepAndInvalidTreesFallBackToTheWalker)
{
    // Each round adds one more subtraction, so the sum nests far deeper than the random texts of
    // at most twelve pieces.
    std::string sum = "x";
    for (int i = 0; i < 300; ++i) sum += "-x/(x+" + std::to_string(i) + ")";
    for (const std::string& text : {sum, std::string("sin"), std::string("2*"), std::string("(x"),
                                    std::string("1/0"), std::string("sin cos x")}) {
        ExprTree tree = parse(text);
        const CompiledExpression compiled(tree.get());
        variableValues['x'] = 1.5;
        expectSameAsWalker(text, tree.get(), compiled);
    }
    // A default-constructed expression has no tree: it evaluates to 0.0 and reports BadNode.
    const CompiledExpression empty;
    MathError err = 0;
    EXPECT_EQ(empty.evaluate(err), 0.0);
    EXPECT_EQ(err, BadNode);
    resetVariables();
}

TEST(CompiledExpression, ErrorOnEntryYieldsZero)
{
    ExprTree tree = parse("2+2");
    const CompiledExpression compiled(tree.get());
    // The code passed in is kept and not overwritten, so an earlier error survives a chain of
    // evaluations. 2+2 would otherwise give 4 and no error.
    MathError err = Domain;
    EXPECT_EQ(compiled.evaluate(err), 0.0);
    EXPECT_EQ(err, Domain);
}

}  // namespace
}  // namespace curvessa
