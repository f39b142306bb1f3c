#pragma once
// The grapher: the main window and its message loop, for "curvessa [LIST ...]".

namespace curvessa {

// Says how to go on instead when there is no display to open the window on;
// the exit status of the run.
int runGrapher(int argc, char* argv[]);

}  // namespace curvessa
