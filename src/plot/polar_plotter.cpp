#include <cmath>
#include <string>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/curve_tracer.h"
#include "plot/plotters.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr double kStepsPerPi = 60.0;
constexpr double kRowSpacing = 0.5235987756;           // pi/6: rows at its multiples
constexpr double kRowsPerRadian = 1.909859317096539;  // its reciprocal

// The angle of a row, k sixths of pi, as a fraction of pi in lowest terms
// where k allows: "0", "1/6", "1/3", "1/2", ..., "2"; else "k/6".
std::string sixthsOfPi(double k)
{
    struct Fraction {
        double sixths;       // the sixths in one unit of the numerator
        const char* suffix;  // the denominator
    };
    constexpr Fraction kFractions[] = {{6.0, ""}, {3.0, "/2"}, {2.0, "/3"}};
    std::string label;
    for (const Fraction& f : kFractions) {
        if (std::fmod(k, f.sixths) != 0.0) continue;
        appendFixed(label, k / f.sixths, 0);
        return label + f.suffix;
    }
    appendFixed(label, k, 0);
    return label + "/6";
}

// r of the angle t, drawn at r cos t, r sin t.
class PolarCurve final : public CurveOfT {
public:
    explicit PolarCurve(const Equation& equation) : r_(equation.mainExpr.get()) {}

    CurveSample sample(double t, MathError& err) const override
    {
        variableValues['t'] = t;
        const double r = r_.evaluate(err);
        return {r * std::cos(t), r * std::sin(t), t, r};
    }

    // A row at each multiple of pi/6 the walk passes: the angle, r, x and y.
    void writeRow(double t, double& lastRow) const override
    {
        const double k = std::floor(t * kRowsPerRadian);
        if (!(k * kRowSpacing > lastRow)) return;
        lastRow = k * kRowSpacing;
        variableValues['t'] = lastRow;
        MathError err = 0;
        const double r = r_.evaluate(err);
        if (err != 0) return;
        writeTableRow(sixthsOfPi(k) + " pi", {{r, 4}, {r * std::cos(lastRow), 3}, {r * std::sin(lastRow), 3}});
    }

    char firstLetter() const override { return 't'; }
    char secondLetter() const override { return 'r'; }

private:
    const CompiledExpression r_;
};

// The domain's ends where it has them, each on its own; else the theta interval's.
CurveInterval polarInterval(const Equation& e)
{
    CurveInterval interval;
    interval.start = e.domainStart != -kUndefined ? e.domainStart : gridView.thetaStart;
    interval.stop = e.domainEnd != kUndefined ? e.domainEnd : gridView.thetaStop;
    interval.step = kPi / (kStepsPerPi * settings.fineness);
    return interval;
}

}  // namespace

PlotResult plotPolar(Equation& equation)
{
    const CurveInterval interval = polarInterval(equation);
    if (!(interval.stop > interval.start)) return PlotDone;
    return traceCurve(equation, PolarCurve(equation), interval);
}

}  // namespace curvessa
