#include "plot/redraw_from_traces.h"

#include "expr/equation.h"
#include "grid/graph_area_clip.h"
#include "plot/point_marks.h"
#include "plot/relation_shading.h"
#include "plot/trace_replay.h"
#include "queue/redraw_queue.h"
#include "settings/settings.h"

namespace curvessa {

void redrawFromTraces()
{
    ClipToGraphArea();
    for (const auto& equation : redrawQueue.entries) {
        // A graph whose trace was not kept is plotted again instead (plotUntracedGraphs).
        if (!(equation->flags & kOnScreen) || equation->traceDropped) continue;
        // A relation on screen without a trace had no curve in sight, but
        // may still cover the area.
        if (equation->trace.empty() && !isRelation(*equation)) continue;
        if (!(monochrome() && isRelation(*equation))) replayTrace(equation->trace, equation->flags, equation->color);
        shadeRelation(equation.get());
    }
    UnclipGraphArea();
    drawPointMarks();
}

}  // namespace curvessa
