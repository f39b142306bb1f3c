#pragma once
// The integrator of differential equations: the state vector x, x', x'',
// x''' and its letters, the classical Runge-Kutta step, the step-doubling
// step that adapts its size to an error tolerance, and how the plotter and
// the point evaluation set that tolerance and the step's limits.

#include <array>
#include <cstdint>

#include "expr/compiled_expression.h"
#include "expr/equation.h"
#include "expr/math_error.h"

namespace curvessa {

inline constexpr int kLargestOrder = 4;

// x and its derivatives up to the order of the equation; only the first
// `order` components are used.
using OdeState = std::array<double, kLargestOrder>;

// The variable letter each component is written to before an evaluation:
// x, dx, d2x, d3x. (d4x, 'm', is only ever the solved letter.)
inline constexpr std::array<char, kLargestOrder> kStateLetters = {'x', 'j', 'k', 'l'};

// How the adaptive step judges and limits its steps.
struct StepControl {
    double tolerance = 0.0;
    double minStep = 0.0;
    double maxStep = 0.0;
};

// The basic step, 0.4 pixel at fineness 1: the window's width over five
// times half the samples across it.
double basicStep();
// For the plotted solution and for the point evaluation: the same tolerance
// and largest step, a smaller least step for the point evaluation.
StepControl plottingStepControl();
StepControl pointStepControl();

// The equation's initial t and state: the initial x, then the initial
// values of x', x'', ... in order.
double initialT(const Equation& equation);
OdeState initialState(const Equation& equation);

// The derivative vector at (t, y): d[i] = y[i+1] below the highest, which
// is the expression's value; t and the state's letters are written first.
void evaluateDerivatives(const CompiledExpression& expr, int order, double t, const OdeState& y, OdeState& d,
                         MathError& err);

// How many derivatives the integrator has evaluated since the program
// started: what the benchmarks divide by the accepted steps.
std::uint64_t derivativeEvaluations();

// Each component's yardstick for the error: |y| + |d × step| + 1e-30.
OdeState stepScale(int order, const OdeState& y, const OdeState& d, double step);

// One classical fourth-order step of size h from (t, y) with derivative d
// into out; stops at the first evaluation that sets the error byte.
void rk4Step(const CompiledExpression& expr, int order, const OdeState& y, const OdeState& d, double t, double h,
             OdeState& out, MathError& err);

// Two half steps against one whole step from (t, y): the trial step shrinks
// until the difference is within the tolerance (or the step is at its
// least), y becomes the two half steps with their fifth-order correction,
// and next the step to try after it. Returns the step taken, or 0.0 when an
// evaluation failed; d (the derivative at y on entry) is overwritten.
double adaptiveStep(const CompiledExpression& expr, int order, OdeState& y, OdeState& d, double t,
                    const OdeState& scale, double trial, const StepControl& control, double& next, MathError& err);

// x at `target`, integrated from the initial values; 0.0 with a bit set in
// err when an evaluation fails, the accuracy is lost (a step that is zero or
// no number, or a solution that is no longer finite, loses it) or the step
// limit of 5000 × fineness steps is reached first.
double solveAt(const Equation& equation, double target, MathError& err);

}  // namespace curvessa
