#pragma once
// Graphs on screen whose traces did not fit the trace memory: a copy, an
// export or a print draws them by plotting them again.

namespace curvessa {

// Plots again, on the current surface and quietly (no tables, no warnings,
// no status of the queue), every equation on screen whose trace was not
// kept; what that plot traced is not kept either. The batch mode's
// interrupt stops it.
void plotUntracedGraphs();

}  // namespace curvessa
