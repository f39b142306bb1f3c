/*
 * Polar and parametric equations report PlotDone at once, drawing nothing.
 */
#include "plot/plotters.h"

namespace curvessa {

PlotResult plotPolar(Equation&) { return PlotDone; }
PlotResult plotParametric(Equation&) { return PlotDone; }

}  // namespace curvessa
