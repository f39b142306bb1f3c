/*
 * Closes small gaps between the ends of two branches of a curve that lie one after the other in a
 * trace. It walks the pieces of both in step, pairs their last points, and where these are close
 * draws a line and stores it as a new piece. The counts are fixed on entry, so stored joins are
 * not scanned again.
 */
#include "plot/branch_join.h"

#include <algorithm>
#include <cstdlib>

#include "grid/plot_surface.h"
#include "plot/trace.h"

namespace curvessa {
namespace {

constexpr int kLargestJoinedGap = 10;

}  // namespace

void joinBranchEnds(TraceBytes& trace, int firstCount, int secondCount)
{
    // Nothing to join when the second branch is empty or the first has no point before its closing
    // entry.
    if (firstCount == secondCount || firstCount < 2) return;
    const int junction = firstCount - 1;
    int first = 0;
    int second = firstCount;
    for (;;) {
        int marker = first;
        while (marker < junction && readTracePoint(trace, marker).x != kTraceBreak) ++marker;
        // With firstCount 6 and a break at 2, e1 is point 1; if the second branch has its marker
        // at 8, second becomes 9 and e2 is point 7.
        TracePoint e1 = readTracePoint(trace, marker - 1);
        first = marker + 1;

        if (marker == junction) {
            second = secondCount;
        } else {
            while (second < secondCount && !readTracePoint(trace, second).isMarker()) ++second;
            ++second;
        }
        const bool lastPair = second >= secondCount;
        // The second branch ran out of pieces first, so its last end is paired with the first
        // branch's last end, skipping the pieces between.
        if (lastPair && marker < junction) e1 = readTracePoint(trace, firstCount - 2);
        const TracePoint e2 = readTracePoint(trace, std::min(second, secondCount) - 2);

        // Horizontal and vertical distances are added: 4 and 5 make 9 and join, 5 and 5 do not.
        // Markers are no positions and must not be measured.
        if (!e1.isMarker() && !e2.isMarker() &&
            std::abs(e2.x - e1.x) + std::abs(e2.y - e1.y) < kLargestJoinedGap) {
            PlotSurface& surface = currentSurface();
            surface.moveTo(e1.x, e1.y);
            surface.lineTo(e2.x, e2.y);
            surface.lineTo(e1.x, e1.y);
            // The break keeps the join from being connected to the point stored before it.
            storeTracePoint(kTraceBreak, kTraceBreak, trace);
            storeTracePoint(e1.x, e1.y, trace);
            storeTracePoint(e2.x, e2.y, trace);
        }
        if (lastPair) break;
    }
}

}  // namespace curvessa
