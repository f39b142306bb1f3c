#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "expr/compiled_expression.h"
#include "expr/compiler.h"
#include "expr/equation_analysis.h"
#include "expr/evaluator.h"
#include "expr/tree_text.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

// Any text compiles to a status or evaluates to a code; the sanitizer build
// turns any memory or arithmetic fault on the way into a failure.
void compileAndEvaluate(const std::string& text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    status |= validateExpressionTree(tree.get());
    MathError err = 0;
    evaluateExpression(tree.get(), err);
    if (status == 0) {
        EXPECT_NE(err & BadNode, BadNode) << text;
    }
    evaluateConstant(text);
    derivativeOrder(text);
}

TEST(BadInput, RandomBytes)
{
    resetVariables();
    std::mt19937 random(1234);
    for (int n = 0; n < 20000; ++n) {
        std::string text(random() % 201, '\0');
        for (char& c : text) c = char(random() % 256);
        compileAndEvaluate(text);
    }
}

TEST(BadInput, RandomExpressionPieces)
{
    resetVariables();
    variableValues['x'] = 0.5;
    const char* pieces[] = {"x", "-", "+", "*", "/", "^", "(", ")", "[", "]", "{", "}", ".", "0", "9",
                            "1e308", "99999999999999999999", "sin", "acsc", "ln", "int", "sqr", "cot",
                            "pi", "d4y", "'", "=", " ", "\x01", "\xff", "xy", "a", ".5.5"};
    std::mt19937 random(99);
    for (int n = 0; n < 50000; ++n) {
        std::string text;
        while (text.size() < random() % 200) text += pieces[random() % std::size(pieces)];
        compileAndEvaluate(text.substr(0, 200));
    }
}

TEST(BadInput, ExtremeTexts)
{
    const std::string texts[] = {
        std::string(200, '('), std::string(200, ')'), std::string(200, '-'), std::string(200, '9'),
        std::string(200, '.'), std::string(100, '^') + "x", std::string("x").append(199, '^'),
        std::string(199, '{'), std::string("{").append(198, '}'), std::string(200, 'x'),
        std::string("sin ") + std::string(196, '('), "9^9^9^9^9^9^9^9", "(-9)^(9^9)", "0^0^0^-1",
        "exp exp exp exp 9", "1/(1/(1/(1/0)))", std::string(66, 'x') + "^" + std::string(66, '-') + "1",
    };
    for (const std::string& text : texts) compileAndEvaluate(text);
}

// text followed by count copies of piece. (A literal added in front of a
// string makes GCC 12 wrongly warn of overlapping copies, -Wrestrict.)
std::string repeated(std::string text, const std::string& piece, int count)
{
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

struct LongText {
    std::string text;
    CompileStatus status;
    double value;  // when the status is 0
};

// Long texts compile without one stack frame per character, and without a
// scan per level over the whole text; beyond the tree depth limit they fail
// with their own bit. The sanitizer build checks the stack.
TEST(BadInput, LongTextsThroughTheWholeEngine)
{
    resetVariables();
    const LongText cases[] = {
        // as long as an equation may be
        {std::string(199, '-') + "1", 0, -1.0},
        {repeated("1", "-1", 99), 0, -98.0},
        {repeated("2", "*2", 99), 0, std::ldexp(1.0, 100)},
        {repeated("", "-(", 66) + "1" + std::string(66, ')'), 0, 1.0},
        {repeated("", "1^", 99) + "1", 0, 1.0},
        // far longer
        {std::string(99999, '-') + "1", 0, -1.0},
        {std::string(50000, '(') + "1" + std::string(50000, ')'), 0, 1.0},
        {std::string(100000, 'x'), kUnknownVariable, 0.0},
        {repeated("1", "-1", 49999), kTooDeeplyNested, 0.0},
        {repeated("2", "*2", 49999), kTooDeeplyNested, 0.0},
        {repeated("", "1^", 50000) + "1", kTooDeeplyNested, 0.0},
        {repeated("", "2^-", 33333) + "2", kTooDeeplyNested, 0.0},
        {repeated("", "x ", 50000), kTooDeeplyNested, 0.0},
        {repeated("", "-(", 33333) + "1" + std::string(33333, ')'), kTooDeeplyNested, 0.0},
        {repeated("", "sin(", 20000) + "1" + std::string(20000, ')'), kTooDeeplyNested, 0.0},
    };
    for (const LongText& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 12) + "... (" + std::to_string(c.text.size()) + " characters)");
        CompileStatus status = 0;
        ExprTree tree = buildExpressionTree(tokenizeExpression(c.text, status));
        status |= validateExpressionTree(tree.get());
        EXPECT_EQ(status, c.status);

        MathError walkerErr = 0, flatErr = 0;
        const double walker = evaluateExpression(tree.get(), walkerErr);
        EXPECT_EQ(CompiledExpression(tree.get()).evaluate(flatErr), walker);
        EXPECT_EQ(flatErr, walkerErr);
        EXPECT_FALSE(treeToText(tree.get()).empty());
        derivativeOrder(c.text);

        const ConstantResult constant = evaluateConstant(c.text);
        EXPECT_EQ(constant.code, c.status == 0 ? 0 : kInvalidExpression);
        if (c.status == 0) {
            EXPECT_EQ(walker, c.value);
            EXPECT_EQ(constant.value, c.value);
        }

        Equation eq;
        eq.text = "y = " + c.text;
        EXPECT_EQ(compileEquation(eq), c.status);
    }
}

// The solver's trees grow deeper than the ones it starts from; those of the
// deepest texts the builder accepts still copy, evaluate and print.
TEST(BadInput, SolvedTreesOfTheDeepestTexts)
{
    resetVariables();
    Equation eq;
    eq.text = repeated(repeated("y^2", "*2", kMaxTreeDepth - 2) + " = x", "+x", kMaxTreeDepth - 1);
    ASSERT_EQ(compileEquation(eq), 0);
    ASSERT_EQ(eq.flags & kTwoBranches, kTwoBranches);
    variableValues['x'] = 1.0;
    for (const ExprTree* tree : {&eq.mainExpr, &eq.altExpr}) {
        MathError walkerErr = 0, flatErr = 0;
        const double walker = evaluateExpression(tree->get(), walkerErr);
        EXPECT_EQ(walkerErr, 0);
        EXPECT_EQ(std::fabs(walker), std::sqrt(std::ldexp(1000.0, 2 - kMaxTreeDepth)));
        EXPECT_EQ(CompiledExpression(tree->get()).evaluate(flatErr), walker);
        EXPECT_EQ(flatErr, 0);
        EXPECT_FALSE(treeToText(tree->get()).empty());
    }
    resetVariables();
}

}  // namespace
}  // namespace curvessa
