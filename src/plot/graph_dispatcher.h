#pragma once
// The one way an equation gets drawn: from its trace when it has one, else by
// the plotter of its kind, once for every member of a family and again for a
// second branch; the trace is kept for redrawing, the point table framed,
// and the queue told how the plot ended.

#include <string_view>

#include "expr/equation.h"

namespace curvessa {

// The first line of every point table.
inline constexpr std::string_view kProductBanner = "Curvessa for Linux, version 0.1";

// Draws the equation on the current surface. An aborted plot may demote it
// to the oldest end of the queue; a failed one removes it from the queue and
// frees it, so the caller must not use the equation afterwards unless it
// checks that it is still queued.
void graphEquation(Equation& equation);

// "a = ..." for a family member, then the header and the rule of the table.
void writeTableHeader(const Equation& equation);

}  // namespace curvessa
