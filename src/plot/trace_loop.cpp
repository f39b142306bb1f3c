/*
 * Turns a tracer's samples into strokes of a trace and does the work due between samples. The
 * TracePen carries the state: connectSample draws to a sample, or begins a stroke there, and
 * leaves the pen ready for the next call. When it returns CameBack it has saved the sample and set
 * direction to -1; endWalkBack later resumes forward from there. Failed samples go to
 * followToFailure instead, and the graphing state decides pauses and aborts.
 */
#include "plot/trace_loop.h"

#include <charconv>
#include <cmath>
#include <string>

#include "grid/number_format.h"
#include "platform/graphing_controls.h"
#include "platform/printout.h"
#include "plot/graphing_session.h"

namespace curvessa {
namespace {

// A double written in full takes at most 309 digits before the point, a
// sign, the point and the decimals.
constexpr std::size_t kLongestNumber = 1 + 309 + 1 + 4;

// Moved to the sample, pen down.
void startAt(TracePen& pen, double t, double x, double y, TraceBytes& trace)
{
    plotMove(x, y, trace);
    pen.state = PenDown;
    pen.at = {t, {x, y}};
    // A new stroke has no earlier sample, so its first join must not be shaped by a point across
    // the gap.
    pen.before.reset();
}

bool refines(const TracePen& pen, const Equation& equation)
{
    return pen.probe != nullptr && (equation.flags & kDotsOnly) == 0;
}

bool penJoins(const TracePen& pen) { return pen.state == PenDown || pen.state == PenFinishing; }

// Draws from where the pen is to the sample, refined where the pen can.
void joinSample(TracePen& pen, const Equation& equation, double t, double x, double y, TraceBytes& trace)
{
    const ProbedPoint next{t, {x, y}};
    if (refines(pen, equation))
        drawRefinedJoin(*pen.probe, equation, pen.before, pen.at, next, trace);
    else
        drawSample(equation, x, y, trace);
    // Shift before overwriting: after samples at t = 1, 2 and 3, before holds 2 and at holds 3.
    pen.before = pen.at;
    pen.at = next;
}

}  // namespace

bool appendFixed(std::string& line, double value, int decimals)
{
    if (std::isnan(value)) {
        line += kNotANumberWord;
        return true;
    }
    // Sized for at most four decimals; to_chars adds no terminator, so the append below stops at
    // end.
    char digits[kLongestNumber];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return false;
    line.append(digits, end);
    return true;
}

void drawSample(const Equation& equation, double x, double y, TraceBytes& trace)
{
    if (equation.flags & kDotsOnly)
        plotDot(x, y, trace, equation.color);
    else if (equation.flags2 & kUsesInt)
        plotJumpLine(x, y, trace);
    else
        plotLine(x, y, trace);
}

PenMove connectSample(TracePen& pen, const Equation& equation, double t, double x, double y, bool inSight,
                      TraceBytes& trace)
{
    // Taken first, because the state changes below. PenFinishing joins like PenDown and is left as
    // it is while in sight.
    const bool joining = penJoins(pen);
    if (joining) joinSample(pen, equation, t, x, y, trace);
    if (!inSight) {
        // This also replaces PenFirst, so a curve whose first sample is out of sight later reports
        // CameBack, not Started.
        pen.state = PenOffScreen;
        return PenMove::Away;
    }
    if (joining) return PenMove::Joined;
    const bool first = pen.state == PenFirst;
    startAt(pen, t, x, y, trace);
    if (first) return PenMove::Started;
    pen.savedT = t;
    pen.savedX = x;
    pen.savedY = y;
    pen.direction = -1;
    return PenMove::CameBack;
}

double endWalkBack(TracePen& pen, TraceBytes& trace)
{
    pen.direction = 1;
    startAt(pen, pen.savedT, pen.savedX, pen.savedY, trace);
    return pen.savedT;
}

void finishAt(TracePen& pen, const Equation& equation, double t, TraceBytes& trace)
{
    if (!penJoins(pen) || !refines(pen, equation) || t == pen.at.t) return;
    pen.at = drawToEnd(*pen.probe, equation, pen.at, t, trace);
    // The pen now rests on the point drawToEnd returned, so the earlier sample is no longer its
    // neighbour.
    pen.before.reset();
}

void followToFailure(TracePen& pen, const Equation& equation, double t, TraceBytes& trace)
{
    if (!penJoins(pen) || !refines(pen, equation)) return;
    pen.at = drawToFailure(*pen.probe, equation, pen.at, t, trace);
    pen.before.reset();
}

bool forgiveError(MathError& error)
{
    // One fatal bit keeps the whole error byte, including any forgivable bits set with it.
    if (error & kFatalErrors) return false;
    error = 0;
    return true;
}

void serviceSample(const Equation& equation, bool sampleOk, char firstLetter, double firstValue,
                   char secondLetter, double secondValue)
{
    PumpGraphMessages();
    // kRepainted is a bit beside the run state, hence the mask below: paused and repainted
    // together still count as paused.
    if (graphingState & kRepainted) RedrawPartial(equation);
    if ((graphingState & ~kRepainted) == kGraphingPaused && sampleOk)
        ShowPause(equation, firstLetter, firstValue, secondLetter, secondValue);
}

bool abortRequested() { return (graphingState & ~kRepainted) == kGraphingAbort; }

PlotResult traceResult(MathError error)
{
    if (error != 0) return PlotFailed;
    if (abortRequested()) return PlotAborted;
    return PlotDone;
}

std::optional<double> nextWholeRow(double t, double& lastRow)
{
    const double whole = std::floor(t);
    // Negated so that a NaN gives no row. With lastRow 1, samples at 2.3, 2.8 and 5.1 give 2,
    // nothing and 5.
    if (!(whole > lastRow)) return std::nullopt;
    lastRow = whole;
    return whole;
}

void writeTableRow(double first, std::initializer_list<double> values)
{
    std::string line;
    // The row is printed only once complete; a value that cannot be written drops all of it.
    if (!appendFixed(line, first, 1)) return;
    for (const double value : values) {
        line += '\t';
        if (!appendFixed(line, value, 4)) return;
    }
    AddPrintoutLine(line);
}

void writeTableRow(std::string line, std::initializer_list<TableCell> cells)
{
    for (const TableCell& cell : cells) {
        line += '\t';
        if (!appendFixed(line, cell.value, cell.decimals)) return;
    }
    AddPrintoutLine(line);
}

}  // namespace curvessa
