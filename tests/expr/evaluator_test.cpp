/*
 * Checks the numbers and error bits that come from evaluating a compiled expression tree. Text is
 * tokenized, built into a tree, validated and evaluated against the global variableValues, while
 * faults collect as bits in an error word that the caller must set to 0 first. Some trees are
 * built by hand because they cannot be typed. The later tests cover the variable table itself, the
 * overflow test and evaluateConstant, which does the whole job from text to a value and a code.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "expr/compiler.h"
#include "expr/evaluator.h"
#include "expr/math_functions.h"
#include "expr/variable_values.h"

namespace curvessa {
namespace {

struct Evaluated {
    double value;
    MathError err;
};

// Takes the letters from variableValues as they are at the time of the call, so a test sets them
// beforehand.
Evaluated evaluate(const char* text)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression(text, status));
    EXPECT_EQ(status | validateExpressionTree(tree.get()), 0) << text;
    MathError err = 0;
    const double v = evaluateExpression(tree.get(), err);
    return {v, err};
}

// The variables are global and outlive a test, so each test of this fixture starts by resetting
// them.
class Evaluation : public ::testing::Test {
protected:
    void SetUp() override { resetVariables(); }
};

struct ValueCase {
    const char* text;
    double value;
    MathError err;
};

TEST_F(Evaluation, TableOfResults)
{
    variableValues['x'] = 2.0;
    // A failing argument test passes the argument on; the other faults yield 0.0.
    const ValueCase cases[] = {
        // arithmetic and grouping
        {"1+2*3", 7, 0}, {"x^2+3x+1", 11, 0}, {"2^3^2", 64, 0}, {"8/2/2", 2, 0},
        {"x - 3", -1, 0}, {"-x^2", -4, 0}, {"2pi", 6.2831853072, 0}, {"sin(30d)", std::sin(30 * 0.01745329252), 0},
        {"e", 2.718281828, 0},
        // minus signs: a run multiplies; before the base of a power it negates the power
        {"-3^2", -9, 0}, {"x - 3^2", -7, 0}, {"1 - 0.5^x", 0.75, 0}, {"-10^-4", -0.0001, 0},
        {"2*-3^2", -18, 0}, {"2^-3", 0.125, 0}, {"2^-3^2", 1.0 / 64, 0}, {"(-3)^2", 9, 0},
        {"-3x^2", -12, 0}, {"2--3", 5, 0}, {"--p", 3.1415926536, 0}, {"- -x", 2, 0}, {"x---x", 0, 0},
        {"-[x+1]", -3, 0}, {"-(x+1)", -3, 0},
        // a minus after '^', '*', '/' or a function negates the whole operand after it
        {"2^-pi", std::pow(2.0, -kPi), 0}, {"2^-e", std::pow(2.0, -kE), 0}, {"2/-3^2", -2.0 / 9, 0},
        {"2/-x", -1, 0}, {"2/-x^2", -0.5, 0}, {"2^-x^2", 0.0625, 0}, {"x^-(x+1)", 0.125, 0},
        {"e^-x^2/2", std::pow(kE, -4.0) / 2, 0}, {"sin -x", std::sin(-2.0), 0}, {"e^-1", 1 / kE, 0},
        {"-2^-x", -0.25, 0},
        // functions in a row apply from right to left
        {"sin cos 0", std::sin(1.0), 0}, {"ln abs -2", std::log(2.0), 0}, {"sqrt abs -x^2", 2, 0},
        {"sin cos x^2", std::pow(std::sin(std::cos(2.0)), 2), 0}, {"exp ln x", 2, 0},
        // division
        {"1/0", 0, DivideByZero}, {"0/0", 0, DivideByZero}, {"0/1", 0, 0}, {"1/(x-2)", 0, DivideByZero},
        // roots, logarithms and domains
        {"sqrt(-1)", -1, NegativeRoot}, {"sqr(-1)", -1, NegativeRoot}, {"sqrt 4", 2, 0},
        {"ln 0", 0, LogOfNonPositive}, {"log(-2)", -2, LogOfNonPositive}, {"log 1000", 3, 0},
        {"asin 2", 2, Domain}, {"acos(-1.5)", -1.5, Domain}, {"acsc 0.5", 0.5, Domain}, {"asec(-0.5)", -0.5, Domain},
        {"acsc 2", std::asin(0.5), 0}, {"asec 2", std::acos(0.5), 0}, {"asin 1", std::asin(1.0), 0},
        // powers of negative numbers
        {"(-8)^(1/3)", -2, 0}, {"(-8)^0.5", 0, NegativeRoot}, {"(-8)^0.25", 0, NegativeRoot},
        {"(-8)^0.75", 0, NegativeRoot}, {"(-2)^3", -8, 0}, {"(-2)^2", 4, 0}, {"(-2)^-1", -0.5, 0},
        {"(-8)^(1/5)", -std::pow(8.0, 0.2), 0},
        // overflow
        {"cot 0", 0, Overflow}, {"csc 0", 0, Overflow}, {"acot 0", 0, Overflow}, {"exp 1000", 0, Overflow},
        {"10^400", 0, Overflow}, {"0^(-1)", 0, Overflow},
        {"sec(pi/2)", 1.0 / std::cos(3.1415926536 / 2), 0},
        {"acot(-1)", std::atan(-1.0), 0}, {"cot 1", 1 / std::tan(1.0), 0}, {"csc 1", 1 / std::sin(1.0), 0},
        // the other functions
        {"int(2.7)", 2, 0}, {"int(-2.7)", -3, 0}, {"int(-1.5)", -2, 0}, {"abs(-3)", 3, 0},
        {"exp 0", 1, 0}, {"cosh 0", 1, 0}, {"sinh 0", 0, 0}, {"tanh 0", 0, 0}, {"atan 1", std::atan(1.0), 0},
        {"cos 0", 1, 0}, {"tan 0", 0, 0},
        // variables
        {"y", 0, UndefinedVariable}, {"t+1", 0, UndefinedVariable}, {"a*b", 0, UndefinedVariable},
        {"dy", 0, UndefinedVariable}, {"d2y+1", 0, UndefinedVariable}, {"d3y", 0, UndefinedVariable},
        {"d4y", 0, UndefinedVariable}, {"dx", 0, UndefinedVariable},
    };
    for (const ValueCase& c : cases) {
        const Evaluated got = evaluate(c.text);
        EXPECT_EQ(got.err, c.err) << c.text;
        // The comparison allows four units in the last place, so expected values have to be
        // written with the evaluator's rounded constants, such as 3.1415926536, and not with a
        // more exact pi.
        EXPECT_DOUBLE_EQ(got.value, c.value) << c.text;
    }
}

TEST_F(Evaluation, ProductsAreNotTestedForOverflow)
{
    // Each factor is about 1e176, well within a double, but the product of about 1e352 is not. It
    // comes back as infinity with no error bit.
    const Evaluated got = evaluate("1.5^1000*1.5^1000");  // each factor is finite, the product is not
    EXPECT_EQ(got.err, 0);
    EXPECT_TRUE(std::isinf(got.value));
}

TEST_F(Evaluation, OrderDecidesWhichBitIsSet)
{
    // Once a bit is set, operands evaluated afterwards yield 0.0 and add nothing, which is why
    // sqrt(-1) + ln 0 reports only the root. The operation above a failed operand still tests what
    // it was given: y yields 0.0, and cot of 0.0 then adds Overflow, whereas sqrt of 0.0 is fine.
    // The value column is not compared in this test.
    const ValueCase cases[] = {
        // left before right
        {"sqrt(-1) + ln 0", 0, NegativeRoot},
        {"ln 0 * sqrt(-1)", 0, LogOfNonPositive},
        // the divisor first; a zero divisor leaves the dividend unevaluated
        {"sqrt(-1)/0", 0, DivideByZero},
        {"sqrt(-1)/ln 0", 0, LogOfNonPositive | DivideByZero},  // ln passes its 0 on, then the divide fires
        {"ln 0 / y", 0, UndefinedVariable | DivideByZero},
        // a parent's own test still fires on the 0.0 its child returned
        {"cot y", 0, UndefinedVariable | Overflow},
        {"ln(y)", 0, UndefinedVariable | LogOfNonPositive},
        {"sqrt(y)", 0, UndefinedVariable},
        {"y^-1", 0, UndefinedVariable},  // the exponent is skipped: 0^0 is 1
        {"(y*2)+sqrt(-1)", 0, UndefinedVariable},
    };
    for (const ValueCase& c : cases) EXPECT_EQ(evaluate(c.text).err, c.err) << c.text;
}

TEST_F(Evaluation, ErrorOnEntryYieldsZeroAndAddsNothing)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression("1/0", status));
    // Any bit will do, as long as it differs from DivideByZero, which this expression would
    // otherwise set.
    MathError err = Domain;
    EXPECT_EQ(evaluateExpression(tree.get(), err), 0.0);
    EXPECT_EQ(err, Domain);
}

TEST_F(Evaluation, BadNodesAreReported)
{
    ExprTree fn = makeNode(nullptr, nullptr, kFunction);  // nothing made: null
    EXPECT_EQ(fn, nullptr);
    // makeNode gives nothing when both operands are null, so a function without an argument has to
    // be put together field by field.
    ExprTree lone = newNode();
    lone->op = kFunction;
    lone->func = MathFunction::Sin;
    MathError err = 0;
    EXPECT_EQ(evaluateExpression(lone.get(), err), 0.0);
    EXPECT_EQ(err, BadNode);

    ExprTree paren = newNode();
    paren->op = '(';
    // This must be cleared: an error present on entry ends the evaluation at once, and the BadNode
    // left from the first half would make the last check pass by itself.
    err = 0;
    evaluateExpression(paren.get(), err);
    EXPECT_EQ(err, BadNode);
}

TEST_F(Evaluation, SubtractionAndNamelessFunctions)
{
    // These three nodes have no spelling of their own in typed text. They arise when an equation
    // is solved, for example 10^(x) from log y = x and square(x) from sqrt y = x, so the evaluator
    // has to know them.
    ExprTree diff = makeNode(numberNode(5), numberNode(7), '-');
    ExprTree ten = makeNode(nullptr, numberNode(3), kFunction, MathFunction::PowerOfTen);
    ExprTree sq = makeNode(nullptr, numberNode(-4), kFunction, MathFunction::Square);
    MathError err = 0;
    EXPECT_EQ(evaluateExpression(diff.get(), err), -2.0);
    EXPECT_EQ(evaluateExpression(ten.get(), err), 1000.0);
    EXPECT_EQ(evaluateExpression(sq.get(), err), 16.0);
    EXPECT_EQ(err, 0);
}

TEST_F(Evaluation, PowerMarkIsIgnored)
{
    CompileStatus status = 0;
    ExprTree tree = buildExpressionTree(tokenizeExpression("3^2", status));
    // The mark that solving leaves on an even root sits in the var field of the '^' node; the
    // value must come out the same with or without it.
    tree->var = kPowerMark;
    MathError err = 0;
    EXPECT_EQ(evaluateExpression(tree.get(), err), 9.0);
}

TEST(Variables, ResetSetsPresetsAndLeavesOthers)
{
    // Of these three letters only x is among those a reset touches; f and J must come through with
    // their values.
    variableValues['f'] = 42;
    variableValues['x'] = 3;
    variableValues['J'] = 5;
    resetVariables();
    EXPECT_EQ(variableValues['d'], 0.01745329252);
    EXPECT_EQ(variableValues['e'], 2.718281828);
    EXPECT_EQ(variableValues['p'], 3.1415926536);
    // DBL_MAX stands for "no value": reading such a letter is reported as UndefinedVariable.
    for (char letter : std::string("abcjklmrstuvwxyz")) EXPECT_EQ(variableValues[letter], DBL_MAX) << letter;
    EXPECT_EQ(variableValues['f'], 42);
    EXPECT_EQ(variableValues['J'], 5);
    // A reset leaves J alone, so it has to be cleared by hand or its 5 would reach later tests.
    variableValues['J'] = kUndefined;
}

TEST(Variables, NeverGivenAValueIsUndefined)
{
    const VariableValues fresh;
    for (char letter : std::string("abcfjklmnoqrstuvwxyzJKLM")) EXPECT_EQ(fresh[letter], kUndefined) << letter;
}

TEST(MathFunctions, OverflowValueTest)
{
    // DBL_MAX counts as overflow as well as infinity, because applyFunction returns DBL_MAX when
    // it has no result, as for Acsc at 0.
    EXPECT_TRUE(isOverflowValue(DBL_MAX));
    EXPECT_TRUE(isOverflowValue(-DBL_MAX));
    EXPECT_TRUE(isOverflowValue(INFINITY));
    EXPECT_FALSE(isOverflowValue(1e308));
    EXPECT_EQ(applyFunction(MathFunction::Acsc, 0.0), DBL_MAX);
    EXPECT_EQ(applyFunction(MathFunction::Asec, 0.5), DBL_MAX);
    EXPECT_EQ(applyFunction(MathFunction::Sec, 0.0), 1.0);
}

TEST(EvaluateConstant, ResultCodes)
{
    resetVariables();
    struct Case {
        const char* text;
        std::uint8_t code;
        double value;
    };
    // The rows fall into groups. Text that is blank, or has a block, a relation or an unclosed
    // parenthesis gives 0xFF. Text with an unknown name or a missing operand gives 0x88, and names
    // are case-sensitive, so PI and Sin fail. The remaining codes report faults met while
    // evaluating: 0x02 for 1/0, 0x10 for a letter without a value and 0x20 for the root of a
    // negative number.
    const Case cases[] = {
        {"", 0xFF, 0},   {"   ", 0xFF, 0},  {"{2}", 0xFF, 0},     {"2 > 1", 0xFF, 0},  {"(2", 0xFF, 0},
        {"2*", 0x88, 0}, {"()", 0x88, 0},   {"q", 0x88, 0},       {"PI", 0x88, 0},
        {"1/0", 0x02, 0}, {"x", 0x10, 0},   {"sqrt(-4)", 0x20, 0},
        {"2pi", 0, 6.2831853072}, {"Sin 1", 0x88, 0}, {"-3.5", 0, -3.5}, {"10^-2", 0, 0.01},
        // a minus that has nothing to negate is a missing operand
        {"3-+1", 0x88, 0}, {"3-", 0x88, 0}, {"-", 0x88, 0}, {"2*-", 0x88, 0}, {"2^-*3", 0x88, 0},
    };
    for (const Case& c : cases) {
        const ConstantResult r = evaluateConstant(c.text);
        EXPECT_EQ(r.code, c.code) << c.text;
        // The value is compared only on success, so the 0 in the failing rows claims nothing about
        // what r.value holds.
        if (c.code == 0) {
            EXPECT_DOUBLE_EQ(r.value, c.value) << c.text;
        }
    }
}

TEST(EvaluateConstant, UsesTheCurrentVariables)
{
    resetVariables();
    variableValues['x'] = 4;
    EXPECT_EQ(evaluateConstant("x^2").value, 16.0);
    // Takes the 4 away again, as this test has no fixture to reset x for the next one.
    resetVariables();
}

}  // namespace
}  // namespace curvessa
