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

// The members of a family are aStart + k × aStep for k = 0, 1, 2, ...: the
// first always, the others up to aStop, and the last also when it passes
// aStop by no more than this fraction of the step (0.1 + 2 × 0.1 is just
// above 0.3). A member that is the one before it again ends the family.
inline constexpr double kFamilyEndSlack = 1e-6;

// Draws the equation on the current surface and says how the plot ended;
// the queue acts on that (settleAfterPlot).
[[nodiscard]] PlotEnding graphEquation(Equation& equation);

// "a = ..." for a family member, then the header and the rule of the table.
void writeTableHeader(const Equation& equation);

}  // namespace curvessa
