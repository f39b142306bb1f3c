#pragma once
// The headless batch mode: starts as the grapher does, enters and graphs
// the equations of its command line (batch_options.h) and writes what is
// asked (batch_export.h), with no window.

#include "app/batch_export.h"
#include "app/batch_options.h"

namespace curvessa {

class BatchUserInterface;

// layoutPictureArea with the label font measured on a raster surface like
// the screen's.
void layoutBatchArea(int width, int height);

// Graphs every queued equation as the grapher's "graph all" does, on a
// surface the size of the window's graph area, keeping their traces; the
// justEntered newest ones as the control bar graphs an equation just typed.
void graphQueuedEquations(int justEntered);

// One run with these options, once the services are installed: start-up,
// the equations entered and graphed, and the files asked for written. The
// exit status as runBatch gives it.
int runBatchJob(const BatchOptions& options, BatchUserInterface& ui);

// The whole batch run from main's arguments ("--batch" first); the exit
// status: 0, 1 when a warning was shown, a file could not be written or
// SIGINT or SIGTERM stopped the graphing (the files asked for are still
// written), 2 for a wrong command line.
int runBatch(int argc, char* argv[]);

}  // namespace curvessa
