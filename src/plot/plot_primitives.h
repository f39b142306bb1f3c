#pragma once
// The four ways a plotter reaches its next point — move, line, line that
// breaks at jumps, dot — each drawing on the current surface and recording
// the pixel in the trace.

#include <cstdint>

#include "plot/trace.h"

namespace curvessa {

// How a tracer connects its next sample.
enum PenState : std::uint8_t {
    PenDown = 0,        // joined to the last sample
    PenFirst = 1,       // no sample yet
    PenAfterError = 2,  // the last sample raised a non-fatal math error
    PenOffScreen = 4,   // the last sample lay outside the window
    PenFinishing = 8,   // small steps up to the end; drawn without the range test
};

enum PlotResult : std::uint8_t {
    PlotDone = 0,
    PlotAborted = 4,
    PlotFailed = 16,
};

// The largest pixel jump (horizontal plus vertical distance) plotJumpLine joins.
inline constexpr int kLargestJoinedJump = 24;

// Each maps the world point to a pixel and returns the trace's entry count.
int plotMove(double x, double y, TraceBytes& trace);
int plotLine(double x, double y, TraceBytes& trace);
int plotJumpLine(double x, double y, TraceBytes& trace);
// The wide dot with wide lines, else one pixel, in the colour of the index.
int plotDot(double x, double y, TraceBytes& trace, int colourIndex);

}  // namespace curvessa
