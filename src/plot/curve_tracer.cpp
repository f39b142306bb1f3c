#include "plot/curve_tracer.h"

#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/math_error_report.h"
#include "plot/trace.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr double kRefinement = 0.125;  // the last step is walked in eighths
constexpr double kFirstRowOffset = 1.0;

// A point on an edge of the world rectangle counts as in sight; a point
// that is not a number does not.
bool inSight(double x, double y)
{
    const GridView& g = gridView;
    return x >= g.left && x <= g.right && y >= g.bottom && y <= g.top;
}

// The curve between samples, its t kept as the walk set it.
class ProbeOfT final : public CurveProbe {
public:
    explicit ProbeOfT(const CurveOfT& curve) : curve_(curve) {}
    std::optional<WorldPoint> at(double t) const override
    {
        const double kept = variableValues['t'];
        MathError err = 0;
        const CurveSample s = curve_.sample(t, err);
        variableValues['t'] = kept;
        if (err != 0) return std::nullopt;
        return WorldPoint{s.x, s.y};
    }

private:
    const CurveOfT& curve_;
};

class CurveWalk {
public:
    CurveWalk(const Equation& equation, const CurveOfT& curve, const CurveInterval& interval)
        : equation_(equation), curve_(curve), interval_(interval), t_(interval.start), step_(interval.step),
          lastRow_(interval.start - kFirstRowOffset)
    {
        pen_.probe = &probe_;
    }
    CurveWalk(const CurveWalk&) = delete;
    CurveWalk& operator=(const CurveWalk&) = delete;
    PlotResult run();

private:
    void take();
    bool advance();
    bool goesOn() const { return interval_.stopIncluded ? t_ <= interval_.stop : t_ < interval_.stop; }

    const Equation& equation_;
    const CurveOfT& curve_;
    const CurveInterval& interval_;
    const ProbeOfT probe_{curve_};
    const bool tables_ = pointTablesOn();
    TraceBytes& trace_ = sharedTrace;
    double t_;
    double step_;
    double lastRow_;
    TracePen pen_;
    MathError err_ = 0;
};

PlotResult CurveWalk::run()
{
    do {
        if (err_ != 0 || abortRequested()) break;
        take();
        if (!advance()) break;
    } while (goesOn());
    if (err_ == 0 && !abortRequested()) finishAt(pen_, equation_, interval_.stop, trace_);
    return traceResult(err_);
}

// One sample: drawn by the pen, or reported when it failed; its table row;
// then the user is served.
void CurveWalk::take()
{
    const CurveSample s = curve_.sample(t_, err_);
    if (err_ != 0) {
        reportMathError(err_, 't', t_, pen_.direction);
        if (forgiveError(err_)) {
            followToFailure(pen_, equation_, t_, trace_);
            pen_.state = PenAfterError;
        }
    } else {
        connectSample(pen_, equation_, t_, s.x, s.y, inSight(s.x, s.y), trace_);
        if (tables_) curve_.writeRow(t_, lastRow_);
    }
    serviceSample(equation_, err_ == 0, curve_.firstLetter(), s.shownFirst, curve_.secondLetter(), s.shownSecond);
}

// The next t; false when it would not move, so that a step too small for t
// (or none at all) ends the walk instead of taking one sample for ever.
bool CurveWalk::advance()
{
    const double sampled = t_;
    // The walk back ends where the curve leaves sight or fails, or past the start.
    if (pen_.direction == -1 && (pen_.state != PenDown || t_ < interval_.start)) t_ = endWalkBack(pen_, trace_);
    t_ = t_ + pen_.direction * step_;
    if (t_ > interval_.stop && pen_.state == PenDown) {
        pen_.state = PenFinishing;
        t_ = t_ - step_;
        step_ = step_ * kRefinement;
        t_ = t_ + step_;
    }
    return t_ != sampled;
}

}  // namespace

PlotResult traceCurve(const Equation& equation, const CurveOfT& curve, const CurveInterval& interval)
{
    return CurveWalk(equation, curve, interval).run();
}

}  // namespace curvessa
