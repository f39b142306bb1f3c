#include <algorithm>
#include <charconv>
#include <cmath>

#include "expr/compiled_expression.h"
#include "expr/variable_values.h"
#include "grid/grid_view.h"
#include "platform/graphing_controls.h"
#include "platform/printout.h"
#include "plot/graphing_session.h"
#include "plot/math_error_report.h"
#include "plot/plotters.h"
#include "plot/trace.h"
#include "store/settings.h"

namespace curvessa {
namespace {

constexpr double kSteepSlope = 100.0;  // above it the step factor is fixed
constexpr double kSteepFactor = 10.0;
constexpr double kLargestFactor = 8.0;
constexpr double kOutOfSightSteps = 8.0;  // base steps while out of sight or after an error
constexpr double kMoveFraction = 64.0;    // a base step in 64ths after a move
constexpr double kEndFraction = 8.0;      // and in eighths up to the end
constexpr double kLogBackFraction = 0.5;  // on a log axis a step back keeps at least this part of x

constexpr MathError kFatalErrors = BadNode | LostAccuracy | UndefinedVariable;

// One row of the point table: "%.1f\t%.4f". A double written in full takes
// at most 309 digits before the point, a sign and the decimals.
void writeTableRow(double x, double y)
{
    constexpr std::size_t kLongestNumber = 1 + 309 + 1 + 4;
    char line[2 * kLongestNumber + 1];
    char* const end = line + sizeof line;
    auto [p, ec] = std::to_chars(line, end, x, std::chars_format::fixed, 1);
    if (ec != std::errc() || p == end) return;
    *p++ = '\t';
    auto [q, ec2] = std::to_chars(p, end, y, std::chars_format::fixed, 4);
    if (ec2 != std::errc()) return;
    AddPrintoutLine(std::string_view(line, static_cast<std::size_t>(q - line)));
}

bool aborting() { return (graphingState & ~kRepainted) == kGraphingAbort; }

}  // namespace

PlotResult plotRectangular(Equation& equation)
{
    const CompiledExpression expr(equation.mainExpr.get());
    const GridView& g = gridView;
    const double x0 = std::max(g.left, equation.domainStart);
    const double x1 = std::min(g.right, equation.domainEnd);
    const bool logX = (g.paperFlags & kLogPaper) && (g.paperFlags & kLogLogPaper);
    const double samplesAcross = (g.areaRight - g.areaLeft) * settings.fineness;
    const double ratio = logX ? std::exp(g.xDecades / (samplesAcross * 0.5) * g.lnLogBase) - 1.0 : 0.0;
    const bool tables = settings.pointTables && !(settings.drawingFlags & kPrinting);
    TraceBytes& trace = sharedTrace;
    const int colour = equation.color;

    auto drawTo = [&](double x, double y) {
        if (equation.flags & kDotsOnly)
            plotDot(x, y, trace, colour);
        else if (equation.flags2 & kUsesInt)
            plotJumpLine(x, y, trace);
        else
            plotLine(x, y, trace);
    };

    double x = x0;
    double base = logX ? ratio * x : (g.right - g.left) / samplesAcross;
    // Without a usable step the walk could not advance.
    if (!(base > 0.0) || !std::isfinite(base)) return PlotDone;
    double step = base;

    PenState state = PenFirst;
    int direction = 1;
    MathError err = 0;
    double xp = g.left;
    double yp = 0.0;
    double savedX = 0.0;
    double savedY = 0.0;
    double lastTableX = g.left - 1.0;

    for (;;) {
        if ((x > x1 && state != PenDown) || err != 0 || aborting()) break;

        variableValues['x'] = x;
        const double y = expr.evaluate(err);
        if (logX) base = ratio * x;

        if (err != 0) {
            reportMathError(err, 'x', x, direction);
            if (!(err & kFatalErrors)) {
                err = 0;
                if (state == PenDown) {
                    // Creep up from the last good sample to where the curve stops.
                    x = xp;
                    state = PenFinishing;
                    step = base / kMoveFraction;
                } else {
                    state = PenAfterError;
                    step = kOutOfSightSteps * base;
                }
            }
        } else {
            const bool inSight = y >= g.bottom && y <= g.top;
            switch (state) {
            case PenDown:
                drawTo(x, y);
                if (!inSight) {
                    state = PenOffScreen;
                    step = kOutOfSightSteps * base;
                } else {
                    const double slope = std::fabs((y - yp) / (x - xp));
                    const double factor = !(slope <= kSteepSlope) ? kSteepFactor : std::min(slope, kLargestFactor);
                    step = base / (0.05 * std::sqrt(factor) + 0.1 * factor + 0.17);
                    xp = x;
                    yp = y;
                }
                break;
            case PenFinishing:
                drawTo(x, y);
                xp = x;
                yp = y;
                break;
            case PenFirst:
                if (!inSight) {
                    state = PenOffScreen;
                    step = kOutOfSightSteps * base;
                } else {
                    plotMove(x, y, trace);
                    step = base / kMoveFraction;
                    state = PenDown;
                    xp = x;
                    yp = y;
                }
                break;
            case PenAfterError:
            case PenOffScreen:
                if (!inSight) {
                    state = PenOffScreen;
                    if (logX) step = kOutOfSightSteps * base;
                } else {
                    // Back in sight: draw the skipped piece backwards first.
                    plotMove(x, y, trace);
                    step = base / kMoveFraction;
                    state = PenDown;
                    savedX = xp = x;
                    savedY = yp = y;
                    direction = -1;
                }
                break;
            }

            if (tables) {
                const double f = std::floor(x);
                if (f > lastTableX) {
                    lastTableX = f;
                    variableValues['x'] = f;
                    MathError rowErr = 0;
                    const double value = expr.evaluate(rowErr);
                    if (rowErr == 0) writeTableRow(f, value);
                }
            }
        }

        PumpGraphMessages();
        if (graphingState & kRepainted) RedrawPartial(equation);
        if ((graphingState & ~kRepainted) == kGraphingPaused && err == 0) ShowPause(equation, 'x', x, 'y', y);

        // The walk back ends where the curve leaves sight or at the domain's start.
        if (direction == -1 && (x <= x0 || (state != PenDown && state != PenFinishing))) {
            direction = 1;
            state = PenDown;
            x = xp = savedX;
            yp = savedY;
            plotMove(savedX, savedY, trace);
            step = base / kMoveFraction;
        }

        double next = x + direction * step;
        if (direction == -1) {
            // On a logarithmic axis x never reaches zero, which lies at minus
            // infinity: a step back is at most half of x.
            if (logX) next = std::max(next, kLogBackFraction * x);
            // The last step back lands on the domain's start, not past it.
            next = std::max(next, x0);
        }
        // A step too small to move x would never end the walk.
        if (next == x || std::isnan(next)) break;
        x = next;
        if (x > x1 && state == PenDown) {
            state = PenFinishing;
            x = xp;
            step = base / kEndFraction;
        }
    }

    if (err != 0) return PlotFailed;
    if (aborting()) return PlotAborted;
    return PlotDone;
}

}  // namespace curvessa
