#pragma once
// Where a drawing goes: the surface, how the screen's traces map onto its
// pixels, the rows of a printed strip it covers, and whether the job that
// draws it was stopped. The screen draws in one context; printing and
// copying make their own for the time they draw, so the screen's context is
// as it was when they end, whichever way they end.

#include <cstdint>

namespace curvessa {

class PlotSurface;

// Subtracted from real points as they are read: printing and copying replay
// screen traces onto other surfaces.
struct TraceOrigin {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// The rows of the strip of the page being printed, first and last. A print
// draws the picture strip by strip; a seed of a region that reaches into
// the strip from beyond it is moved into the strip.
struct PrintBand {
    int first = 0;
    int last = 0;
};

struct DrawingContext {
    // Not owned; null draws on a surface that keeps nothing.
    PlotSurface* surface = nullptr;
    TraceOrigin traceOrigin;
    PrintBand printBand;
    // Set by the abort dialog of a print, by a job that did not start and by
    // a failed print.
    bool aborted = false;
    // Whether a plot keeps its trace for redrawing. A picture that is only
    // looked at, such as a parameter's preview, keeps none, so no other
    // graph's trace is given up to make room for it.
    bool keepsTraces = true;
};

// The context drawing goes to now: the screen's unless a print or a copy
// installed its own.
DrawingContext& drawingContext();

// Installs a context (not owned) for the lifetime of the object and puts
// back the one that was current before.
class ScopedDrawingContext {
public:
    explicit ScopedDrawingContext(DrawingContext& context);
    ~ScopedDrawingContext();
    ScopedDrawingContext(const ScopedDrawingContext&) = delete;
    ScopedDrawingContext& operator=(const ScopedDrawingContext&) = delete;

private:
    DrawingContext* previous_;
};

}  // namespace curvessa
