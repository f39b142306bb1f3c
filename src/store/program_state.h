#pragma once
// The program's single-instance records, all at once.

namespace curvessa {

// Settings, variables, the coordinate window, colours, labels, the redraw
// queue, the graphing state, the traces and the current list name back to
// their start values: what start-up builds on, and where every test begins.
void resetProgramState();

}  // namespace curvessa
