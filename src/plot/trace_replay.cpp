/*
 * Redraws a recorded graph by reading its trace entry by entry up to the kTraceEnd marker. A
 * marker closes the current stroke, so the next point starts with moveTo instead of being joined
 * by lineTo; in dots mode each point is set on its own. replayTrace sets the strokes' last pixels
 * as it goes, while markStrokeEnds sets nothing else.
 */
#include "plot/trace_replay.h"

#include "expr/equation.h"
#include "grid/colour_table.h"
#include "platform/graphing_controls.h"
#include "plot/trace.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

// The entries between two checks of DrawingCutShort, less one (a mask).
constexpr int kCheckMask = 0xFFF;

}  // namespace

void replayTrace(std::span<const std::uint8_t> trace, std::uint8_t flags, int colourIndex)
{
    selectGraphPen(colourIndex);
    PlotSurface& surface = currentSurface();
    const Rgb colour = tableColour(colourIndex);
    const bool dots = (flags & kDotsOnly) != 0;
    const bool wide = (settings.drawingFlags & kWideLines) != 0;

    bool strokeStarts = true;
    bool havePoint = false;
    TracePoint last;
    // The mask first matches at i = 4095, then at 8191, so short traces are never interrupted.
    for (int i = 0;; ++i) {
        // Now and then: the batch mode's interrupt may end the picture here.
        if ((i & kCheckMask) == kCheckMask && DrawingCutShort()) break;
        const TracePoint p = readTracePoint(trace, i);
        if (p.isMarker()) {
            // Comes before the end test so that the final stroke gets its last pixel too;
            // havePoint keeps two markers in a row from setting it twice.
            if (!dots && havePoint) surface.setPixel(last.x, last.y, colour);
            if (p.x == kTraceEnd) break;
            strokeStarts = true;
            havePoint = false;
            continue;
        }
        if (dots) {
            if (wide)
                surface.setWideDot(p.x, p.y, colour);
            else
                surface.setPixel(p.x, p.y, colour);
        } else if (strokeStarts) {
            surface.moveTo(p.x, p.y);
        } else {
            surface.lineTo(p.x, p.y);
        }
        strokeStarts = false;
        havePoint = true;
        last = p;
    }
    if (graphingState == kGraphingIdle) selectRestingPen();
}

void markStrokeEnds(std::span<const std::uint8_t> trace, int colourIndex)
{
    PlotSurface& surface = currentSurface();
    const Rgb colour = tableColour(colourIndex);
    // Starting as a marker means a leading marker in the trace sets no pixel.
    TracePoint previous{kTraceEnd, kTraceEnd};
    for (int i = 0;; ++i) {
        const TracePoint p = readTracePoint(trace, i);
        if (p.isMarker() && !previous.isMarker()) surface.setPixel(previous.x, previous.y, colour);
        if (p.x == kTraceEnd) break;
        previous = p;
    }
}

}  // namespace curvessa
