#pragma once
// What every tracer does with each sample, whatever it samples: connect it
// by the pen state, remember where the curve came back into sight for the
// walk back, write a point-table row at whole values, and serve the user
// (message pump, repaint, pause) before the next sample.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "expr/equation.h"
#include "expr/math_error.h"
#include "plot/curve_refinement.h"
#include "plot/plot_primitives.h"
#include "plot/trace.h"

namespace curvessa {

// Errors after which no sample of the equation can succeed.
inline constexpr MathError kFatalErrors = BadNode | LostAccuracy | UndefinedVariable;

// The pen of a tracer: how the next sample connects, which way the walk
// goes, the sample where the curve came back into sight, resumed when the
// walk back ends, and where the pen is. With a probe of the curve the joins
// are refined between the samples and a failing curve is followed to where
// it stops.
struct TracePen {
    PenState state = PenFirst;
    int direction = 1;
    double savedT = 0.0;
    double savedX = 0.0;
    double savedY = 0.0;
    const CurveProbe* probe = nullptr;
    ProbedPoint at;
    std::optional<ProbedPoint> before;  // the sample joined to the one the pen is at
};

// What connecting a sample did.
enum class PenMove : std::uint8_t {
    Joined,    // drawn from the last sample (the pen was down or finishing)
    Away,      // out of sight: the pen is off screen now
    Started,   // the first sample in sight: moved to, pen down
    CameBack,  // back in sight after an error or out of sight: moved to,
               // pen down, saved, and the walk goes back
};

// Draws to the point from the last: a dot for an equation drawn in dots, a
// line that breaks at jumps for one that uses int, else a line.
void drawSample(const Equation& equation, double x, double y, TraceBytes& trace);

// Connects an error-free sample at parameter t by the pen state. A pen
// that is down joins the sample before looking whether it is in sight, so
// the line to the first sample out of sight is drawn.
PenMove connectSample(TracePen& pen, const Equation& equation, double t, double x, double y, bool inSight,
                      TraceBytes& trace);

// The sample at t failed: a pen that was down draws on toward t as far as
// the curve is defined (with a probe; else it stays where it is).
void followToFailure(TracePen& pen, const Equation& equation, double t, TraceBytes& trace);

// The walk ended at t, past the last sample: a pen that is down draws on
// to the curve at t (with a probe; else it stays where it is).
void finishAt(TracePen& pen, const Equation& equation, double t, TraceBytes& trace);

// Ends the walk back: forward again, pen down, moved to the saved sample;
// returns the saved parameter.
double endWalkBack(TracePen& pen, TraceBytes& trace);

// Clears a sample's error unless it is fatal; true when cleared.
bool forgiveError(MathError& error);

// After every sample: the message pump once, the partial redraw after a
// repaint, and while paused the pause showing the sample unless it failed.
void serviceSample(const Equation& equation, bool sampleOk, char firstLetter, double firstValue,
                   char secondLetter, double secondValue);

// True when the user asked for the graph to end.
bool abortRequested();

// How the trace ended: failed on an error left standing, else aborted or done.
PlotResult traceResult(MathError error);

// Point tables have a row at every whole value the walk passes, once: the
// whole value at or below t when it is past the last row's; it becomes the last.
std::optional<double> nextWholeRow(double t, double& lastRow);

// One row of the point table: the first value with one decimal, each other
// with four, separated by tabs.
void writeTableRow(double first, std::initializer_list<double> values);

// A number of a table row in full, with the decimals given, after the text
// (one that is not a number as kNotANumberWord); false, with the text as it
// was, when it cannot be written.
bool appendFixed(std::string& line, double value, int decimals);

// A value of a table row and its decimals.
struct TableCell {
    double value;
    int decimals;
};

// A row of the point table that starts with a text of its own: the text,
// then each cell after a tab.
void writeTableRow(std::string line, std::initializer_list<TableCell> cells);

}  // namespace curvessa
