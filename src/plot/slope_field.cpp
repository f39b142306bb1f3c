#include <algorithm>
#include <cmath>
#include <string_view>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "plot/math_error_report.h"
#include "plot/plotters.h"
#include "plot/refused_plot.h"
#include "plot/trace.h"
#include "plot/trace_loop.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

constexpr std::string_view kNoFieldOnLogPaper =
    "Drawing flow fields is not supported when using logarithmic graph paper. Change back to linear paper to "
    "graph this ODE.";

constexpr double kMarksAcross = 30.0;  // grid spacing: the width over 30 × fineness
constexpr double kHalfMark = 0.4;      // a mark's half-length, in spacings

// The grid spacing s, widened where it would put the marks closer than a
// pixel of a side of length `pixels`: a finer grid draws nothing more, and
// work and trace grow with the area's pixels, not with the fineness.
double atLeastAPixel(double s, double length, int pixels)
{
    return pixels > 0 ? std::max(s, length / pixels) : s;
}

// A short mark of the slope at every point of a square grid over the window.
class SlopeField {
public:
    explicit SlopeField(const Equation& equation);
    PlotResult run();

private:
    bool column(double t);
    void mark(double t, double x);

    const Equation& equation_;
    const CompiledExpression expr_;
    const GridView& g_ = gridView;
    const double sT_;   // spacing of the columns
    const double sX_;   // spacing of the rows; both s until s is below a pixel
    const double w0T_;  // a mark's largest half-width in t
    const double w0X_;  // and half-height in x
    const char tLetter_;
    const char xLetter_;
    MathError err_ = 0;
};

SlopeField::SlopeField(const Equation& equation)
    : equation_(equation),
      expr_(equation.mainExpr.get()),
      sT_(atLeastAPixel((gridView.right - gridView.left) / (kMarksAcross * settings.fineness),
                        gridView.right - gridView.left, gridView.areaRight - gridView.areaLeft)),
      sX_(atLeastAPixel((gridView.right - gridView.left) / (kMarksAcross * settings.fineness),
                        gridView.top - gridView.bottom, gridView.areaBottom - gridView.areaTop)),
      w0T_(kHalfMark * sT_),
      w0X_(kHalfMark * sX_),
      tLetter_(independentLetter(equation)),
      xLetter_(dependentLetter(equation))
{
}

// The columns start one spacing right of the first multiple of the spacing
// at or right of the window's left edge, and end at the last one at or left
// of its right edge. A spacing too small to move t or x ends the field.
PlotResult SlopeField::run()
{
    const double tLo = std::max(g_.left, equation_.domainStart);
    const double tHi = std::min(g_.right, equation_.domainEnd);
    const double tLast = std::floor(tHi / sT_) * sT_;
    for (double t = (std::ceil(tLo / sT_) + 1) * sT_; t <= tLast; t += sT_) {
        if (!column(t) || t + sT_ == t) break;
    }
    return traceResult(err_);
}

// The marks of one column, bottom to top; false when the field ends.
bool SlopeField::column(double t)
{
    for (double x = std::ceil(g_.bottom / sX_) * sX_; x <= g_.top; x += sX_) {
        if (err_ != 0 || abortRequested()) return false;
        mark(t, x);
        serviceSample(equation_, err_ == 0, tLetter_, t, xLetter_, x);
        if (x + sX_ == x) return false;
    }
    return true;
}

// The mark at (t, x): at most 0.8 spacings wide and 0.8 high, drawn only
// when both its ends lie within the window's height.
void SlopeField::mark(double t, double x)
{
    variableValues['t'] = t;
    variableValues['x'] = x;
    const double m = expr_.evaluate(err_);
    if (err_ != 0) {
        reportMathError(err_, tLetter_, t, 1);
        forgiveError(err_);
        return;
    }
    const double w = m == 0.0 ? w0T_ : std::min(w0T_, std::fabs(w0X_ / m));
    const double x1 = x - w * m;
    const double x2 = x + w * m;
    if (!(x1 >= g_.bottom && x1 <= g_.top && x2 >= g_.bottom && x2 <= g_.top)) return;
    plotMove(t - w, x1, sharedTrace);
    plotLine(t + w, x2, sharedTrace);
}

}  // namespace

PlotResult plotSlopeField(Equation& equation)
{
    if (gridView.paperFlags & kLogPaper) return refuseToPlot(equation, kNoFieldOnLogPaper);
    return SlopeField(equation).run();
}

}  // namespace curvessa
