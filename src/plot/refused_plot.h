#pragma once
// A differential equation that cannot be drawn on this grid: its initial
// point is off screen, or it is a slope field on logarithmic paper.

#include <string_view>

#include "expr/equation.h"
#include "plot/plot_primitives.h"

namespace curvessa {

// Marks the equation off screen and shows the warning. An equation just
// entered from the control bar fails, so that it is dropped; any other stays
// queued, off screen (aborted when an abort was asked for).
PlotResult refuseToPlot(Equation& equation, std::string_view warning);

}  // namespace curvessa
