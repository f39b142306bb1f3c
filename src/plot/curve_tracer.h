#pragma once
// The tracing loop of curves drawn as a parameter t runs through an
// interval with a fixed step: polar and parametric curves. They differ only
// in the interval, the step, how a sample becomes a point, the point table
// and the letters a pause shows.

#include "expr/equation.h"
#include "expr/math_error.h"
#include "plot/plot_primitives.h"

namespace curvessa {

// The interval of t and the fixed step through it.
struct CurveInterval {
    double start = 0.0;
    double stop = 0.0;
    double step = 0.0;
    bool stopIncluded = false;  // a sample at t = stop is still taken
};

// One sample of a curve: the world point and the two values a pause shows.
struct CurveSample {
    double x = 0.0;
    double y = 0.0;
    double shownFirst = 0.0;
    double shownSecond = 0.0;
};

// What a kind of curve brings to the loop.
class CurveOfT {
public:
    virtual ~CurveOfT() = default;
    // The point at t, written into the variable t first; the evaluations
    // add their errors to err.
    virtual CurveSample sample(double t, MathError& err) const = 0;
    // The point-table row due at t, if any; lastRow is the parameter of the
    // last row written.
    virtual void writeRow(double t, double& lastRow) const = 0;
    // The letters a pause shows with the sample's two values.
    virtual char firstLetter() const = 0;
    virtual char secondLetter() const = 0;
};

// Walks t from the start, forward by the step, walking back after each
// re-entry and finishing the last step in eighths, until t passes the stop
// (or stops moving), a fatal error occurs or the user aborts. Every sample
// is drawn into the shared trace and served (pump, repaint, pause).
PlotResult traceCurve(const Equation& equation, const CurveOfT& curve, const CurveInterval& interval);

}  // namespace curvessa
