#pragma once
// The standard streams of a command-line run.

namespace curvessa {

// A standard stream the program was started without is opened on /dev/null
// the wrong way round (standard output for reading): writing to it fails and
// is reported, instead of landing in the first file the program opens.
void occupyClosedStandardStreams();

// Flushes and closes standard output; false, after a line on standard error,
// when anything written to it was lost.
bool closeStandardOutput();

}  // namespace curvessa
