#include "plot/plotters.h"

namespace curvessa {

PlotResult plotSolution(Equation&) { return PlotDone; }
PlotResult plotSlopeField(Equation&) { return PlotDone; }

}  // namespace curvessa
