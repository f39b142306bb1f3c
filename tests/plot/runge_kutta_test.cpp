#include <gtest/gtest.h>

#include <cmath>

#include "plot/runge_kutta.h"
#include "plot_test_fixture.h"

namespace curvessa {
namespace {

// One classical step of x' = x multiplies x by the Taylor polynomial of e^h
// to the fourth power of h.
double rk4Factor(double h) { return 1 + h + h * h / 2 + h * h * h / 6 + h * h * h * h / 24; }

class Stepper : public PlotTest {
protected:
    Stepper()
    {
        setGraphArea(10, 10, 649, 489);
        updateCoordPrecision();
    }

    // The expression of an entered equation, kept for the whole test.
    const CompiledExpression& expression(const std::string& text)
    {
        expr_ = CompiledExpression(enter(text).mainExpr.get());
        return expr_;
    }

    struct Taken {
        double h = 0.0;
        double next = 0.0;
        double x = 0.0;
        MathError err = 0;
    };

    // One adaptive step of a first-order equation from (0, x0).
    Taken adaptive(const CompiledExpression& f, double x0, double trial, StepControl control)
    {
        OdeState y{x0};
        OdeState d{};
        Taken taken;
        evaluateDerivatives(f, 1, 0.0, y, d, taken.err);
        const OdeState scale = stepScale(1, y, d, trial);
        taken.h = adaptiveStep(f, 1, y, d, 0.0, scale, trial, control, taken.next, taken.err);
        taken.x = y[0];
        return taken;
    }

    CompiledExpression expr_;
};

TEST_F(Stepper, OneStepOfXPrimeEqualsXIsTheQuarticTaylorPolynomialOfE)
{
    const CompiledExpression& f = expression("dx = x {0, 1}");
    for (const double h : {0.1, -0.1, 0.01, 0.5}) {
        OdeState y{1.0};
        OdeState d{1.0};
        OdeState out{};
        MathError err = 0;
        rk4Step(f, 1, y, d, 0.0, h, out, err);
        EXPECT_EQ(err, 0);
        EXPECT_NEAR(out[0], rk4Factor(h), 1e-15) << h;
        // Its error is the fifth-order term of e^h.
        EXPECT_NEAR(out[0], std::exp(h), std::pow(std::fabs(h), 5) / 100) << h;
        // The last evaluation was at t + h.
        EXPECT_EQ(variableValues['t'], h);
    }
}

TEST_F(Stepper, TheStateLettersCarryEachDerivative)
{
    // x''' = x + 10 x' + 100 x'' + 1000 x''' is not an equation; the sum of
    // the lower ones shows which letter holds which component.
    const CompiledExpression& f = expression("d4x = x + 10dx + 100d2x + 1000d3x {0, 0, 0, 0, 0}");
    OdeState d{};
    MathError err = 0;
    evaluateDerivatives(f, 4, 7.0, {1, 2, 3, 4}, d, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(d, (OdeState{2, 3, 4, 4321}));
    EXPECT_EQ(variableValues['t'], 7.0);
}

TEST_F(Stepper, AStepThatPassesKeepsItsSizeAndAddsTheFifthOrderCorrection)
{
    const CompiledExpression& f = expression("dx = x {0, 1}");
    const double h = 0.1;
    const Taken taken = adaptive(f, 1.0, h, {1e-6, 1e-6, 1.0});
    EXPECT_EQ(taken.err, 0);
    EXPECT_EQ(taken.h, h);
    const double halves = rk4Factor(h / 2) * rk4Factor(h / 2);
    const double whole = rk4Factor(h);
    EXPECT_NEAR(taken.x, halves + (halves - whole) / 15, 1e-15);
    EXPECT_LT(std::fabs(taken.x - std::exp(h)), std::fabs(halves - std::exp(h)));
}

TEST_F(Stepper, TheNextStepGrowsByTheErrorLaw)
{
    const CompiledExpression& f = expression("dx = x {0, 1}");
    const double h = 0.1;
    // With a tolerance of 1 the ratio of the error to the scale is plain.
    ASSERT_EQ(adaptive(f, 1.0, h, {1.0, 1e-9, 1.0}).next, 4 * h);
    const OdeState y{1.0};
    const OdeState d{1.0};
    const double halves = rk4Factor(h / 2) * rk4Factor(h / 2);
    const double error = std::fabs(halves - rk4Factor(h)) / stepScale(1, y, d, h)[0];

    struct Case {
        double errmax;  // the error ratio the tolerance gives
        double growth;  // next step over h
    };
    const Case cases[] = {
        {0.0005, 4.0},                         // at or below 0.0006: four times
        {0.001, 0.9 * std::pow(0.001, -0.2)},  // above it by the error law
        {0.5, 0.9 * std::pow(0.5, -0.2)},
        {0.99, 0.9 * std::pow(0.99, -0.2)},  // just passed
    };
    for (const Case& c : cases) {
        const Taken taken = adaptive(f, 1.0, h, {error / c.errmax, 1e-9, 1.0});
        EXPECT_EQ(taken.err, 0) << c.errmax;
        EXPECT_EQ(taken.h, h) << c.errmax;
        EXPECT_NEAR(taken.next / h, c.growth, 1e-7) << c.errmax;
    }
    // Where the slope never changes every step passes without error: a
    // step at or past the largest comes back as the largest, with its sign,
    // and a grown step beyond the largest is used once before it is cut back.
    const CompiledExpression& g = expression("dx = 1 {0, 0}");
    EXPECT_EQ(adaptive(g, 1.0, -h, {1e-6, 1e-9, 0.05}).next, -0.05);
    EXPECT_EQ(adaptive(g, 1.0, 0.05, {1e-6, 1e-9, 0.05}).next, 0.05);
    EXPECT_EQ(adaptive(g, 1.0, 0.04, {1e-6, 1e-9, 0.05}).next, 0.16);
}

TEST_F(Stepper, AFailedStepShrinksUntilItPasses)
{
    const CompiledExpression& f = expression("dx = x {0, 1}");
    const double tolerance = 1e-8;
    const Taken taken = adaptive(f, 1.0, 1.0, {tolerance, 1e-9, 100.0});
    EXPECT_EQ(taken.err, 0);
    EXPECT_LE(taken.h, 0.9);
    EXPECT_GT(taken.h, 0.0);
    // What it took passes: one more step of that size from the same point
    // does not shrink.
    const Taken again = adaptive(f, 1.0, taken.h, {tolerance, 1e-9, 100.0});
    EXPECT_EQ(again.h, taken.h);
    EXPECT_NEAR(taken.x, std::exp(taken.h), 10 * tolerance * std::exp(taken.h));
}

TEST_F(Stepper, AtItsLeastAFailingStepIsTakenAndLosesAccuracyAboveFive)
{
    const CompiledExpression& f = expression("dx = x {0, 1}");
    const double h = 0.5;
    const Taken plain = adaptive(f, 1.0, h, {1.0, 1e-9, 100.0});
    ASSERT_EQ(plain.err, 0);
    const OdeState y{1.0};
    const OdeState d{1.0};
    const double halves = rk4Factor(h / 2) * rk4Factor(h / 2);
    const double error = std::fabs(halves - rk4Factor(h)) / stepScale(1, y, d, h)[0];
    struct Case {
        double errmax;
        MathError err;
    };
    for (const Case c : {Case{2.0, 0}, Case{4.9, 0}, Case{5.1, LostAccuracy}, Case{1e6, LostAccuracy}}) {
        // The least step is the trial step itself.
        const Taken taken = adaptive(f, 1.0, h, {error / c.errmax, h, 100.0});
        EXPECT_EQ(taken.err, c.err) << c.errmax;
        EXPECT_EQ(taken.h, h) << c.errmax;
        EXPECT_EQ(taken.next, h) << c.errmax;
    }
}

TEST_F(Stepper, AnEvaluationErrorTakesNoStep)
{
    const CompiledExpression& f = expression("dx = 1/(t - 0.05) {0, 1}");
    const Taken taken = adaptive(f, 1.0, 0.1, {1e-6, 1e-9, 1.0});
    EXPECT_EQ(taken.err, DivideByZero);
    EXPECT_EQ(taken.h, 0.0);
}

TEST_F(Stepper, TheControlsFollowTheWindowAndTheFineness)
{
    gridView.left = -8;
    gridView.right = 8;
    settings.fineness = 2;
    // 639 pixels across: h0 = 16 / (5 × 639 × 0.5 × 2).
    const double h0 = 16.0 / 3195.0;
    EXPECT_DOUBLE_EQ(basicStep(), h0);
    const StepControl plotting = plottingStepControl();
    const StepControl point = pointStepControl();
    EXPECT_DOUBLE_EQ(plotting.tolerance, 1e-6 / 8);
    EXPECT_DOUBLE_EQ(plotting.minStep, 1e-4 * h0);
    EXPECT_DOUBLE_EQ(plotting.maxStep, 15 * h0);
    EXPECT_DOUBLE_EQ(point.tolerance, 1e-6 / 8);
    EXPECT_DOUBLE_EQ(point.minStep, 1e-5 * h0);
    EXPECT_DOUBLE_EQ(point.maxStep, 15 * h0);
}

TEST_F(Stepper, SolveAtReachesItsTarget)
{
    struct Case {
        const char* text;
        double target;
        double expected;
        double within;
    };
    const Case cases[] = {
        {"dx = x {0, 1}", 1.0, std::exp(1.0), 1e-5},
        {"dx = x {0, 1}", 0.0, 1.0, 0.0},  // the initial x, exactly
        {"dx = x {0, 1}", -2.0, std::exp(-2.0), 1e-6},
        {"dx = x {1, 1}", 0.0, std::exp(-1.0), 1e-6},
        {"d2x = -x {0, 1, 0}", kPi, -1.0, 1e-5},
        {"d2x = -x {0, 1, 0}", 20.0, std::cos(20.0), 1e-4},
        {"dy = y {0, 1}", 1.0, std::exp(1.0), 1e-5},  // the x/y form
        {"d4x = x {0, 1, 1, 1, 1}", 2.0, std::exp(2.0), 1e-4},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        const Equation& e = enter(c.text);
        MathError err = 0xFF;  // cleared on the way in
        const double x = solveAt(e, c.target, err);
        EXPECT_EQ(err, 0) << c.text << " at " << c.target;
        EXPECT_NEAR(x, c.expected, c.within) << c.text << " at " << c.target;
    }
}

TEST_F(Stepper, SolveAtGivesUpAtItsStepLimit)
{
    struct Case {
        const char* what;
        const char* text;
        double target;
        double fineness;  // the limit is trunc(5000 × fineness) steps
        MathError err;
    };
    const Case cases[] = {
        {"a limit of 0 gives up at once", "dx = x {0, 1}", 0.0, 0.0001, LostAccuracy},
        {"one step cannot reach it", "dx = x {0, 1}", 30.0, 0.0002, LostAccuracy},
        {"5000 steps of at most 0.15 cannot reach 1000", "d2x = -x {0, 1, 0}", 1000.0, 1, LostAccuracy},
        {"500 steps reach 30", "dx = x {0, 1}", 30.0, 1, 0},
        {"one step reaches where the slope never changes", "dx = 1 {0, 0}", 1e6, 0.0002, 0},
        {"an overflow stops it", "dx = 10^(400x) {0, 1}", 2.0, 1, Overflow},
        {"an undefined letter stops it", "dx = x + y {0, 1}", 2.0, 1, UndefinedVariable},
    };
    for (const Case& c : cases) {
        resetRedrawQueue();
        settings.fineness = c.fineness;
        const Equation& e = enter(c.text);
        MathError err = 0;
        const double x = solveAt(e, c.target, err);
        EXPECT_EQ(err, c.err) << c.what;
        if (c.err != 0) {
            EXPECT_EQ(x, 0.0) << c.what;
        }
    }
}

}  // namespace
}  // namespace curvessa
