/*
 * Compares interval enclosures of expression trees with the point evaluator, first on random trees
 * and then on tables of fixed expressions. The two sides get their input differently:
 * evaluateExpression reads the global variableValues, while encloseExpression is handed an
 * IntervalVariables that starts from current() and has its ranging letters overwritten. Because
 * those globals outlive a test, each test resets them before it sets or copies anything. The
 * random tests can only show that an enclosure is wide enough; the tables pin down exact values
 * and flags.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>

#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/interval_evaluator.h"
#include "expr/tree_text.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

// Joins the tokenizer's status with the validator's, so a mistyped test text fails under its own
// name. The check is an EXPECT, so the tree is returned even after a failure.
ExprTree compile(const char* text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    EXPECT_EQ(status | validateExpressionTree(tree.get()), 0) << text;
    return tree;
}

// The range goes into a copy, so the global variables keep their values. The last argument names
// the letter that slopes are taken for.
Enclosure encloseOver(const ExprNode* tree, Interval x)
{
    IntervalVariables vars = IntervalVariables::current();
    vars['x'] = x;
    return encloseExpression(tree, vars, 'x');
}

// Random trees over every node the evaluator knows, the solver's too.
class TreeMaker {
public:
    // Moderate trees use no huge or tiny constants, so that the rounding of
    // their values stays small beside the values.
    TreeMaker(unsigned seed, bool moderate) : random_(seed), numberCount_(moderate ? 10 : std::size(kNumbers)) {}

    // At depth 0 only picks 0 and 1 remain, a number or a letter, which ends the recursion. Higher
    // up, a leaf, a function and an operator are equally likely, so make(4) nests at most four
    // functions or operators above a leaf and often fewer.
    ExprTree make(int depth)
    {
        const int pick = std::uniform_int_distribution<int>(0, depth <= 0 ? 1 : 5)(random_);
        if (pick == 0) return numberNode(kNumbers[below(numberCount_)]);
        if (pick == 1) return variableNode(kLetters[below(std::size(kLetters))]);
        if (pick <= 3) {
            // below(n) gives 0 to n - 1, so adding 1 yields the function codes from 1 up to and
            // including Square. The operand becomes the right child; the left one stays null.
            const auto f = static_cast<MathFunction>(1 + below(static_cast<int>(MathFunction::Square)));
            return makeNode(nullptr, make(depth - 1), kFunction, f);
        }
        // Built in its own statement so that the left operand takes its random draws before the
        // right one; two calls inside one argument list would have no fixed order.
        ExprTree left = make(depth - 1);
        return makeNode(std::move(left), make(depth - 1), kOperators[below(std::size(kOperators))]);
    }

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    // Needs n of at least 1, since the upper bound drawn from is n - 1.
    int below(std::size_t n) { return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_); }

private:
    // The order matters: moderate trees draw from the first ten entries only, 0.0 to 1.5, so a
    // huge or tiny constant must come after those.
    static constexpr double kNumbers[] = {0.0, 1.0, 2.0, 3.0, -1.0, 0.5, -2.5, 1.0 / 3.0, 0.25, 1.5,
                                          10.0, -0.2, 1e300, 1e-300, 32767.0, 709.0};
    // Repeated entries act as weights: x is drawn three times in five, and a third of the
    // operators are powers.
    static constexpr signed char kLetters[] = {'x', 'x', 'x', 'y', 'a'};
    static constexpr signed char kOperators[] = {'+', '-', '*', '/', '^', '^'};
    std::mt19937 random_;
    std::size_t numberCount_;
};

struct Box {
    Interval x, y;
};

// The point value at (x, y) against the enclosure of the box.
void checkPoint(const ExprNode* tree, const Enclosure& e, double x, double y, const std::string& what)
{
    variableValues['x'] = x;
    variableValues['y'] = y;
    MathError err = 0;
    const double v = evaluateExpression(tree, err);
    if (err != 0) {
        // The first failure's bit is foreseen; the point evaluator may add
        // others from the tests of the nodes above it.
        EXPECT_NE(err & e.mayFail, 0) << what << " at x = " << x << ": error bits " << int(err) << " not foreseen";
        return;
    }
    EXPECT_FALSE(e.failsEverywhere) << what << " at x = " << x;
    // NaN compares false with every bound, so it is judged by its own flag and must not reach the
    // test against the value interval.
    if (std::isnan(v)) {
        EXPECT_TRUE(e.mayBeNaN) << what << " at x = " << x << " gives NaN";
        return;
    }
    EXPECT_TRUE(e.value.contains(v)) << what << " at x = " << x << ", y = " << y << ": " << v << " outside ["
                                     << e.value.lo << ", " << e.value.hi << "]";
}

// Between two error-free points of a box where the enclosure is smooth, the
// difference quotient lies in the slope enclosure, up to the rounding of
// the two values.
void checkSlope(const ExprNode* tree, const Enclosure& e, double p, double q, double y, const std::string& what)
{
    variableValues['y'] = y;
    MathError errP = 0, errQ = 0;
    variableValues['x'] = p;
    const double fp = evaluateExpression(tree, errP);
    variableValues['x'] = q;
    const double fq = evaluateExpression(tree, errQ);
    // Pairs without a usable quotient are skipped rather than failed; errors at single points are
    // checkPoint's concern.
    if (errP || errQ || p == q || !std::isfinite(fp) || !std::isfinite(fq)) return;
    // Scales with the values, as their rounding does: two values near 1000 allow about 2e-6. The
    // constant term keeps a little room when both are near 0.
    const double rounding = 1e-9 * (std::fabs(fp) + std::fabs(fq)) + 1e-12;
    const double change = fq - fp;
    // q may lie left of p, and a negative step swaps the ends: a slope in [1, 2] with q - p = -0.5
    // allows changes from -1 to -0.5. Multiplying also avoids dividing by a tiny step.
    const double lo = std::min(e.slope.lo * (q - p), e.slope.hi * (q - p));
    const double hi = std::max(e.slope.lo * (q - p), e.slope.hi * (q - p));
    EXPECT_TRUE(change >= lo - rounding && change <= hi + rounding)
        << what << ": from x = " << p << " to " << q << " the value changes by " << change
        << ", the slope enclosure [" << e.slope.lo << ", " << e.slope.hi << "] allows " << lo << " to " << hi;
}

void checkRandomTrees(bool moderate)
{
    resetVariables();
    variableValues['a'] = 1.25;
    // Fixed seeds repeat the same draws on each run, so a failing tree can be met again.
    TreeMaker maker(moderate ? 2028 : 2027, moderate);
    // Width 0 makes the box a single point, where the enclosure must still hold the computed
    // value; 40 stretches well past the starting range of -6 to 6.
    const double widths[] = {0.0, 1e-9, 1e-3, 0.3, 2.0, 40.0};
    for (int n = 0; n < 3000; ++n) {
        const ExprTree tree = maker.make(4);
        const std::string what = treeToText(tree.get());
        const double w = widths[maker.below(std::size(widths))];
        const double x0 = maker.uniform(-6.0, 6.0), y0 = maker.uniform(-3.0, 3.0);
        const Box box{{x0, x0 + w}, {y0, y0 + w / 2}};
        IntervalVariables vars = IntervalVariables::current();
        vars['x'] = box.x;
        vars['y'] = box.y;
        const Enclosure e = encloseExpression(tree.get(), vars, 'x');
        for (int k = 0; k <= 40; ++k) {
            // The first two samples are the box's ends in x, both at the lowest y, because random
            // draws would hardly ever hit them. The other 39 fall anywhere in the box.
            const double x = k == 0 ? box.x.lo : k == 1 ? box.x.hi : maker.uniform(box.x.lo, box.x.hi);
            const double y = k <= 1 ? box.y.lo : maker.uniform(box.y.lo, box.y.hi);
            checkPoint(tree.get(), e, x, y, what);
        }
        if (moderate && e.smooth() && w > 0.0) {
            for (int k = 0; k < 5; ++k) {
                const double y = box.y.lo;
                IntervalVariables line = vars;
                // checkSlope moves x alone, so y is pinned to the value it uses and the enclosure
                // is taken anew along that line.
                line['y'] = Interval::point(y);
                const Enclosure onLine = encloseExpression(tree.get(), line, 'x');
                if (onLine.smooth())
                    checkSlope(tree.get(), onLine, maker.uniform(box.x.lo, box.x.hi),
                               maker.uniform(box.x.lo, box.x.hi), y, what);
            }
        }
        // Stops at the first failing tree, so one fault does not flood the output with thousands
        // of messages.
        if (::testing::Test::HasFailure()) return;
    }
}

TEST(IntervalEvaluation, RandomTreesEncloseEveryPointValue) { checkRandomTrees(false); }

// The moderate run repeats the point checks on trees of its own and adds the slope checks, which
// the other run leaves out.
TEST(IntervalEvaluation, RandomTreesEncloseEveryDifferenceQuotient) { checkRandomTrees(true); }

struct ExactCase {
    const char* text;
    Interval x;
    Interval value;
};

// Exact results stay exact, so a zero can be told from a rounding residue.
TEST(IntervalEvaluation, ExactResultsAreNotWidened)
{
    resetVariables();
    // The expected ends are compared without tolerance. A lowest value inside the range has to be
    // found: x^2 over [-2, 3] gives [0, 9], though its ends give 4 and 9. Only the cosine's lower
    // end is widened, as cos(1) is rounded.
    const ExactCase cases[] = {
        {"(x-1)^2", {1.0, 1.0}, {0.0, 0.0}},
        {"x^3 - 8", {2.0, 2.0}, {0.0, 0.0}},
        {"sin(x)", {0.0, 0.0}, {0.0, 0.0}},
        {"ln(x)", {1.0, 1.0}, {0.0, 0.0}},
        {"sqrt(x) - 3", {9.0, 9.0}, {0.0, 0.0}},
        {"x/4 - 0.5", {2.0, 2.0}, {0.0, 0.0}},
        {"int(x)", {0.5, 0.9}, {0.0, 0.0}},
        {"x^2", {-2.0, 3.0}, {0.0, 9.0}},
        {"abs(x)", {-2.0, 1.0}, {0.0, 2.0}},
        {"cos(x)", {-1.0, 1.0}, {widenDown(std::cos(1.0)), 1.0}},
    };
    for (const ExactCase& c : cases) {
        const ExprTree tree = compile(c.text);
        const Enclosure e = encloseOver(tree.get(), c.x);
        EXPECT_EQ(e.value, c.value) << c.text << " gives [" << e.value.lo << ", " << e.value.hi << "]";
    }
}

struct FlagCase {
    const char* text;
    Interval x;
    MathError mayFail;
    bool failsEverywhere;
    bool jumps;
};

TEST(IntervalEvaluation, FlagsWherePointsFailOrJump)
{
    resetVariables();
    // Pairs of rows separate "may fail" from "fails everywhere": exp overflows a double just below
    // 710, so [700, 720] fails in part and [710, 720] throughout.
    const FlagCase cases[] = {
        {"1/x", {-1.0, 1.0}, DivideByZero, false, true},
        {"1/x", {1.0, 2.0}, 0, false, false},
        {"1/(x-x)", {1.0, 2.0}, DivideByZero, false, true},  // 0 inside x - x's enclosure
        {"1/x", {0.0, 0.0}, DivideByZero, true, false},
        {"sqrt(x)", {-1.0, 1.0}, NegativeRoot, false, false},
        {"sqrt(x)", {-2.0, -1.0}, NegativeRoot, true, false},
        {"ln(x)", {0.0, 1.0}, LogOfNonPositive | Overflow, false, false},  // -inf as x nears 0
        {"asin(x)", {0.5, 2.0}, Domain, false, false},
        {"asec(x)", {-0.5, 0.5}, Domain, true, false},
        {"acot(x)", {-1.0, 1.0}, Overflow, false, true},
        {"cot(x)", {-1.0, 1.0}, Overflow, false, true},
        {"tan(x)", {1.0, 2.0}, Overflow, false, true},  // unbounded at the pole
        {"tan(x)", {-1.0, 1.0}, 0, false, false},
        {"int(x)", {0.5, 1.5}, 0, false, true},
        {"(-8)^x", {0.2, 0.3}, NegativeRoot, false, true},
        {"x^(1/3)", {-8.0, 8.0}, 0, false, false},
        {"x^0.5", {-8.0, 8.0}, NegativeRoot, false, false},
        {"x^(-1)", {-1.0, 1.0}, Overflow, false, true},
        {"exp(x)", {700.0, 720.0}, Overflow, false, false},
        {"exp(x)", {710.0, 720.0}, Overflow, true, false},
    };
    for (const FlagCase& c : cases) {
        const ExprTree tree = compile(c.text);
        const Enclosure e = encloseOver(tree.get(), c.x);
        // The whole set of bits must agree, so a needless warning fails here too, which the random
        // trees would let pass.
        EXPECT_EQ(e.mayFail, c.mayFail) << c.text << " over [" << c.x.lo << ", " << c.x.hi << "]";
        EXPECT_EQ(e.failsEverywhere, c.failsEverywhere) << c.text << " over [" << c.x.lo << ", " << c.x.hi << "]";
        // Where no point has a value there is nothing to jump, so the jumps entry of such a row is
        // not looked at.
        if (!c.failsEverywhere) {
            EXPECT_EQ(e.mayJump, c.jumps) << c.text << " over [" << c.x.lo << ", " << c.x.hi << "]";
        }
    }
}

TEST(IntervalEvaluation, UndefinedLettersFailEverywhere)
{
    resetVariables();
    // x gets its range from encloseOver, so b alone, left without a value by the reset, accounts
    // for the expected bit.
    const ExprTree tree = compile("x + b");
    const Enclosure e = encloseOver(tree.get(), {0.0, 1.0});
    EXPECT_TRUE(e.failsEverywhere);
    EXPECT_EQ(e.mayFail, UndefinedVariable);
}

}  // namespace
}  // namespace curvessa
