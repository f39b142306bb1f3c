#include <algorithm>
#include <cmath>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/math_error_report.h"
#include "plot/plotters.h"
#include "plot/trace.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr double kSteepSlope = 100.0;  // above it the step factor is fixed
constexpr double kSteepFactor = 10.0;
constexpr double kLargestFactor = 8.0;
constexpr double kOutOfSightSteps = 8.0;  // base steps while out of sight or after an error
constexpr double kMoveFraction = 64.0;    // a base step in 64ths after a move
constexpr double kEndFraction = 8.0;      // and in eighths up to the end
constexpr double kLogBackFraction = 0.5;  // on a log axis a step back keeps at least this part of x

// y of x between samples, x kept as the walk set it.
class GraphProbe final : public CurveProbe {
public:
    explicit GraphProbe(const CompiledExpression& expr) : expr_(expr) {}
    std::optional<WorldPoint> at(double x) const override
    {
        double& variable = variableValues['x'];
        const double kept = variable;
        variable = x;
        MathError err = 0;
        const double y = expr_.evaluate(err);
        variable = kept;
        if (err != 0) return std::nullopt;
        return WorldPoint{x, y};
    }

private:
    const CompiledExpression& expr_;
};

// The walk of x across the window, one sample at a time.
class RectangularWalk {
public:
    explicit RectangularWalk(Equation& equation);
    RectangularWalk(const RectangularWalk&) = delete;
    RectangularWalk& operator=(const RectangularWalk&) = delete;
    PlotResult run();

private:
    bool sample();
    void recoverFromError();
    void connect();
    void writeRow();
    bool advance();
    double stepAfterJoin() const;

    Equation& equation_;
    const CompiledExpression expr_;
    const GraphProbe probe_{expr_};
    const GridView& g_ = gridView;
    TraceBytes& trace_ = sharedTrace;
    const double x0_;
    const double x1_;
    const bool logX_;
    double ratio_ = 0.0;
    const bool tables_;

    double x_;
    double y_ = 0.0;
    double base_ = 0.0;
    double step_ = 0.0;
    TracePen pen_;
    MathError err_ = 0;
    double xp_;  // the last sample joined or moved to
    double yp_ = 0.0;
    double lastTableX_;
};

RectangularWalk::RectangularWalk(Equation& equation)
    : equation_(equation),
      expr_(equation.mainExpr.get()),
      x0_(std::max(g_.left, equation.domainStart)),
      x1_(std::min(g_.right, equation.domainEnd)),
      logX_(xAxisLogarithmic()),
      tables_(pointTablesOn()),
      x_(x0_),
      xp_(g_.left),
      lastTableX_(g_.left - 1.0)
{
    const double samplesAcross = (g_.areaRight - g_.areaLeft) * settings.fineness;
    if (logX_) ratio_ = std::exp(g_.xDecades / (samplesAcross * 0.5) * g_.lnLogBase) - 1.0;
    base_ = logX_ ? ratio_ * x_ : (g_.right - g_.left) / samplesAcross;
    step_ = base_;
    pen_.probe = &probe_;
}

PlotResult RectangularWalk::run()
{
    // Without a usable step the walk could not advance.
    if (!(base_ > 0.0) || !std::isfinite(base_)) return PlotDone;
    for (;;) {
        if ((x_ > x1_ && pen_.state != PenDown) || err_ != 0 || abortRequested()) break;
        if (sample()) {
            connect();
            if (tables_) writeRow();
        } else {
            recoverFromError();
        }
        serviceSample(equation_, err_ == 0, 'x', x_, 'y', y_);
        if (!advance()) break;
    }
    if (err_ == 0 && !abortRequested()) finishAt(pen_, equation_, x1_, trace_);
    return traceResult(err_);
}

// y at x; false when the evaluation raised an error.
bool RectangularWalk::sample()
{
    variableValues['x'] = x_;
    y_ = expr_.evaluate(err_);
    if (logX_) base_ = ratio_ * x_;
    return err_ == 0;
}

void RectangularWalk::recoverFromError()
{
    reportMathError(err_, 'x', x_, pen_.direction);
    if (!forgiveError(err_)) return;
    followToFailure(pen_, equation_, x_, trace_);
    if (pen_.state == PenDown) {
        // Creep up from the last good sample to where the curve stops.
        x_ = xp_;
        pen_.state = PenFinishing;
        step_ = base_ / kMoveFraction;
    } else {
        pen_.state = PenAfterError;
        step_ = kOutOfSightSteps * base_;
    }
}

void RectangularWalk::connect()
{
    // The small steps up to the end are drawn without the range test.
    const bool inSight = pen_.state == PenFinishing || (y_ >= g_.bottom && y_ <= g_.top);
    const bool wasDown = pen_.state == PenDown;
    switch (connectSample(pen_, equation_, x_, x_, y_, inSight, trace_)) {
    case PenMove::Away:
        step_ = kOutOfSightSteps * base_;
        return;
    case PenMove::Joined:
        if (wasDown) step_ = stepAfterJoin();
        break;
    case PenMove::Started:
    case PenMove::CameBack:
        step_ = base_ / kMoveFraction;
        break;
    }
    xp_ = x_;
    yp_ = y_;
}

// The steeper the curve, the smaller the next step.
double RectangularWalk::stepAfterJoin() const
{
    const double slope = std::fabs((y_ - yp_) / (x_ - xp_));
    const double factor = !(slope <= kSteepSlope) ? kSteepFactor : std::min(slope, kLargestFactor);
    return base_ / (0.05 * std::sqrt(factor) + 0.1 * factor + 0.17);
}

void RectangularWalk::writeRow()
{
    const std::optional<double> row = nextWholeRow(x_, lastTableX_);
    if (!row) return;
    variableValues['x'] = *row;
    MathError rowErr = 0;
    const double value = expr_.evaluate(rowErr);
    if (rowErr == 0) writeTableRow(*row, {value});
}

// The next x; false when a step too small to move x would never end the walk.
bool RectangularWalk::advance()
{
    // The walk back ends where the curve leaves sight or at the domain's start.
    if (pen_.direction == -1 && (x_ <= x0_ || (pen_.state != PenDown && pen_.state != PenFinishing))) {
        x_ = xp_ = endWalkBack(pen_, trace_);
        yp_ = pen_.savedY;
        step_ = base_ / kMoveFraction;
    }
    double next = x_ + pen_.direction * step_;
    if (pen_.direction == -1) {
        // On a logarithmic axis x never reaches zero, which lies at minus
        // infinity: a step back is at most half of x.
        if (logX_) next = std::max(next, kLogBackFraction * x_);
        // The last step back lands on the domain's start, not past it.
        next = std::max(next, x0_);
    }
    if (next == x_ || std::isnan(next)) return false;
    x_ = next;
    if (x_ > x1_ && pen_.state == PenDown) {
        // The last step is walked again in eighths, up to the end.
        pen_.state = PenFinishing;
        x_ = xp_;
        step_ = base_ / kEndFraction;
    }
    return true;
}

}  // namespace

PlotResult plotRectangular(Equation& equation) { return RectangularWalk(equation).run(); }

}  // namespace curvessa
