#include "plot/runge_kutta.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr double kSafety = 0.9;
constexpr double kShrinkExponent = -0.25;
constexpr double kGrowExponent = -0.2;
constexpr double kGrowLimit = 0.0006;  // errors at or below it give a step four times larger
constexpr double kGrowth = 4.0;
constexpr double kLostAccuracyRatio = 5.0;  // above it a step at its least loses accuracy
constexpr double kFifthOrder = 1.0 / 15.0;
constexpr double kScaleFloor = 1e-30;

constexpr double kTolerance = 1e-6;  // divided by the cube of the fineness
constexpr double kPlottingLeastStep = 1e-4;
constexpr double kPointLeastStep = 1e-5;
constexpr double kLargestStepFactor = 15.0;
constexpr double kStepsPerFineness = 5000.0;  // the point evaluation's step limit

StepControl stepControl(double leastStepFactor)
{
    const double h0 = basicStep();
    const double f = settings.fineness;
    return {kTolerance / (f * f * f), leastStepFactor * h0, kLargestStepFactor * h0};
}

// The largest error of the components against their scales, in tolerances.
// An error that is not a number fails the step as an infinite one would.
double errorRatio(int order, const OdeState& e, const OdeState& scale, double tolerance)
{
    double largest = 0.0;
    for (int i = 0; i < order; ++i) {
        const double ratio = std::fabs(e[i] / scale[i]);
        if (!(ratio <= largest)) largest = std::isnan(ratio) ? std::numeric_limits<double>::infinity() : ratio;
    }
    return largest / tolerance;
}

// The next trial step after a step of h passed with this error ratio. A
// grown step may pass the largest; it is cut back only once it has passed.
double stepAfterSuccess(double h, double errmax, const StepControl& control)
{
    if (std::fabs(h) >= control.maxStep) return std::copysign(control.maxStep, h);
    if (errmax <= kGrowLimit) return kGrowth * h;
    return kSafety * h * std::pow(errmax, kGrowExponent);
}

}  // namespace

double basicStep()
{
    const GridView& g = gridView;
    const double width = g.areaRight - g.areaLeft;
    return (g.right - g.left) / (5.0 * width * 0.5 * settings.fineness);
}

StepControl plottingStepControl() { return stepControl(kPlottingLeastStep); }
StepControl pointStepControl() { return stepControl(kPointLeastStep); }

double initialT(const Equation& equation) { return equation.domainStart; }

OdeState initialState(const Equation& equation)
{
    OdeState y{};
    y[0] = equation.domainEnd;
    for (int i = 1; i < equation.order && i < kLargestOrder; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1);
        if (at < equation.initialValues.size()) y[i] = equation.initialValues[at];
    }
    return y;
}

namespace {
std::uint64_t evaluations = 0;
}  // namespace

std::uint64_t derivativeEvaluations() { return evaluations; }

void evaluateDerivatives(const CompiledExpression& expr, int order, double t, const OdeState& y, OdeState& d,
                         MathError& err)
{
    ++evaluations;
    variableValues['t'] = t;
    for (int i = 0; i < order; ++i) variableValues[kStateLetters[i]] = y[i];
    for (int i = 0; i + 1 < order; ++i) d[i] = y[i + 1];
    d[order - 1] = expr.evaluate(err);
}

OdeState stepScale(int order, const OdeState& y, const OdeState& d, double step)
{
    OdeState scale{};
    for (int i = 0; i < order; ++i) scale[i] = std::fabs(y[i]) + std::fabs(d[i] * step) + kScaleFloor;
    return scale;
}

void rk4Step(const CompiledExpression& expr, int order, const OdeState& y, const OdeState& d, double t, double h,
             OdeState& out, MathError& err)
{
    const double half = h * 0.5;
    OdeState yt{};
    OdeState d1{};
    OdeState d2{};
    OdeState d3{};
    for (int i = 0; i < order; ++i) yt[i] = y[i] + half * d[i];
    evaluateDerivatives(expr, order, t + half, yt, d1, err);
    if (err != 0) return;
    for (int i = 0; i < order; ++i) yt[i] = y[i] + half * d1[i];
    evaluateDerivatives(expr, order, t + half, yt, d2, err);
    if (err != 0) return;
    for (int i = 0; i < order; ++i) yt[i] = y[i] + h * d2[i];
    evaluateDerivatives(expr, order, t + h, yt, d3, err);
    if (err != 0) return;
    for (int i = 0; i < order; ++i) out[i] = y[i] + (h / 6) * (d[i] + d3[i] + 2 * (d1[i] + d2[i]));
}

double adaptiveStep(const CompiledExpression& expr, int order, OdeState& y, OdeState& d, double t,
                    const OdeState& scale, double trial, const StepControl& control, double& next, MathError& err)
{
    const OdeState y0 = y;
    const OdeState d0 = d;
    OdeState whole{};
    double h = trial;
    for (;;) {
        // Two half steps into y, one whole step into `whole`.
        const double half = h / 2;
        rk4Step(expr, order, y0, d0, t, half, whole, err);
        if (err != 0) return 0.0;
        evaluateDerivatives(expr, order, t + half, whole, d, err);
        if (err != 0) return 0.0;
        rk4Step(expr, order, whole, d, t + half, half, y, err);
        if (err != 0) return 0.0;
        rk4Step(expr, order, y0, d0, t, h, whole, err);
        if (err != 0) return 0.0;

        OdeState e{};
        for (int i = 0; i < order; ++i) e[i] = y[i] - whole[i];
        const double errmax = errorRatio(order, e, scale, control.tolerance);
        if (errmax > 1.0 && std::fabs(h) > control.minStep) {
            // The step failed: shrink it (by at least the safety factor) and try again.
            h = kSafety * h * std::pow(errmax, kShrinkExponent);
            continue;
        }
        if (errmax > 1.0) {
            // At its least the step is taken anyway.
            next = h;
            if (errmax > kLostAccuracyRatio) err |= LostAccuracy;
        } else {
            next = stepAfterSuccess(h, errmax, control);
        }
        for (int i = 0; i < order; ++i) y[i] = y[i] + e[i] * kFifthOrder;
        return h;
    }
}

double solveAt(const Equation& equation, double target, MathError& err)
{
    const CompiledExpression expr(equation.mainExpr.get());
    const int order = equation.order;
    const StepControl control = pointStepControl();
    const double t0 = initialT(equation);
    double t = t0;
    OdeState y = initialState(equation);
    OdeState d{};
    err = 0;
    if (order < 1 || order > kLargestOrder) {
        err = BadNode;
        return 0.0;
    }
    const auto limit = static_cast<std::int32_t>(std::trunc(kStepsPerFineness * settings.fineness));
    if (limit <= 0) {
        err |= LostAccuracy;
        return 0.0;
    }
    // The limit below turns the first trial into the whole way at once.
    const double h0 = basicStep();
    double step = t < target ? -h0 : h0;
    for (std::int32_t steps = 0;;) {
        evaluateDerivatives(expr, order, t, y, d, err);
        if (err != 0) return 0.0;
        const OdeState scale = stepScale(order, y, d, step);
        // A step that would leave the interval from the initial t to the target ends on the target.
        if ((t + step - t0) * (t + step - target) > 0) step = target - t;
        double next = 0.0;
        const OdeState before = y;
        const double taken = adaptiveStep(expr, order, y, d, t, scale, step, control, next, err);
        if (err != 0) return 0.0;
        // A step that went nowhere (an overflowing trial shrinks to exactly
        // 0) or to no number, or a solution that did, reaches nothing. A
        // trial longer than the basic step may only have leapt past what the
        // solution can carry: it is tried again from the basic step. Else the
        // solution ran away before the target. At the target already, the
        // step of 0 is the whole way.
        const bool stuck = t + taken == t && t != target;
        const bool lost = stuck || !std::isfinite(taken) || !std::isfinite(y[0]);
        if (lost && std::fabs(step) > h0) {
            y = before;
            step = step < 0 ? -h0 : h0;
            continue;
        }
        if (lost) {
            err |= LostAccuracy;
            return 0.0;
        }
        t = t + taken;
        if ((t - t0) * (t - target) >= 0) return y[0];
        step = next;
        if (++steps >= limit) {
            err |= LostAccuracy;
            return 0.0;
        }
    }
}

}  // namespace curvessa
