#include <cmath>
#include <optional>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "plot/curve_tracer.h"
#include "plot/plotters.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr double kStepDivisor = 35.0;

// x and y of t: x from altExpr, y from mainExpr.
class ParametricCurve final : public CurveOfT {
public:
    explicit ParametricCurve(const Equation& equation) : x_(equation.altExpr.get()), y_(equation.mainExpr.get()) {}

    // Both are evaluated, into the one error byte, before it is looked at.
    CurveSample sample(double t, MathError& err) const override
    {
        variableValues['t'] = t;
        const double x = x_.evaluate(err);
        const double y = y_.evaluate(err);
        return {x, y, x, y};
    }

    // A row at each whole t the walk passes: t, x and y.
    void writeRow(double t, double& lastRow) const override
    {
        const std::optional<double> u = nextWholeRow(t, lastRow);
        if (!u) return;
        variableValues['t'] = *u;
        MathError err = 0;
        const double x = x_.evaluate(err);
        const double y = y_.evaluate(err);
        if (err == 0) writeTableRow(*u, {x, y});
    }

    char firstLetter() const override { return 'x'; }
    char secondLetter() const override { return 'y'; }

private:
    const CompiledExpression x_;
    const CompiledExpression y_;
};

}  // namespace

// The domain is the interval, its end included. A domain of one value
// has no step: its one sample is taken and the walk ends.
PlotResult plotParametric(Equation& equation)
{
    CurveInterval interval;
    interval.start = equation.domainStart;
    interval.stop = equation.domainEnd;
    interval.step = std::sqrt(interval.stop - interval.start) / (kStepDivisor * settings.fineness);
    interval.stopIncluded = true;
    if (!(interval.start <= interval.stop)) return PlotDone;
    return traceCurve(equation, ParametricCurve(equation), interval);
}

}  // namespace curvessa
