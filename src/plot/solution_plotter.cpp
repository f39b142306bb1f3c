#include <cmath>
#include <string_view>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/curve_refinement.h"
#include "plot/math_error_report.h"
#include "plot/plotters.h"
#include "plot/refused_plot.h"
#include "plot/runge_kutta.h"
#include "plot/trace.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr std::string_view kInitialPointOffScreen =
    "The initial value must be on screen to graph a Runge-Kutta approximation. Please modify the grid or the "
    "initial value of this equation.";

// Strictly inside the world rectangle.
bool insideWindow(double t, double x)
{
    const GridView& g = gridView;
    return g.bottom < x && x < g.top && g.left < t && t < g.right;
}

// The solution inside an accepted step: one classical step from the step's
// start, the variables kept as the walk set them.
class StepProbe final : public CurveProbe {
public:
    StepProbe(const CompiledExpression& expr, int order) : expr_(expr), order_(order) {}

    void startAt(double t, const OdeState& y, const OdeState& d)
    {
        t0_ = t;
        y0_ = y;
        d0_ = d;
    }
    ProbedPoint start() const { return {t0_, {t0_, y0_[0]}}; }

    std::optional<WorldPoint> at(double t) const override
    {
        const double keptT = variableValues['t'];
        OdeState kept{};
        for (int i = 0; i < order_; ++i) kept[i] = variableValues[kStateLetters[i]];
        OdeState out{};
        MathError err = 0;
        rk4Step(expr_, order_, y0_, d0_, t0_, t - t0_, out, err);
        variableValues['t'] = keptT;
        for (int i = 0; i < order_; ++i) variableValues[kStateLetters[i]] = kept[i];
        if (err != 0) return std::nullopt;
        return WorldPoint{t, out[0]};
    }

private:
    const CompiledExpression& expr_;
    const int order_;
    double t0_ = 0.0;
    OdeState y0_{};
    OdeState d0_{};
};

// The solution from the initial point, one pass backwards in t and one
// forwards, each until it leaves the window.
class SolutionWalk {
public:
    explicit SolutionWalk(Equation& equation);
    SolutionWalk(const SolutionWalk&) = delete;
    SolutionWalk& operator=(const SolutionWalk&) = delete;
    PlotResult run();

private:
    bool pass(int direction);
    bool advance(double& step);
    void writeRow(int direction);

    Equation& equation_;
    const CompiledExpression expr_;
    const int order_;
    StepProbe probe_{expr_, order_};
    const StepControl control_ = plottingStepControl();
    const bool tables_;
    const char tLetter_;
    const char xLetter_;

    double t_ = 0.0;
    OdeState y_{};
    OdeState d_{};
    MathError err_ = 0;
    double lastRow_ = 0.0;
};

SolutionWalk::SolutionWalk(Equation& equation)
    : equation_(equation),
      expr_(equation.mainExpr.get()),
      order_(equation.order),
      tables_(pointTablesOn()),
      tLetter_(independentLetter(equation)),
      xLetter_(dependentLetter(equation))
{
}

PlotResult SolutionWalk::run()
{
    if (order_ < 1 || order_ > kLargestOrder) return PlotDone;
    if (!insideWindow(initialT(equation_), equation_.domainEnd))
        return refuseToPlot(equation_, kInitialPointOffScreen);
    // A fatal error in the backward pass ends the plot; an abort still lets
    // the forward pass begin, which then stops at once.
    if (pass(-1)) pass(1);
    return traceResult(err_);
}

// One pass from the initial point; false when a fatal error ends the plot.
bool SolutionWalk::pass(int direction)
{
    t_ = initialT(equation_);
    y_ = initialState(equation_);
    double step = direction * basicStep();
    lastRow_ = direction < 0 ? t_ + 1.0 : t_;
    plotMove(t_, y_[0], sharedTrace);
    PenState pen = PenDown;
    std::optional<ProbedPoint> before;  // the step's start before the last
    while (err_ == 0 && pen == PenDown && !abortRequested()) {
        if (!advance(step)) break;
        if (equation_.flags & kDotsOnly)
            plotDot(t_, y_[0], sharedTrace, equation_.color);
        else
            drawRefinedJoin(probe_, equation_, before, probe_.start(), {t_, {t_, y_[0]}}, sharedTrace);
        before = probe_.start();
        // The curve ends at its first point out of sight.
        if (!insideWindow(t_, y_[0])) pen = PenOffScreen;
        if (tables_) writeRow(direction);
        serviceSample(equation_, true, tLetter_, t_, xLetter_, y_[0]);
    }
    if (err_ & LostAccuracy) err_ = 0;
    if (err_ == 0) return true;
    reportMathError(err_, tLetter_, t_, 1);
    return forgiveError(err_);
}

// One accepted step; false when it failed (the error byte says why) or when
// t no longer moves, as far from zero the step can be too small to change it.
bool SolutionWalk::advance(double& step)
{
    evaluateDerivatives(expr_, order_, t_, y_, d_, err_);
    if (err_ != 0) return false;
    probe_.startAt(t_, y_, d_);
    const OdeState scale = stepScale(order_, y_, d_, step);
    double next = 0.0;
    const double taken = adaptiveStep(expr_, order_, y_, d_, t_, scale, step, control_, next, err_);
    const double t = t_ + taken;
    const bool moved = t != t_;
    t_ = t;
    step = next;
    return err_ == 0 && moved;
}

// A row at the first sample past each whole t: descending on the way back,
// ascending on the way forward.
void SolutionWalk::writeRow(int direction)
{
    const double u = std::floor(t_);
    if (!(direction < 0 ? u < lastRow_ : u > lastRow_)) return;
    lastRow_ = u;
    double slope = y_[1];
    if (order_ == 1) {
        variableValues['t'] = t_;
        variableValues['x'] = y_[0];
        MathError rowErr = 0;
        slope = expr_.evaluate(rowErr);
        if (rowErr != 0) return;
    }
    writeTableRow(t_, {y_[0], slope});
}

}  // namespace

PlotResult plotSolution(Equation& equation) { return SolutionWalk(equation).run(); }

}  // namespace curvessa
