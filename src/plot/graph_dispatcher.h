#pragma once
// The one way an equation gets drawn: from its trace when it has one, else by
// the plotter of its kind, once for every member of a family and again for a
// second branch; the trace is kept for redrawing, the point table framed,
// and how the plot ended reported for the queue to act on.

#include <string_view>

#include "expr/equation.h"
#include "queue/queue_status.h"

namespace curvessa {

// The first line of every point table.
inline constexpr std::string_view kProductBanner = "Curvessa for Linux, version 0.1";

// Draws the equation on the current surface and says how the plot ended;
// the queue acts on that (settleAfterPlot).
[[nodiscard]] PlotEnding graphEquation(Equation& equation);

// "a = ..." for a family member, then the header and the rule of the table.
void writeTableHeader(const Equation& equation);

}  // namespace curvessa
