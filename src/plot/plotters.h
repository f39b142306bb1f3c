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

// A differential equation with initial values: its solution through the
// initial point, backwards then forwards in t, until it leaves the window.
PlotResult plotSolution(Equation& equation);
// A first-order differential equation without them: its slope field.
PlotResult plotSlopeField(Equation& equation);

// The cell evaluations one implicit curve may take (for each member of a
// family) at fineness 1 or finer; a coarser fineness lowers it in
// proportion. Past them a warning says so and what was found is kept.
inline constexpr long kImplicitEvaluationBudget = 4'000'000;
long implicitEvaluationBudget();
// Cells of the search between two turns of the message pump.
inline constexpr int kImplicitPollCells = 256;

// F(x, y) = 0 of an implicit equation, found for certain over the graph area.
PlotResult plotImplicit(Equation& equation);

}  // namespace curvessa
