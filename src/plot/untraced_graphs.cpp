#include "plot/untraced_graphs.h"

#include <cstdint>
#include <vector>

#include "platform/graphing_controls.h"
#include "plot/graph_dispatcher.h"
#include "plot/graphing_session.h"
#include "plot/point_marks.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

bool untraced(const Equation& e) { return (e.flags & kOnScreen) && e.traceDropped; }

// Plotting under the printing flag keeps the tables, the warnings and the
// queue as they are; put back however the plots end.
class QuietPlotting {
public:
    QuietPlotting() : drawingFlags_(settings.drawingFlags) { settings.drawingFlags |= kPrinting; }
    ~QuietPlotting() { settings.drawingFlags = drawingFlags_; }
    QuietPlotting(const QuietPlotting&) = delete;
    QuietPlotting& operator=(const QuietPlotting&) = delete;

private:
    std::uint8_t drawingFlags_;
};

}  // namespace

void plotUntracedGraphs()
{
    std::vector<Equation*> untracedGraphs;
    for (const auto& e : redrawQueue.entries)
        if (untraced(*e)) untracedGraphs.push_back(e.get());
    if (untracedGraphs.empty()) return;
    QuietPlotting quiet;
    BeginGraphing();
    for (Equation* e : untracedGraphs) {
        (void)graphEquation(*e);
        // A trace made here is in this surface's pixels, not the screen's.
        std::vector<std::uint8_t>().swap(e->trace);
        e->traceDropped = true;
        if ((graphingState & ~kRepainted) == kGraphingAbort) break;
    }
    EndGraphing();
    // Over the graphs drawn afresh, as over the replayed ones.
    drawPointMarks();
}

}  // namespace curvessa
