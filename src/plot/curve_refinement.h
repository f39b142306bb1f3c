#pragma once
// Drawing between the samples of a curve: the join of two samples is
// refined until the drawn polyline lies within half a pixel of the curve,
// the pen lifts where the curve jumps (a pole, a step, a branch cut), and a
// curve that stops because its expression fails is followed to within a
// pixel of where it stops. The samples themselves stay as the tracer took
// them; only points between them are added, to the surface and the trace.

#include <optional>

#include "expr/equation.h"
#include "plot/trace.h"

namespace curvessa {

struct WorldPoint {
    double x = 0.0;
    double y = 0.0;
};

// The curve at any parameter, for looking between samples: evaluated
// without writing table rows or reporting errors, and leaving the
// variables as the tracer set them. None where the expression fails.
class CurveProbe {
public:
    virtual ~CurveProbe() = default;
    virtual std::optional<WorldPoint> at(double t) const = 0;
};

// A sample: the parameter and its point.
struct ProbedPoint {
    double t = 0.0;
    WorldPoint w;
};

// Draws from the sample the pen is at to the next one, through as many
// points between as the curve needs, lifting the pen at jumps. The last
// point drawn is the next sample's. With the sample joined before, a join
// whose three samples bend far less than the tolerance is drawn straight
// without looking between.
void drawRefinedJoin(const CurveProbe& probe, const Equation& equation, std::optional<ProbedPoint> before,
                     ProbedPoint from, ProbedPoint to, TraceBytes& trace);

// The curve failed at failedT after the sample the pen is at: draws on
// toward failedT as far as the curve is defined and returns the last point
// drawn.
ProbedPoint drawToFailure(const CurveProbe& probe, const Equation& equation, ProbedPoint from, double failedT,
                          TraceBytes& trace);

// The walk ended at endT, past the sample the pen is at: draws on to the
// curve's point there, or as far toward it as the curve is defined, and
// returns the last point drawn.
ProbedPoint drawToEnd(const CurveProbe& probe, const Equation& equation, ProbedPoint from, double endT,
                      TraceBytes& trace);

}  // namespace curvessa
