/*
 * Checks how an equation is solved for one letter by undoing, from the outside in, the operations
 * around it. solveFor works on the two side trees in place: on success the letter stands alone on
 * the left and the right holds the solution. Results are compared as text, where a P after '^'
 * marks a power that has a second, negative branch, and negatedBranch builds that branch from the
 * marks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "expr/compiler.h"
#include "expr/equation_analysis.h"
#include "expr/tree_text.h"

namespace curvessa {
namespace {

// A side that does not compile is recorded as a failure with its text, but the tree is returned
// all the same and the calling test goes on.
ExprTree compileSide(const std::string& text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    EXPECT_EQ(status | validateExpressionTree(tree.get()), 0) << text;
    return tree;
}

struct SolveCase {
    const char* left;
    const char* right;
    // When this is not 0, the sides are not compared afterwards, so solved stays empty in those
    // rows.
    CompileStatus status;
    const char* solved;  // the right side afterwards
    // Expected when an even whole power was undone: y^2 = x has a positive and a negative root,
    // y^3 = x has one.
    bool twoBranches;
};

TEST(SolveFor, UndoesEachOperationAroundTheLetter)
{
    // For cot(2y + 1) = x the steps are acot, then minus 1, then divided by 2, which gives
    // ((acot(x)-1)/2). The position of the letter matters as well: y / 2 = x is undone by
    // multiplying, but 2 / y = x by dividing 2 by x. The last two rows fail because the letter
    // must occur exactly once, and there it occurs not at all or twice.
    const SolveCase cases[] = {
        {"y", "x", 0, "x", false},
        {"x", "y", 0, "x", false},  // the sides are exchanged
        {"2y", "x", 0, "(x/2)", false},
        {"y + 3", "x", 0, "(x-3)", false},
        {"y - 1", "x", 0, "(x--1)", false},  // y + (-1)
        {"y / 2", "x", 0, "(x*2)", false},
        {"2 / y", "x", 0, "(2/x)", false},
        {"y^2", "x", 0, "(x^P(1/2))", true},
        {"y^3", "x", 0, "(x^(1/3))", false},
        {"y^0.5", "x", 0, "(x^(1/0.5))", false},
        {"y^x", "4", 0, "(4^(1/x))", false},  // only a number exponent can make two branches
        {"2^y", "x", 0, "(ln(x)/ln(2))", false},
        {"sin y", "x", 0, "asin(x)", false},
        {"acos y", "x", 0, "cos(x)", false},
        {"exp y", "x", 0, "ln(x)", false},
        {"ln y", "x", 0, "exp(x)", false},
        {"log y", "x", 0, "10^(x)", false},
        {"sqrt y", "x", 0, "square(x)", false},
        {"sqr y", "x", 0, "square(x)", false},
        {"cot(2y + 1)", "x", 0, "((acot(x)-1)/2)", false},
        {"abs y", "x", kNoInverse, "", false},
        {"cosh y", "x", kNoInverse, "", false},
        {"int y", "x", kNoInverse, "", false},
        {"2 sinh(y)", "x", kNoInverse, "", false},
        {"x", "3", kDependentCount, "", false},
        {"y", "y", kDependentCount, "", false},
    };
    for (const SolveCase& c : cases) {
        SCOPED_TRACE(std::string(c.left) + " = " + c.right);
        ExprTree left = compileSide(c.left);
        ExprTree right = compileSide(c.right);
        // Starts from 0 for each row, so that a branch flag set by an earlier row cannot pass for
        // this one's.
        std::uint8_t flags = 0;
        ASSERT_EQ(solveFor('y', left, right, flags), c.status);
        EXPECT_EQ((flags & kTwoBranches) != 0, c.twoBranches);
        if (c.status != 0) continue;
        EXPECT_EQ(treeToText(left.get()), "y");
        EXPECT_EQ(treeToText(right.get()), c.solved);
    }
}

TEST(SolveFor, SubtractionMadeByTheSolverIsUndoneToo)
{
    // Neither '-' form comes from the tokenizer; build them by hand.
    ExprTree left = makeNode(variableNode('y'), numberNode(1), '-');
    ExprTree right = variableNode('x');
    std::uint8_t flags = 0;
    ASSERT_EQ(solveFor('y', left, right, flags), 0);
    EXPECT_EQ(treeToText(right.get()), "(x+1)");

    // With the letter on the right of the minus, 1 - y = x becomes y = 1 - x, so adding 1 as above
    // would be wrong.
    left = makeNode(numberNode(1), variableNode('y'), '-');
    right = variableNode('x');
    ASSERT_EQ(solveFor('y', left, right, flags), 0);
    EXPECT_EQ(treeToText(right.get()), "(1-x)");
}

TEST(SolveFor, NestedEvenRootsNegateEveryMarkedPower)
{
    // The outer power is undone first: y^2 = x^(1/4), then y = (x^(1/4))^(1/2). Both exponents are
    // even, so both powers carry the mark.
    ExprTree left = compileSide("(y^2)^4");
    ExprTree right = compileSide("x");
    std::uint8_t flags = 0;
    ASSERT_EQ(solveFor('y', left, right, flags), 0);
    EXPECT_EQ(treeToText(right.get()), "((x^P(1/4))^P(1/2))");
    EXPECT_EQ(treeToText(negatedBranch(right.get()).get()), "(-1*((-1*(x^(1/4)))^(1/2)))");
    // The solved expression keeps its marks.
    EXPECT_EQ(treeToText(right.get()), "((x^P(1/4))^P(1/2))");
}

TEST(IsEvenWhole, WholeEvenNonZeroWithinSixteenBits)
{
    struct Case {
        double value;
        bool even;
    };
    // The range is that of a signed 16-bit integer: 32766 and -32768 pass, while 32768 is even but
    // one too large. Both zeros are refused, as are fractions however close to 2.
    const Case cases[] = {
        {2, true},       {-2, true},     {4, true},         {32766, true},   {-32768, true},
        {0, false},      {-0.0, false},  {1, false},        {3, false},      {2.5, false},
        {2.000001, false}, {32768, false}, {65536, false},  {-32770, false},  {1e300, false},
        {std::numeric_limits<double>::infinity(), false},  {std::nan(""), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isEvenWhole(c.value), c.even) << c.value;
}

}  // namespace
}  // namespace curvessa
