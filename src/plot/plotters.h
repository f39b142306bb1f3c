#pragma once
// The plotters, one for each kind of equation. Each draws on the current
// surface through the plot primitives, recording into the shared trace, and
// says how it ended.

#include "expr/equation.h"
#include "plot/plot_primitives.h"

namespace curvessa {

// y of x across the window; the rectangular plotter.
PlotResult plotRectangular(Equation& equation);

// r of the angle t; x and y of t. Both walk t with a fixed step.
PlotResult plotPolar(Equation& equation);
PlotResult plotParametric(Equation& equation);

// The differential-equation plotters are not written yet: until they are,
// they draw nothing and report PlotDone, so that such an equation stays
// queued and nothing breaks.
PlotResult plotSolution(Equation& equation);
PlotResult plotSlopeField(Equation& equation);

}  // namespace curvessa
